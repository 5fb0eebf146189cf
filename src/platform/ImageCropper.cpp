/*
 * Holds the pointer to the cropper in use and the two calculations around a crop: the largest
 * centred frame a ratio range allows, and the selected pixels at half size. Both depend on their
 * arguments alone, so they work with no cropper set.
 */
#include "platform/ImageCropper.h"

#include <algorithm>
#include <cmath>

namespace {
ImageCropper* currentCropper = nullptr;
}

ImageCropper* ImageCropper::Current() {
    return currentCropper;
}

void ImageCropper::SetCurrent(ImageCropper* cropper) {
    currentCropper = cropper;
}

CropArea ImageCropper::LargestArea(int width, int height, const CropSettings& settings) {
    // The range must be ordered for std::clamp, so limits given as 2 and 1 both become 1; the
    // floor of 0.01 keeps the division by ratio away from zero.
    const float minRatio = std::max(0.01f, std::min(settings.minAspectRatio, settings.maxAspectRatio));
    const float maxRatio = std::max(minRatio, settings.maxAspectRatio);
    const float ratio = std::clamp(static_cast<float>(width) / std::max(1, height), minRatio, maxRatio);
    int areaWidth = width;
    // Full width is tried first. A 400x300 picture at ratio 1 would need a height of 400, so the
    // height decides instead: 300x300 at (50, 0).
    int areaHeight = static_cast<int>(std::lround(width / ratio));
    if (areaHeight > height) {
        areaHeight = height;
        areaWidth = std::min(width, static_cast<int>(std::lround(height * ratio)));
    }
    return {(width - areaWidth) / 2, (height - areaHeight) / 2, areaWidth, areaHeight};
}

engine::Texture ImageCropper::CropToHalf(const engine::Texture& picture, CropArea area, bool oval) {
    // The corner is clamped before the size, whose limits depend on it; the pixel reads below rely
    // on both.
    area.x = std::clamp(area.x, 0, picture.Width());
    area.y = std::clamp(area.y, 0, picture.Height());
    area.width = std::clamp(area.width, 0, picture.Width() - area.x);
    area.height = std::clamp(area.height, 0, picture.Height() - area.y);
    const int outWidth = area.width / 2;
    const int outHeight = area.height / 2;
    engine::Texture out(outWidth, outHeight);
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            if (oval) {
                // Pixel centres are mapped to -1..1 on both axes, which makes the oval a unit
                // circle: with outWidth 4, x = 0 gives -0.75.
                const double dx = (x + 0.5) / outWidth * 2 - 1;
                const double dy = (y + 0.5) / outHeight * 2 - 1;
                if (dx * dx + dy * dy > 1) {
                    continue; // stays transparent
                }
            }
            // Each result pixel averages the 2x2 block it stands for.
            int sum[4] = {};
            for (int k = 0; k < 4; ++k) {
                const engine::Rgba8 p =
                    picture.GetPixel(area.x + x * 2 + k % 2, area.y + y * 2 + k / 2);
                sum[0] += p.r;
                sum[1] += p.g;
                sum[2] += p.b;
                sum[3] += p.a;
            }
            out.SetPixel(x, y,
                         {static_cast<std::uint8_t>((sum[0] + 2) / 4),
                          static_cast<std::uint8_t>((sum[1] + 2) / 4),
                          static_cast<std::uint8_t>((sum[2] + 2) / 4),
                          static_cast<std::uint8_t>((sum[3] + 2) / 4)});
        }
    }
    return out;
}
