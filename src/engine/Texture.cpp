/*
 * Holds the pixel buffer, its edits and the revision that tells a renderer when its copy is out of
 * date. Edits only mark the texture dirty; Revision draws a new number from a counter shared by
 * all textures when it is next asked. SavePng passes the encoded bytes through a temporary file.
 */
#include "engine/Texture.h"

#include "engine/Log.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Starts at 1, so the initial revision_ of 0 is never handed out. Relaxed order is enough: the
// numbers need only be unique, and they order no other memory.
std::uint64_t NextRevision() {
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

Texture::Texture() = default;

Texture::Texture(int width, int height) {
    assert(width >= 0 && height >= 0 && "Texture: sides must not be negative");
    // One zero side empties both: Texture(5, 0) becomes 0 x 0.
    if (width <= 0 || height <= 0) {
        return;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

Texture::Texture(Texture&& other) noexcept
    : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)), filter_(other.filter_), revision_(other.revision_),
      dirty_(other.dirty_) {
    other.pixels_.clear();
    // The source still holds the revision that moved here; marking it dirty makes it draw its own.
    other.dirty_ = true;
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        pixels_ = std::move(other.pixels_);
        filter_ = other.filter_;
        revision_ = other.revision_;
        dirty_ = other.dirty_;
        other.pixels_.clear();
        other.dirty_ = true;
    }
    return *this;
}

bool Texture::SetPixels(std::span<const std::uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) {
        Log::Warning("Texture: SetPixels with " + std::to_string(rgba.size()) + " bytes for a " +
                     std::to_string(width_) + "x" + std::to_string(height_) + " texture");
        return false;
    }
    std::copy(rgba.begin(), rgba.end(), pixels_.begin());
    Changed();
    return true;
}

void Texture::SetPixel(int x, int y, Rgba8 colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // Four bytes per pixel, row by row: at width 4, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
    // The cast makes the product size_t, so it cannot overflow int.
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
    Changed();
}

Rgba8 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::Fill(Rgba8 colour) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = colour.r;
        pixels_[i + 1] = colour.g;
        pixels_[i + 2] = colour.b;
        pixels_[i + 3] = colour.a;
    }
    Changed();
}

void Texture::SetFilter(FilterMode mode) {
    // Setting the same filter again keeps the revision, so a cached copy stays valid.
    if (mode != filter_) {
        filter_ = mode;
        Changed();
    }
}

// Writes mutable members although const, so threads sharing one texture must not call it at the
// same time.
std::uint64_t Texture::Revision() const {
    if (dirty_) {
        revision_ = NextRevision();
        dirty_ = false;
    }
    return revision_;
}

bool Texture::SavePng(const std::filesystem::path& path) const {
    const std::vector<std::uint8_t> bytes = EncodePng();
    if (bytes.empty()) {
        return false;
    }
    // Written beside the target and renamed over it, so a failed write never leaves half a
    // picture under the real name.
    std::filesystem::path temporary = path;
    temporary += ".partial";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        Log::Error("Texture: cannot write " + temporary.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closed even after a short write. The result counts because buffered bytes may reach the disk
    // only now, so a full disk can first show here.
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (!written || !closed) {
        Log::Error("Texture: cannot write " + temporary.string());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Log::Error("Texture: cannot save " + path.string() + ": " + ec.message());
        // Reuses `ec`, so the rename's message has to be logged before this.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace engine
