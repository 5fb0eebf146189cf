// The browser build's connections: the page's WebSocket and the page's timeouts.

#include "net/socketio/BrowserTimers.h"
#include "net/socketio/BrowserTransport.h"
#include "net/socketio/Manager.h"

#include <random>

namespace socketio {

ManagerDependencies DefaultDependencies(const Options&) {
    static std::mt19937_64 generator{std::random_device{}()};
    ManagerDependencies deps;
    deps.transportFactory = BrowserTransport::Factory();
    deps.timers = std::make_shared<BrowserTimers>();
    deps.random = [] { return std::uniform_real_distribution<double>(0, 1)(generator); };
    return deps;
}

} // namespace socketio
