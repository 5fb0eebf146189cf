/*
 * Answers time queries from the current scheduler, so no state is kept here and the scale that
 * SetTimeScale stores is the one TimeScale reads back.
 */
#include "engine/Time.h"

#include "engine/Assert.h"
#include "engine/Scheduler.h"

namespace engine {

double Time::DeltaTime() {
    return detail::CurrentScheduler().time.deltaTime;
}

double Time::UnscaledDeltaTime() {
    return detail::CurrentScheduler().time.unscaledDeltaTime;
}

double Time::GameTime() {
    return detail::CurrentScheduler().time.gameTime;
}

double Time::UnscaledTime() {
    return detail::CurrentScheduler().time.unscaledTime;
}

double Time::RealtimeSinceStartup() {
    return detail::CurrentScheduler().Realtime();
}

std::int64_t Time::FrameCount() {
    return detail::CurrentScheduler().time.frameCount;
}

double Time::TimeScale() {
    return detail::CurrentScheduler().time.timeScale;
}

void Time::SetTimeScale(double scale) {
    ENGINE_ASSERT(scale >= 0, "SetTimeScale needs a scale of zero or more.");
    // A negative scale that gets past the assert becomes 0, and so does NaN, since it fails the
    // comparison.
    detail::CurrentScheduler().time.timeScale = scale >= 0 ? scale : 0;
}

} // namespace engine
