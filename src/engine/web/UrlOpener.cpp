#include "engine/UrlOpener.h"

#include "engine/Log.h"

#include <emscripten.h>

// The browser opens an allowed address in a new tab, without handing it this page
// ("noopener"). The opener program of the desktop plays no part.

EM_JS(int, bingo_open_address, (const char* address), {
    if (typeof window === 'undefined') {
        return 0;
    }
    window.open(UTF8ToString(address), '_blank', 'noopener');
    return 1;
});

namespace engine {

bool UrlOpener::Launch(const std::string&, std::string address) {
    if (bingo_open_address(address.c_str()) == 0) {
        Log::Error("UrlOpener: this page cannot open addresses");
        return false;
    }
    Log::Info("UrlOpener: opened an address in a new tab");
    return true;
}

} // namespace engine
