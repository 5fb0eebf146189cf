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
    void SetText(std::string text) {
        if (text != text_) {
            text_ = std::move(text);
            keyStale_ = true;
        }
    }

    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { Restyle(fontSize_, size); }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { Restyle(bold_, bold); }
    engine::Alignment Alignment() const { return alignment_; }
    void SetAlignment(engine::Alignment alignment) { Restyle(alignment_, alignment); }
    // Wrapping breaks lines at the rectangle's width; without it a line runs on.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { Restyle(wrap_, wrap); }
    bool RichText() const { return richText_; }
    void SetRichText(bool richText) { Restyle(richText_, richText); }

    // The text with every setting above, as one key: equal keys lay out alike. Made again only
    // after a change, so a renderer can look its cached layout up each frame for free.
    const std::string& LayoutKey() const {
        if (keyStale_) {
            layoutKey_ = text_;
            layoutKey_ += '\x1f';
            const char flags[4] = {static_cast<char>(bold_), static_cast<char>(wrap_),
                                   static_cast<char>(richText_), static_cast<char>(alignment_)};
            layoutKey_.append(reinterpret_cast<const char*>(&fontSize_), sizeof fontSize_);
            layoutKey_.append(flags, sizeof flags);
            keyStale_ = false;
        }
        return layoutKey_;
    }

    // Raised by the front end with the id of a link tag that the pointer clicked.
    Event<std::string> onLinkClicked;

private:
    template <class V> void Restyle(V& field, V value) {
        if (!(field == value)) {
            field = value;
            keyStale_ = true;
        }
    }

    std::string text_;
    float fontSize_ = 32;
    bool bold_ = false;
    engine::Alignment alignment_ = engine::Alignment::MiddleCenter;
    bool wrap_ = true;
    bool richText_ = true;
    mutable std::string layoutKey_;
    mutable bool keyStale_ = true;
};

} // namespace engine
