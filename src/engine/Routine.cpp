/*
 * Connects the coroutine types to the scheduler. When a routine suspends, its awaitable finds the
 * task through the promise, records the kind of wait with BeginWait and adds what that wait needs:
 * a deadline, a condition or another task. The scheduler later reads these fields to decide when
 * to resume. A scheduler must be current, and the promise must already have its task.
 */
#include "engine/Routine.h"

#include "engine/Assert.h"
#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"

#include <exception>
#include <string>

namespace engine {
namespace {

detail::RoutineTask& TaskOf(Routine::Handle routine) {
    detail::RoutineTask* task = routine.promise().task;
    ENGINE_ASSERT(task != nullptr, "A routine awaited before StartRoutine ran it.");
    return *task;
}

void Wait(Routine::Handle routine, detail::RoutineTask::Wait wait) {
    detail::CurrentScheduler().BeginWait(TaskOf(routine), wait);
}

} // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    std::string owner = task != nullptr && task->owner != nullptr ? task->owner->Name() : "?";
    try {
        // The coroutine machinery calls this inside its own catch handler, so a bare throw raises
        // the active exception again and its type can be examined.
        throw;
    } catch (const std::exception& error) {
        Log::Error("Routine of \"" + owner + "\" ended by an error: " + error.what());
    } catch (...) {
        Log::Error("Routine of \"" + owner + "\" ended by an error.");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The coroutine frame has a single owner, so the old one is destroyed before the other
        // handle is taken, and the source is emptied to prevent a second destroy.
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

bool RoutineHandle::IsRunning() const {
    // The link is weak, so a handle can outlive its task; an expired one reads as not running.
    const std::shared_ptr<detail::RoutineTask> task = task_.lock();
    return task && !task->ended;
}

void RoutineHandle::await_suspend(Routine::Handle waiter) const {
    detail::RoutineTask& task = TaskOf(waiter);
    detail::CurrentScheduler().BeginWait(task, detail::RoutineTask::Wait::Routine);
    // The two tasks are linked both ways, each weakly: `awaited` lets the waiter notice that the
    // other ended, and `waiters` lets the other resume it directly on finishing.
    task.awaited = task_;
    if (const std::shared_ptr<detail::RoutineTask> awaited = task_.lock()) {
        awaited->waiters.push_back(task.self);
    }
}

void WaitForSeconds::await_suspend(Routine::Handle routine) const {
    Wait(routine, detail::RoutineTask::Wait::GameSeconds);
    // The deadline is absolute: 0.5 seconds awaited at game time 10.0 gives 10.5.
    TaskOf(routine).until = Time::GameTime() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle routine) const {
    Wait(routine, detail::RoutineTask::Wait::RealSeconds);
    TaskOf(routine).until = Time::RealtimeSinceStartup() + seconds;
}

void NextFrame::await_suspend(Routine::Handle routine) const {
    Wait(routine, detail::RoutineTask::Wait::NextFrame);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle routine) const {
    Wait(routine, detail::RoutineTask::Wait::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle routine) const {
    Wait(routine, detail::RoutineTask::Wait::Until);
    TaskOf(routine).condition = condition;
}

void WaitWhile::await_suspend(Routine::Handle routine) const {
    Wait(routine, detail::RoutineTask::Wait::While);
    TaskOf(routine).condition = condition;
}

} // namespace engine
