#pragma once
// The WebSocket session over one kind of stream, included only by the units that
// instantiate it (BeastTransportPlain.cpp, BeastTransportTls.cpp): it pulls in all of Beast.

#include "net/socketio/BeastSession.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <optional>

namespace socketio::beast_session {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// The I/O context's own executor type rather than the type-erased default: every read and
// write copies the executor, and the erased one costs a call each time.
using TcpStream = beast::basic_stream<tcp, net::io_context::executor_type>;
using PlainStream = websocket::stream<TcpStream>;

// Stream is a websocket::stream over TcpStream, directly or through TLS. The unit of each
// stream kind defines CreateStream and OnConnect (where TLS has its handshake).
// How long a clean close waits for the peer's answer before the socket is shut.
inline constexpr std::chrono::seconds CLOSE_HANDSHAKE_TIME{3};

template <class Stream>
class StreamSession final : public BeastTransport::Session,
                            public std::enable_shared_from_this<StreamSession<Stream>> {
public:
    StreamSession(net::io_context& io, std::shared_ptr<BeastTransport::TlsContext> tls)
        : io(io), resolver(io), tls(std::move(tls)) {}

    void Start(const Endpoint& target, TransportHandlers callbacks) override;

    void Send(std::string text) override;

    void Close() override;

    void Fail(const std::string& what, beast::error_code ec) {
        if (detached || ended) {
            return;
        }
        ended = true;
        const auto onError = handlers.onError;
        if (onError) {
            onError(what + ": " + ec.message());
        }
    }

    // Emplaces ws for endpoint; false (after Fail) when the stream cannot be set up.
    bool CreateStream();
    void OnConnect(beast::error_code ec);

    void OnResolve(beast::error_code ec, tcp::resolver::results_type results);

    void StartUpgrade();

    void OnUpgrade(beast::error_code ec);

    void Read();

    void OnRead(beast::error_code ec);

    void Write();

    void OnWrite(beast::error_code ec);

    net::io_context& io;
    tcp::resolver resolver;
    std::shared_ptr<BeastTransport::TlsContext> tls;
    Endpoint endpoint;
    TransportHandlers handlers;
    std::optional<Stream> ws;
    beast::flat_buffer buffer;
    std::deque<std::string> queue;
    std::optional<net::steady_timer> closeTimer;
    bool writing = false;
    bool open = false;
    bool ended = false;
    bool detached = false;
};

} // namespace socketio::beast_session
