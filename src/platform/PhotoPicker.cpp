/*
 * Turns a picture file, or its bytes, into a texture of limited size or a refusal with a sentence
 * for the player. LoadPicture() reads the file and passes the bytes to DecodePicture(), which
 * picks the decoder by the leading bytes, not the file name, and sends the result through
 * FitInside(). The first failed check ends the path.
 */
#include "platform/PhotoPicker.h"

#include "platform/PhotoPickerJpeg.h"

#include "engine/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

using namespace photopicker;

namespace {

PhotoPicker* currentPicker = nullptr;


bool IsPng(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t magic[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The 24 bytes reach to the end of the width and height at offsets 16 and 20, which
    // DecodePicture() reads without a further length check.
    return bytes.size() >= 24 && std::equal(std::begin(magic), std::end(magic), bytes.begin());
}

bool IsJpeg(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

} // namespace

PhotoPicker* PhotoPicker::Current() {
    return currentPicker;
}

void PhotoPicker::SetCurrent(PhotoPicker* picker) {
    currentPicker = picker;
}

LoadedPicture PhotoPicker::LoadPicture(const std::filesystem::path& path, int maxSide) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return Refused(UNREADABLE);
    }
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (size > MAX_FILE_BYTES) {
        return Refused(TOO_LARGE_FILE);
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Refused(UNREADABLE);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The file can shrink after its size was taken; a short read is refused, as the rest of the
    // buffer would be zeros.
    if (file.gcount() != static_cast<std::streamsize>(bytes.size())) {
        return Refused(UNREADABLE);
    }
    return DecodePicture(bytes, maxSide);
}

LoadedPicture PhotoPicker::DecodePicture(const std::vector<std::uint8_t>& bytes, int maxSide) {
    // Repeated here for callers that bring their own bytes and never pass through LoadPicture().
    if (bytes.size() > MAX_FILE_BYTES) {
        return Refused(TOO_LARGE_FILE);
    }
    LoadedPicture loaded;
    if (IsPng(bytes)) {
        // The header's size first, so that an oversized picture is refused before decoding.
        if (BigEndian32(bytes, 16) > static_cast<std::uint32_t>(MAX_FILE_SIDE) ||
            BigEndian32(bytes, 20) > static_cast<std::uint32_t>(MAX_FILE_SIDE)) {
            return Refused(TOO_LARGE_SIDE);
        }
        loaded.texture = engine::Texture::DecodePng(bytes, MAX_FILE_SIDE);
        if (!loaded.texture) {
            return Refused(UNREADABLE);
        }
    } else if (IsJpeg(bytes)) {
        loaded = DecodeJpegPicture(bytes);
        if (!loaded.texture) {
            return loaded;
        }
    } else {
        return Refused(WRONG_KIND);
    }
    loaded.texture = FitInside(*loaded.texture, maxSide);
    return loaded;
}

engine::Texture PhotoPicker::FitInside(const engine::Texture& texture, int maxSide) {
    const int width = texture.Width();
    const int height = texture.Height();
    // A maxSide of zero or less means no limit.
    if (maxSide <= 0 || (width <= maxSide && height <= maxSide)) {
        return texture;
    }
    const double scale = static_cast<double>(maxSide) / std::max(width, height);
    // For 4000x3000 and a maxSide of 1000 the scale is 0.25 and the result 1000x750. The minimum
    // of 1 keeps a very thin picture from losing a side: 5000x2 at 100 gives 100x1.
    const int outWidth = std::max(1, static_cast<int>(width * scale + 0.5));
    const int outHeight = std::max(1, static_cast<int>(height * scale + 0.5));
    engine::Texture out(outWidth, outHeight);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(outWidth) * outHeight * 4);
    const std::vector<std::uint8_t>& source = texture.Pixels();
    for (int y = 0; y < outHeight; ++y) {
        // Each result row covers source rows y0 up to, but not including, y1, and the next begins
        // at y1, so no row is skipped or counted twice: 5 rows into 2 gives rows 0-1 and 2-4.
        // Columns work the same way.
        const int y0 = y * height / outHeight;
        const int y1 = std::max(y0 + 1, (y + 1) * height / outHeight);
        for (int x = 0; x < outWidth; ++x) {
            const int x0 = x * width / outWidth;
            const int x1 = std::max(x0 + 1, (x + 1) * width / outWidth);
            std::uint32_t sum[4] = {};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = &source[(static_cast<std::size_t>(sy) * width) * 4];
                for (int sx = x0; sx < x1; ++sx) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += row[sx * 4 + c];
                    }
                }
            }
            const auto count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
            std::uint8_t* target = &pixels[(static_cast<std::size_t>(y) * outWidth + x) * 4];
            for (int c = 0; c < 4; ++c) {
                // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives 2, not
                // 1.
                target[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    out.SetPixels(pixels);
    return out;
}
