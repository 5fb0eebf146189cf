#include "net/socketio/BrowserTimers.h"

#include <emscripten/eventloop.h>

#include <map>
#include <utility>

namespace socketio {

struct TimerTicket;

struct BrowserTimers::State {
    struct Entry {
        long pageId = 0;
        // Owned: freed when the timer fires or is cancelled.
        TimerTicket* ticket = nullptr;
        std::function<void()> fn;
    };
    Id next = 1;
    std::map<Id, Entry> entries;
};

// What a page timeout carries: its timers and its id.
struct TimerTicket {
    std::weak_ptr<BrowserTimers::State> state;
    Timers::Id id;
};

namespace {

void Fire(void* userData) {
    // A timer that was cancelled or whose timers are gone never reaches here: both clear
    // the page's timeout.
    auto* ticket = static_cast<TimerTicket*>(userData);
    auto state = ticket->state.lock();
    if (!state) {
        return;
    }
    auto found = state->entries.find(ticket->id);
    if (found == state->entries.end()) {
        return;
    }
    std::function<void()> fn = std::move(found->second.fn);
    state->entries.erase(found);
    delete ticket;
    fn();
}

} // namespace

BrowserTimers::BrowserTimers() : state_(std::make_shared<State>()) {}

BrowserTimers::~BrowserTimers() {
    // A cleared timeout never runs, so its ticket is freed here.
    for (auto& [id, entry] : state_->entries) {
        emscripten_clear_timeout(entry.pageId);
        delete entry.ticket;
    }
}

Timers::Id BrowserTimers::Start(std::chrono::milliseconds delay, std::function<void()> fn) {
    const Id id = state_->next++;
    auto* ticket = new TimerTicket{state_, id};
    const double ms = delay.count() > 0 ? static_cast<double>(delay.count()) : 0.0;
    state_->entries[id] = {emscripten_set_timeout(Fire, ms, ticket), ticket, std::move(fn)};
    return id;
}

void BrowserTimers::Cancel(Id id) {
    auto found = state_->entries.find(id);
    if (found == state_->entries.end()) {
        return;
    }
    emscripten_clear_timeout(found->second.pageId);
    delete found->second.ticket;
    state_->entries.erase(found);
}

} // namespace socketio
