/*
 * Turns styled spans into positioned runs in two passes. LayoutText hands the spans in order to a
 * Builder, which cuts them into pieces, measures these and fills lines, breaking where a piece
 * would pass the right edge. Finish then trims the lines, stacks them, applies the alignment and
 * merges touching pieces into runs. Positions wait for Finish because they depend on the final
 * line widths and the total height.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// Bytes of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    // A stray continuation byte or an invalid lead counts as one byte, so the loop in
    // SplitLongWord moves forward on malformed text too.
    return 1;
}

struct Piece {
    std::string text;
    bool isSprite = false;
    bool isSpace = false;
    FontStyle font;
    engine::Color color;
    bool underline = false;
    std::string link;
    float width = 0;
    float height = 0;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;
    float height = 0;
};

class Builder {
public:
    Builder(const TextBlockSettings& settings, TextMeasurer& measurer)
        : settings_(settings), measurer_(measurer) {
        // One line exists from the start, so Current() has something to return, and empty input
        // still yields one line of the base font's height without runs.
        lines_.emplace_back();
    }

    void Add(const TextSpan& span) {
        switch (span.kind) {
        case TextSpan::Kind::LineBreak:
            NewLine(FontOf(span.style));
            wrapped_ = false; // a typed break keeps the spaces that follow it
            break;
        case TextSpan::Kind::Sprite: {
            Piece piece = Make(span.style, span.text);
            piece.isSprite = true;
            piece.width = piece.height = static_cast<float>(piece.font.size);
            Place(std::move(piece));
            break;
        }
        case TextSpan::Kind::Text:
            AddWords(span);
            break;
        }
    }

    TextBlock Finish() {
        TextBlock block;
        block.lineCount = static_cast<int>(lines_.size());
        float y = 0;
        std::vector<float> tops;
        for (auto& line : lines_) {
            // Trailing spaces do not count in a line's width.
            while (!line.pieces.empty() && line.pieces.back().isSpace) {
                line.width -= line.pieces.back().width;
                line.pieces.pop_back();
            }
            // A line that got no piece and was not closed by NewLine, such as the last one after a
            // final break, still has height 0 here.
            if (line.height <= 0) {
                line.height = measurer_.LineHeight(BaseFont());
            }
            tops.push_back(y);
            y += line.height;
            block.contentWidth = std::max(block.contentWidth, line.width);
        }
        block.contentHeight = y;
        const float offsetY = VerticalOffset(block.contentHeight);
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const Line& line = lines_[i];
            float x = HorizontalOffset(line.width);
            for (const Piece& piece : line.pieces) {
                const float pieceY = offsetY + tops[i] + (line.height - piece.height);
                Emit(block, piece, x, pieceY);
                x += piece.width;
            }
        }
        return block;
    }

private:
    FontStyle BaseFont() const {
        return {static_cast<int>(std::lround(settings_.fontSize)), settings_.bold, false};
    }
    FontStyle FontOf(const TextStyle& style) const {
        FontStyle font = BaseFont();
        if (style.size) {
            font.size = static_cast<int>(std::lround(*style.size));
        }
        // A span can add bold to the block's setting but not take it away.
        font.bold = settings_.bold || style.bold;
        font.italic = style.italic;
        return font;
    }
    Piece Make(const TextStyle& style, std::string text) const {
        Piece piece;
        piece.text = std::move(text);
        piece.font = FontOf(style);
        // A span's own colour has its alpha multiplied by the block's, so fading the block fades
        // coloured spans as well: 0.5 in a block at 0.5 gives 0.25.
        piece.color = style.color ? style.color->WithAlpha(style.color->a * settings_.color.a)
                                  : settings_.color;
        piece.underline = style.underline;
        piece.link = style.link;
        return piece;
    }

    bool Wraps() const { return settings_.wrap && settings_.width > 0; }

    // Cuts the text into alternating words and runs of spaces: "to be" gives "to", " " and "be".
    // Comparing bytes is enough, since no byte of a longer UTF-8 sequence equals a space. Other
    // white space stays part of a word.
    void AddWords(const TextSpan& span) {
        const std::string& text = span.text;
        std::size_t i = 0;
        while (i < text.size()) {
            const bool space = text[i] == ' ';
            std::size_t end = i;
            while (end < text.size() && (text[end] == ' ') == space) {
                ++end;
            }
            Piece piece = Make(span.style, text.substr(i, end - i));
            piece.isSpace = space;
            Measure(piece);
            if (!space && Wraps() && piece.width > settings_.width) {
                SplitLongWord(std::move(piece));
            } else {
                Place(std::move(piece));
            }
            i = end;
        }
    }

    void Measure(Piece& piece) const {
        piece.width = measurer_.TextWidth(piece.font, piece.text);
        piece.height = measurer_.LineHeight(piece.font);
    }

    // A word wider than the rectangle is broken between characters.
    void SplitLongWord(Piece piece) {
        // On an empty line of width 100 with characters 30 wide, the chunk grows to 90; a fourth
        // would make 120, so three are placed, a new line begins and the fourth opens the next
        // chunk. An empty chunk takes its first character unmeasured, so no empty piece is placed
        // even when the rectangle is narrower than one character.
        std::string chunk;
        const std::string& text = piece.text;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t length =
                std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
            std::string candidate = chunk + text.substr(i, length);
            const float room = settings_.width - Current().width;
            if (!chunk.empty() && measurer_.TextWidth(piece.font, candidate) > room) {
                Piece part = piece;
                part.text = std::move(chunk);
                Measure(part);
                Place(std::move(part), false);
                NewLine(piece.font);
                chunk = text.substr(i, length);
            } else {
                chunk = std::move(candidate);
            }
            i += length;
        }
        if (!chunk.empty()) {
            piece.text = std::move(chunk);
            Measure(piece);
            Place(std::move(piece));
        }
    }

    Line& Current() { return lines_.back(); }

    void Place(Piece piece, bool mayWrap = true) {
        Line& line = Current();
        // Spaces do not start a new line: they may stand past the edge, and Finish trims them if
        // they end up last. An empty line takes a piece of any width, which avoids a blank line
        // before one that is too wide. The 0.01 absorbs rounding in the summed widths.
        if (mayWrap && Wraps() && !piece.isSpace && !line.pieces.empty() &&
            line.width + piece.width > settings_.width + 0.01f) {
            NewLine(piece.font);
        }
        // NewLine may have reallocated lines_, which invalidates the reference above, so the
        // current line is fetched again.
        Line& target = Current();
        if (piece.isSpace && target.pieces.empty() && lines_.size() > 1 && wrapped_) {
            return; // a wrapped line does not begin with the space that broke it
        }
        wrapped_ = false;
        target.width += piece.width;
        target.height = std::max(target.height, piece.height);
        target.pieces.push_back(std::move(piece));
    }

    // Closes the current line and opens the next. An empty line gets the height of the given font,
    // so a blank line between two breaks keeps its room.
    void NewLine(const FontStyle& font) {
        Line& line = Current();
        if (line.pieces.empty()) {
            line.height = std::max(line.height, measurer_.LineHeight(font));
        }
        lines_.emplace_back();
        wrapped_ = true;
    }

    float HorizontalOffset(float lineWidth) const {
        // Negative for a line wider than the rectangle: 300 in 200 gives -50 when centred, so it
        // sticks out equally on both sides. With a width of 0 the line is centred on x = 0.
        const float free = settings_.width - lineWidth;
        switch (settings_.alignment) {
        case engine::Alignment::UpperCenter:
        case engine::Alignment::MiddleCenter:
        case engine::Alignment::LowerCenter:
            return free / 2;
        case engine::Alignment::UpperRight:
        case engine::Alignment::MiddleRight:
        case engine::Alignment::LowerRight:
            return free;
        default:
            return 0;
        }
    }
    float VerticalOffset(float contentHeight) const {
        const float free = settings_.height - contentHeight;
        switch (settings_.alignment) {
        case engine::Alignment::MiddleLeft:
        case engine::Alignment::MiddleCenter:
        case engine::Alignment::MiddleRight:
            return free / 2;
        case engine::Alignment::LowerLeft:
        case engine::Alignment::LowerCenter:
        case engine::Alignment::LowerRight:
            return free;
        default:
            return 0;
        }
    }

    // Neighbouring pieces of one style become one run, so a line costs few textures.
    static void Emit(TextBlock& block, const Piece& piece, float x, float y) {
        if (!piece.isSprite && !block.runs.empty()) {
            TextRun& last = block.runs.back();
            // Pieces of one font on one line have the same height and so the same y, which is why
            // y is compared exactly and the run's height needs no update.
            if (!last.isSprite && last.font == piece.font && last.color == piece.color &&
                last.underline == piece.underline && last.link == piece.link && last.y == y &&
                std::fabs(last.x + last.width - x) < 0.01f) {
                last.text += piece.text;
                last.width += piece.width;
                return;
            }
        }
        TextRun run;
        run.text = piece.text;
        run.isSprite = piece.isSprite;
        run.font = piece.font;
        run.color = piece.color;
        run.underline = piece.underline;
        run.link = piece.link;
        run.x = x;
        run.y = y;
        run.width = piece.width;
        run.height = piece.height;
        block.runs.push_back(std::move(run));
    }

    const TextBlockSettings& settings_;
    TextMeasurer& measurer_;
    std::vector<Line> lines_;
    bool wrapped_ = false;
};

} // namespace

TextBlock LayoutText(const std::vector<TextSpan>& spans, const TextBlockSettings& settings,
                     TextMeasurer& measurer) {
    Builder builder(settings, measurer);
    for (const TextSpan& span : spans) {
        builder.Add(span);
    }
    return builder.Finish();
}

} // namespace render
