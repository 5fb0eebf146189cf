/*
 * Work moves along a chain of callbacks: an accepted connection becomes a session, which does the
 * TLS handshake if there is one, reads the request, asks the handler, writes the response and
 * waits for the peer to leave. Each pending callback holds a pointer to its session, so a session
 * lives as long as it has something to wait for. Sessions share the server's state and can outlast
 * the server object. Nothing is locked, so one thread at a time may run the context.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the download tests. It runs on the test's own
// io_context (the same one the client uses), so a test drives both sides by polling one
// context, with no threads. Each connection reads one request and answers it as the test's
// handler says: a body with Content-Length or chunked, any status, or no answer at all.
// With a TLS context it speaks HTTPS; MakeSelfSignedCertificate makes a throw-away
// certificate and key in memory.

#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace test_http {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

// What the handler wants sent. With hang set, Answer returns before it reads the other fields.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    bool chunked = false;
    // Accept the request and never answer (the connection stays open until the peer closes).
    bool hang = false;
};

// Accepts the request and never answers.
inline Reply Silence() {
    Reply reply;
    reply.hang = true;
    return reply;
}

// Holds copies, so it stays valid after the session and its request are gone. The host is empty if
// the request had no such header.
struct SeenRequest {
    std::string target;
    std::string host;
};

// Binds to port 0, so the system picks a free port and several servers can run side by side. The
// acceptor listens once constructed, so a client may connect before the context is first polled.
// The context must outlive the server.
class LocalHttpServer {
public:
    using Handler = std::function<Reply(const SeenRequest&)>;

    // A TLS context makes it an HTTPS server.
    LocalHttpServer(asio::io_context& io, Handler handler,
                    std::shared_ptr<asio::ssl::context> tls = nullptr)
        : acceptor_(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
          state_(std::make_shared<State>()) {
        state_->handler = std::move(handler);
        state_->tls = std::move(tls);
        Accept();
    }
    // Closing cancels the waiting accept; its callback then gets an error and returns before it
    // uses the server, which is gone by that time. Open sessions carry on with their share of the
    // state.
    ~LocalHttpServer() {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
    }

    unsigned short Port() const { return acceptor_.local_endpoint().port(); }
    std::string Base() const {
        return std::string(state_->tls ? "https" : "http") +
               "://127.0.0.1:" + std::to_string(Port());
    }

    // Counts requests that were read completely; a connection that fails in the handshake or sends
    // half a request is not included.
    int Requests() const { return state_->requests; }
    // Connections whose peer went away (read end or error) after the request.
    int PeerClosed() const { return state_->peerClosed; }
    // Empty until the first request. The reference is to shared state, so its content changes with
    // the next request.
    const std::optional<SeenRequest>& LastRequest() const { return state_->last; }

private:
    struct State {
        Handler handler;
        std::shared_ptr<asio::ssl::context> tls;
        int requests = 0;
        int peerClosed = 0;
        std::optional<SeenRequest> last;
    };

    // One connection, over a plain socket or a TLS stream. It must be created by make_shared, and
    // Run is separate from the constructor because shared_from_this does not work before
    // construction is finished.
    template <class Stream> struct Session : std::enable_shared_from_this<Session<Stream>> {
        template <class... Args>
        Session(std::shared_ptr<State> s, Args&&... args)
            : state(std::move(s)), stream(std::forward<Args>(args)...) {}

        void Run() {
            // The choice is made at compile time, since a plain socket has no async_handshake to
            // call.
            if constexpr (std::is_same_v<Stream, tcp::socket>) {
                ReadRequest();
            } else {
                stream.async_handshake(asio::ssl::stream_base::server,
                                       [self = this->shared_from_this()](auto ec) {
                                           // On an error no further step is started, so the last
                                           // pointer to the session goes away and the socket
                                           // closes with it.
                                           if (!ec) {
                                               self->ReadRequest();
                                           }
                                       });
            }
        }

        void ReadRequest() {
            // The buffer and the request are members because the read goes on using them after
            // this method has returned.
            http::async_read(stream, buffer, request,
                             [self = this->shared_from_this()](auto ec, std::size_t) {
                                 if (!ec) {
                                     self->Answer();
                                 }
                             });
        }

        void Answer() {
            SeenRequest seen{std::string(request.target()),
                             std::string(request[http::field::host])};
            // Count and last request are updated before the handler runs, so a handler that looks
            // at them finds its own request included.
            ++state->requests;
            state->last = seen;
            const Reply reply = state->handler(seen);
            if (reply.hang) {
                WaitForPeerClose();
                return;
            }
            // The unsigned overload takes a raw number, so a test can send a status that Beast has
            // no name for.
            response.result(static_cast<unsigned>(reply.status));
            // Beast writes HTTP/1.1 as 11.
            response.version(11);
            response.set(http::field::content_type, reply.contentType);
            response.body() = reply.body;
            if (reply.chunked) {
                response.chunked(true);
            } else {
                // Sets Content-Length from the body, 5 for "hello". A chunked response goes
                // without it, as each chunk states its own size.
                response.prepare_payload();
            }
            // The write's error is not examined: on a broken connection the read that follows
            // fails too and counts the peer as gone. The server does not close after answering, so
            // the client has to find the end of the body from the headers or the chunks.
            http::async_write(
                stream, response,
                [self = this->shared_from_this()](auto, std::size_t) { self->WaitForPeerClose(); });
        }

        // Reads merely to learn when the peer leaves. Bytes that arrive are dropped, so a second
        // request on the same connection gets no answer. The callback holds the scratch buffer to
        // keep it alive during the read.
        void WaitForPeerClose() {
            auto scratch = std::make_shared<std::array<char, 256>>();
            Lowest().async_read_some(asio::buffer(*scratch), [self = this->shared_from_this(),
                                                              scratch](auto ec, std::size_t) {
                if (ec) {
                    ++self->state->peerClosed;
                } else {
                    self->WaitForPeerClose();
                }
            });
        }

        // Reading below TLS makes the peer's closing message plain bytes to drop, so a peer counts
        // as gone when its TCP connection ends, with or without a proper TLS shutdown.
        tcp::socket& Lowest() {
            if constexpr (std::is_same_v<Stream, tcp::socket>) {
                return stream;
            } else {
                return stream.next_layer();
            }
        }

        std::shared_ptr<State> state;
        Stream stream;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::response<http::string_body> response;
    };

    void Accept() {
        acceptor_.async_accept([this, state = state_](auto ec, tcp::socket socket) {
            if (ec) {
                return; // closed with the server
            }
            if (state->tls) {
                using TlsStream = asio::ssl::stream<tcp::socket>;
                std::make_shared<Session<TlsStream>>(state, std::move(socket), *state->tls)->Run();
            } else {
                std::make_shared<Session<tcp::socket>>(state, std::move(socket))->Run();
            }
            // Waits for the next connection once the current session has started; an accept error
            // ends the chain above.
            Accept();
        });
    }

    tcp::acceptor acceptor_;
    std::shared_ptr<State> state_;
};

struct Certificate {
    std::string certPem;
    std::string keyPem;
};

// A self-signed certificate (P-256 key, valid for a day) for the given subjectAltName, e.g.
// "IP:127.0.0.1" or "DNS:other.test".
inline Certificate MakeSelfSignedCertificate(const std::string& altNames) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (key == nullptr || cert == nullptr) {
        throw std::runtime_error("OpenSSL could not make a key");
    }
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Offsets are in seconds from now. Starting a minute back keeps the certificate from being
    // "not yet valid" to a slightly slow clock.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("local test"), -1, -1, 0);
    // The same name as subject and issuer, together with the signature by its own key, makes it
    // self-signed.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // CA:TRUE lets a client load the certificate as its own trust root. The alternative name is
    // what the client compares with the host, so a name that does not fit makes verification fail.
    for (const auto& [nid, value] :
         {std::pair<int, std::string>{NID_basic_constraints, "critical,CA:TRUE"},
          std::pair<int, std::string>{NID_subject_alt_name, altNames}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        if (ext == nullptr) {
            throw std::runtime_error("OpenSSL refused the extension " + value);
        }
        // The certificate stores a copy, which is why the extension is freed here; -1 appends it
        // at the end.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the fields set above; a later change would
    // make it invalid.
    if (X509_sign(cert, key, EVP_sha256()) == 0) {
        throw std::runtime_error("OpenSSL could not sign the certificate");
    }
    auto toText = [](BIO* bio) {
        char* data = nullptr;
        // The pointer leads into the BIO's own memory, without a closing zero, so the text is
        // copied by size before the BIO is freed.
        const long size = BIO_get_mem_data(bio, &data);
        std::string text(data, static_cast<std::size_t>(size));
        BIO_free(bio);
        return text;
    };
    BIO* certBio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(certBio, cert);
    BIO* keyBio = BIO_new(BIO_s_mem());
    // Without a cipher the key is written unencrypted, so ServerTlsContext can load it without a
    // password.
    PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr);
    Certificate out{toText(certBio), toText(keyBio)};
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}

// Both parts are parsed into the context, so the certificate texts need not outlive the call. Text
// that is not valid PEM makes it throw.
inline std::shared_ptr<asio::ssl::context> ServerTlsContext(const Certificate& certificate) {
    auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
    context->use_certificate_chain(asio::buffer(certificate.certPem));
    context->use_private_key(asio::buffer(certificate.keyPem), asio::ssl::context::pem);
    return context;
}

// Polls the context until `done` holds or `limit` has passed; true when it holds.
template <class Pred>
bool RunUntil(asio::io_context& io, Pred done,
              std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        // Runs at most one handler and waits at most 20 ms, so the condition is checked after each
        // step and the limit is noticed even when nothing happens.
        io.run_one_for(std::chrono::milliseconds(20));
        // A context that runs out of work stops, and further run calls would return at once;
        // restarting it lets work added later be run.
        if (io.stopped()) {
            io.restart();
        }
    }
    // Asked once more, so a condition met just as the time ran out still counts.
    return done();
}

} // namespace test_http
