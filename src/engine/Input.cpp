/*
 * Reads and changes the key sets of the current scheduler. A press marks the key as down only if
 * it was not held, so a repeated press while holding adds no new mark; a release needs a held key.
 */
#include "engine/Input.h"

#include "engine/Scheduler.h"

namespace engine {

bool Input::GetKeyDown(Key key) {
    return detail::CurrentScheduler().keysDown.count(key) != 0;
}

bool Input::GetKey(Key key) {
    return detail::CurrentScheduler().keysHeld.count(key) != 0;
}

bool Input::GetKeyUp(Key key) {
    return detail::CurrentScheduler().keysUp.count(key) != 0;
}

void Input::PressKey(Key key) {
    auto& scheduler = detail::CurrentScheduler();
    if (scheduler.keysHeld.insert(key).second) {
        scheduler.keysDown.insert(key);
    }
}

void Input::ReleaseKey(Key key) {
    auto& scheduler = detail::CurrentScheduler();
    if (scheduler.keysHeld.erase(key) != 0) {
        scheduler.keysUp.insert(key);
    }
}

} // namespace engine
