/*
 * Converts between PNG bytes and the texture's RGBA buffer with libpng's simplified image API.
 * Decoding checks the header's size before allocating; encoding measures first and then writes.
 * Failures are logged and give an empty result.
 */
#include "engine/Texture.h"

#include "engine/Log.h"

#include <cstring>
#include <png.h>
#include <string>

// PNG decoding and encoding through libpng (the desktop's; the browser build brings its own).

namespace engine {

std::optional<Texture> Texture::DecodePng(std::span<const std::uint8_t> bytes, int maxSide) {
    png_image image;
    // libpng expects a zeroed structure with the version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // The header is read first, so the size is known before any pixel memory is taken.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        Log::Warning(std::string("Texture: not a readable PNG: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    // With the default limit, the pixels take at most 4096 * 4096 * 4 bytes, 64 MiB.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
        image.height > static_cast<png_uint_32>(maxSide)) {
        Log::Warning("Texture: PNG of " + std::to_string(image.width) + "x" +
                     std::to_string(image.height) + " refused (largest side " +
                     std::to_string(maxSide) + ")");
        png_image_free(&image);
        return std::nullopt;
    }
    // Makes libpng convert other layouts, such as grey or palette, to the four bytes per pixel
    // that pixels_ holds.
    image.format = PNG_FORMAT_RGBA;
    Texture texture(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 means rows packed without gaps, from the top, as pixels_ stores them. On
    // failure the partly filled texture is dropped.
    if (!png_image_finish_read(&image, nullptr, texture.pixels_.data(), 0, nullptr)) {
        Log::Warning(std::string("Texture: corrupt PNG: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    png_image_free(&image);
    return texture;
}

std::vector<std::uint8_t> Texture::EncodePng() const {
    if (Empty()) {
        return {};
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    // The first call gives the size, the second writes.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels_.data(), 0, nullptr)) {
        Log::Error(std::string("Texture: cannot encode PNG: ") + image.message);
        return {};
    }
    std::vector<std::uint8_t> out(size);
    // `size` goes in as the room in `out` and comes back as the bytes written, which the resize
    // below then applies.
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels_.data(), 0, nullptr)) {
        Log::Error(std::string("Texture: cannot encode PNG: ") + image.message);
        return {};
    }
    out.resize(size);
    return out;
}

} // namespace engine
