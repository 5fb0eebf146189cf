/*
 * Turns drawing calls in canvas units into SDL renderer calls in output pixels. BeginFrame sets
 * one scale and offset that fit the canvas into the output with bars, and the drawing calls, the
 * clip and ToCanvas all use them until the next BeginFrame. Images and rendered strings are kept
 * as SDL textures stamped with the frame that last used them, and EndFrame drops the stale ones;
 * fonts stay open for the painter's lifetime. Text measurement ignores the scale, so its results
 * are in canvas units.
 */
#include "render/SdlPainter.h"

#include "engine/Log.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {
namespace {

// Counted in BeginFrame calls of one painter, not in time. A texture last used in frame 10
// survives the EndFrame of frame 190 and is dropped in frame 191. Frames that redraw nothing count
// too, so something visible but unchanged can lose its texture and get a new one when it is next
// drawn.
constexpr std::uint64_t KEEP_FRAMES = 180;

// Clamping comes first so that the result fits a byte: 1.5 gives 255, and 0.5 gives 127.5, which
// rounds to 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const engine::Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), files_(std::move(fonts)) {
    // Blending makes fills with an alpha below 255 mix with what is already drawn.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Opens both faces at once, so FontsUsable has an answer before anything is drawn.
    if (Font(28, false, false) == nullptr || Font(28, true, false) == nullptr) {
        fontsUsable_ = false;
    }
}

// Needs the renderer still alive and SDL_ttf still running, so the owner must destroy the painter
// before either. Null entries in the font map are remembered failures.
SdlPainter::~SdlPainter() {
    for (auto& [key, entry] : texts_) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, entry] : images_) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
}

// Returns a font owned by the cache, or null. The size is clamped before the key is built, so 600
// and 512 share one entry.
TTF_Font* SdlPainter::Font(int pixelSize, bool bold, bool italic) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_tuple(pixelSize, bold, italic);
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    const auto& path = bold ? files_.bold : files_.regular;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        // Only the first failure is logged, since the flag drops right after it. The null is
        // cached below, so the same size and style is not tried again.
        if (fontsUsable_) {
            engine::Log::Error("Renderer: cannot open the font " + path.string() + ": " +
                               TTF_GetError());
        }
        fontsUsable_ = false;
    } else if (italic) {
        // Italic has no file of its own; SDL_ttf slants the regular or bold face.
        TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    }
    fonts_.emplace(key, font);
    return font;
}

void SdlPainter::BeginFrame(int outputWidth, int outputHeight, bool clear) {
    ++frame_;
    // The smaller ratio makes the whole canvas fit, and the rest is split into two equal bars.
    // Example: 1600x1200 gives min(0.833, 1.111) = 0.833, a picture 900 pixels high, and offsetY =
    // (1200 - 900) / 2 = 150.
    scale_ = std::min(static_cast<float>(outputWidth) / CANVAS_WIDTH,
                      static_cast<float>(outputHeight) / CANVAS_HEIGHT);
    offsetX_ = (static_cast<float>(outputWidth) - CANVAS_WIDTH * scale_) / 2;
    offsetY_ = (static_cast<float>(outputHeight) - CANVAS_HEIGHT * scale_) / 2;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Skipped when the output still shows the last frame and only parts of it will be redrawn. The
    // clear also blackens the bars.
    if (clear) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
}

