// Feeds arbitrary picture paths, as the server names them for profile and chat pictures, to
// the join with the server's base address. A path may never lead anywhere else: whatever is
// joined stays on the base's scheme, host and port, also when its text is read again.

#include "engine/WebAddress.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    for (const std::string_view base :
         {"http://127.0.0.1:5000", "https://game.example.com/api/", "https://[::1]:8443"}) {
        const auto joined = engine::WebAddress::JoinPicturePath(base, path);
        if (!joined) {
            continue;
        }
        const auto origin = engine::WebAddress::Parse(base);
        const auto again = engine::WebAddress::Parse(joined->ToString());
        if (!origin || !joined->SameOrigin(*origin) || !again || !again->SameOrigin(*origin)) {
            __builtin_trap();
        }
    }
    return 0;
}
