#pragma once
// The Painter of the browser build: the page's canvas through its 2D context. The canvas
// keeps 1920x1080 pixels whatever size the page shows it at, so a canvas unit is one pixel
// and a frame is the same picture as the desktop's screenshot. Text is drawn by the browser
// with the DejaVu fonts the page loaded (as the family "BingoSans"), measured by it too, and
// pictures are uploaded once per texture revision and kept while they are in use; a tinted
// picture is made once per tint. Compiled only into the web build.

#include "render/Painter.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace render {

class CanvasPainter final : public Painter {
public:
    // The canvas element named by its CSS selector ("#canvas").
    explicit CanvasPainter(std::string selector);
    ~CanvasPainter() override;
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    // False when the page has no such canvas or no 2D context for it.
    bool Usable() const { return usable_; }

    // Clears the canvas to black and drops any clipping left over.
    void BeginFrame();
    // Forgets pictures that were not drawn for a while.
    void EndFrame();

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

    std::uint64_t ImagesUploaded() const { return imagesUploaded_; }

private:
    struct Metrics {
        float ascent = 0;
        float lineHeight = 0;
    };

    // Uploads the texture's pixels when this revision is not on the page yet.
    bool Upload(const engine::Texture& texture);
    const Metrics& MetricsOf(const FontStyle& font);
    void Draw(const engine::Texture& texture, const engine::Rect& source,
              const CanvasRect& target, const engine::Color& tint, float angleDegrees,
              float fraction);

    std::string selector_;
    bool usable_ = false;
    std::uint64_t frame_ = 0;
    int clipDepth_ = 0;
    std::unordered_map<std::uint64_t, std::uint64_t> images_; // revision -> last frame drawn
    std::unordered_map<std::string, float> widths_;
    std::vector<std::pair<std::tuple<int, bool, bool>, Metrics>> metrics_;
    std::uint64_t imagesUploaded_ = 0;
};

} // namespace render
