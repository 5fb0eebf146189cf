// JPEG pictures of the desktop's photo picker, through libjpeg.

#include "platform/PhotoPickerJpeg.h"

#include "engine/Log.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace photopicker {
namespace {

// libjpeg reports errors through a callback that must not return: it jumps back here.
struct JpegError {
    // Must stay the first member: OnJpegError() casts libjpeg's pointer to it back to the whole
    // JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

// Replaces libjpeg's default handler, which would end the process. The jump lands at the setjmp in
// DecodeJpegPicture(), which returns the refusal.
[[noreturn]] void OnJpegError(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX] = {};
    info->err->format_message(info, message);
    engine::Log::Warning(std::string("JPEG picture refused: ") + message);
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->back, 1);
}

} // namespace

LoadedPicture DecodeJpegPicture(const std::vector<std::uint8_t>& bytes) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    // Everything the jump can skip lives outside this frame's automatic objects with
    // destructors, so nothing leaks when it is taken.
    static thread_local std::vector<std::uint8_t> rgba;
    static thread_local std::vector<JSAMPLE> row;
    rgba.clear();
    // Yields 0 when set and 1 after a jump. It has to come before the first libjpeg call that can
    // fail, since the handler needs a place to jump to.
    if (setjmp(error.back) != 0) {
        jpeg_destroy_decompress(&info);
        return Refused(UNREADABLE);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Judged from the header alone, before the pixel buffer is allocated.
    if (info.image_width > static_cast<JDIMENSION>(PhotoPicker::MAX_FILE_SIDE) ||
        info.image_height > static_cast<JDIMENSION>(PhotoPicker::MAX_FILE_SIDE)) {
        jpeg_destroy_decompress(&info);
        return Refused(TOO_LARGE_SIDE);
    }
    // Set between reading the header and starting, so that rows arrive with the three bytes a
    // pixel that row is sized for, from greyscale pictures too.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    row.assign(static_cast<std::size_t>(width) * 3, 0);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which advances output_scanline; afterwards it would point one row
        // too low.
        const auto y = static_cast<std::size_t>(info.output_scanline);
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            std::uint8_t* out = &rgba[(y * width + x) * 4];
            out[0] = row[x * 3];
            out[1] = row[x * 3 + 1];
            out[2] = row[x * 3 + 2];
            out[3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    engine::Texture texture(width, height);
    texture.SetPixels(rgba);
    // The buffer outlives the call, and at 8000x8000 it holds 256 million bytes, so its memory is
    // offered back once the texture has the pixels.
    rgba.clear();
    rgba.shrink_to_fit();
    return LoadedPicture{std::move(texture), {}};
}

} // namespace photopicker
