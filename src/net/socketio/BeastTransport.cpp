/*
 * Carries one WebSocket connection per transport, as a chain of asynchronous steps on the I/O
 * context: resolve, connect, TLS handshake if asked for, upgrade, then a read loop beside a write
 * queue. Each step starts the next from its completion callback, which holds a shared pointer to
 * the session, so the session can outlive the transport that made it. Two flags stop the chain:
 * one for an owner that has let go, one for a connection that has ended. There are no locks, so
 * calls from the owner must not overlap with the I/O context's callbacks.
 */
#include "net/socketio/BeastTransport.h"

#include "engine/Log.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <optional>

namespace socketio {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

struct BeastTransport::TlsContext {
    TlsContext() : context(ssl::context::tls_client) {}
    ssl::context context;
};

class BeastTransport::Session : public std::enable_shared_from_this<Session> {
public:
    Session(net::io_context& io, std::shared_ptr<TlsContext> tls)
        : io(io), resolver(io), tls(std::move(tls)) {}

    // Needs a shared pointer to the session to exist already, because shared_from_this is used
    // here; that is why this work is not in the constructor.
    void Start(const Endpoint& target, TransportHandlers callbacks) {
        endpoint = target;
        handlers = std::move(callbacks);
        resolver.async_resolve(
            endpoint.host, std::to_string(endpoint.port),
            [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
                self->OnResolve(ec, std::move(results));
            });
    }

    // Text sent before the upgrade is done waits in the queue, and OnUpgrade starts writing it.
    // After Close or the end of the connection it is dropped without a callback.
    void Send(std::string text) {
        if (detached || ended) {
            return;
        }
        queue.push_back(std::move(text));
        // Beast allows one outstanding write per stream, so while one runs the text is only queued
        // and OnWrite picks it up.
        if (open && !writing) {
            Write();
        }
    }

    void Close() {
        if (detached) {
            return;
        }
        // Set before anything is cancelled: the cancelled operations still complete, and their
        // callbacks must find the flag and stop without calling the owner's handlers.
        detached = true;
        resolver.cancel();
        if (open && !ended) {
            // A clean close frame; the session lives until the peer answers or the close
            // handshake times out.
            With([self = shared_from_this()](auto& ws) {
                ws.async_close(websocket::close_code::normal, [self](beast::error_code) {
                    beast::error_code ignored;
                    // The socket is closed whether or not the close handshake succeeded, so the
                    // error of either step is of no interest.
                    self->With(
                        [&](auto& s) { beast::get_lowest_layer(s).socket().close(ignored); });
                });
            });
        } else {
            // Before the upgrade or after an error there is no close handshake to make, so the
            // socket is closed at once. During resolving neither stream exists and With does
            // nothing; cancelling the resolver is enough.
            With([](auto& ws) { beast::get_lowest_layer(ws).close(); });
        }
    }

private:
    // The I/O context's own executor type rather than the type-erased default: every
    // read and write copies the executor, and the erased one costs a call each time.
    using TcpStream = beast::basic_stream<tcp, net::io_context::executor_type>;
    using PlainStream = websocket::stream<TcpStream>;
    using SecureStream = websocket::stream<beast::ssl_stream<TcpStream>>;

    // Runs the generic callable on the stream that exists. OnResolve creates just one of the two,
    // and before that the callable is skipped, so a result it should set needs a default
    // beforehand.
    template <class F> void With(F&& f) {
        if (secure) {
            f(*secure);
        } else if (plain) {
            f(*plain);
        }
    }

    void Fail(const std::string& what, beast::error_code ec) {
        if (detached || ended) {
            return;
        }
        // Set before the callback, so a Send made inside onError is dropped and a later failure,
        // such as that of a pending write, is not reported a second time.
        ended = true;
        const auto onError = handlers.onError;
        if (onError) {
            onError(what + ": " + ec.message());
        }
    }

