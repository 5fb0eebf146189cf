/*
 * Ties one scene, its scheduler and the I/O context to a single current engine, which the rest of
 * the engine layer finds through a file-local pointer. Tick advances time first, then hands the
 * frame to the scheduler phase by phase. Construction and destruction follow a strict order, since
 * nodes rely on the scheduler and may hold I/O objects.
 */
#include "engine/Engine.h"

#include "engine/Assert.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

Engine* currentEngine = nullptr;

} // namespace

detail::Scheduler& detail::CurrentScheduler() {
    ENGINE_ASSERT(currentEngine != nullptr, "No engine is running; make an engine::Engine first.");
    return *currentEngine->scheduler_;
}

Engine::Engine(std::shared_ptr<Clock> clock) : io_(MakeIo()) {
    ENGINE_ASSERT(currentEngine == nullptr, "Only one engine may exist at a time.");
    if (!clock) {
        clock = std::make_shared<SteadyClock>();
    }
    scheduler_ = std::make_unique<detail::Scheduler>(std::move(clock));
    // Set before the root node is made, so that code run by its construction can already reach
    // this engine.
    currentEngine = this;
    root_ = std::unique_ptr<Node>(new Node("Scene", nullptr));
    root_->isRoot_ = true;
}

Engine::~Engine() {
    // Everything still in the scene is destroyed as at the end of a frame, with its hooks;
    // the I/O context goes only after the objects that may hold sockets on it.
    Node::RunDestroy(root_.get());
    scheduler_->DestroyAllTasks();
    scheduler_->FreeDestroyed();
    root_.reset();
    scheduler_->FreeDestroyed();
    io_.reset();
    scheduler_.reset();
    // Cleared last, so hooks and destructors run during the teardown above can still call
    // Instance().
    if (currentEngine == this) {
        currentEngine = nullptr;
    }
}

Engine& Engine::Instance() {
    ENGINE_ASSERT(currentEngine != nullptr, "No engine is running; make an engine::Engine first.");
    return *currentEngine;
}

bool Engine::HasInstance() {
    return currentEngine != nullptr;
}

Node* Engine::Root() const {
    return root_.get();
}

const Clock& Engine::GetClock() const {
    return scheduler_->GetClock();
}

void Engine::Tick(double deltaSeconds) {
    ENGINE_ASSERT(!inTick_, "Tick called from inside a frame.");
    if (inTick_) {
        return;
    }
    inTick_ = true;
    detail::Scheduler& scheduler = *scheduler_;
    detail::TimeState& time = scheduler.time;
    // A negative duration counts as zero, so time never runs backwards through it.
    const double dt = std::max(0.0, deltaSeconds);
    ++time.frameCount;
    time.unscaledDeltaTime = dt;
    // With a time scale of 0.5, a frame of 0.02 seconds adds 0.01 to game time and 0.02 to
    // unscaled time.
    time.deltaTime = dt * time.timeScale;
    time.gameTime += time.deltaTime;
    time.unscaledTime += dt;

    // Runs after the clock update, so I/O handlers see this frame's time, and before RunStarts.
    PollIo();
    scheduler.RunStarts();
    scheduler.RunUpdates();
    scheduler.RunInvokes();
    scheduler.RunRoutines();
    scheduler.RunLateUpdates();
    scheduler.RunEndOfFrame();
    scheduler.FreeDestroyed();
    scheduler.EndInputFrame();
    inTick_ = false;
}

} // namespace engine
