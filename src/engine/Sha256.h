#pragma once
// SHA-256 of a text, as 64 lower-case hex digits. Plain C++ so that every build has the same.

#include <string>
#include <string_view>

namespace engine {

std::string Sha256Hex(std::string_view text);

} // namespace engine
