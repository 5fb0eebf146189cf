/*
 * Keeps the lists behind the frame loop and runs each phase of a frame over them. Hooks, routines
 * and delayed calls can change these lists while a phase is running, so the passes work on a fixed
 * count, a moved-out batch or a snapshot, and entries are nulled or flagged first and removed
 * later. A routine enters through StartTask, suspends through BeginWait, is resumed when Ready
 * allows it and leaves through EndTask. The phases share the `time` state, whose frame count and
 * game time decide which waits and calls are due.
 */
#include "engine/Scheduler.h"

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine::detail {
namespace {

// Frame durations are summed in floating point; a wait of 0.5 s at 60 frames per second must
// end after exactly 30 frames, not 31 because the sum came out a hair short.
constexpr double TIME_TOLERANCE = 1e-6;

} // namespace

Scheduler::Scheduler(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {
    time.realStart = clock_->Now();
}

// Defined here because destroying the lists of unique_ptr needs the complete types, which the
// header only declares.
Scheduler::~Scheduler() = default;

void Scheduler::Register(Behaviour* behaviour) {
    // The slot is the behaviour's index in updates_, which lets Unregister find it without a
    // search.
    behaviour->updateSlot_ = static_cast<int>(updates_.size());
    updates_.push_back(behaviour);
    if (!behaviour->started_) {
        pendingStarts_.emplace_back(behaviour);
    }
}

void Scheduler::Unregister(Behaviour* behaviour) {
    if (behaviour->updateSlot_ >= 0) {
        // The slot is nulled, not erased: erasing would shift later behaviours under a running
        // pass and make it skip one.
        updates_[static_cast<std::size_t>(behaviour->updateSlot_)] = nullptr;
        behaviour->updateSlot_ = -1;
        updatesDirty_ = true;
    }
}

void Scheduler::CompactUpdates() {
    if (!updatesDirty_) {
        return;
    }
    std::erase(updates_, nullptr);
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        // Erasing moved the survivors, so each stored slot must be renewed or Unregister would
        // null someone else's entry.
        updates_[i]->updateSlot_ = static_cast<int>(i);
    }
    updatesDirty_ = false;
}

void Scheduler::RunStarts() {
    // Behaviours enabled by a Start are started in the same pass, before any Update.
    while (!pendingStarts_.empty()) {
        // Start may register more behaviours, which would invalidate iteration over
        // pendingStarts_; they go into the emptied list and form the next batch.
        std::vector<Weak<Behaviour>> batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (const Weak<Behaviour>& handle : batch) {
            Behaviour* behaviour = handle.Get();
            // The behaviour may have been destroyed, queued twice or disabled since it was
            // registered. A disabled one is dropped here and queued again by Register, as it still
            // has not started.
            if (behaviour == nullptr || behaviour->started_ || !behaviour->onEnabled_) {
                continue;
            }
            behaviour->started_ = true;
            behaviour->RunHook(&Behaviour::Start, "Start");
        }
    }
}

void Scheduler::RunUpdates() {
    CompactUpdates();
    // The count is fixed first, so behaviours registered by an Update are appended beyond it and
    // wait for a later pass. The vector may reallocate meanwhile, hence access by index.
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = updates_[i];
        if (behaviour != nullptr && behaviour->started_ && behaviour->onEnabled_) {
            behaviour->RunHook(&Behaviour::Update, "Update");
        }
    }
}

void Scheduler::RunLateUpdates() {
    // The list is not compacted here, so slots emptied during Update are still null and are
    // skipped.
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = updates_[i];
        if (behaviour != nullptr && behaviour->started_ && behaviour->onEnabled_) {
            behaviour->RunHook(&Behaviour::LateUpdate, "LateUpdate");
        }
    }
}

std::shared_ptr<RoutineTask> Scheduler::StartTask(Behaviour* owner, Routine::Handle handle) {
    auto task = std::make_shared<RoutineTask>();
    task->handle = handle;
    task->owner = owner;
    task->self = task;
    // The promise must know its task before the first Resume, since the awaitables reach the task
    // through it.
    handle.promise().task = task.get();
    tasks_.push_back(task);
    Resume(task);
    return task;
}

