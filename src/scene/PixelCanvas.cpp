/*
 * A small software painter that finds each pixel's coverage from its distance to a shape's edge.
 * The shape methods give Shape a bounding box and a function that returns coverage at a pixel
 * centre; Shape walks the part of the box on the canvas and passes covered pixels to Blend, which
 * mixes them over what is there. The order of calls is therefore the order of layers. ToBytes and
 * ToTexture read the float pixels out as bytes and leave the canvas unchanged.
 */
#include "scene/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Distance is in pixels and negative inside the shape. The edge is a ramp one pixel wide: -0.5 or
// less is full, 0 is half, and 0.2 gives 0.3.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Measures from the box shrunk by r on each side, then subtracts r, which rounds the corners. For
// a 96 by 96 box with r = 24, the corner pixel centre (0.5, 0.5) has qx = qy = 23.5 and lies about
// 9.2 outside. The radius must not exceed half the shorter side.
float RoundedBoxDistance(float px, float py, float x, float y, float w, float h, float r) {
    const float cx = x + w / 2;
    const float cy = y + h / 2;
    const float qx = std::fabs(px - cx) - (w / 2 - r);
    const float qy = std::fabs(py - cy) - (h / 2 - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

} // namespace

PixelCanvas::PixelCanvas(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
              engine::Color::Clear()) {}

// Source-over mixing with colour not multiplied by alpha. Over a fully transparent pixel the
// result keeps the new colour exactly, so soft edges do not darken; alpha 0.5 over alpha 0.5 gives
// 0.75.
void PixelCanvas::Blend(int x, int y, const engine::Color& color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) {
        return;
    }
    engine::Color& dst = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                 static_cast<std::size_t>(x)];
    const float a = color.a * std::min(coverage, 1.0f);
    const float outA = a + dst.a * (1 - a);
    // Both layers are transparent here, and the divisions below would be by zero.
    if (outA <= 0) {
        return;
    }
    dst.r = (color.r * a + dst.r * dst.a * (1 - a)) / outA;
    dst.g = (color.g * a + dst.g * dst.a * (1 - a)) / outA;
    dst.b = (color.b * a + dst.b * dst.a * (1 - a)) / outA;
    dst.a = outA;
}

template <class CoverageAt>
void PixelCanvas::Shape(float x0, float y0, float x1, float y1, const engine::Color& color,
                        CoverageAt coverage) {
    // The extra pixel on each side holds the half-pixel ramp of Coverage. Clipping to the canvas
    // lets shapes lie partly or wholly outside it; in the latter case the loops do not run.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // A fresh copy for each pixel, because the coverage function may change it, as
            // ShadedDisc and Arc do.
            engine::Color c = color;
            const float cov = coverage(px, py, c);
            if (cov > 0) {
                Blend(x, y, c, cov);
            }
        }
    }
}

void PixelCanvas::Disc(float cx, float cy, float radius, const engine::Color& color) {
    Shape(cx - radius, cy - radius, cx + radius, cy + radius, color,
          [&](float px, float py, engine::Color&) {
              return Coverage(std::hypot(px - cx, py - cy) - radius);
          });
}

void PixelCanvas::ShadedDisc(float cx, float cy, float radius, const engine::Color& lit,
                             const engine::Color& shade, float lightX, float lightY) {
    Shape(cx - radius, cy - radius, cx + radius, cy + radius, lit,
          [&](float px, float py, engine::Color& c) {
              // The light point is in canvas coordinates, not relative to the centre. While it
              // lies within 0.8 radius of the centre, t stays at 1 or below inside the disc.
              const float t = std::hypot(px - lightX, py - lightY) / (radius * 1.8f);
              c = engine::Lerp(lit, shade, t);
              return Coverage(std::hypot(px - cx, py - cy) - radius);
          });
}

