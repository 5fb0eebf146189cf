#pragma once
// Internal to the photo picker: its sentences for refused pictures, and JPEG decoding, which
// the desktop does with libjpeg and the browser build does not offer (its page hands over
// PNG pictures only).

#include "platform/PhotoPicker.h"

#include <cstdint>
#include <vector>

namespace photopicker {

inline constexpr const char* UNREADABLE = "The picture could not be read.";
inline constexpr const char* WRONG_KIND = "Only PNG and JPEG pictures can be used.";
inline constexpr const char* TOO_LARGE_FILE = "The picture is larger than 20 MB.";
inline constexpr const char* TOO_LARGE_SIDE = "The picture is larger than 8000 pixels a side.";
inline constexpr const char* NO_JPEG = "JPEG pictures cannot be used here; choose a PNG picture.";

inline LoadedPicture Refused(const char* error) {
    return LoadedPicture{std::nullopt, error};
}

// The JPEG picture at full size, or the reason it was refused.
LoadedPicture DecodeJpegPicture(const std::vector<std::uint8_t>& bytes);

} // namespace photopicker
