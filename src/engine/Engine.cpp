#include "engine/Engine.h"

#include "engine/Assert.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <exception>
#include <optional>
#include <string>

namespace engine {
namespace {

Engine* currentEngine = nullptr;

} // namespace

struct Engine::Io {
    boost::asio::io_context context;
    // Keeps the context from running out of work, so waiting on it blocks until the frame is
    // due instead of returning at once.
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guard{
        context.get_executor()};
};

detail::Scheduler& detail::CurrentScheduler() {
    ENGINE_ASSERT(currentEngine != nullptr, "No engine is running; make an engine::Engine first.");
    return *currentEngine->scheduler_;
}

Engine::Engine(std::shared_ptr<Clock> clock) : io_(std::make_unique<Io>()) {
    ENGINE_ASSERT(currentEngine == nullptr, "Only one engine may exist at a time.");
    if (!clock) {
        clock = std::make_shared<SteadyClock>();
    }
    scheduler_ = std::make_unique<detail::Scheduler>(std::move(clock));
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
    io_->guard.reset();
    io_.reset();
    scheduler_.reset();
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

boost::asio::io_context& Engine::IoContext() {
    return io_->context;
}

const Clock& Engine::GetClock() const {
    return scheduler_->GetClock();
}

void Engine::PollIo() {
    auto& context = io_->context;
    if (context.stopped()) {
        context.restart();
    }
    // A handler that throws is logged; the handlers after it still run in this frame.
    for (;;) {
        try {
            context.poll();
            return;
        } catch (const std::exception& error) {
            Log::Error(std::string("I/O handler failed: ") + error.what());
        } catch (...) {
            Log::Error("I/O handler failed.");
        }
    }
}

void Engine::Tick(double deltaSeconds) {
    ENGINE_ASSERT(!inTick_, "Tick called from inside a frame.");
    if (inTick_) {
        return;
    }
    inTick_ = true;
    detail::Scheduler& scheduler = *scheduler_;
    detail::TimeState& time = scheduler.time;
    const double dt = std::max(0.0, deltaSeconds);
    ++time.frameCount;
    time.unscaledDeltaTime = dt;
    time.deltaTime = dt * time.timeScale;
    time.gameTime += time.deltaTime;
    time.unscaledTime += dt;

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

void Engine::Run(double framesPerSecond, const std::function<bool()>& shouldQuit) {
    RunFrames(
        framesPerSecond,
        [this](double deltaSeconds) {
            Tick(deltaSeconds);
            return true;
        },
        shouldQuit);
}

void Engine::RunFrames(double framesPerSecond, const std::function<bool(double)>& frame,
                       const std::function<bool()>& shouldQuit) {
    ENGINE_ASSERT(framesPerSecond > 0, "Run needs a frame rate above zero.");
    if (!(framesPerSecond > 0)) {
        return;
    }
    using SystemClock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<SystemClock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
    const auto quit = [&] { return quitRequested_ || (shouldQuit && shouldQuit()); };
    auto& context = io_->context;
    auto last = SystemClock::now() - period; // the first frame counts as one period long
    auto next = SystemClock::now();
    while (!quit()) {
        while (SystemClock::now() < next) {
            if (context.stopped()) {
                context.restart();
            }
            try {
                context.run_one_until(next);
            } catch (const std::exception& error) {
                Log::Error(std::string("I/O handler failed: ") + error.what());
            } catch (...) {
                Log::Error("I/O handler failed.");
            }
            if (quit()) {
                return;
            }
        }
        const auto now = SystemClock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (!frame(std::min(dt, MAX_FRAME_SECONDS))) {
            return;
        }
        next += period;
        // Behind schedule (a slow frame): start the next frame now instead of catching up
        // with a burst of frames.
        next = std::max(next, SystemClock::now());
    }
}

} // namespace engine
