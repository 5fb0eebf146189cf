#pragma once
// The front end of the browser build: the page's canvas shows the scene (CanvasPainter), and
// its pointer, wheel, keyboard and paste events reach the widgets through the same router as
// the desktop's window. Events are queued by the page as they come and handed over at the
// start of each frame, as the desktop drains its window's events. Compiled only into the web
// build.

#include "render/web/CanvasPainter.h"

#include <memory>
#include <string>

namespace engine {
class Node;
}

namespace render {

class SceneRenderer;
class InputRouter;

class CanvasFrontEnd {
public:
    // The canvas element named by its CSS selector; null with a message without one.
    static std::unique_ptr<CanvasFrontEnd> Create(const std::string& selector, std::string& error);
    ~CanvasFrontEnd();
    CanvasFrontEnd(const CanvasFrontEnd&) = delete;
    CanvasFrontEnd& operator=(const CanvasFrontEnd&) = delete;

    SceneRenderer& Renderer() { return *scene_; }
    InputRouter& Input() { return *input_; }
    CanvasPainter& Painter() { return *painter_; }
    void SetCanvas(engine::Node* canvas) { canvas_ = canvas; }

    // Hands the events that arrived since the last frame to the widgets.
    void PumpEvents();
    // Draws the scene onto the page's canvas.
    void Present();

private:
    CanvasFrontEnd() = default;

    std::unique_ptr<CanvasPainter> painter_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<InputRouter> input_;
    engine::Node* canvas_ = nullptr;
};

} // namespace render
