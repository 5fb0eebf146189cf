/*
 * Builds a manager's dependencies from one I/O context, the engine's own or the caller's, with the
 * random source left null.
 */
#include "net/socketio/Manager.h"

#include "engine/Engine.h"
#include "net/socketio/AsioTimers.h"
#include "net/socketio/BeastTransport.h"

// The desktop's connection pieces: Boost.Beast and Asio timers on an I/O context.

namespace socketio {

ManagerDependencies DefaultDependencies(const Options& options) {
    auto& io = engine::Engine::Instance().IoContext();
    return ManagerDependencies{BeastTransport::Factory(io, options.tls),
                               std::make_shared<AsioTimers>(io), nullptr};
}

Manager::Manager(boost::asio::io_context& io, std::string address, Options options)
    : Manager(std::move(address), options,
              ManagerDependencies{BeastTransport::Factory(io, options.tls),
                                  std::make_shared<AsioTimers>(io), nullptr}) {}

} // namespace socketio
