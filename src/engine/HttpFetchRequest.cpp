// The handle of a picture download and the decoding of a picture, the same on every platform.

#include "engine/HttpFetch.h"

#include "engine/HttpFetchState.h"

#include <string>
#include <utility>

namespace engine {

HttpFetch::Request::~Request() {
    Cancel();
}

// Cancels the request held so far before taking over the other one. The self check keeps an
// assignment of a handle to itself from cancelling its own request.
HttpFetch::Request& HttpFetch::Request::operator=(Request&& other) noexcept {
    if (this != &other) {
        Cancel();
        state_ = std::move(other.state_);
        other.state_.reset();
    }
    return *this;
}

void HttpFetch::Request::Cancel() {
    // The lock fails once the operation is gone, and Cancel then does nothing.
    if (auto state = state_.lock()) {
        state->Cancel();
    }
    state_.reset();
}

bool HttpFetch::Request::Pending() const {
    const auto state = state_.lock();
    // The operation can outlive its end while aborted handlers still hold it, so its existence
    // alone does not mean pending.
    return state && state->Pending();
}

HttpFetch::Request HttpFetch::FetchTexture(std::string_view url, TextureCallback callback) {
    return Get(url, [callback = std::move(callback)](HttpFetchResult fetched) {
        TextureFetchResult result;
        // Copied before the checks, so an answer with status 200 that is not a PNG gives ok false
        // with status 200.
        result.status = fetched.status;
        if (!fetched.ok) {
            result.error = std::move(fetched.error);
        } else if (auto texture = Texture::DecodePng(fetched.body, Texture::DEFAULT_MAX_SIDE)) {
            result.ok = true;
            result.texture = std::move(texture);
        } else {
            result.error = "the answer is not a PNG picture of at most " +
                           std::to_string(Texture::DEFAULT_MAX_SIDE) + "x" +
                           std::to_string(Texture::DEFAULT_MAX_SIDE) + " pixels";
        }
        if (callback) {
            callback(std::move(result));
        }
    });
}

} // namespace engine
