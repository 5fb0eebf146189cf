/*
 * Prints the message and place of a failed check to stderr, then aborts the process.
 */
#include "engine/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::detail {

void AssertFailed(std::string_view message, const char* file, int line) {
    // The copy adds the ending null that %s needs and a string_view may lack.
    const std::string text(message);
    std::fprintf(stderr, "engine misuse: %s (%s:%d)\n", text.c_str(), file, line);
    std::fflush(stderr);
    std::abort();
}

} // namespace engine::detail