    void OnResolve(beast::error_code ec, tcp::resolver::results_type results) {
        // The resolver may have finished before Close cancelled it, so a successful result can
        // still arrive here; going on would open a connection nobody owns.
        if (detached) {
            return;
        }
        if (ec) {
            Fail("resolving " + endpoint.host, ec);
            return;
        }
        if (endpoint.secure) {
            secure.emplace(io, tls->context);
            SSL* native = secure->next_layer().native_handle();
            beast::error_code addressError;
            net::ip::make_address(endpoint.host, addressError);
            bool configured = true;
            if (!addressError) {
                // An IP address: checked against the certificate's IP entries; no SNI.
                configured = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(native),
                                                           endpoint.host.c_str()) == 1;
            } else {
                // Names come from the subject alternative names only: a certificate that
                // has just a common name is refused, as browsers do.
                SSL_set_hostflags(native, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS |
                                              X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
                // Two separate settings: the first puts the name in the handshake so the server
                // can choose its certificate, the second is the name that certificate must match.
                configured = SSL_set_tlsext_host_name(native, endpoint.host.c_str()) == 1 &&
                             SSL_set1_host(native, endpoint.host.c_str()) == 1;
            }
            if (!configured) {
                Fail("setting up TLS for " + endpoint.host,
                     beast::error_code(static_cast<int>(::ERR_get_error()),
                                       net::error::get_ssl_category()));
                return;
            }
            // Makes the handshake fail when the certificate does not pass the checks set up above;
            // OnTlsHandshake then reports it.
            secure->next_layer().set_verify_mode(ssl::verify_peer);
        } else {
            plain.emplace(io);
        }
        With([&](auto& ws) {
            beast::get_lowest_layer(ws).async_connect(
                results, [self = shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
                    self->OnConnect(ec);
                });
        });
    }

    void OnConnect(beast::error_code ec) {
        if (detached) {
            return;
        }
        if (ec) {
            Fail("connecting to " + endpoint.host + ":" + std::to_string(endpoint.port), ec);
            return;
        }
        if (secure) {
            secure->next_layer().async_handshake(
                ssl::stream_base::client,
                [self = shared_from_this()](beast::error_code ec) { self->OnTlsHandshake(ec); });
        } else {
            StartUpgrade();
        }
    }

    void OnTlsHandshake(beast::error_code ec) {
        if (detached) {
            return;
        }
        if (ec) {
            Fail("TLS handshake with " + endpoint.host, ec);
            return;
        }
        StartUpgrade();
    }

    void StartUpgrade() {
        With([&](auto& ws) {
            // The WebSocket layer keeps its own time limits from here on.
            beast::get_lowest_layer(ws).expires_never();
            websocket::stream_base::timeout timeouts{};
            // Limits the upgrade to ten seconds, and the closing handshake too. With no idle limit
            // and no pings, this layer does not end a quiet connection.
            timeouts.handshake_timeout = std::chrono::seconds(10);
            timeouts.idle_timeout = websocket::stream_base::none();
            timeouts.keep_alive_pings = false;
            ws.set_option(timeouts);
            ws.set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
                request.set(beast::http::field::user_agent, "bingo-client");
            }));
            // A larger message makes the read fail, which reaches the owner through OnRead as an
            // error, not as a close.
            ws.read_message_max(MAX_MESSAGE_SIZE);
            ws.auto_fragment(false);
            // Builds the Host header: the port is left out when it is the scheme's default, and an
            // IPv6 address gets brackets. Secure "example.com" on 443 stays as it is, on 8443 it
            // becomes "example.com:8443", and "::1" on 3000 becomes "[::1]:3000".
            const bool defaultPort = endpoint.port == (endpoint.secure ? 443 : 80);
            std::string host = endpoint.host.find(':') != std::string::npos
                                   ? "[" + endpoint.host + "]"
                                   : endpoint.host;
            if (!defaultPort) {
                host += ":" + std::to_string(endpoint.port);
            }
            ws.async_handshake(
                host, endpoint.target,
                [self = shared_from_this()](beast::error_code ec) { self->OnUpgrade(ec); });
        });
    }

    void OnUpgrade(beast::error_code ec) {
        if (detached) {
            return;
        }
        if (ec) {
            Fail("WebSocket upgrade at " + endpoint.host, ec);
            return;
        }
        open = true;
        const auto onOpen = handlers.onOpen;
        if (onOpen) {
            onOpen();
        }
        // onOpen may have closed the transport; no read or write may start after that.
        if (detached) {
            return;
        }
        // A Send inside onOpen may already have started the write, hence the check of the flag.
        // Order holds either way, as Write takes the oldest text first.
        if (!queue.empty() && !writing) {
            Write();
        }
        Read();
    }

    void Read() {
        With([&](auto& ws) {
            ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
                self->OnRead(ec);
            });
        });
    }

    void OnRead(beast::error_code ec) {
        if (detached || ended) {
            return;
        }
        if (ec == websocket::error::closed) {
            ended = true;
            // 1005 is the WebSocket protocol's code for a close frame that carried no status, and
            // stays when the peer gave none.
            int code = 1005;
            std::string reason;
            With([&](auto& ws) {
                if (ws.reason().code != websocket::close_code::none) {
                    code = static_cast<int>(ws.reason().code);
                }
                reason = std::string(ws.reason().reason.c_str());
            });
            const auto onClose = handlers.onClose;
            if (onClose) {
                onClose(code, reason);
            }
            return;
        }
        if (ec) {
            Fail("reading", ec);
            return;
        }
        bool binary = false;
        With([&](auto& ws) { binary = !ws.got_text(); });
        const auto data = buffer.data();
        // Called in place: the handlers are set once in Start and this session outlives
        // the call (self), even when the callback closes the transport.
        if (handlers.onMessage) {
            handlers.onMessage(std::string_view(static_cast<const char*>(data.data()), data.size()),
                               binary);
        }
        // Releases the message only after the handler returns, since the view passed to it points
        // into this buffer. Without this the next message would be appended to the old one.
        buffer.consume(buffer.size());
        if (!detached && !ended) {
            Read();
        }
    }

    void Write() {
        writing = true;
        With([&](auto& ws) {
            ws.text(true);
            // The buffer only refers to the text, so the front element must stay in place until
            // OnWrite. Adding to the back of a deque does not move it.
            ws.async_write(net::buffer(queue.front()),
                           [self = shared_from_this()](beast::error_code ec, std::size_t) {
                               self->OnWrite(ec);
                           });
        });
    }

    void OnWrite(beast::error_code ec) {
        writing = false;
        if (detached || ended) {
            return;
        }
        if (ec) {
            Fail("writing", ec);
            return;
        }
        // The text just sent leaves the queue only now. With A and B queued and C added while A is
        // written, A is removed here and B goes out next, then C.
        queue.pop_front();
        if (!queue.empty()) {
            Write();
        }
    }

    net::io_context& io;
    tcp::resolver resolver;
    std::shared_ptr<TlsContext> tls;
    Endpoint endpoint;
    TransportHandlers handlers;
    std::optional<PlainStream> plain;
    std::optional<SecureStream> secure;
    beast::flat_buffer buffer;
    std::deque<std::string> queue;
    // True from Write until OnWrite; while it is set, the front of the queue is in use.
    bool writing = false;
    bool open = false;
    // The connection failed or the peer closed it; detached, in contrast, means the owner called
    // Close. Either one stops further callbacks to the owner.
    bool ended = false;
    bool detached = false;
};

