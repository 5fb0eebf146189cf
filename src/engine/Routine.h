#pragma once
// Routines: step-wise routines written as C++20 coroutines and owned by a behaviour.
//
//     engine::Routine Blink() {
//         while (true) {
//             label->SetActive(!label->ActiveSelf());
//             co_await engine::WaitForSeconds(0.5);
//         }
//     }
//     StartRoutine(Blink());
//
// A routine runs its first step inside StartRoutine, up to its first co_await. After that it
// is resumed by the frame loop: after Update for every wait except WaitForEndOfFrame, which
// resumes after LateUpdate. Every wait resumes in a later frame than the one it began in,
// except WaitForEndOfFrame (same frame) and WaitUntil/WaitWhile whose condition already holds.
// When the owning behaviour is disabled or destroyed, or StopRoutine/StopAllRoutines is
// called, the routine is destroyed at its current await and never resumed. A routine that
// stops itself (or disables its owner) runs on to its next co_await and ends there.
// An exception leaving a routine is logged and ends that routine only.
//
// Write routines as member functions of the behaviour (they may use `this`: the routine ends
// before the behaviour is freed) or as functions taking their inputs by value. A coroutine
// lambda keeps its captures in the lambda object, so `StartRoutine([&]() -> Routine {...}())`
// would read freed captures after its first await; keep such a lambda alive instead.

#include "engine/StdCompat.h"
#include <functional>
#include <memory>

namespace engine {

namespace detail {
struct RoutineTask;
}

class Routine {
public:
    struct promise_type {
        detail::RoutineTask* task = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine never handed to StartRoutine is destroyed without running.
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }

private:
    friend class Behaviour;

    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() {
        Handle handle = handle_;
        handle_ = {};
        return handle;
    }

    Handle handle_;
};

// Names one started routine. Empty when StartRoutine refused to start it. `co_await handle`
// waits until that routine has ended (finished or stopped).
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const noexcept {}

private:
    friend class Behaviour;

    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}

    std::weak_ptr<detail::RoutineTask> task_;
};

// Waits this many seconds of game time (scaled by Time::TimeScale).
struct WaitForSeconds {
    explicit WaitForSeconds(double seconds) : seconds(seconds) {}
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double seconds) : seconds(seconds) {}
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after every Update and LateUpdate (of the next frame when
// awaited from an end-of-frame step).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes once the condition holds; it is tested at once and then after every Update.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;

    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes once the condition no longer holds.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;

    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

} // namespace engine
