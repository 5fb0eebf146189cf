/*
 * Attach registers one handler per event name, and each handler appends to the shared list; Names
 * and Count later read that list back, filtered by namespace. Several sockets can share one
 * recorder, since each record carries its own namespace.
 */
#pragma once
// Records the connection events a socket receives, with the fake clock's time.

#include "net/socketio/Manager.h"
#include "net/socketio/support/FakeClock.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace socketio::testing {

struct Recorded {
    std::int64_t at;
    std::string nsp;
    std::string name;
    nlohmann::json args;
    std::string text;
};

class Recorder {
public:
    explicit Recorder(const FakeClock& clock) : clock(clock) {}

    void Attach(Socket& socket) {
        for (const char* name : {EVENT_CONNECT, EVENT_DISCONNECT, EVENT_RECONNECT,
                                 EVENT_RECONNECTING, EVENT_RECONNECT_ATTEMPT, EVENT_RECONNECT_ERROR,
                                 EVENT_RECONNECT_FAILED, EVENT_CONNECT_ERROR, EVENT_ERROR}) {
            // The handler keeps a pointer to this recorder, so the recorder must stay at its
            // address for as long as the socket can still deliver events.
            socket.On(
                name, [this, name](Socket& s, const Packet& packet, const nlohmann::json& args) {
                    all.push_back({clock.Now().count(), s.Namespace(), name, args, packet.Text()});
                });
        }
    }

    // "name" or "name:args" for every event of one namespace, in order; reconnect_error's
    // message is left out.
    std::vector<std::string> Names(const std::string& nsp = "/", bool withArgs = true) const {
        std::vector<std::string> out;
        for (const Recorded& r : all) {
            if (r.nsp != nsp) {
                continue;
            }
            // EVENT_ERROR also shows by name alone, even with withArgs set. Otherwise args of
            // ["x"] give name:["x"], and an empty array gives just the name.
            const bool showArgs = withArgs && !r.args.empty() && r.name != EVENT_RECONNECT_ERROR &&
                                  r.name != EVENT_ERROR;
            out.push_back(showArgs ? r.name + ":" + r.args.dump() : r.name);
        }
        return out;
    }

    int Count(const std::string& name, const std::string& nsp = "/") const {
        int n = 0;
        for (const Recorded& r : all) {
            n += r.nsp == nsp && r.name == name ? 1 : 0;
        }
        return n;
    }

    std::vector<Recorded> all;

private:
    // Held by reference and read at each event, so the clock must outlive the handlers.
    const FakeClock& clock;
};

} // namespace socketio::testing