BeastTransport::BeastTransport(boost::asio::io_context& io, std::shared_ptr<TlsContext> tls)
    : io(io), tls(std::move(tls)) {}

BeastTransport::~BeastTransport() {
    Close();
}

void BeastTransport::Open(const Endpoint& endpoint, TransportHandlers handlers) {
    // A session stays in place even after its connection has ended, so another Open has no effect
    // until Close has been called.
    if (session) {
        return;
    }
    session = std::make_shared<Session>(io, tls);
    // Started from the I/O context so that no callback can run inside Open.
    net::post(io, [weak = std::weak_ptr<Session>(session), endpoint,
                   handlers = std::move(handlers)]() mutable {
        if (const auto self = weak.lock()) {
            self->Start(endpoint, std::move(handlers));
        }
    });
}

void BeastTransport::Send(std::string text) {
    if (session) {
        session->Send(std::move(text));
    }
}

void BeastTransport::Close() {
    if (session) {
        session->Close();
        // Pending operations hold their own pointers, so a closing handshake can still finish
        // after this. A second Close, such as the destructor's, finds nothing to do.
        session.reset();
    }
}

// Loads the trust settings once, when the factory is made, and shares them among its transports. A
// failed step is logged and the next still runs. The factory keeps a reference to the I/O context,
// which must outlive it and its transports.
TransportFactory BeastTransport::Factory(boost::asio::io_context& io, const TlsOptions& options) {
    auto tls = std::make_shared<TlsContext>();
    beast::error_code ec;
    tls->context.set_default_verify_paths(ec);
    if (ec) {
        engine::Log::Error("socketio: the system's certificate store could not be loaded: " +
                           ec.message());
    }
    tls->context.set_verify_mode(ssl::verify_peer);
    if (!options.extraCaPem.empty()) {
        tls->context.add_certificate_authority(net::buffer(options.extraCaPem), ec);
        if (ec) {
            engine::Log::Error("socketio: extra CA certificate not loaded: " + ec.message());
        }
    }
    if (!options.extraCaFile.empty()) {
        tls->context.load_verify_file(options.extraCaFile, ec);
        if (ec) {
            engine::Log::Error("socketio: CA file " + options.extraCaFile +
                               " not loaded: " + ec.message());
        }
    }
    return [&io, tls]() -> std::unique_ptr<Transport> {
        return std::make_unique<BeastTransport>(io, tls);
    };
}

} // namespace socketio
