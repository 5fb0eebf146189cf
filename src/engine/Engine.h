#pragma once
// The engine: one scene of nodes and components, the frame loop that drives them, and the
// I/O context on which the network layer runs. It knows nothing of bingo.
//
// A frame (Tick) runs, in this order:
//   1. time: the frame count, the frame duration and game time advance;
//   2. I/O: every handler that is ready on IoContext() runs (network events, timers);
//   3. Start of every behaviour that became active and enabled since the last frame;
//   4. Update of every active and enabled behaviour;
//   5. delayed calls (Behaviour::Invoke) that are due, then routines whose wait is over;
//   6. LateUpdate;
//   7. routines waiting for the end of the frame;
//   8. freeing of the objects destroyed during the frame.
//
// Everything runs on the thread that calls Tick or Run; nothing is locked. Between frames
// Run waits on the I/O context until the next frame is due, so a packet is handled as soon as
// it arrives, without a busy loop.
//
// One engine exists at a time; it is reached as Engine::Instance() and owns the scene root.
// Tests make a fresh engine each, with a ManualClock, and call Tick with a fixed duration.
//
// Files of this layer: Node (screen objects), Component and Behaviour (lifecycle), Routine
// (step-wise routines), Event, Weak (handles), Time, Input, Clock, and the widgets (Widgets.h).

#include <cstdint>
#include <functional>
#include <memory>

namespace boost::asio {
class io_context;
}

namespace engine {

class Clock;
class Node;
class Component;

namespace detail {
class Scheduler;
// The running engine's bookkeeping, for the engine's own classes.
Scheduler& CurrentScheduler();
} // namespace detail

class Engine {
public:
    // Uses the system's steady clock when no clock is given.
    explicit Engine(std::shared_ptr<Clock> clock = nullptr);
    // Destroys the scene (OnDisable and OnDestroy run for every live behaviour), then the
    // I/O context with whatever handlers are still queued on it.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; misuse when there is none.
    static Engine& Instance();
    static bool HasInstance();

    // The top of the scene. It cannot be destroyed or moved.
    Node* Root() const;

    boost::asio::io_context& IoContext();
    const Clock& GetClock() const;

    // Runs one frame of `deltaSeconds` real seconds (see the order above). Not re-entrant.
    void Tick(double deltaSeconds);

    // The frame loop: ticks at `framesPerSecond`, handling I/O while it waits, until Quit()
    // is called or `shouldQuit` (tested before each frame and after each I/O handler) returns
    // true. A frame's duration is the real time since the previous one, at most
    // MAX_FRAME_SECONDS, so a stall does not make timed behaviour jump.
    void Run(double framesPerSecond, const std::function<bool()>& shouldQuit = {});
    // The same loop with the caller's frame in place of Tick (a front end that also draws and
    // reads input); it ends when `frame` returns false, besides Quit() and `shouldQuit`.
    void RunFrames(double framesPerSecond, const std::function<bool(double)>& frame,
                   const std::function<bool()>& shouldQuit = {});
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // True while a Tick is running.
    bool InTick() const { return inTick_; }

    static constexpr double MAX_FRAME_SECONDS = 0.25;

private:
    friend detail::Scheduler& detail::CurrentScheduler();

    // The I/O side (EngineIo.cpp): what a frame polls and what Run waits on, which differs
    // between the desktop and the browser.
    struct Io;
    struct IoDeleter {
        void operator()(Io* io) const;
    };
    static std::unique_ptr<Io, IoDeleter> MakeIo();
    void PollIo();

    std::unique_ptr<Io, IoDeleter> io_; // first member: the I/O context outlives the scene
    std::unique_ptr<detail::Scheduler> scheduler_;
    std::unique_ptr<Node> root_;
    bool inTick_ = false;
    bool quitRequested_ = false;
};

} // namespace engine
