#pragma once
// The WebSocket beneath an Engine.IO connection: open, send text, close, and four
// callbacks. Boost.Beast serves the program, an in-memory pipe the unit tests, and a
// browser's WebSocket can take the same place.
//
// Contract: one transport object is one connection attempt. After Open, exactly one of
// onClose or onError ends it, unless the owner calls Close first: from then on no callback
// fires. Callbacks never run from inside Open, Send or Close.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace socketio {

struct Endpoint {
    bool secure = false;
    std::string host;
    std::uint16_t port = 0;
    // Path and query of the upgrade request, e.g. "/socket.io/?EIO=4&transport=websocket".
    std::string target;
};

struct TransportHandlers {
    std::function<void()> onOpen;
    // binary is true for a binary frame.
    std::function<void(std::string_view data, bool binary)> onMessage;
    // The peer closed (code 1005 when it sent no status).
    std::function<void(int code, std::string_view reason)> onClose;
    // The connection failed or broke.
    std::function<void(std::string_view message)> onError;
};

class Transport {
public:
    virtual ~Transport() = default;
    virtual void Open(const Endpoint& endpoint, TransportHandlers handlers) = 0;
    // Queued; frames leave in order.
    virtual void Send(std::string text) = 0;
    // Starts a clean close; idempotent. No callback fires afterwards.
    virtual void Close() = 0;
};

using TransportFactory = std::function<std::unique_ptr<Transport>()>;

} // namespace socketio
