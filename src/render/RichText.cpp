/*
 * Turns label text into a list of spans in one pass from left to right, and reads colour values.
 * The Parser keeps the open tags in StyleStacks and offers each bracketed stretch to Apply, which
 * passes it to Close or Open; what they refuse is added as ordinary text, one character at a time.
 * Append and Break stamp each span with the style of that moment, so a tag affects only what
 * follows it. A Parser serves a single Run, because Run moves its spans out. PlainText bypasses
 * all this and cuts at newlines only.
 */
#include "render/RichText.h"
#include "engine/AsciiText.h"
#include "engine/NumberText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace render {
namespace {

// The cast to unsigned char is needed because isspace is undefined for negative values, which the
// bytes of non-ASCII text can be where char is signed. The result is a view into the caller's text
// and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Takes off one pair of equal quotes. Blanks inside the quotes and unmatched quotes stay, and the
// size test keeps a single quote character from counting as both ends.
std::string_view Unquote(std::string_view text) {
    text = Trim(text);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The open tags of each kind; a closing tag ends the latest one of its kind.
struct StyleStacks {
    // Kinds with a value need a stack, because closing a tag brings back the value around it: red,
    // then blue, then one closing tag gives red again. For bold, italic and underline a count of
    // open tags is enough.
    std::vector<engine::Color> colors;
    int bold = 0;
    int italic = 0;
    int underline = 0;
    std::vector<float> sizes;
    std::vector<std::string> links;

    TextStyle Current() const {
        TextStyle style;
        if (!colors.empty()) {
            style.color = colors.back();
        }
        style.bold = bold > 0;
        style.italic = italic > 0;
        style.underline = underline > 0;
        if (!sizes.empty()) {
            style.size = sizes.back();
        }
        if (!links.empty()) {
            style.link = links.back();
        }
        return style;
    }
};

class Parser {
public:
    std::vector<TextSpan> Run(std::string_view markup) {
        std::size_t i = 0;
        while (i < markup.size()) {
            const char c = markup[i];
            if (c == '\n') {
                Break();
                ++i;
                continue;
            }
            if (c == '<') {
                // Looks only as far as the first closing bracket, even inside quotes. When the
                // stretch is refused, just the opening bracket becomes text and the scan goes on
                // one character later, so a real tag further inside is still found.
                const std::size_t close = markup.find('>', i + 1);
                if (close != std::string_view::npos) {
                    const std::string_view tag = markup.substr(i + 1, close - i - 1);
                    // Inside noparse only its own closing tag is recognised, so an inner noparse
                    // tag is plain text and the first closing one ends the mode.
                    if (noparse_) {
                        if (engine::AsciiLower(Trim(tag)) == "/noparse") {
                            noparse_ = false;
                            i = close + 1;
                            continue;
                        }
                    } else if (Apply(tag)) {
                        i = close + 1;
                        continue;
                    }
                }
            }
            Append(std::string_view(&markup[i], 1));
            ++i;
        }
        return std::move(spans_);
    }

private:
    // Joins text to the last span when the styles have equal values. An empty bold pair between
    // two letters therefore leaves one span, while a sprite or a break between them starts a new
    // one.
    void Append(std::string_view text) {
        const TextStyle style = stacks_.Current();
        if (!spans_.empty() && spans_.back().kind == TextSpan::Kind::Text &&
            spans_.back().style == style) {
            spans_.back().text.append(text);
            return;
        }
        spans_.push_back({TextSpan::Kind::Text, std::string(text), style});
    }
    void Break() { spans_.push_back({TextSpan::Kind::LineBreak, {}, stacks_.Current()}); }

    // True when the tag is one of ours and was applied.
    bool Apply(std::string_view raw) {
        const std::string_view tag = Trim(raw);
        if (tag.empty()) {
            return false;
        }
        const bool closing = tag.front() == '/';
        const std::string_view body = closing ? Trim(tag.substr(1)) : tag;
        // The separator stays at the front of value: color=red gives the name color and the value
        // =red. Open uses that first character to tell an argument from trailing words.
        const std::size_t cut = body.find_first_of("= ");
        const std::string name = engine::AsciiLower(body.substr(0, cut));
        const std::string_view value =
            cut == std::string_view::npos ? std::string_view{} : body.substr(cut);
        if (closing) {
            return Close(name, Trim(value).empty());
        }
        return Open(name, value);
    }

    // Kinds are independent, so tags may close in another order than they were opened. A closing
    // noparse tag met outside noparse also arrives here and is refused.
    bool Close(const std::string& name, bool bare) {
        if (!bare) {
            return false;
        }
        if (name == "b" && stacks_.bold > 0) {
            --stacks_.bold;
        } else if (name == "i" && stacks_.italic > 0) {
            --stacks_.italic;
        } else if (name == "u" && stacks_.underline > 0) {
            --stacks_.underline;
        } else if (name == "color" && !stacks_.colors.empty()) {
            stacks_.colors.pop_back();
        } else if (name == "size" && !stacks_.sizes.empty()) {
            stacks_.sizes.pop_back();
        } else if (name == "link" && !stacks_.links.empty()) {
            stacks_.links.pop_back();
        } else {
            return false;
        }
        return true;
    }

    // `value` starts at the "=" or the space after the name, or is empty.
    bool Open(const std::string& name, std::string_view value) {
        const bool hasValue = !value.empty() && value.front() == '=';
        const std::string_view argument = hasValue ? Unquote(value.substr(1)) : std::string_view{};
        // Words after a space are refused except for sprite, whose name comes that way. A space
        // before the equals sign has the same effect, so "color = red" is not taken as a tag.
        if (!hasValue && !Trim(value).empty() && name != "sprite") {
            return false;
        }
        if (name == "b" || name == "i" || name == "u" || name == "br" || name == "noparse") {
            if (hasValue) {
                return false;
            }
            if (name == "b") {
                ++stacks_.bold;
            } else if (name == "i") {
                ++stacks_.italic;
            } else if (name == "u") {
                ++stacks_.underline;
            } else if (name == "br") {
                Break();
            } else {
                noparse_ = true;
            }
            return true;
        }
        if (name == "color") {
            const auto color = ParseColor(argument);
            if (!color) {
                return false;
            }
            stacks_.colors.push_back(*color);
            return true;
        }
        if (name == "size") {
            std::string_view number = argument;
            if (number.ends_with("px")) {
                number.remove_suffix(2);
            }
            float size = 0;
            const auto [end, error] =
                engine::ReadNumber(number.data(), number.data() + number.size(), size);
            // The number must use up the whole argument and be above zero: 24 and 24px pass, while
            // 24em, 0 and an empty argument are refused.
            if (error != std::errc{} || end != number.data() + number.size() || size <= 0) {
                return false;
            }
            stacks_.sizes.push_back(size);
            return true;
        }
        if (name == "link") {
            stacks_.links.emplace_back(argument);
            return true;
        }
        if (name == "sprite") {
            return OpenSprite(value);
        }
        return false;
    }

    // <sprite name=x>, <sprite name="x">, <sprite="x">.
    bool OpenSprite(std::string_view value) {
        std::string_view rest = Trim(value);
        std::string spriteName;
        if (!rest.empty() && rest.front() == '=') {
            spriteName = std::string(Unquote(rest.substr(1)));
        } else {
            const std::string lowered = engine::AsciiLower(rest);
            if (!lowered.starts_with("name")) {
                return false;
            }
            rest = Trim(rest.substr(4));
            if (rest.empty() || rest.front() != '=') {
                return false;
            }
            spriteName = std::string(Unquote(rest.substr(1)));
        }
        // A blank or quote left after unquoting means there is more than one name here, as in
        // "name=x size=2", so the tag is refused.
        if (spriteName.empty() || spriteName.find_first_of(" \"'") != std::string::npos) {
            return false;
        }
        spans_.push_back({TextSpan::Kind::Sprite, std::move(spriteName), stacks_.Current()});
        return true;
    }

    std::vector<TextSpan> spans_;
    StyleStacks stacks_;
    bool noparse_ = false;
};

struct NamedColor {
    std::string_view name;
    engine::Color color;
};
// The names must be in lower case, because ParseColor lowers the text before it compares.
constexpr std::array<NamedColor, 10> NAMED_COLORS{{
    {"black", engine::Color::FromBytes(0, 0, 0)},
    {"white", engine::Color::FromBytes(255, 255, 255)},
    {"red", engine::Color::FromBytes(255, 0, 0)},
    {"green", engine::Color::FromBytes(0, 255, 0)},
    {"blue", engine::Color::FromBytes(0, 0, 255)},
    {"yellow", engine::Color::FromBytes(255, 255, 0)},
    {"orange", engine::Color::FromBytes(255, 128, 0)},
    {"purple", engine::Color::FromBytes(160, 32, 240)},
    {"grey", engine::Color::FromBytes(128, 128, 128)},
    {"gray", engine::Color::FromBytes(128, 128, 128)},
}};

} // namespace

std::vector<TextSpan> ParseRichText(std::string_view markup) {
    return Parser().Run(markup);
}

// Each newline gives a break and an empty line adds no text span, so a, two newlines and b give
// text, break, break, text. The loop also runs with start equal to the size, which is where a
// final newline leaves it.
std::vector<TextSpan> PlainText(std::string_view text) {
    std::vector<TextSpan> spans;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end - start);
        if (!line.empty()) {
            spans.push_back({TextSpan::Kind::Text, std::string(line), {}});
        }
        if (end == std::string_view::npos) {
            break;
        }
        spans.push_back({TextSpan::Kind::LineBreak, {}, {}});
        start = end + 1;
    }
    return spans;
}

