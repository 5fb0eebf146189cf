#pragma once
// The source of real time. The engine reads it for Time::RealtimeSinceStartup and for
// real-time waits; tests give the engine a ManualClock and advance it by hand.

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary, fixed origin; never goes backwards.
    virtual double Now() const = 0;
};

// The monotonic clock of the system.
class SteadyClock final : public Clock {
public:
    double Now() const override;
};

class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

} // namespace engine
