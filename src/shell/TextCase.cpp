/*
 * Changes the case of UTF-8 text one code point at a time. MapText drives it: Decode reads a
 * character, UpperOf or LowerOf maps it and Encode writes it back, while bytes that Decode refuses
 * are copied as they are. The mapping is one to one, so no character grows into two.
 */
#include "shell/TextCase.h"

namespace {

// Decodes one character at `i`; an invalid sequence yields nothing and leaves `i` alone.
bool Decode(std::string_view text, std::size_t& i, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        out = b0;
        ++i;
        // ASCII is a single byte, so the checks below concern only longer sequences.
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        c = b0 & 0x07;
    } else {
        return false;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes would be read.
    if (i + static_cast<std::size_t>(length) > text.size()) {
        return false;
    }
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        // Each following byte must have the form 10xxxxxx; its low six bits are appended to the
        // value.
        if ((b & 0xC0) != 0x80) {
            return false;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Smallest value that needs each length, indexed by length. C1 BF would decode to 0x7F, which
    // fits one byte, so it is refused; otherwise Encode would write it back shorter and change the
    // input.
    static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < MIN_FOR_LENGTH[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return false;
    }
    out = c;
    i += static_cast<std::size_t>(length);
    return true;
}

// Expects a valid code point. U+00C5 takes the two-byte branch: 0xC0 | 3 and 0x80 | 5 give C3 85.
void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Latin Extended-A pairs an upper letter with the next code point; the ranges differ in
// whether the upper one is even or odd.
bool InPairRange(char32_t c, bool& upperIsEven) {
    // The gaps matter: 0x138 and 0x149 have no partner here, and 0x178 pairs with 0xFF, which both
    // callers handle beforehand.
    if ((c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177)) {
        upperIsEven = true;
        return true;
    }
    if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E)) {
        upperIsEven = false;
        return true;
    }
    return false;
}

template <class Map> std::string MapText(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        if (Decode(text, i, c)) {
            Encode(map(c), out);
        } else {
            // Copies just one byte and tries again at the next, so the loop always advances and a
            // valid character after a broken one is still mapped.
            out += text[i++];
        }
    }
    return out;
}

} // namespace

char32_t TextCase::UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') {
        return c - 0x20;
    }
    // 0xF7 is the division sign, which sits among the letters; its counterpart in LowerOf is 0xD7,
    // the multiplication sign.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return c - 0x20;
    }
    if (c == 0xFF) {
        return 0x178;
    }
    bool upperIsEven = false;
    if (InPairRange(c, upperIsEven)) {
        const bool isEven = c % 2 == 0;
        // Where upper letters are even, 0x101 is odd and becomes 0x100; where they are odd, 0x13A
        // is even and becomes 0x139.
        return isEven == upperIsEven ? c : c - 1;
    }
    // Must precede the general Greek range, which would turn it into the unassigned 0x3A2.
    if (c == 0x3C2) {
        return 0x3A3; // final sigma
    }
    if (c >= 0x3B1 && c <= 0x3C9) {
        return c - 0x20;
    }
    if (c >= 0x430 && c <= 0x44F) {
        return c - 0x20;
    }
    // This Cyrillic block lies 0x50 from its capitals instead of 0x20: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F) {
        return c - 0x50;
    }
    return c;
}

char32_t TextCase::LowerOf(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 0x20;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 0x20;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    bool upperIsEven = false;
    if (InPairRange(c, upperIsEven)) {
        const bool isEven = c % 2 == 0;
        return isEven == upperIsEven ? c + 1 : c;
    }
    // 0x3A2 is no letter, and shifting it would produce the final sigma.
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) {
        return c + 0x20;
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return c;
}

std::string TextCase::ToUpper(std::string_view text) {
    return MapText(text, UpperOf);
}

std::string TextCase::ToLower(std::string_view text) {
    return MapText(text, LowerOf);
}

std::size_t TextCase::Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes add nothing, so each character is counted once, at its first byte.
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        // Lead bytes from 0xF0 start four-byte characters, which UTF-16 stores as a surrogate
        // pair. "a", a two-byte letter and an emoji make 7 bytes but 4 units.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}
