/*
 * Keeps pending timers in a map ordered by due time and then id, so the first entry is the next to
 * fire. A second map from id to due time lets Cancel rebuild that key, and both maps change
 * together.
 */
#include "net/socketio/support/FakeClock.h"

#include <algorithm>
#include <stdexcept>

namespace socketio::testing {

Timers::Id FakeClock::Start(std::chrono::milliseconds delay, std::function<void()> fn) {
    const Id id = nextId++;
    // A negative delay counts as zero, so no timer is due in the past.
    const std::int64_t due = now.count() + std::max<std::int64_t>(0, delay.count());
    timers.emplace(std::make_pair(due, id), std::move(fn));
    dueById.emplace(id, due);
    return id;
}

void FakeClock::Cancel(Id id) {
    const auto it = dueById.find(id);
    if (it == dueById.end()) {
        return;
    }
    timers.erase(std::make_pair(it->second, id));
    dueById.erase(it);
}

void FakeClock::Advance(std::chrono::milliseconds delta) {
    const std::int64_t target = now.count() + std::max<std::int64_t>(0, delta.count());
    for (int fired = 0;; ++fired) {
        if (fired >= 1'000'000) {
            throw std::runtime_error("FakeClock: a million timers in one Advance: a timer loop");
        }
        const auto first = timers.begin();
        if (first == timers.end() || first->first.first > target) {
            break;
        }
        now = std::chrono::milliseconds(first->first.first);
        // Taken out of both maps before the call, so the callback may freely start or cancel
        // timers, its own id included.
        std::function<void()> fn = std::move(first->second);
        dueById.erase(first->first.second);
        timers.erase(first);
        fn();
    }
    // Covers the time left after the last timer.
    now = std::chrono::milliseconds(target);
}

bool FakeClock::AdvanceToNext(std::chrono::milliseconds limit) {
    const auto next = NextDue();
    if (!next || *next - now > limit) {
        return false;
    }
    Advance(*next - now);
    return true;
}

std::optional<std::chrono::milliseconds> FakeClock::NextDue() const {
    if (timers.empty()) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(timers.begin()->first.first);
}

} // namespace socketio::testing
