#pragma once
// Timers on a clock that moves only when the test says so. Timers fire in the order they
// are due (in start order for equal times), each with the clock set to its due time;
// timers started by a callback fire in the same Advance when they fall due within it.

#include "net/socketio/Timers.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace socketio::testing {

class FakeClock final : public Timers {
public:
    Id Start(std::chrono::milliseconds delay, std::function<void()> fn) override;
    void Cancel(Id id) override;

    // Moves the clock forward by delta, firing every timer due on the way. Throws
    // std::runtime_error after a million callbacks in one call (a timer loop).
    void Advance(std::chrono::milliseconds delta);
    // Fires what is due now (zero-delay work such as the in-memory peer's deliveries).
    void RunDue() { Advance(std::chrono::milliseconds(0)); }
    // Advances to the next due timer and fires it (and whatever else is due then);
    // returns false when no timer is pending or the next lies beyond limit from now.
    bool AdvanceToNext(std::chrono::milliseconds limit = std::chrono::hours(24));

    std::chrono::milliseconds Now() const { return now; }
    std::size_t PendingTimers() const { return timers.size(); }
    std::optional<std::chrono::milliseconds> NextDue() const;

private:
    std::chrono::milliseconds now{0};
    Id nextId = 1;
    std::map<std::pair<std::int64_t, Id>, std::function<void()>> timers;
    std::map<Id, std::int64_t> dueById;
};

} // namespace socketio::testing
