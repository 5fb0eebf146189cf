#pragma once
// The reconnection delay of the reference client: it doubles from the initial delay on
// every attempt, is randomised by the randomisation factor, and is capped at the maximum.

#include <chrono>
#include <functional>

namespace socketio {

class Backoff {
public:
    // Returns a value in [0, 1).
    using Random = std::function<double()>;

    Backoff(std::chrono::milliseconds min, std::chrono::milliseconds max,
            double randomizationFactor, Random random);

    // The delay before the next attempt; counts the attempt.
    std::chrono::milliseconds Duration();
    void Reset() { attempts = 0; }
    // Attempts counted since the last reset.
    int Attempts() const { return attempts; }

private:
    double min;
    double max;
    double jitter;
    Random random;
    int attempts = 0;
};

} // namespace socketio
