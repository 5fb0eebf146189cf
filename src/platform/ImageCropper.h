#pragma once
// The image cropper of the platform: the screen design shows the picture with a frame the
// player moves and scales, and calls back once: with the cropped picture when the player
// confirms, with nothing when the player cancels. The result is the selected area at half its
// size in pixels (integer division), as the photo tool asks.

#include "engine/Color.h"
#include "engine/Texture.h"

#include <functional>
#include <memory>
#include <optional>

struct CropSettings {
    bool ovalSelection = false;
    bool autoZoom = false;
    engine::Color background = engine::Color::Black();
    // The result's pixels can be read back (our textures always can).
    bool readable = true;
    // Width divided by height of the frame.
    float minAspectRatio = 1;
    float maxAspectRatio = 1;
};

// A selection in pixels of the picture, from its top left corner.
struct CropArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class ImageCropper {
public:
    using Done = std::function<void(std::optional<engine::Texture>)>;

    virtual ~ImageCropper() = default;
    virtual void Crop(std::shared_ptr<const engine::Texture> picture, const CropSettings& settings,
                      Done done) = 0;

    // The area (kept inside the picture) scaled to half its width and height; with an oval
    // frame the corners outside the oval are transparent.
    static engine::Texture CropToHalf(const engine::Texture& picture, CropArea area, bool oval);
    // The largest centred area with a ratio inside the settings' range.
    static CropArea LargestArea(int width, int height, const CropSettings& settings);

    static ImageCropper* Current();
    static void SetCurrent(ImageCropper* cropper);
};
