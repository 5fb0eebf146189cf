// The browser build's photo picker reads no JPEG pictures: the page hands over PNGs only.

#include "platform/PhotoPickerJpeg.h"

namespace photopicker {

LoadedPicture DecodeJpegPicture(const std::vector<std::uint8_t>&) {
    return Refused(NO_JPEG);
}

} // namespace photopicker
