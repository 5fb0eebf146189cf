#pragma once
// The rich-text markup of labels, read into spans of styled text. Tags: <color=#RRGGBB[AA]>
// (or a colour name, quotes allowed), <b>, <i>, <u>, <size=N>, <link=id> (quotes allowed),
// <sprite name=x> / <sprite name="x">, <br>, <noparse>. A tag that is not one of these, a
// closing tag that closes nothing and a lone "<" are shown as typed; a tag left open runs to
// the end of the text.

#include "engine/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace render {

struct TextStyle {
    std::optional<engine::Color> color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<float> size;
    std::string link;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextSpan {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    // The text of a Text span, the sprite's name of a Sprite span.
    std::string text;
    TextStyle style;
};

// Spans of the markup; neighbouring text of one style is one span.
std::vector<TextSpan> ParseRichText(std::string_view markup);

// The same text without interpretation: every character as typed, "\n" still breaks lines.
std::vector<TextSpan> PlainText(std::string_view text);

// Reads "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white"...).
std::optional<engine::Color> ParseColor(std::string_view text);

} // namespace render
