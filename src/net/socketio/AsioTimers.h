#pragma once
// Timers on Asio steady timers of an I/O context (the engine's in the program).

#include "net/socketio/Timers.h"

#include <memory>

namespace boost::asio {
class io_context;
} // namespace boost::asio

namespace socketio {

class AsioTimers final : public Timers {
public:
    explicit AsioTimers(boost::asio::io_context& io);
    ~AsioTimers() override;

    Id Start(std::chrono::milliseconds delay, std::function<void()> fn) override;
    void Cancel(Id id) override;

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace socketio
