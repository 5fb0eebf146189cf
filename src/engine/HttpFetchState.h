#pragma once
// Internal to the picture downloads: what a request handle reaches, whichever platform runs
// the request.

#include "engine/HttpFetch.h"

namespace engine {

struct HttpFetch::Request::State {
    virtual ~State() = default;
    virtual void Cancel() = 0;
    virtual bool Pending() const = 0;
};

} // namespace engine
