#pragma once
// Anti-aliased drawing into a texture for the pictures the client makes at start: discs,
// rings and arcs, rounded rectangles with gradients, lines, hearts. Coverage comes from the
// distance to each shape's edge, so edges are smooth at any size. Colours blend "over".

#include "engine/Color.h"
#include "engine/Texture.h"

#include <memory>
#include <vector>

class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Disc(float cx, float cy, float radius, const engine::Color& color);
    // A disc lit from `light` (a point, in pixels): `lit` there, `shade` at the far rim.
    void ShadedDisc(float cx, float cy, float radius, const engine::Color& lit,
                    const engine::Color& shade, float lightX, float lightY);
    void Ellipse(float cx, float cy, float rx, float ry, const engine::Color& color);
    // A soft glow: full colour at the centre fading to nothing at `radius`.
    void Glow(float cx, float cy, float radius, const engine::Color& color);
    void Ring(float cx, float cy, float radius, float thickness, const engine::Color& color);
    // Part of a ring from `fromDegrees` sweeping `sweepDegrees` clockwise (0 = up); when
    // `fadeTail`, opacity grows along the sweep.
    void Arc(float cx, float cy, float radius, float thickness, float fromDegrees,
             float sweepDegrees, const engine::Color& color, bool fadeTail = false);
    void Line(float x0, float y0, float x1, float y1, float thickness, const engine::Color& color);
    // A vertical gradient from `top` to `bottom` (or horizontal, left to right).
    void RoundedRect(float x, float y, float w, float h, float radius, const engine::Color& top,
                     const engine::Color& bottom, bool horizontal = false);
    void RoundedRectOutline(float x, float y, float w, float h, float radius, float thickness,
                            const engine::Color& color);
    // A blurred rounded rectangle (drop shadows).
    void SoftRoundedRect(float x, float y, float w, float h, float radius, float blur,
                         const engine::Color& color);
    void Heart(float cx, float cy, float size, const engine::Color& color);
    void Fill(const engine::Color& top, const engine::Color& bottom);

    std::shared_ptr<engine::Texture> ToTexture() const;
    // RGBA bytes, rows from the top.
    std::vector<std::uint8_t> ToBytes() const;

private:
    void Blend(int x, int y, const engine::Color& color, float coverage);
    template <class Coverage>
    void Shape(float x0, float y0, float x1, float y1, const engine::Color& color,
               Coverage coverage);

    int width_;
    int height_;
    std::vector<engine::Color> pixels_;
};
