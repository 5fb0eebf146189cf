#pragma once
// Routes the player's pointer and keyboard to the widgets. A press and release on the same
// control clicks it (Button, Toggle, Dropdown, InputField focus, a label's link); dragging
// more than a few units inside a scroll view scrolls it instead, and so does the wheel.
// Keys reach the engine (engine::Input) so behaviours can ask for Tab, Enter and the rest;
// typing, backspace, paste and Enter also go to the focused input field.
//
// Points are canvas units (1920x1080, y down), as the scene renderer's hit test takes them.

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Weak.h"

#include <string>
#include <string_view>

namespace engine {
class Selectable;
class ScrollRect;
class Label;
class Node;
} // namespace engine

namespace render {

class SceneRenderer;

class InputRouter {
public:
    static constexpr float DRAG_THRESHOLD = 12;

    explicit InputRouter(SceneRenderer& renderer) : renderer_(renderer) {}

    void PointerDown(engine::Vec2 point);
    void PointerMove(engine::Vec2 point);
    void PointerUp(engine::Vec2 point);
    // Wheel steps: positive scrolls towards the top.
    void Wheel(engine::Vec2 point, float steps);

    void KeyDown(engine::Key key);
    void KeyUp(engine::Key key);
    void TextInput(std::string_view utf8);
    void Paste(std::string_view utf8);

    // Whether the pointer is held on something (for the front end's pressed look).
    engine::Node* PressedNode() const;

private:
    void ScrollBy(engine::ScrollRect& scroll, engine::Vec2 canvasDelta);
    void Activate(engine::Selectable& control);

    SceneRenderer& renderer_;
    bool down_ = false;
    bool dragging_ = false;
    engine::Vec2 downPoint_;
    engine::Vec2 lastPoint_;
    engine::Weak<engine::Selectable> pressed_;
    engine::Weak<engine::ScrollRect> scroll_;
    engine::Weak<engine::Label> linkLabel_;
    std::string linkId_;
};

} // namespace render
