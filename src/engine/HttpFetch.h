#pragma once
// Picture downloads: an asynchronous HTTP/1.1 GET over TCP or TLS on the engine's I/O
// context. TLS always verifies the certificate against the system's store (plus any extra
// trusted CA given in the options) and the host name; there is no way to turn that off.
//
// Each request ends exactly once with a result: its callback runs on the thread that polls
// the I/O context, for success, an error status, a network error and a time-out alike, and
// never from inside Get itself. Redirects are not followed (a 3xx is an error status), bodies
// over the cap are refused without being read whole, and the whole request has one time
// limit.
//
// The Request handle is the only way to stop a request: destroying it or calling Cancel()
// closes the connection and guarantees the callback is never called afterwards, so a
// callback may safely use its owner for as long as the owner keeps the handle. A handle may
// outlive its HttpFetch. When the I/O context itself is destroyed, requests still running
// are dropped with it and their callbacks are not called.

#include "engine/Texture.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boost::asio {
class io_context;
}

namespace engine {

struct HttpFetchOptions {
    static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = 5 * 1024 * 1024;
    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{20000};

    // Larger bodies fail (by Content-Length before reading, or as soon as a chunked body
    // passes it).
    std::size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
    // From the start of the request to the last byte of the body.
    std::chrono::milliseconds timeout = DEFAULT_TIMEOUT;
    // PEM certificates trusted in addition to the system's store (a private or test CA).
    std::string extraCaPem;
};

struct HttpFetchResult {
    bool ok = false;
    // The HTTP status when an answer arrived, 0 otherwise.
    int status = 0;
    std::vector<std::uint8_t> body;
    // Empty when ok; otherwise what went wrong, with the status for an error status.
    std::string error;
};

struct TextureFetchResult {
    bool ok = false;
    int status = 0;
    // Set when ok.
    std::optional<Texture> texture;
    std::string error;
};

class HttpFetch {
public:
    using Callback = std::function<void(HttpFetchResult)>;
    using TextureCallback = std::function<void(TextureFetchResult)>;

    // A running request. Moving it moves the ownership of the request; an empty handle
    // (default-made, moved from or finished) does nothing.
    class Request {
    public:
        Request() = default;
        ~Request();
        Request(Request&& other) noexcept = default;
        Request& operator=(Request&& other) noexcept;
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;

        // Stops the request; its callback will not be called.
        void Cancel();
        // True until the callback has been called or the request was cancelled.
        bool Pending() const;

    private:
        friend class HttpFetch;
        struct State;
        explicit Request(std::weak_ptr<State> state) : state_(std::move(state)) {}
        std::weak_ptr<State> state_;
    };

#ifdef __EMSCRIPTEN__
    // The browser runs the requests on the page's fetch(); the extra CA is not used there.
    explicit HttpFetch(HttpFetchOptions options = {});
#else
    explicit HttpFetch(boost::asio::io_context& io, HttpFetchOptions options = {});
#endif
    ~HttpFetch();
    HttpFetch(const HttpFetch&) = delete;
    HttpFetch& operator=(const HttpFetch&) = delete;

    // GET `url` (http or https). An address that cannot be used fails through the callback
    // like any other error.
    [[nodiscard]] Request Get(std::string_view url, Callback callback);

    // GET `url` and decode the body as a PNG of at most Texture::DEFAULT_MAX_SIDE pixels a
    // side; a body that is not such a picture is an error.
    [[nodiscard]] Request FetchTexture(std::string_view url, TextureCallback callback);

    const HttpFetchOptions& Options() const { return options_; }

private:
    class Operation;
    struct TlsContext;

#ifndef __EMSCRIPTEN__
    boost::asio::io_context& io_;
#endif
    HttpFetchOptions options_;
    // Made on the first https request; shared with the requests that use it.
    std::shared_ptr<TlsContext> tls_;
    std::string tlsError_;
};

} // namespace engine
