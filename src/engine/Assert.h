#pragma once
// Misuse of the engine's API stops a debug build at once with a sentence that says what went
// wrong and where. Release builds skip the check and carry on with the documented fallback.

#include <string_view>

namespace engine::detail {

[[noreturn]] void AssertFailed(std::string_view message, const char* file, int line);

} // namespace engine::detail

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message) ((void)sizeof((condition) ? 1 : 0))
#else
#define ENGINE_ASSERT(condition, message)                                                          \
    ((condition) ? (void)0 : ::engine::detail::AssertFailed((message), __FILE__, __LINE__))
#endif
