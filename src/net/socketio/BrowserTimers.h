#pragma once
// Timers of the browser build on the page's own timeouts; each callback runs on the page's
// one thread between frames, as the desktop's run on the frame loop's I/O step. Compiled
// only into the web build.

#include "net/socketio/Timers.h"

#include <memory>

namespace socketio {

class BrowserTimers final : public Timers {
public:
    BrowserTimers();
    // Timers still pending are cancelled.
    ~BrowserTimers() override;
    BrowserTimers(const BrowserTimers&) = delete;
    BrowserTimers& operator=(const BrowserTimers&) = delete;

    Id Start(std::chrono::milliseconds delay, std::function<void()> fn) override;
    void Cancel(Id id) override;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace socketio
