#pragma once
// The native WebSocket transport: Boost.Beast over TCP, or over TLS with OpenSSL for wss.
// The peer's certificate is always verified against the system's certificate store (plus
// any extra trust anchors of TlsOptions), its host name or IP address is checked, and SNI
// is sent for host names. There is no way to turn verification off.

#include "net/socketio/Options.h"
#include "net/socketio/Transport.h"

#include <cstddef>
#include <memory>

namespace boost::asio {
class io_context;
} // namespace boost::asio

namespace socketio {

class BeastTransport final : public Transport {
public:
    // One incoming message larger than this ends the connection (the manager drops, with a
    // log line, anything above the server's own max payload well below it).
    static constexpr std::size_t MAX_MESSAGE_SIZE = 64 * 1024 * 1024;

    class Session;
    struct TlsContext;

    BeastTransport(boost::asio::io_context& io, std::shared_ptr<TlsContext> tls);
    ~BeastTransport() override;

    void Open(const Endpoint& endpoint, TransportHandlers handlers) override;
    void Send(std::string text) override;
    void Close() override;

    // Transports sharing one TLS configuration, loaded once, on the first secure
    // connection. Extra trust anchors that cannot be loaded are logged; the system store
    // still applies.
    static TransportFactory Factory(boost::asio::io_context& io, const TlsOptions& tls);

private:
    boost::asio::io_context& io;
    std::shared_ptr<TlsContext> tls;
    std::shared_ptr<Session> session;
};

} // namespace socketio
