#pragma once
// Internal to the engine (not for feature code): the bookkeeping behind the frame loop. The
// lists of behaviours to start and update, the running routines, the pending delayed calls,
// the objects waiting to be freed, the time and the keyboard state.

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/Weak.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class Node;

namespace detail {

struct RoutineTask {
    enum class Wait {
        None,
        NextFrame,
        GameSeconds,
        RealSeconds,
        EndOfFrame,
        Until,
        While,
        Routine
    };

    Routine::Handle handle;
    Behaviour* owner = nullptr;
    Wait wait = Wait::None;
    double until = 0;
    std::int64_t sinceFrame = 0; // the frame in which the current wait began
    std::int64_t endOfFrame = 0; // for WaitForEndOfFrame: the frame whose end it waits for
    std::function<bool()> condition;
    std::weak_ptr<RoutineTask> awaited;
    std::vector<std::weak_ptr<RoutineTask>> waiters; // routines awaiting this one
    std::weak_ptr<RoutineTask> self;
    bool running = false;
    bool ended = false; // finished or stopped; never resumed again
};

struct PendingInvoke {
    Behaviour* owner = nullptr;
    std::string name;
    double due = 0;
    double repeat = -1; // below zero: once
    std::function<void()> call;
    bool cancelled = false;
};

struct TimeState {
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double gameTime = 0;
    double unscaledTime = 0;
    double timeScale = 1;
    double realStart = 0;
    std::int64_t frameCount = 0;
};

class Scheduler;
// The running engine's bookkeeping (defined with the engine); misuse when no engine runs.
Scheduler& CurrentScheduler();

class Scheduler {
public:
    explicit Scheduler(std::shared_ptr<Clock> clock);
    ~Scheduler();

    const Clock& GetClock() const { return *clock_; }
    double Realtime() const { return clock_->Now() - time.realStart; }

    // A behaviour that turned active and enabled / stopped being so.
    void Register(Behaviour* behaviour);
    void Unregister(Behaviour* behaviour);

    std::shared_ptr<RoutineTask> StartTask(Behaviour* owner, Routine::Handle handle);
    void Resume(std::shared_ptr<RoutineTask> task);
    void Stop(std::shared_ptr<RoutineTask> task);
    void StopAll(const Behaviour* owner);
    // Called by the awaitables as a routine suspends.
    void BeginWait(RoutineTask& task, RoutineTask::Wait wait);

    void AddInvoke(PendingInvoke invoke);
    void CancelInvokes(Behaviour* owner, const std::string* name);
    bool HasInvokes(const Behaviour* owner, const std::string* name) const;

    void QueueFree(std::unique_ptr<Node> node);
    void QueueFree(std::unique_ptr<Component> component);

    // The phases of a frame.
    void RunStarts();
    void RunUpdates();
    void RunInvokes();
    void RunRoutines();
    void RunLateUpdates();
    void RunEndOfFrame();
    void FreeDestroyed();
    void EndInputFrame();
    // At teardown: every routine frame is destroyed without resuming.
    void DestroyAllTasks();

    TimeState time;
    std::set<Key> keysHeld;
    std::set<Key> keysDown;
    std::set<Key> keysUp;

private:
    bool Ready(const RoutineTask& task, double realNow) const;
    void EndTask(std::shared_ptr<RoutineTask> task);
    void CompactUpdates();

    std::shared_ptr<Clock> clock_;
    std::vector<Behaviour*> updates_; // null where a behaviour left during a pass
    bool updatesDirty_ = false;
    bool inEndOfFrame_ = false;
    std::vector<Weak<Behaviour>> pendingStarts_;
    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    std::vector<std::shared_ptr<PendingInvoke>> invokes_;
    std::vector<std::unique_ptr<Node>> freeNodes_;
    std::vector<std::unique_ptr<Component>> freeComponents_;
};

} // namespace detail
} // namespace engine
