// Picture downloads of the browser build: not offered yet. The browser program sets no
// HttpFetch service, so the screens log and show their placeholder pictures; a fetcher made
// anyway ends every request through its callback with that reason, never from inside Get.

#include "engine/HttpFetch.h"

#include <emscripten/emscripten.h>

namespace engine {

struct HttpFetch::Request::State {
    bool pending = true;
    Callback callback;
};

HttpFetch::Request::~Request() {
    Cancel();
}

HttpFetch::Request& HttpFetch::Request::operator=(Request&& other) noexcept {
    if (this != &other) {
        Cancel();
        state_ = std::move(other.state_);
        other.state_.reset();
    }
    return *this;
}

void HttpFetch::Request::Cancel() {
    if (auto state = state_.lock()) {
        state->pending = false;
        state->callback = nullptr;
    }
    state_.reset();
}

bool HttpFetch::Request::Pending() const {
    const auto state = state_.lock();
    return state && state->pending;
}

HttpFetch::HttpFetch(boost::asio::io_context& io, HttpFetchOptions options)
    : io_(io), options_(std::move(options)) {}

HttpFetch::~HttpFetch() = default;

HttpFetch::Request HttpFetch::Get(std::string_view, Callback callback) {
    auto state = std::make_shared<Request::State>();
    state->callback = std::move(callback);
    Request handle(state);
    // The page's next turn ends the request; the shared state lives until then.
    emscripten_async_call(
        [](void* data) {
            auto* held = static_cast<std::shared_ptr<Request::State>*>(data);
            auto state = std::move(*held);
            delete held;
            if (!state->pending || !state->callback) {
                return;
            }
            state->pending = false;
            auto done = std::move(state->callback);
            HttpFetchResult result;
            result.error = "picture downloads are not part of the browser build";
            done(std::move(result));
        },
        new std::shared_ptr<Request::State>(state), 0);
    return handle;
}

HttpFetch::Request HttpFetch::FetchTexture(std::string_view url, TextureCallback callback) {
    return Get(url, [callback = std::move(callback)](HttpFetchResult fetched) {
        callback(TextureFetchResult{false, fetched.status, std::nullopt, fetched.error});
    });
}

} // namespace engine
