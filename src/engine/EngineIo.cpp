#include "engine/Engine.h"

#include "engine/Assert.h"
#include "engine/Log.h"

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <exception>
#include <optional>
#include <string>

// The engine's I/O on the desktop: an Asio I/O context that each frame polls and that the
// frame loop waits on between frames.

namespace engine {

struct Engine::Io {
    boost::asio::io_context context;
    // Keeps the context from running out of work, so waiting on it blocks until the frame is
    // due instead of returning at once.
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guard{
        context.get_executor()};
};

std::unique_ptr<Engine::Io, Engine::IoDeleter> Engine::MakeIo() {
    return std::unique_ptr<Io, IoDeleter>(new Io);
}

void Engine::IoDeleter::operator()(Io* io) const {
    io->guard.reset();
    delete io;
}

boost::asio::io_context& Engine::IoContext() {
    return io_->context;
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