void Scheduler::Resume(std::shared_ptr<RoutineTask> task) {
    if (task->ended || task->running || !task->handle) {
        return;
    }
    // The old wait is cleared before resuming, because the routine sets its next one during
    // resume() and clearing afterwards would wipe it.
    task->wait = RoutineTask::Wait::None;
    task->condition = nullptr;
    task->awaited.reset();
    task->running = true;
    task->handle.resume();
    task->running = false;
    // `ended` can be set during resume() when the routine stops itself; its frame could not be
    // destroyed until it had suspended.
    if (task->handle.done() || task->ended) {
        EndTask(std::move(task));
    }
}

void Scheduler::BeginWait(RoutineTask& task, RoutineTask::Wait wait) {
    task.wait = wait;
    task.sinceFrame = time.frameCount;
    // Awaited during Update of frame 10, the wait is for the end of frame 10; awaited from an
    // end-of-frame step, it is for frame 11.
    task.endOfFrame = inEndOfFrame_ ? time.frameCount + 1 : time.frameCount;
}

void Scheduler::Stop(std::shared_ptr<RoutineTask> task) {
    if (task->ended) {
        return;
    }
    task->ended = true;
    if (!task->running) {
        EndTask(std::move(task));
    }
    // A running routine is ended by Resume once it reaches its next await.
}

void Scheduler::StopAll(const Behaviour* owner) {
    if (tasks_.empty()) {
        return;
    }
    // Stop can erase from tasks_, so the loop walks a copy, whose shared pointers also keep the
    // tasks alive.
    const std::vector<std::shared_ptr<RoutineTask>> snapshot = tasks_;
    for (const auto& task : snapshot) {
        if (task->owner == owner) {
            Stop(task);
        }
    }
}

void Scheduler::EndTask(std::shared_ptr<RoutineTask> task) {
    // This must be read before `ended` is set below: it separates a routine that ran to its end
    // from one that was stopped.
    const bool finished = task->handle && task->handle.done() && !task->ended;
    task->ended = true;
    if (task->handle) {
        Routine::Handle handle = task->handle;
        // The handle is cleared before the frame is destroyed, as destructors of the routine's
        // locals may call back into the scheduler and must not find a dying frame.
        task->handle = {};
        handle.destroy();
    }
    std::erase(tasks_, task);
    // A routine awaiting this one goes on at once when this one finished; when it was stopped,
    // the waiter notices in the next routine pass.
    if (finished) {
        std::vector<std::weak_ptr<RoutineTask>> waiters = std::move(task->waiters);
        for (const auto& handle : waiters) {
            std::shared_ptr<RoutineTask> waiter = handle.lock();
            // A waiter may have moved on since it was listed, so it is resumed only if it still
            // waits for this very task and its owner is active.
            if (waiter && !waiter->ended && waiter->wait == RoutineTask::Wait::Routine &&
                waiter->awaited.lock() == task && waiter->owner->IsActiveAndEnabled()) {
                Resume(std::move(waiter));
            }
        }
    }
}

bool Scheduler::Ready(const RoutineTask& task, double realNow) const {
    // A wait begun in this frame is not yet due, so a routine resumed in this pass with a
    // zero-second wait continues in the next frame at the earliest.
    const bool laterFrame = time.frameCount > task.sinceFrame;
    switch (task.wait) {
    case RoutineTask::Wait::NextFrame:
        return laterFrame;
    case RoutineTask::Wait::GameSeconds:
        return laterFrame && time.gameTime + TIME_TOLERANCE >= task.until;
    case RoutineTask::Wait::RealSeconds:
        return laterFrame && realNow + TIME_TOLERANCE >= task.until;
    case RoutineTask::Wait::Until:
        return laterFrame && task.condition && task.condition();
    case RoutineTask::Wait::While:
        return laterFrame && !(task.condition && task.condition());
    case RoutineTask::Wait::Routine: {
        const std::shared_ptr<RoutineTask> awaited = task.awaited.lock();
        // An expired link means the awaited task is gone, which counts as ended.
        return !awaited || awaited->ended;
    }
    case RoutineTask::Wait::None:
    case RoutineTask::Wait::EndOfFrame:
        return false;
    }
    return false;
}

void Scheduler::RunRoutines() {
    if (tasks_.empty()) {
        return;
    }
    const double realNow = Realtime();
    const std::vector<std::shared_ptr<RoutineTask>> snapshot = tasks_;
    for (const auto& task : snapshot) {
        // The flags are tested again for each entry, because an earlier routine in the snapshot
        // may have stopped this one.
        if (!task->ended && !task->running && Ready(*task, realNow)) {
            Resume(task);
        }
    }
}

