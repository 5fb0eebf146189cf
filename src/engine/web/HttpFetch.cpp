// Picture downloads of the browser build: not offered yet. The browser program sets no
// HttpFetch service, so the screens log and show their placeholder pictures; a fetcher made
// anyway ends every request through its callback with that reason, never from inside Get.

#include "engine/HttpFetch.h"

#include "engine/HttpFetchState.h"

#include <emscripten/emscripten.h>

namespace engine {

// A request here is only its refusal, waiting for the page's next turn.
class HttpFetch::Operation final : public Request::State {
public:
    bool pending = true;
    Callback callback;

    void Cancel() override {
        pending = false;
        callback = nullptr;
    }
    bool Pending() const override { return pending; }
};

HttpFetch::HttpFetch(boost::asio::io_context& io, HttpFetchOptions options)
    : io_(io), options_(std::move(options)) {}

HttpFetch::~HttpFetch() = default;

HttpFetch::Request HttpFetch::Get(std::string_view, Callback callback) {
    auto state = std::make_shared<Operation>();
    state->callback = std::move(callback);
    Request handle(state);
    // The page's next turn ends the request; the shared state lives until then.
    emscripten_async_call(
        [](void* data) {
            auto* held = static_cast<std::shared_ptr<Operation>*>(data);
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
        new std::shared_ptr<Operation>(state), 0);
    return handle;
}

HttpFetch::Request HttpFetch::FetchTexture(std::string_view url, TextureCallback callback) {
    return Get(url, [callback = std::move(callback)](HttpFetchResult fetched) {
        callback(TextureFetchResult{false, fetched.status, std::nullopt, fetched.error});
    });
}

} // namespace engine