void SdlPainter::EndFrame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // No stamp is later than the current frame, so the unsigned subtraction cannot wrap.
        if (frame_ - it->second.lastFrame > KEEP_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = images_.begin(); it != images_.end();) {
        if (frame_ - it->second.lastFrame > KEEP_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

// The inverse of the mapping used for drawing. With the 1600x1200 output, pixel (800, 600) gives
// (960, 540); a pixel on a bar gives a point outside the canvas, such as y = -180 for pixel row 0.
engine::Vec2 SdlPainter::ToCanvas(float pixelX, float pixelY) const {
    return {(pixelX - offsetX_) / scale_, (pixelY - offsetY_) / scale_};
}

void SdlPainter::FillRect(const CanvasRect& rect, const engine::Color& color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) {
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r{offsetX_ + rect.x * scale_, offsetY_ + rect.y * scale_, rect.width * scale_,
                      rect.height * scale_};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlPainter::FillRoundedRect(const CanvasRect& rect, float radius, const engine::Color& color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) {
        return;
    }
    // At most half the shorter side, or the corner arcs would overlap: a 100x40 rectangle with
    // radius 30 gets 20 and becomes a pill.
    radius = std::min({radius, rect.width / 2, rect.height / 2});
    const float x = offsetX_ + rect.x * scale_;
    const float y = offsetY_ + rect.y * scale_;
    const float w = rect.width * scale_;
    const float h = rect.height * scale_;
    const float r = radius * scale_;
    // A fan from the centre over the outline: four quarter arcs joined by the edges.
    constexpr int STEPS = 8;
    std::vector<SDL_FPoint> outline;
    // Clockwise from the top right, matching the start angles of -90, 0, 90 and 180 degrees; with
    // y pointing down, growing angles turn clockwise.
    const SDL_FPoint centres[4] = {
        {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -std::numbers::pi_v<float> / 2 + corner * std::numbers::pi_v<float> / 2;
        // Both ends of an arc are included, giving 9 points per corner and 36 in all; the straight
        // edges arise between the last point of one arc and the first of the next.
        for (int i = 0; i <= STEPS; ++i) {
            const float angle = start + (std::numbers::pi_v<float> / 2) * i / STEPS;
            outline.push_back(
                {centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)});
        }
    }
    std::vector<SDL_Vertex> vertices;
    const SDL_FPoint middle{x + w / 2, y + h / 2};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const SDL_FPoint& a = outline[i];
        // The modulo joins the last point to the first and closes the shape. One triangle per
        // outline point makes 108 vertices.
        const SDL_FPoint& b = outline[(i + 1) % outline.size()];
        vertices.push_back({middle, c, {0, 0}});
        vertices.push_back({a, c, {0, 0}});
        vertices.push_back({b, c, {0, 0}});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
}

// Cached by revision rather than by address: another revision gets its own SDL texture, and the
// old one is left for EndFrame to drop. The filter mode is read only when the texture is made.
// Failures are not cached, so the next draw tries again.
SDL_Texture* SdlPainter::TextureFor(const engine::Texture& texture) {
    const std::uint64_t revision = texture.Revision();
    if (auto found = images_.find(revision); found != images_.end()) {
        found->second.lastFrame = frame_;
        return found->second.texture;
    }
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                          texture.Width(), texture.Height());
    if (made == nullptr) {
        engine::Log::Error(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    // The pixels are passed as tightly packed rows of four bytes per pixel.
    SDL_UpdateTexture(made, nullptr, texture.Pixels().data(), texture.Width() * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, texture.Filter() == engine::FilterMode::Point
                                      ? SDL_ScaleModeNearest
                                      : SDL_ScaleModeLinear);
    images_[revision] = {made, frame_};
    ++imageTexturesCreated_;
    return made;
}

void SdlPainter::DrawImage(const engine::Texture& texture, const engine::Rect& source,
                           const CanvasRect& target, const engine::Color& tint,
                           float angleDegrees) {
    if (texture.Empty() || target.width <= 0 || target.height <= 0) {
        return;
    }
    SDL_Texture* sdl = TextureFor(texture);
    if (sdl == nullptr) {
        return;
    }
    const SDL_Color c = ToSdl(tint);
    // The tint is state of the cached texture, which other draws of the same image share, so it
    // must be set before each copy.
    SDL_SetTextureColorMod(sdl, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(sdl, c.a);
    // SDL takes whole source pixels here. A part that rounds to nothing is widened to one pixel,
    // so a thin slice still has something to stretch.
    const SDL_Rect src{static_cast<int>(std::lround(source.x)),
                       static_cast<int>(std::lround(source.y)),
                       std::max(1, static_cast<int>(std::lround(source.width))),
                       std::max(1, static_cast<int>(std::lround(source.height)))};
    const SDL_FRect dst{offsetX_ + target.x * scale_, offsetY_ + target.y * scale_,
                        target.width * scale_, target.height * scale_};
    // The null centre makes SDL rotate about the middle of the target, clockwise for positive
    // angles.
    if (angleDegrees != 0) {
        SDL_RenderCopyExF(renderer_, sdl, &src, &dst, angleDegrees, nullptr, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopyF(renderer_, sdl, &src, &dst);
    }
}

// Draws the image as a pie that opens clockwise from the top, built from triangles around the
// target's middle. A nearly full pie goes through DrawImage as a plain copy.
void SdlPainter::DrawImageRadial(const engine::Texture& texture, const engine::Rect& source,
                                 const CanvasRect& target, const engine::Color& tint,
                                 float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction >= 0.999f) {
        DrawImage(texture, source, target, tint, 0);
        return;
    }
    SDL_Texture* sdl = TextureFor(texture);
    if (sdl == nullptr || fraction <= 0) {
        return;
    }
    const SDL_Color c = ToSdl(tint);
    const float tw = static_cast<float>(texture.Width());
    const float th = static_cast<float>(texture.Height());
    const float x = offsetX_ + target.x * scale_;
    const float y = offsetY_ + target.y * scale_;
    const float w = target.width * scale_;
    const float h = target.height * scale_;
    // Maps one point both to the output and to the same relative place in the source, so the pie
    // uncovers the picture without distorting it. Texture coordinates are fractions of the whole
    // texture, hence the division by its size.
    auto vertex = [&](float u, float v) {
        // u, v in 0..1 over the target; the point on a square's edge keeps the pie even.
        return SDL_Vertex{
            {x + u * w, y + v * h},
            c,
            {(source.x + u * source.width) / tw, (source.y + v * source.height) / th}};
    };
    // The number of triangles grows with the angle, keeping each slice similar in size: a quarter
    // pie gets 16, a half 32, and a tiny one still 2.
    const int steps = std::max(2, static_cast<int>(64 * fraction));
    std::vector<SDL_Vertex> vertices;
    auto edgePoint = [](float angle) {
        const float dx = std::sin(angle);
        const float dy = -std::cos(angle);
        // Dividing by the larger component pushes the point from the circle out to the square's
        // edge: 0 degrees gives (0.5, 0), 45 degrees the corner (1, 0), 90 degrees (1, 0.5). Sine
        // and cosine are never both zero, so m is not either.
        const float m = std::max(std::fabs(dx), std::fabs(dy));
        return std::pair<float, float>{0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
    };
    for (int i = 0; i < steps; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * fraction * i / steps;
        const float a1 = 2 * std::numbers::pi_v<float> * fraction * (i + 1) / steps;
        const auto [u0, v0] = edgePoint(a0);
        const auto [u1, v1] = edgePoint(a1);
        vertices.push_back(vertex(0.5f, 0.5f));
        vertices.push_back(vertex(u0, v0));
        vertices.push_back(vertex(u1, v1));
    }
    // The tint is already in the vertex colours, so the texture's own modulation is set to
    // neutral.
    SDL_SetTextureColorMod(sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdl, 255);
    SDL_RenderGeometry(renderer_, sdl, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                       0);
}

void SdlPainter::DrawText(const FontStyle& font, std::string_view utf8, float x, float y,
                          const engine::Color& color) {
    if (utf8.empty()) {
        return;
    }
    // Text is rendered at its size in output pixels instead of being stretched, so a new window
    // scale makes new textures.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(font.size * scale_)));
    // Text, size and style identify a texture; the colour is not part of the key. Bold text of
    // size 30 at scale 2/3 gets the separator and then "20b-" after its characters.
    std::string key(utf8);
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += font.bold ? 'b' : '-';
    key += font.italic ? 'i' : '-';
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        TTF_Font* ttf = Font(pixelSize, font.bold, font.italic);
        if (ttf == nullptr) {
            return;
        }
        const std::string text(utf8);
        // Rendered in white, so the colour modulation below can turn the one texture into any
        // colour.
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface == nullptr) {
            return;
        }
        TextEntry entry;
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        // The texture has its own copy of the pixels, so the surface is released before the
        // failure check, on both paths.
        SDL_FreeSurface(surface);
        if (entry.texture == nullptr) {
            return;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        ++textTexturesCreated_;
        found = texts_.emplace(std::move(key), entry).first;
    }
    TextEntry& entry = found->second;
    entry.lastFrame = frame_;
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(entry.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(entry.texture, c.a);
    // Whole-pixel positions and the texture's own size copy the glyphs one to one, without
    // filtering blur.
    const SDL_FRect dst{std::round(offsetX_ + x * scale_), std::round(offsetY_ + y * scale_),
                        static_cast<float>(entry.width), static_cast<float>(entry.height)};
    SDL_RenderCopyF(renderer_, entry.texture, nullptr, &dst);
}

// Passes the top of the stack to SDL, which wants whole pixels and a size that is not negative; an
// empty stack switches clipping off.
void SdlPainter::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const CanvasRect& c = clips_.back();
    const SDL_Rect r{static_cast<int>(std::floor(offsetX_ + c.x * scale_)),
                     static_cast<int>(std::floor(offsetY_ + c.y * scale_)),
                     std::max(0, static_cast<int>(std::ceil(c.width * scale_))),
                     std::max(0, static_cast<int>(std::ceil(c.height * scale_)))};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Stores the overlap with the enclosing clip, so the top entry alone is the full limit and PopClip
// only has to drop it to restore the outer one. Each push needs its own pop before the frame goes
// on.
void SdlPainter::PushClip(const CanvasRect& rect) {
    clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
    ApplyClip();
}

void SdlPainter::PopClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    ApplyClip();
}

// Measured at the unscaled font size, so line breaks stay the same in any window. Without a font
// the width is estimated per byte: 10 bytes at size 20 give 110.
float SdlPainter::TextWidth(const FontStyle& font, std::string_view utf8) {
    TTF_Font* ttf = Font(font.size, font.bold, font.italic);
    if (ttf == nullptr || utf8.empty()) {
        return static_cast<float>(utf8.size()) * font.size * 0.55f;
    }
    int w = 0;
    int h = 0;
    // SDL_ttf reads up to a terminating zero, which a string_view need not have, hence the copy.
    const std::string text(utf8);
    TTF_SizeUTF8(ttf, text.c_str(), &w, &h);
    return static_cast<float>(w);
}

// In canvas units like TextWidth; without a font, size 20 is taken as 24 high.
float SdlPainter::LineHeight(const FontStyle& font) {
    TTF_Font* ttf = Font(font.size, font.bold, font.italic);
    if (ttf == nullptr) {
        return font.size * 1.2f;
    }
    return static_cast<float>(TTF_FontHeight(ttf));
}

} // namespace render