std::optional<engine::Color> ParseColor(std::string_view text) {
    text = Trim(text);
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() != '#') {
        const std::string lowered = engine::AsciiLower(text);
        for (const auto& named : NAMED_COLORS) {
            if (named.name == lowered) {
                return named.color;
            }
        }
        return std::nullopt;
    }
    text.remove_prefix(1);
    std::vector<int> digits;
    for (const char c : text) {
        const int d = HexDigit(c);
        if (d < 0) {
            return std::nullopt;
        }
        digits.push_back(d);
    }
    // Joins two digits from index i on, so 8 and 0 give 8 * 16 + 0 = 128. It may be called only
    // once the digit count is known to be 6 or 8.
    auto byte = [&](std::size_t i) {
        return static_cast<std::uint8_t>(digits[i] * 16 + digits[i + 1]);
    };
    switch (digits.size()) {
    case 3:
        // In the short form each digit counts twice, and multiplying by 17 does that: A is 10, and
        // 10 * 17 = 170, which is AA.
        return engine::Color::FromBytes(static_cast<std::uint8_t>(digits[0] * 17),
                                        static_cast<std::uint8_t>(digits[1] * 17),
                                        static_cast<std::uint8_t>(digits[2] * 17));
    case 6:
        return engine::Color::FromBytes(byte(0), byte(2), byte(4));
    case 8:
        return engine::Color::FromBytes(byte(0), byte(2), byte(4), byte(6));
    default:
        return std::nullopt;
    }
}

} // namespace render
