/*
 * Runs a GET as a chain of asynchronous steps: resolve, connect, TLS handshake for https, write
 * the request, read the header, read the body. Get parses the address, prepares the TLS context
 * when it is first needed and hands both to an Operation. The handler of each step holds a shared
 * pointer to the operation, which keeps it alive while the caller's handle has a weak one.
 * Success, errors and the time-out meet in Finish, which calls the callback; Cancel sets the same
 * finished_ flag but drops the callback. Handlers that run after that see the flag and do nothing.
 */
#include "engine/HttpFetch.h"

#include "engine/HttpFetchState.h"

#include "engine/WebAddress.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/vector_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <optional>
#include <utility>

namespace engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;
using boost::system::error_code;

struct HttpFetch::TlsContext {
    asio::ssl::context context{asio::ssl::context::tls_client};
};

namespace {

// Status 404 with the reason "Not Found" gives "HTTP 404 Not Found"; with an empty reason it gives
// "HTTP 404", without a trailing space.
std::string StatusText(int status, std::string_view reason) {
    std::string text = "HTTP " + std::to_string(status);
    if (!reason.empty()) {
        text += ' ';
        text += reason;
    }
    return text;
}

bool IsIpLiteral(const std::string& host) {
    error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

} // namespace

// The members are used without a lock, so Cancel and the handlers must not run on different
// threads at the same time. An operation serves one request: the parser and finished_ are not
// reset for another.
class HttpFetch::Operation final : public Request::State,
                                   public std::enable_shared_from_this<Operation> {
public:
    using Body = http::vector_body<std::uint8_t>;

    Operation(asio::io_context& io, const HttpFetchOptions& options, Callback callback)
        : io_(io), resolver_(io), timer_(io), maxBody_(options.maxBodyBytes),
          timeout_(options.timeout), callback_(std::move(callback)) {}

    // Fails from the I/O context, never inside the caller's Get.
    void FailLater(std::string error) {
        // The posted handler keeps the operation alive after Get has returned. If the request is
        // cancelled before the handler runs, Finish sees finished_ and the error is dropped.
        asio::post(io_, [self = shared_from_this(), error = std::move(error)]() mutable {
            self->Fail(std::move(error));
        });
    }

    // The stream must exist before the later steps, which reach it through Socket and WithStream.
    // When the TLS setup fails, the error is already queued, so neither the timer nor the resolver
    // is started.
    void Start(const WebAddress& address, std::shared_ptr<TlsContext> tls) {
        address_ = address;
        if (address_->IsHttps()) {
            tls_ = std::move(tls);
            secure_.emplace(io_, tls_->context);
            if (!SetUpTls()) {
                return;
            }
        } else {
            plain_.emplace(io_);
        }

        // Started before the name lookup, so that one limit covers every step through to the end
        // of the body.
        timer_.expires_after(timeout_);
        timer_.async_wait([self = shared_from_this()](const error_code& ec) {
            // Close cancels the wait, which then ends with an error code. The flag covers the
            // other case: the timer had already expired and its handler was queued when the
            // request finished.
            if (ec || self->finished_) {
                return;
            }
            self->Fail("timed out after " + std::to_string(self->timeout_.count()) + " ms");
        });

        // The port is passed as digits, and numeric_service keeps the resolver from looking it up
        // as a service name.
        resolver_.async_resolve(
            address_->Host(), std::to_string(address_->Port()), tcp::resolver::numeric_service,
            [self = shared_from_this()](const error_code& ec, tcp::resolver::results_type results) {
                self->OnResolve(ec, std::move(results));
            });
    }

    void Cancel() override {
        if (finished_) {
            return;
        }
        // Set before the callback is destroyed: if that destroys an object which calls Cancel
        // again, the second call returns at once.
        finished_ = true;
        Close();
        // What the callback holds (often its owner's state) goes now, not when the last
        // aborted handler runs.
        Callback dropped = std::move(callback_);
        // A moved-from std::function has an unspecified content, so it is emptied explicitly. The
        // captures themselves die with the local at the end of this function.
        callback_ = nullptr;
    }

    bool Pending() const override { return !finished_; }

private:
    // For https this is the TCP socket below the TLS layer. One of the two streams must have been
    // made, which is why Close checks before calling it.
    tcp::socket& Socket() { return secure_ ? secure_->next_layer() : *plain_; }

    // Must run before the handshake, which uses these settings. On false the failure has already
    // been queued, and the caller just returns.
    bool SetUpTls() {
        SSL* ssl = secure_->native_handle();
        const std::string& host = address_->Host();
        // Name servers by SNI; an address literal is not a name and is not sent.
        if (!IsIpLiteral(host) && SSL_set_tlsext_host_name(ssl, host.c_str()) != 1) {
            FailLater("could not set the TLS server name");
            return false;
        }
        // The certificate must be for this host (a name or an IP address).
        X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
        // Refuses wildcards for part of a label, such as "w*.example.com"; "*.example.com" can
        // still match.
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        // Addresses and names are compared with different certificate entries, so each has its own
        // call. Length 0 tells OpenSSL to measure the null-terminated name itself.
        const int set = IsIpLiteral(host) ? X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str())
                                          : X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0);
        if (set != 1) {
            FailLater("could not set the TLS host name check");
            return false;
        }
        secure_->set_verify_mode(asio::ssl::verify_peer);
        return true;
    }

    void OnResolve(const error_code& ec, tcp::resolver::results_type results) {
        if (finished_) {
            return;
        }
        if (ec) {
            Fail("could not resolve " + address_->Host() + ": " + ec.message());
            return;
        }
        // Tries the resolved addresses in turn until one connects, so an error here means that
        // none of them did.
        asio::async_connect(Socket(), results,
                            [self = shared_from_this()](const error_code& error, const auto&) {
                                self->OnConnect(error);
                            });
    }

    void OnConnect(const error_code& ec) {
        if (finished_) {
            return;
        }
        if (ec) {
            Fail("could not connect to " + address_->HostHeader() + ": " + ec.message());
            return;
        }
        // Over TLS the request must wait for the handshake; a plain connection can send it
        // straight away.
        if (secure_) {
            secure_->async_handshake(asio::ssl::stream_base::client,
                                     [self = shared_from_this()](const error_code& error) {
                                         if (self->finished_) {
                                             return;
                                         }
                                         if (error) {
                                             self->Fail("TLS handshake failed: " + error.message());
                                             return;
                                         }
                                         self->WriteRequest();
                                     });
            return;
        }
        WriteRequest();
    }

    // The two stream types have no common base class, so the generic callable is compiled once for
    // each. It runs before this returns, which lets callers capture a plain this; the asynchronous
    // handlers inside take their own shared pointer.
    template <class F> void WithStream(F&& f) {
        if (secure_) {
            f(*secure_);
        } else {
            f(*plain_);
        }
    }

    void WriteRequest() {
        request_.method(http::verb::get);
        request_.target(address_->Target());
        request_.version(11);
        request_.set(http::field::host, address_->HostHeader());
        request_.set(http::field::user_agent, "bingo-client/" BINGO_VERSION);
        request_.set(http::field::accept, "*/*");
        // One request per connection: nothing is kept open between pictures.
        request_.set(http::field::connection, "close");
        WithStream([this](auto& stream) {
            // The write refers to request_ until it completes, so the request has to be a member
            // and not a local.
            http::async_write(stream, request_,
                              [self = shared_from_this()](const error_code& ec, std::size_t) {
                                  self->OnWrite(ec);
                              });
        });
    }

    void OnWrite(const error_code& ec) {
        if (finished_) {
            return;
        }
        if (ec) {
            Fail("could not send the request: " + ec.message());
            return;
        }
        // Has to be set before the header is read, because a Content-Length over the limit is
        // refused there. With a limit of 1000, a header announcing 2000 ends in OnHeader with
        // body_limit, before the body is read.
        parser_.body_limit(maxBody_);
        WithStream([this](auto& stream) {
            http::async_read_header(
                stream, buffer_, parser_,
                [self = shared_from_this()](const error_code& error, std::size_t) {
                    self->OnHeader(error);
                });
        });
    }

    void OnHeader(const error_code& ec) {
        if (finished_) {
            return;
        }
        if (ec) {
            FailRead(ec);
            return;
        }
        const auto& header = parser_.get();
        // Kept from here on, so a later failure still reports it: a time-out in the middle of the
        // body gives ok false with status 200.
        status_ = static_cast<int>(header.result_int());
        // Error statuses and redirects end here: their bodies are not wanted.
        if (status_ < 200 || status_ > 299) {
            Fail(StatusText(status_,
                            std::string_view(header.reason().data(), header.reason().size())));
            return;
        }
        // A header can complete the message by itself, for instance with "Content-Length: 0". The
        // result is then a success with an empty body.
        if (parser_.is_done()) {
            Succeed();
            return;
        }
        WithStream([this](auto& stream) {
            // Uses the same buffer and parser as the header read: that read may already have taken
            // the first bytes of the body into buffer_, and they would be lost with a new one.
            http::async_read(stream, buffer_, parser_,
                             [self = shared_from_this()](const error_code& error, std::size_t) {
                                 if (self->finished_) {
                                     return;
                                 }
                                 if (error) {
                                     self->FailRead(error);
                                     return;
                                 }
                                 self->Succeed();
                             });
        });
    }

    // Shared by the header and body reads. end_of_stream means that the connection closed before a
    // message began; a close partway through a message is a different error and takes the last
    // branch.
    void FailRead(const error_code& ec) {
        if (ec == http::error::body_limit) {
            Fail("the answer is larger than " + std::to_string(maxBody_) + " bytes");
        } else if (ec == http::error::end_of_stream) {
            Fail("the server closed the connection before answering");
        } else {
            Fail("could not read the answer: " + ec.message());
        }
    }

    void Succeed() {
        HttpFetchResult result;
        result.ok = true;
        result.status = status_;
        // Moves the bytes out instead of copying them; the parser is not read again after this.
        result.body = std::move(parser_.get().body());
        Finish(std::move(result));
    }

    // The status is 0 until a header has arrived, so a failed connection reports 0 and a refused
    // 404 reports 404.
    void Fail(std::string error) {
        HttpFetchResult result;
        result.status = status_;
        result.error = std::move(error);
        Finish(std::move(result));
    }

    // The single way to the callback. The flag is set and callback_ emptied before the call,
    // because the callback may destroy its handle and so enter Cancel, which must then find
    // nothing to do. The local copy keeps the callable alive until it returns.
    void Finish(HttpFetchResult result) {
        if (finished_) {
            return;
        }
        finished_ = true;
        Close();
        Callback callback = std::move(callback_);
        callback_ = nullptr;
        if (callback) {
            callback(std::move(result));
        }
    }

    // Every pending operation then ends with an abort, which the handlers ignore.
    void Close() {
        error_code ignored;
        timer_.cancel();
        resolver_.cancel();
        // Neither stream exists when the address was refused or the TLS context could not be made,
        // as Start did not run. The error_code overload of close reports a failure there instead
        // of throwing.
        if (plain_ || secure_) {
            Socket().close(ignored);
        }
    }

    asio::io_context& io_;
    tcp::resolver resolver_;
    asio::steady_timer timer_;
    std::shared_ptr<TlsContext> tls_; // outlives secure_, which uses it
    std::optional<tcp::socket> plain_;
    std::optional<beast::ssl_stream<tcp::socket>> secure_;
    std::optional<WebAddress> address_; // set by Start
    http::request<http::empty_body> request_;
    beast::flat_buffer buffer_;
    http::response_parser<Body> parser_;
    std::size_t maxBody_;
    std::chrono::milliseconds timeout_;
    Callback callback_;
    int status_ = 0;
    bool finished_ = false;
};

