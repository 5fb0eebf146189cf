/*
 * Runs one-shot callbacks on Asio steady timers, each kept in a map under the id that Start
 * returns. An entry leaves the map when its timer fires or is cancelled, or when the owner is
 * destroyed, and a wait handler calls its function only if its entry is still there.
 */
#include "net/socketio/AsioTimers.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <map>

namespace socketio {

struct AsioTimers::State {
    explicit State(boost::asio::io_context& io) : io(io) {}
    boost::asio::io_context& io;
    std::map<Id, std::unique_ptr<boost::asio::steady_timer>> timers;
    Id nextId = 1;
};

AsioTimers::AsioTimers(boost::asio::io_context& io) : state(std::make_shared<State>(io)) {}

AsioTimers::~AsioTimers() {
    for (auto& [id, timer] : state->timers) {
        timer->cancel();
    }
    state->timers.clear();
}

Timers::Id AsioTimers::Start(std::chrono::milliseconds delay, std::function<void()> fn) {
    const Id id = state->nextId++;
    auto timer = std::make_unique<boost::asio::steady_timer>(state->io);
    timer->expires_after(delay);
    // The wait holds the state weakly: a cancelled timer or a destroyed owner ends quietly.
    timer->async_wait([weak = std::weak_ptr<State>(state), id,
                       fn = std::move(fn)](const boost::system::error_code& ec) {
        if (ec) {
            return;
        }
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        // Cancelling cannot recall a handler already queued with success, so the missing entry is
        // what stops it.
        const auto it = self->timers.find(id);
        if (it == self->timers.end()) {
            return;
        }
        // Erased before the call, so that fn may start or cancel timers, even under its own id.
        self->timers.erase(it);
        fn();
    });
    state->timers.emplace(id, std::move(timer));
    return id;
}

void AsioTimers::Cancel(Id id) {
    const auto it = state->timers.find(id);
    if (it != state->timers.end()) {
        it->second->cancel();
        state->timers.erase(it);
    }
}

} // namespace socketio