void PixelCanvas::Ellipse(float cx, float cy, float rx, float ry, const engine::Color& color) {
    Shape(cx - rx, cy - ry, cx + rx, cy + ry, color, [&](float px, float py, engine::Color&) {
        const float nx = (px - cx) / rx;
        const float ny = (py - cy) / ry;
        const float k = std::hypot(nx, ny);
        // Distance in pixels, close enough near the edge.
        return Coverage((k - 1) * std::min(rx, ry));
    });
}

void PixelCanvas::Glow(float cx, float cy, float radius, const engine::Color& color) {
    Shape(cx - radius, cy - radius, cx + radius, cy + radius, color,
          [&](float px, float py, engine::Color&) {
              // Squaring makes the light fall quickly from the centre: half way out the coverage
              // is 0.25.
              const float t = std::clamp(1 - std::hypot(px - cx, py - cy) / radius, 0.0f, 1.0f);
              return t * t;
          });
}

void PixelCanvas::Ring(float cx, float cy, float radius, float thickness,
                       const engine::Color& color) {
    const float outer = radius + thickness / 2;
    Shape(cx - outer, cy - outer, cx + outer, cy + outer, color,
          [&](float px, float py, engine::Color&) {
              // The radius is the middle of the band: radius 46 with thickness 3 covers 44.5 to
              // 47.5.
              return Coverage(std::fabs(std::hypot(px - cx, py - cy) - radius) - thickness / 2);
          });
}

void PixelCanvas::Arc(float cx, float cy, float radius, float thickness, float fromDegrees,
                      float sweepDegrees, const engine::Color& color, bool fadeTail) {
    const float outer = radius + thickness;
    const float pi = std::numbers::pi_v<float>;
    auto pointAt = [&](float degrees) {
        const float a = degrees * pi / 180;
        return std::pair<float, float>{cx + radius * std::sin(a), cy - radius * std::cos(a)};
    };
    Shape(cx - outer, cy - outer, cx + outer, cy + outer, color,
          [&](float px, float py, engine::Color& c) {
              float angle = std::atan2(px - cx, -(py - cy)) * 180 / pi; // 0 up, clockwise
              // Adding 720 keeps the value positive, as fmod keeps the sign of its input. With
              // fromDegrees = -70, an angle of -90 gives 340, past a sweep of 140, and 10 gives
              // 80, inside it.
              float rel = std::fmod(angle - fromDegrees + 720.0f, 360.0f);
              float distance = 0;
              if (rel <= sweepDegrees) {
                  distance = std::fabs(std::hypot(px - cx, py - cy) - radius) - thickness / 2;
              } else {
                  // Round caps at both ends.
                  const auto [sx, sy] = pointAt(fromDegrees);
                  const auto [ex, ey] = pointAt(fromDegrees + sweepDegrees);
                  distance = std::min(std::hypot(px - sx, py - sy), std::hypot(px - ex, py - ey)) -
                             thickness / 2;
                  // A cap takes the value of its own end, so a fading arc has a full cap at the
                  // finish and a transparent one at the start.
                  rel = std::hypot(px - ex, py - ey) < std::hypot(px - sx, py - sy) ? sweepDegrees
                                                                                    : 0;
              }
              if (fadeTail) {
                  c.a = color.a * std::clamp(rel / sweepDegrees, 0.0f, 1.0f);
              }
              return Coverage(distance);
          });
}

void PixelCanvas::Line(float x0, float y0, float x1, float y1, float thickness,
                       const engine::Color& color) {
    const float pad = thickness;
    Shape(std::min(x0, x1) - pad, std::min(y0, y1) - pad, std::max(x0, x1) + pad,
          std::max(y0, y1) + pad, color, [&](float px, float py, engine::Color&) {
              const float dx = x1 - x0;
              const float dy = y1 - y0;
              const float length2 = dx * dx + dy * dy;
              // The nearest point on the segment; clamping t gives the line round ends. With equal
              // end points the length is 0, and t = 0 draws a dot.
              const float t =
                  length2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0f, 1.0f)
                              : 0.0f;
              return Coverage(std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - thickness / 2);
          });
}

