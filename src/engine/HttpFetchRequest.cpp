// The handle of a picture download, the same on every platform.

#include "engine/HttpFetch.h"

#include "engine/HttpFetchState.h"

namespace engine {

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
        state->Cancel();
    }
    state_.reset();
}

bool HttpFetch::Request::Pending() const {
    const auto state = state_.lock();
    return state && state->Pending();
}

} // namespace engine
