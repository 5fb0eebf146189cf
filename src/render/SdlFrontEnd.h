#pragma once
// The desktop front end on SDL2: a resizable window (or none, headless) showing the canvas
// letterboxed, the pointer and keyboard routed to the widgets, and screenshots of the canvas
// rendered at 1920x1080 by SDL's software renderer into a PNG, with or without a display.

#include "engine/Math.h"
#include "render/SceneRenderer.h"
#include "render/SdlPainter.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

namespace engine {
class Node;
class Texture;
} // namespace engine

namespace render {

class SceneRenderer;
class InputRouter;

struct FrontEndOptions {
    bool headless = false;
    FontFiles fonts;
    int windowWidth = 1280;
    int windowHeight = 720;
    std::string title = "Bingo";
};

class SdlFrontEnd {
public:
    // Null with a message when SDL, the fonts or the window cannot be set up.
    static std::unique_ptr<SdlFrontEnd> Create(const FrontEndOptions& options, std::string& error);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    bool HasWindow() const { return window_ != nullptr; }
    SceneRenderer& Renderer() { return *scene_; }
    InputRouter& Input() { return *input_; }
    void SetCanvas(engine::Node* canvas) { canvas_ = canvas; }

    // Hands the window's events to the widgets; call before each frame. False once the
    // player closed the window.
    bool PumpEvents();
    // Draws what changed of the canvas into the window and shows it; when nothing changed
    // (and the window was not uncovered) nothing is drawn or presented. False when nothing
    // was presented (always headless).
    bool Present();
    // The canvas as it looks now, 1920x1080. The screenshot surface keeps its pixels between
    // captures, so a capture redraws only what changed since the last one.
    std::optional<engine::Texture> Capture();
    // Brings the screenshot surface up to date (what Capture draws) without copying it out;
    // returns the areas redrawn.
    const std::vector<CanvasRect>& RenderCapture();
    // The next capture draws the whole canvas again.
    void ForgetCapture() { captureMemory_.Forget(); }
    bool Screenshot(const std::filesystem::path& file, std::string& error);

    // Feeds one SDL event (tests drive the window with synthetic events).
    void HandleEvent(const SDL_Event& event);

    SdlPainter& CapturePainter() { return *capturePainter_; }

private:
    SdlFrontEnd() = default;
    engine::Vec2 WindowToCanvas(int x, int y) const;
    // The window's frame is drawn into a texture that keeps it, so a frame can redraw parts.
    bool EnsureWindowTarget(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;
    std::unique_ptr<SdlPainter> windowPainter_;
    SDL_Texture* windowTarget_ = nullptr;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    FrameMemory windowMemory_;
    bool exposed_ = true;
    FrameMemory captureMemory_;
    SDL_Surface* captureSurface_ = nullptr;
    SDL_Renderer* captureRenderer_ = nullptr;
    std::unique_ptr<SdlPainter> capturePainter_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<InputRouter> input_;
    engine::Node* canvas_ = nullptr;
    bool quit_ = false;
    bool ttfStarted_ = false;
    bool sdlStarted_ = false;
};

} // namespace render