void PixelCanvas::RoundedRect(float x, float y, float w, float h, float radius,
                              const engine::Color& top, const engine::Color& bottom,
                              bool horizontal) {
    Shape(x, y, x + w, y + h, top, [&](float px, float py, engine::Color& c) {
        const float t = horizontal ? (px - x) / w : (py - y) / h;
        c = engine::Lerp(top, bottom, t);
        return Coverage(RoundedBoxDistance(px, py, x, y, w, h, radius));
    });
}

void PixelCanvas::RoundedRectOutline(float x, float y, float w, float h, float radius,
                                     float thickness, const engine::Color& color) {
    Shape(x, y, x + w, y + h, color, [&](float px, float py, engine::Color&) {
        const float d = RoundedBoxDistance(px, py, x, y, w, h, radius);
        // The stroke lies inside the box, from its edge to thickness deep. At thickness 2.5, d =
        // -1 gives -1, covered, and d = -4 gives 1.5, left out.
        return Coverage(std::max(d, -d - thickness));
    });
}

void PixelCanvas::SoftRoundedRect(float x, float y, float w, float h, float radius, float blur,
                                  const engine::Color& color) {
    Shape(x - blur, y - blur, x + w + blur, y + h + blur, color,
          [&](float px, float py, engine::Color&) {
              const float d = RoundedBoxDistance(px, py, x, y, w, h, radius);
              // The fade is centred on the edge and is blur wide in all, half inside and half
              // outside. The lower limit of 1 avoids dividing by zero.
              const float t = std::clamp(0.5f - d / std::max(blur, 1.0f), 0.0f, 1.0f);
              return t * t * (3 - 2 * t);
          });
}

void PixelCanvas::Heart(float cx, float cy, float size, const engine::Color& color) {
    // Two circles and a diamond, joined by taking the smallest distance. The tip lies 1.7 * r
    // below cy, about 8.7 pixels for size 17.
    const float r = size * 0.3f;
    Shape(cx - size, cy - size, cx + size, cy + size, color,
          [&](float px, float py, engine::Color&) {
              const float left = std::hypot(px - (cx - r * 0.75f), py - (cy - r * 0.45f)) - r;
              const float right = std::hypot(px - (cx + r * 0.75f), py - (cy - r * 0.45f)) - r;
              // The point: a square turned 45 degrees.
              const float diamond =
                  (std::fabs(px - cx) + std::fabs(py - (cy + r * 0.15f)) - r * 1.55f) /
                  std::numbers::sqrt2_v<float>;
              return Coverage(std::min({left, right, diamond}));
          });
}

void PixelCanvas::Fill(const engine::Color& top, const engine::Color& bottom) {
    for (int y = 0; y < height_; ++y) {
        // The last row gets t = 1, exactly the bottom colour; the max keeps a canvas one row high
        // from dividing by zero.
        const engine::Color c =
            engine::Lerp(top, bottom, static_cast<float>(y) / std::max(1, height_ - 1));
        for (int x = 0; x < width_; ++x) {
            Blend(x, y, c, 1);
        }
    }
}

std::shared_ptr<engine::Texture> PixelCanvas::ToTexture() const {
    auto texture = std::make_shared<engine::Texture>(width_, height_);
    texture->SetPixels(ToBytes());
    return texture;
}

std::vector<std::uint8_t> PixelCanvas::ToBytes() const {
    // Rounded to the nearest byte; for values in 0..255 adding a half and cutting off is what
    // lround gives, without its call per channel (the bulk of turning a picture into bytes).
    const auto byte = [](float v) {
        // The clamp comes first because converting an out-of-range float to a byte is undefined.
        // 0.5 becomes 127.5 + 0.5 = 128.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    std::vector<std::uint8_t> bytes(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const engine::Color& c = pixels_[i];
        bytes[i * 4 + 0] = byte(c.r);
        bytes[i * 4 + 1] = byte(c.g);
        bytes[i * 4 + 2] = byte(c.b);
        bytes[i * 4 + 3] = byte(c.a);
    }
    return bytes;
}
