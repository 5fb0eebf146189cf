#pragma once
// The WebSocket session over one kind of stream, included only by the units that
// instantiate it: Beast's stream carries TCP (with its time limits) and TLS; the upgrade
// and the frames are our own (WebSocketFrames.h), read in large chunks, every complete
// frame of a chunk handled before the next read.

#include "net/socketio/BeastSession.h"
#include "net/socketio/ReadPacer.h"
#include "net/socketio/WebSocketFrames.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/basic_stream.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <optional>

namespace socketio::beast_session {

namespace beast = boost::beast;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// The I/O context's own executor type rather than the type-erased default: every read and
// write copies the executor, and the erased one costs a call each time.
using TcpStream = beast::basic_stream<tcp, net::io_context::executor_type>;

// Bytes asked of the stream per read: a flood of small messages arrives in few reads.
inline constexpr std::size_t READ_CHUNK = 64 * 1024;

// The socket wakes a read held back for a flood only once this much is waiting: a sender's
// every message would wake it otherwise.
inline constexpr int FLOOD_LOW_WATERMARK = static_cast<int>(READ_CHUNK / 2);

// Stream is TcpStream, or TLS over it. The unit of each stream kind defines CreateStream
// and OnConnect (where TLS has its handshake).
template <class Stream>
class StreamSession final : public BeastTransport::Session,
                            public std::enable_shared_from_this<StreamSession<Stream>> {
public:
    StreamSession(net::io_context& io, std::shared_ptr<BeastTransport::TlsContext> tls)
        : io(io), resolver(io), closeTimer(io), floodTimer(io), tls(std::move(tls)) {}

    void Start(const Endpoint& target, TransportHandlers callbacks) override;
    void Send(std::string text) override;
    void Close() override;

    void Fail(const std::string& what, beast::error_code ec) { FailWith(what + ": " + ec.message()); }
    void FailWith(const std::string& message) {
        if (detached || ended) {
            return;
        }
        ended = true;
        const auto onError = handlers.onError;
        if (onError) {
            onError(message);
        }
    }

    // Emplaces stream for endpoint; false (after Fail) when the stream cannot be set up.
    bool CreateStream();
    void OnConnect(beast::error_code ec);
    void OnResolve(beast::error_code ec, tcp::resolver::results_type results);

    // The HTTP upgrade; the bytes read past its answer stay in the reader.
    void StartUpgrade();
    void ReadUpgradeAnswer();
    void OnUpgraded();

    void Read();
    void OnRead(beast::error_code ec, std::size_t count);
    // Handles every complete frame held, then reads on (or closes the socket at the end).
    void Drain();
    // False when the next read is held back for a flood (a timer starts it); messages is what
    // the last read brought.
    bool PaceReads(int messages);
    // The socket's receive low watermark; false (after Fail) when it cannot be lowered.
    bool SetLowWatermark(int bytes);
    void Queue(WebSocketOpcode opcode, std::string_view payload);
    void Write();
    void OnWrite(beast::error_code ec);
    void CloseSocket();

    net::io_context& io;
    tcp::resolver resolver;
    // How long the peer has to answer our close frame.
    net::steady_timer closeTimer;
    // Starts the read held back for a flood window, the watermark lowered.
    net::steady_timer floodTimer;
    std::shared_ptr<BeastTransport::TlsContext> tls;
    Endpoint endpoint;
    TransportHandlers handlers;
    std::optional<Stream> stream;
    FrameReader reader{BeastTransport::MAX_MESSAGE_SIZE};
    MaskKeys masks;
    std::string upgradeKey;
    // Frames waiting for the write under way, and the bytes it writes.
    std::string pending;
    std::string outgoing;
    bool writing = false;
    bool open = false;
    // A callback ended the connection for the owner (onClose or onError ran).
    bool ended = false;
    // The owner closed: no callback fires any more.
    bool detached = false;
    bool closeSent = false;
    // No more frames come: the peer's close arrived, or its frames were refused.
    bool readDone = false;
    bool socketClosed = false;
    // The low watermark is raised for a flood.
    bool holding = false;
    ReadPacer pacer;
    std::size_t lastReadBytes = 0;
};

} // namespace socketio::beast_session