HttpFetch::HttpFetch(boost::asio::io_context& io, HttpFetchOptions options)
    : io_(io), options_(std::move(options)) {}

HttpFetch::~HttpFetch() = default;

// The handle holds a weak pointer, so after the return a queued handler is what keeps the
// operation alive. Failures found here go through FailLater, so the caller has its handle before
// the callback runs.
HttpFetch::Request HttpFetch::Get(std::string_view url, Callback callback) {
    auto operation = std::make_shared<Operation>(io_, options_, std::move(callback));
    Request handle(operation);

    std::string error;
    const auto address = WebAddress::Parse(url, &error);
    if (!address) {
        operation->FailLater("the address cannot be used: " + error);
        return handle;
    }
    // Built once for this HttpFetch. A failure is remembered in tlsError_, so later https requests
    // fail with the same text without trying again, while http requests go on working.
    if (address->IsHttps() && !tls_ && tlsError_.empty()) {
        auto tls = std::make_shared<TlsContext>();
        auto& context = tls->context;
        SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
        context.set_verify_mode(asio::ssl::verify_peer);
        error_code ec;
        context.set_default_verify_paths(ec);
        if (ec) {
            tlsError_ = "the system's certificates cannot be read: " + ec.message();
        } else if (!options_.extraCaPem.empty()) {
            context.add_certificate_authority(asio::buffer(options_.extraCaPem), ec);
            if (ec) {
                tlsError_ = "the extra trusted certificates cannot be read: " + ec.message();
            }
        }
        // Stored only when every step worked, so a half-prepared context is not used by a request.
        if (tlsError_.empty()) {
            tls_ = std::move(tls);
        }
    }
    if (address->IsHttps() && !tls_) {
        operation->FailLater(tlsError_);
        return handle;
    }
    operation->Start(*address, tls_);
    return handle;
}

} // namespace engine
