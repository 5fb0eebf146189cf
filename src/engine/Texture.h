#pragma once
// A picture in memory: width x height pixels of 8-bit RGBA, rows from the top, with the filter
// the renderer should sample it with. The revision changes with every change of pixels or
// filter, and two different states never share one, so the renderer can cache its own copy
// keyed by revision. PNG files are decoded and encoded here; decoding refuses oversized and
// corrupt images instead of failing badly.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    static constexpr int DEFAULT_MAX_SIDE = 4096;

    // An empty texture (0 x 0).
    Texture();
    // A texture of transparent black pixels. Sides must not be negative.
    Texture(int width, int height);
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;
    // A texture of this size whose pixels `paint` makes (width * height * 4 bytes) when they
    // are first read, so a picture that is never shown costs nothing. Size and revision are
    // known before; wrong-sized paint gives transparent black.
    using Paint = std::function<std::vector<std::uint8_t>()>;
    static Texture Deferred(int width, int height, Paint paint);
    // Whether the pixels are still to be painted.
    bool PaintPending() const { return static_cast<bool>(paint_); }
    // A moved-from texture is empty.
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Width * height * 4 bytes: R, G, B, A of each pixel, row after row from the top.
    const std::vector<std::uint8_t>& Pixels() const {
        PaintNow();
        return pixels_;
    }
    // Replaces every pixel; the size must be Width() * Height() * 4. False (nothing changed)
    // when it is not.
    bool SetPixels(std::span<const std::uint8_t> rgba);

    // Outside the texture, SetPixel does nothing and GetPixel gives transparent black.
    void SetPixel(int x, int y, Rgba8 colour);
    Rgba8 GetPixel(int x, int y) const;
    void Fill(Rgba8 colour);

    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode mode);

    std::uint64_t Revision() const;

    // A PNG image as a texture; nothing (and a log line) when the data is not a readable PNG
    // or a side is larger than maxSide.
    static std::optional<Texture> DecodePng(std::span<const std::uint8_t> bytes,
                                            int maxSide = DEFAULT_MAX_SIDE);
    // The texture as PNG bytes; empty when it has no pixels or cannot be encoded.
    std::vector<std::uint8_t> EncodePng() const;
    // Writes EncodePng() to the file (replaced as a whole). False when anything failed.
    bool SavePng(const std::filesystem::path& path) const;

private:
    void Changed() { dirty_ = true; }
    void PaintNow() const {
        if (paint_) {
            RunPaint();
        }
    }
    void RunPaint() const;

    int width_ = 0;
    int height_ = 0;
    // Mutable for the deferred paint only: reading a deferred texture fills them once.
    mutable std::vector<std::uint8_t> pixels_;
    mutable Paint paint_;
    FilterMode filter_ = FilterMode::Bilinear;
    // A fresh revision is drawn lazily, so a loop of SetPixel costs one draw, not one each.
    mutable std::uint64_t revision_ = 0;
    mutable bool dirty_ = true;
};

} // namespace engine
