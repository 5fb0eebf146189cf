#pragma once
// The drawing interface of the front end. Coordinates are canvas units of the 1920x1080
// reference canvas, y growing downwards; the implementation maps them to its pixels. Widgets
// never draw: the scene renderer walks the nodes and calls these.

#include "engine/Color.h"
#include "engine/Math.h"
#include "render/TextLayout.h"

#include <string_view>

namespace engine {
class Texture;
}

namespace render {

// A rectangle on the canvas: top-left corner and size, y downwards.
struct CanvasRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool Contains(float px, float py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b);

class Painter : public TextMeasurer {
public:
    static constexpr float CANVAS_WIDTH = 1920;
    static constexpr float CANVAS_HEIGHT = 1080;

    virtual void FillRect(const CanvasRect& rect, const engine::Color& color) = 0;
    virtual void FillRoundedRect(const CanvasRect& rect, float radius,
                                 const engine::Color& color) = 0;
    // Draws the region `source` (pixels of the texture, y downwards) into `target`, tinted by
    // `tint` and turned by `angleDegrees` clockwise about the target's centre.
    virtual void DrawImage(const engine::Texture& texture, const engine::Rect& source,
                           const CanvasRect& target, const engine::Color& tint,
                           float angleDegrees = 0) = 0;
    // The part `fraction` (0..1) of the picture, as a pie swept clockwise from the top.
    virtual void DrawImageRadial(const engine::Texture& texture, const engine::Rect& source,
                                 const CanvasRect& target, const engine::Color& tint,
                                 float fraction) = 0;
    // One run of text of one font with its top-left corner at (x, y).
    virtual void DrawText(const FontStyle& font, std::string_view utf8, float x, float y,
                          const engine::Color& color) = 0;
    // Clipping nests: each push intersects with the current area.
    virtual void PushClip(const CanvasRect& rect) = 0;
    virtual void PopClip() = 0;
};

} // namespace render
