#pragma once
// A text widget. With rich text on, the renderer reads tags in the text (colour, bold, size,
// sprite and link tags); the label itself only holds the state.

#include "engine/Alignment.h"
#include "engine/Event.h"
#include "engine/Graphic.h"

#include <string>

namespace engine {

class Label : public Graphic {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    engine::Alignment Alignment() const { return alignment_; }
    void SetAlignment(engine::Alignment alignment) { alignment_ = alignment; }
    // Wrapping breaks lines at the rectangle's width; without it a line runs on.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    bool RichText() const { return richText_; }
    void SetRichText(bool richText) { richText_ = richText; }

    // Raised by the front end with the id of a link tag that the pointer clicked.
    Event<std::string> onLinkClicked;

private:
    std::string text_;
    float fontSize_ = 32;
    bool bold_ = false;
    engine::Alignment alignment_ = engine::Alignment::MiddleCenter;
    bool wrap_ = true;
    bool richText_ = true;
};

} // namespace engine
