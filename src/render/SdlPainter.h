#pragma once
// The Painter on an SDL2 renderer (a window's, or the software renderer of a surface for
// screenshots). Canvas units map to pixels by one scale and a letterbox offset. Text is
// rendered with SDL2_ttf at the pixel size it is shown at, white, and tinted when drawn; a
// text texture and a picture texture are made once and kept while they are in use, so a
// frame that changes nothing creates no texture.

#include "render/Painter.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace render {

struct FontFiles {
    std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class SdlPainter final : public Painter {
public:
    // The renderer stays the caller's. TTF must be initialised (SdlFrontEnd does it).
    SdlPainter(SDL_Renderer* renderer, FontFiles fonts);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // False when a font file cannot be opened (texts are then not drawn).
    bool FontsUsable() const { return fontsUsable_; }

    // Fits the canvas into the output and clears it (letterbox bars black); without `clear`
    // the output keeps what it shows, for a frame that redraws only what changed.
    void BeginFrame(int outputWidth, int outputHeight, bool clear = true);
    // Forgets textures that were not used for a while.
    void EndFrame();

    // Canvas units per pixel, for mapping pointer positions.
    engine::Vec2 ToCanvas(float pixelX, float pixelY) const;

    void FillRect(const CanvasRect& rect, const engine::Color& color) override;
    void FillRoundedRect(const CanvasRect& rect, float radius, const engine::Color& color) override;
    void DrawImage(const engine::Texture& texture, const engine::Rect& source,
                   const CanvasRect& target, const engine::Color& tint,
                   float angleDegrees) override;
    void DrawImageRadial(const engine::Texture& texture, const engine::Rect& source,
                         const CanvasRect& target, const engine::Color& tint,
                         float fraction) override;
    void DrawText(const FontStyle& font, std::string_view utf8, float x, float y,
                  const engine::Color& color) override;
    void PushClip(const CanvasRect& rect) override;
    void PopClip() override;

    float TextWidth(const FontStyle& font, std::string_view utf8) override;
    float LineHeight(const FontStyle& font) override;

    // Counters for tests and benchmarks.
    std::uint64_t TextTexturesCreated() const { return textTexturesCreated_; }
    std::uint64_t ImageTexturesCreated() const { return imageTexturesCreated_; }

private:
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
    };
    struct ImageEntry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };

    TTF_Font* Font(int pixelSize, bool bold, bool italic);
    SDL_Texture* TextureFor(const engine::Texture& texture);
    void ApplyClip();

    SDL_Renderer* renderer_;
    FontFiles files_;
    bool fontsUsable_ = true;
    float scale_ = 1;
    float offsetX_ = 0;
    float offsetY_ = 0;
    std::uint64_t frame_ = 0;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::unordered_map<std::uint64_t, ImageEntry> images_;
    std::vector<CanvasRect> clips_;
    std::uint64_t textTexturesCreated_ = 0;
    std::uint64_t imageTexturesCreated_ = 0;
};

} // namespace render