void Scheduler::RunEndOfFrame() {
    if (tasks_.empty()) {
        return;
    }
    inEndOfFrame_ = true;
    const std::vector<std::shared_ptr<RoutineTask>> snapshot = tasks_;
    for (const auto& task : snapshot) {
        if (!task->ended && !task->running && task->wait == RoutineTask::Wait::EndOfFrame &&
            task->endOfFrame <= time.frameCount) {
            Resume(task);
        }
    }
    inEndOfFrame_ = false;
}

void Scheduler::DestroyAllTasks() {
    for (const auto& task : tasks_) {
        task->ended = true;
        // Destroying a coroutine that is not suspended is undefined, so a running one is only
        // marked as ended.
        if (task->handle && !task->running) {
            task->handle.destroy();
            task->handle = {};
        }
    }
    tasks_.clear();
}

void Scheduler::AddInvoke(PendingInvoke invoke) {
    invokes_.push_back(std::make_shared<PendingInvoke>(std::move(invoke)));
}

void Scheduler::CancelInvokes(Behaviour* owner, const std::string* name) {
    for (const auto& invoke : invokes_) {
        // A null name matches all of the owner's calls. The flag matters as well as the removal,
        // since RunInvokes may hold a snapshot that still contains the call.
        if (invoke->owner == owner && (name == nullptr || invoke->name == *name)) {
            invoke->cancelled = true;
        }
    }
    std::erase_if(invokes_, [](const auto& invoke) { return invoke->cancelled; });
}

bool Scheduler::HasInvokes(const Behaviour* owner, const std::string* name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& invoke) {
        return !invoke->cancelled && invoke->owner == owner &&
               (name == nullptr || invoke->name == *name);
    });
}

void Scheduler::RunInvokes() {
    if (invokes_.empty()) {
        return;
    }
    const std::vector<std::shared_ptr<PendingInvoke>> snapshot = invokes_;
    for (const auto& invoke : snapshot) {
        if (invoke->cancelled || time.gameTime + TIME_TOLERANCE < invoke->due) {
            continue;
        }
        if (invoke->repeat > 0) {
            // The next time is counted from the due time, not from now, so late frames cause no
            // drift: due at 2.0 with a repeat of 0.5 and run at 2.1, it is next due at 2.5. A pass
            // makes at most one call per entry, even after a long frame.
            invoke->due += invoke->repeat;
        } else {
            // Marked before the call, so HasInvokes no longer reports a one-time call while it
            // runs.
            invoke->cancelled = true;
        }
        // Keep the callable alive through the call even if the invoke is cancelled inside it.
        const std::function<void()> call = invoke->call;
        try {
            call();
        } catch (const std::exception& error) {
            Log::Error("Delayed call \"" + invoke->name + "\" failed: " + error.what());
        } catch (...) {
            Log::Error("Delayed call \"" + invoke->name + "\" failed.");
        }
    }
    std::erase_if(invokes_, [](const auto& invoke) { return invoke->cancelled; });
}

void Scheduler::QueueFree(std::unique_ptr<Node> node) {
    if (node) {
        freeNodes_.push_back(std::move(node));
    }
}

void Scheduler::QueueFree(std::unique_ptr<Component> component) {
    if (component) {
        freeComponents_.push_back(std::move(component));
    }
}

void Scheduler::FreeDestroyed() {
    // Destructors may destroy further objects; free until nothing is left.
    while (!freeNodes_.empty() || !freeComponents_.empty()) {
        // The queues are moved into locals first, so a destructor that queues another object adds
        // to the member lists, not to the vector being cleared.
        std::vector<std::unique_ptr<Component>> components = std::move(freeComponents_);
        std::vector<std::unique_ptr<Node>> nodes = std::move(freeNodes_);
        freeComponents_.clear();
        freeNodes_.clear();
        // Queued components are freed before the queued nodes.
        components.clear();
        nodes.clear();
    }
}

void Scheduler::EndInputFrame() {
    // Only the per-frame press and release sets are emptied; keysHeld carries over to the next
    // frame.
    keysDown.clear();
    keysUp.clear();
}

} // namespace engine::detail
