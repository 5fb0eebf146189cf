#include "net/socketio/Backoff.h"

#include <algorithm>
#include <cmath>

namespace socketio {

Backoff::Backoff(std::chrono::milliseconds min, std::chrono::milliseconds max,
                 double randomizationFactor, Random random)
    : min(static_cast<double>(std::max<std::int64_t>(0, min.count()))),
      max(static_cast<double>(std::max<std::int64_t>(0, max.count()))),
      jitter(randomizationFactor > 0 && randomizationFactor <= 1 ? randomizationFactor : 0),
      random(std::move(random)) {}

std::chrono::milliseconds Backoff::Duration() {
    // Past 2^62 the delay is far above any maximum; capping the exponent keeps the value
    // finite, where an infinite one would turn into a zero delay after the jitter.
    const int exponent = std::min(attempts, 62);
    if (attempts < 1'000'000'000) {
        ++attempts;
    }
    double ms = min * std::ldexp(1.0, exponent);
    if (jitter > 0) {
        double r = random ? random() : 0.0;
        if (!(r >= 0) || r >= 1) {
            r = 0;
        }
        const double deviation = std::floor(r * jitter * ms);
        ms =
            (static_cast<long long>(std::floor(r * 10)) & 1) == 0 ? ms - deviation : ms + deviation;
    }
    ms = std::min(ms, max);
    return std::chrono::milliseconds(static_cast<std::int64_t>(ms));
}

} // namespace socketio
