#pragma once
// Lays styled spans out in a rectangle: words wrapped at its width (when wrapping is on),
// lines stacked from the top, each line placed by the alignment, the block placed vertically
// in the rectangle. Positions are in layout units from the rectangle's top-left corner, y
// growing downwards. The fonts are measured through TextMeasurer, so the arithmetic is tested
// without a font file.

#include "engine/Alignment.h"
#include "engine/Color.h"
#include "render/RichText.h"

#include <string>
#include <string_view>
#include <vector>

namespace render {

struct FontStyle {
    int size = 28;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Advance width of the UTF-8 text in layout units.
    virtual float TextWidth(const FontStyle& font, std::string_view utf8) = 0;
    // Distance between two baselines in layout units.
    virtual float LineHeight(const FontStyle& font) = 0;
};

struct TextBlockSettings {
    float fontSize = 28;
    bool bold = false;
    engine::Color color = engine::Color::White();
    engine::Alignment alignment = engine::Alignment::MiddleCenter;
    bool wrap = true;
    // The rectangle; a width of 0 or less never wraps.
    float width = 0;
    float height = 0;
};

// One piece to draw: a run of text of one style, or a sprite.
struct TextRun {
    std::string text;
    bool isSprite = false;
    FontStyle font;
    engine::Color color;
    bool underline = false;
    std::string link;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

struct TextBlock {
    std::vector<TextRun> runs;
    // The size of the text itself (widest line, all lines).
    float contentWidth = 0;
    float contentHeight = 0;
    int lineCount = 0;
};

TextBlock LayoutText(const std::vector<TextSpan>& spans, const TextBlockSettings& settings,
                     TextMeasurer& measurer);

} // namespace render
