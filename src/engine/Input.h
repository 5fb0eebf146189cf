#pragma once
// Keyboard state of the current frame. The front end reports key presses before the frame's
// Tick; behaviours ask during the frame; the "pressed this frame" marks clear at its end.

namespace engine {

enum class Key {
    Tab,
    Enter,
    Escape,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    F12,
    // The log mode's test aid of the game plan.
    P,
    // The log mode's test aid of the push registration.
    U,
};

class Input {
public:
    // True in the frame in which the key went down.
    static bool GetKeyDown(Key key);
    // True while the key is held.
    static bool GetKey(Key key);
    // True in the frame in which the key went up.
    static bool GetKeyUp(Key key);

    // For the front end.
    static void PressKey(Key key);
    static void ReleaseKey(Key key);
};

} // namespace engine
