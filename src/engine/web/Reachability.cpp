#include "engine/Reachability.h"

#include <emscripten.h>

// The browser's answer: its own online flag (true where there is none, as under node).

EM_JS(int, bingo_navigator_online, (), {
    return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0;
});

namespace engine {

bool Reachability::NetworkUp() {
    return bingo_navigator_online() != 0;
}

} // namespace engine
