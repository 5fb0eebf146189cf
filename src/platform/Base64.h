#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks), as pictures travel to
// and from the server and the hosting page.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
// Nothing when the text holds a character outside the alphabet or has a broken length.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

} // namespace base64
