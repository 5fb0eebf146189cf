#pragma once
// The WebSocket transport of the browser build: the page's own WebSocket, reached through
// the module's WebSocket bindings. The browser does TLS, certificate and host checks for
// wss itself, with its own trust store; nothing here can loosen them. Compiled only into
// the web build.

#include "net/socketio/Transport.h"

#include <memory>

namespace socketio {

class BrowserTransport final : public Transport {
public:
    BrowserTransport();
    ~BrowserTransport() override;
    BrowserTransport(const BrowserTransport&) = delete;
    BrowserTransport& operator=(const BrowserTransport&) = delete;

    void Open(const Endpoint& endpoint, TransportHandlers handlers) override;
    // Frames sent before the socket opened leave, in order, once it has.
    void Send(std::string text) override;
    void Close() override;

    static TransportFactory Factory();

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace socketio
