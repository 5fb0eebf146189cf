// Feeds arbitrary text to the rich-text reader of labels (server texts carry its tags: chat,
// winner announcements, information pages) and to the plain reader and the colour reader.
// Reading must never crash, and no character of the text may be lost: without a "<" the rich
// reader sees no tag and gives the text as the plain reader does, and the plain reader gives
// back exactly what it was given.

#include "render/RichText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Joined(const std::vector<render::TextSpan>& spans) {
    std::string text;
    for (const render::TextSpan& span : spans) {
        switch (span.kind) {
        case render::TextSpan::Kind::Text:
            text += span.text;
            break;
        case render::TextSpan::Kind::LineBreak:
            text += '\n';
            break;
        case render::TextSpan::Kind::Sprite:
            text += "<sprite>";
            break;
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto rich = render::ParseRichText(text);
    const auto plain = render::PlainText(text);
    if (Joined(plain) != text) {
        __builtin_trap();
    }
    if (text.find('<') == std::string_view::npos && Joined(rich) != text) {
        __builtin_trap();
    }
    (void)render::ParseColor(text);
    return 0;
}
