#pragma once
// One-shot timers behind a small interface, so that the manager runs on the engine's I/O
// context in the program and under a fake clock in the tests. Every callback runs on the
// thread that drives the timers.

#include <chrono>
#include <cstdint>
#include <functional>

namespace socketio {

class Timers {
public:
    using Id = std::uint64_t;

    virtual ~Timers() = default;
    // Calls fn once, delay from now, unless cancelled first. Never calls it from inside Start.
    virtual Id Start(std::chrono::milliseconds delay, std::function<void()> fn) = 0;
    // Cancelling a timer that fired or never existed does nothing.
    virtual void Cancel(Id id) = 0;
};

} // namespace socketio
