#pragma once
// The photo picker of the platform: the screen design provides a file dialog over the data
// folder that returns the path of one PNG or JPEG file, or nothing when the player cancels.
// There is no camera on the desktop. LoadPicture reads a chosen file into a texture no larger
// than the requested side, and refuses files that are unreadable, of another kind, over
// 20 MB or over 8000 pixels a side, with a sentence a player can read.

#include "engine/Texture.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct LoadedPicture {
    std::optional<engine::Texture> texture;
    // Empty when the picture loaded.
    std::string error;
};

class PhotoPicker {
public:
    static constexpr std::uintmax_t MAX_FILE_BYTES = 20u * 1024 * 1024;
    static constexpr int MAX_FILE_SIDE = 8000;
    static constexpr const char* NO_CAMERA_MESSAGE = "No camera on this device";
    // The permission state the desktop reports: the data folder is always readable.
    static constexpr const char* PERMISSION_GRANTED = "Granted";

    using Picked = std::function<void(std::optional<std::filesystem::path>)>;

    virtual ~PhotoPicker() = default;
    // `mime` is "image/*" for pictures; `picked` runs once.
    virtual void PickImage(const std::string& title, const std::string& mime, Picked picked) = 0;
    virtual bool HasCamera() const { return false; }

    // The file as a texture whose larger side is at most `maxSide` (scaled down keeping its
    // proportions, never up).
    static LoadedPicture LoadPicture(const std::filesystem::path& path, int maxSide);
    // The same for bytes already in memory.
    static LoadedPicture DecodePicture(const std::vector<std::uint8_t>& bytes, int maxSide);
    // Scales down (box filter) so that the larger side is at most `maxSide`.
    static engine::Texture FitInside(const engine::Texture& texture, int maxSide);

    // Null until the screen design sets one.
    static PhotoPicker* Current();
    static void SetCurrent(PhotoPicker* picker);
};
