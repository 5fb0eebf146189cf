/*
 * Turns pointer and key events into clicks, scrolling and text entry. PointerDown remembers what
 * was hit, PointerMove may turn the press into a drag that scrolls, and PointerUp clicks only if
 * the release hits the same target again. Each of these works on the state the press left behind,
 * so moves and releases without a press are ignored. Keys and text go to whichever input field has
 * the focus, independently of the pointer.
 */
#include "render/InputRouter.h"

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ScrollRect.h"
#include "engine/Toggle.h"
#include "render/SceneRenderer.h"

#include <cmath>

namespace render {

void InputRouter::PointerDown(engine::Vec2 point) {
    const HitResult hit = renderer_.HitTest(point);
    down_ = true;
    dragging_ = false;
    downPoint_ = lastPoint_ = point;
    pressed_.Reset();
    linkLabel_.Reset();
    linkId_.clear();
    // Kept even when a control was hit, so a drag that starts on a button can still scroll the
    // view around it.
    scroll_ = hit.scroll;
    if (hit.dropdown != nullptr) {
        // An open list: a row chooses, anything else closes it.
        if (hit.option >= 0) {
            hit.dropdown->Choose(hit.option);
        }
        hit.dropdown->Hide();
        // The list used up this press, so the coming release neither clicks nor ends a drag.
        down_ = false;
        return;
    }
    // Either the link or the control is armed, never both; a link wins over the control it lies
    // on.
    if (hit.linkLabel != nullptr) {
        linkLabel_ = hit.linkLabel;
        linkId_ = hit.linkId;
    } else {
        pressed_ = hit.control;
    }
    // A press anywhere but on the focused field ends its editing.
    if (engine::InputField* focused = engine::InputField::Focused();
        focused != nullptr && hit.control != focused) {
        focused->DeactivateInputField();
    }
}

void InputRouter::PointerMove(engine::Vec2 point) {
    if (!down_) {
        return;
    }
    engine::ScrollRect* scroll = scroll_.Get();
    // Outside a scroll view no drag begins, so the press stays armed however far the pointer goes.
    // Inside one, a move of (9, 9) is about 12.7 units and passes the threshold of 12.
    if (!dragging_ && scroll != nullptr &&
        std::hypot(point.x - downPoint_.x, point.y - downPoint_.y) > DRAG_THRESHOLD) {
        dragging_ = true;
        pressed_.Reset();
        linkLabel_.Reset();
        // Going back to the press point lets the first scroll include the distance spent reaching
        // the threshold, so the content does not lag behind the pointer.
        lastPoint_ = downPoint_;
    }
    if (dragging_ && scroll != nullptr) {
        ScrollBy(*scroll, point - lastPoint_);
    }
    lastPoint_ = point;
}

void InputRouter::PointerUp(engine::Vec2 point) {
    if (!down_) {
        return;
    }
    down_ = false;
    if (dragging_) {
        dragging_ = false;
        return;
    }
    const HitResult hit = renderer_.HitTest(point);
    if (engine::Label* label = linkLabel_.Get()) {
        // The label alone is not enough: pressing one link and releasing on another of the same
        // label clicks neither.
        if (hit.linkLabel == label && hit.linkId == linkId_) {
            // The copy keeps the id unchanged for the handlers even if one of them leads to
            // another PointerDown, which clears linkId_.
            const std::string id = linkId_;
            linkLabel_.Reset();
            label->onLinkClicked.Invoke(id);
        }
        return;
    }
    engine::Selectable* control = pressed_.Get();
    // Cleared before the click runs, so handlers see no press left over.
    pressed_.Reset();
    if (control != nullptr && hit.control == control) {
        Activate(*control);
    }
}

// Tries the widget kinds in turn; a control of any other kind takes the press and does nothing.
void InputRouter::Activate(engine::Selectable& control) {
    if (auto* button = dynamic_cast<engine::Button*>(&control)) {
        button->Click();
    } else if (auto* toggle = dynamic_cast<engine::Toggle*>(&control)) {
        toggle->Click();
    } else if (auto* dropdown = dynamic_cast<engine::Dropdown*>(&control)) {
        dropdown->Show();
    } else if (auto* field = dynamic_cast<engine::InputField*>(&control)) {
        field->ActivateInputField();
    }
}

void InputRouter::Wheel(engine::Vec2 point, float steps) {
    const HitResult hit = renderer_.HitTest(point);
    if (hit.scroll != nullptr) {
        const float distance = steps * hit.scroll->ScrollSensitivity();
        // A view that scrolls both ways moves only vertically with the wheel; sideways movement
        // needs a view that is horizontal alone.
        ScrollBy(*hit.scroll, {hit.scroll->Horizontal() && !hit.scroll->Vertical() ? distance : 0,
                               hit.scroll->Vertical() ? distance : 0});
    }
}

void InputRouter::ScrollBy(engine::ScrollRect& scroll, engine::Vec2 canvasDelta) {
    engine::Node* content = scroll.Content();
    engine::Node* viewport = scroll.Viewport();
    if (content == nullptr || viewport == nullptr) {
        return;
    }
    const engine::Vec2 contentSize = content->Rect().Size();
    const engine::Vec2 viewportSize = viewport->Rect().Size();
    engine::Vec2 position = scroll.NormalizedPosition();
    // The content follows the pointer: moving down reveals what is above.
    if (scroll.Vertical() && contentSize.y > viewportSize.y) {
        position.y += canvasDelta.y / (contentSize.y - viewportSize.y);
    }
    if (scroll.Horizontal() && contentSize.x > viewportSize.x) {
        // Subtracted because x grows towards the right end of the content, and dragging right
        // uncovers what lies to the left.
        position.x -= canvasDelta.x / (contentSize.x - viewportSize.x);
    }
    scroll.SetNormalizedPosition(position);
}

void InputRouter::KeyDown(engine::Key key) {
    // Recorded before the focus check, so behaviours see the key whether or not a field also uses
    // it.
    engine::Input::PressKey(key);
    engine::InputField* field = engine::InputField::Focused();
    if (field == nullptr) {
        return;
    }
    switch (key) {
    case engine::Key::Backspace:
        field->Backspace();
        break;
    case engine::Key::Enter:
        if (field->MultiLine()) {
            field->TypeText("\n");
        } else {
            field->Submit();
        }
        break;
    case engine::Key::Escape:
        field->DeactivateInputField();
        break;
    default:
        break;
    }
}

void InputRouter::KeyUp(engine::Key key) {
    engine::Input::ReleaseKey(key);
}

void InputRouter::TextInput(std::string_view utf8) {
    if (engine::InputField* field = engine::InputField::Focused()) {
        field->TypeText(utf8);
    }
}

void InputRouter::Paste(std::string_view utf8) {
    engine::InputField* field = engine::InputField::Focused();
    if (field == nullptr) {
        return;
    }
    // A one-line field takes the pasted text as one line.
    std::string text(utf8);
    if (!field->MultiLine()) {
        for (char& c : text) {
            if (c == '\n' || c == '\r' || c == '\t') {
                // Characters are replaced one for one, so a "\r\n" pair becomes two spaces.
                c = ' ';
            }
        }
    }
    field->TypeText(text);
}

engine::Node* InputRouter::PressedNode() const {
    engine::Selectable* control = pressed_.Get();
    // Null during a scroll drag and on a label's link, since both leave pressed_ empty.
    return down_ && control != nullptr ? control->GetNode() : nullptr;
}

} // namespace render
