#include "FakeMeasurer.h"
#include "render/RichText.h"
#include "render/TextLayout.h"

#include <gtest/gtest.h>

using render::ParseRichText;
using render::TextSpan;

namespace {

// The spans as one readable line: text as is, [sprite:name], | for a break, and the style of
// each styled text in braces.
std::string Describe(const std::vector<TextSpan>& spans) {
    std::string out;
    for (const auto& span : spans) {
        switch (span.kind) {
        case TextSpan::Kind::LineBreak:
            out += "|";
            break;
        case TextSpan::Kind::Sprite:
            out += "[sprite:" + span.text + "]";
            break;
        case TextSpan::Kind::Text: {
            std::string style;
            if (span.style.bold) {
                style += "b";
            }
            if (span.style.italic) {
                style += "i";
            }
            if (span.style.underline) {
                style += "u";
            }
            if (span.style.color) {
                style += "c";
            }
            if (span.style.size) {
                style += "s" + std::to_string(static_cast<int>(*span.style.size));
            }
            if (!span.style.link.empty()) {
                style += "l:" + span.style.link;
            }
            out += style.empty() ? span.text : "{" + style + "}" + span.text;
            break;
        }
        }
    }
    return out;
}

} // namespace

TEST(RichText, ReadsTagsAndKeepsEverythingElseAsTyped) {
    const struct {
        const char* markup;
        const char* expected;
    } cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> rest", "{b}bold rest"},
        {"<color=#FF1717>red</color>", "{c}red"},
        {"<color=\"#6CFF00\">green</color>", "{c}green"},
        {"<color=red>named</color>", "{c}named"},
        {"<size=22>small</size>", "{s22}small"},
        {"<i><u>both</u></i>", "{iu}both"},
        {"pay <sprite name=icon-dollar> 5", "pay [sprite:icon-dollar] 5"},
        {"pay <sprite name=\"icon-dollar\"> 5", "pay [sprite:icon-dollar] 5"},
        {"<link=terms>terms</link>", "{l:terms}terms"},
        {"<link=\"id 7\">x</link>", "{l:id 7}x"},
        {"a\nb<br>c", "a|b|c"},
        // Unknown tags and a lone "<" are text.
        {"<tag>x</tag>", "<tag>x</tag>"},
        {"3 < 5", "3 < 5"},
        {"<b", "<b"},
        {"<color=#12>bad colour</color>", "<color=#12>bad colour</color>"},
        {"<sprite>", "<sprite>"},
        // Unbalanced tags: a close that closes nothing is text, an open runs to the end.
        {"</b>text", "</b>text"},
        {"<b>open to the end", "{b}open to the end"},
        {"<b><i>x</b>y</i>z", "{bi}x{i}yz"},
        {"<noparse><b>literal</b></noparse>", "<b>literal</b>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(ParseRichText(c.markup)), c.expected) << c.markup;
    }
}

TEST(RichText, ColoursCarryTheirValues) {
    const auto spans = ParseRichText("<color=#FEDB3980>x</color>");
    ASSERT_EQ(spans.size(), 1u);
    ASSERT_TRUE(spans[0].style.color);
    EXPECT_EQ(*spans[0].style.color, engine::Color::FromBytes(0xFE, 0xDB, 0x39, 0x80));
    EXPECT_FALSE(render::ParseColor("#GG0000"));
}

TEST(TextLayout, WrapsWordsAlignsLinesAndPlacesSprites) {
    FakeMeasurer font; // 10 units a character at size 20, lines 20 high
    render::TextBlockSettings settings;
    settings.fontSize = 20;
    settings.width = 100;
    settings.height = 100;
    settings.alignment = engine::Alignment::UpperLeft;
    // "aaaa bbbb" is 90 wide; "cccc" no longer fits and wraps without its space.
    auto block = render::LayoutText(ParseRichText("aaaa bbbb cccc"), settings, font);
    ASSERT_EQ(block.lineCount, 2);
    ASSERT_EQ(block.runs.size(), 2u);
    EXPECT_EQ(block.runs[0].text, "aaaa bbbb");
    EXPECT_EQ(block.runs[1].text, "cccc");
    EXPECT_FLOAT_EQ(block.runs[1].x, 0);
    EXPECT_FLOAT_EQ(block.runs[1].y, 20);

    settings.alignment = engine::Alignment::MiddleRight;
    block = render::LayoutText(ParseRichText("ab"), settings, font);
    ASSERT_EQ(block.runs.size(), 1u);
    EXPECT_FLOAT_EQ(block.runs[0].x, 80);
    EXPECT_FLOAT_EQ(block.runs[0].y, 40);

    // A word longer than the width breaks between characters; no wrapping keeps one line.
    settings.alignment = engine::Alignment::UpperLeft;
    block = render::LayoutText(ParseRichText("abcdefghijkl"), settings, font);
    EXPECT_EQ(block.lineCount, 2);
    settings.wrap = false;
    block = render::LayoutText(ParseRichText("abcdefghijkl mn"), settings, font);
    EXPECT_EQ(block.lineCount, 1);
    EXPECT_FLOAT_EQ(block.contentWidth, 150);

    // A sprite is a square of the font size inside the line; a link keeps its id on its run.
    settings.wrap = true;
    block = render::LayoutText(ParseRichText("a<sprite name=x><link=l>b</link>"), settings, font);
    ASSERT_EQ(block.runs.size(), 3u);
    EXPECT_TRUE(block.runs[1].isSprite);
    EXPECT_FLOAT_EQ(block.runs[1].x, 10);
    EXPECT_FLOAT_EQ(block.runs[1].width, 20);
    EXPECT_EQ(block.runs[2].link, "l");
    EXPECT_FLOAT_EQ(block.runs[2].x, 30);
}
