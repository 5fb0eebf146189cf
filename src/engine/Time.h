#pragma once
// Time of the running engine's frame loop, read anywhere as engine::Time::DeltaTime() and so
// on. Values change only at the start of each frame (Engine::Tick), except the real time,
// which is read from the clock on every call.

#include <cstdint>

namespace engine {

class Time {
public:
    // Duration of the current frame in game seconds (the frame's real duration times the
    // time scale).
    static double DeltaTime();
    // Duration of the current frame, not scaled.
    static double UnscaledDeltaTime();
    // Game seconds since the engine started: the sum of every DeltaTime.
    static double GameTime();
    // The sum of every UnscaledDeltaTime.
    static double UnscaledTime();
    // Real seconds since the engine started, from its clock.
    static double RealtimeSinceStartup();
    // Frames begun so far: 0 before the first Tick, 1 during the first.
    static std::int64_t FrameCount();

    static double TimeScale();
    // 0 pauses game time (and waits in game time); real-time waits go on. Negative is misuse.
    static void SetTimeScale(double scale);
};

} // namespace engine
