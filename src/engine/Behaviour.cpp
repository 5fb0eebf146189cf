/*
 * Drives a component through its life and ties its timed work to it. RefreshState compares the
 * wanted state with the stored flags and runs Awake, OnEnable or OnDisable through RunHook;
 * RunOnDestroy ends the life. Routines and delayed calls go to the current scheduler with this
 * object as owner, which is how they are found and stopped later. Disabling stops the routines but
 * not the delayed calls, while destruction ends both.
 */
#include "engine/Behaviour.h"

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

Behaviour::Behaviour() {
    behaviour_ = this;
}

Behaviour::~Behaviour() {
    ENGINE_ASSERT(updateSlot_ < 0,
                  "A behaviour was freed while still in the frame loop; only Destroy() or the "
                  "engine may free components.");
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Without a node, or once destroyed, only the flag is stored; RefreshState reads it when it
    // next runs.
    if (GetNode() != nullptr && !IsDestroyed()) {
        RefreshState();
    }
}

// An exception ends here with a log line, so a failing hook does not keep the caller from
// finishing its change of state. The callers set their flags first, so a failed hook is not tried
// again.
void Behaviour::RunHook(void (Behaviour::*hook)(), const char* hookName) {
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        Log::Error(std::string(hookName) + " of \"" + Name() + "\" failed: " + error.what());
    } catch (...) {
        Log::Error(std::string(hookName) + " of \"" + Name() + "\" failed.");
    }
}

void Behaviour::RefreshState() {
    const Node* node = GetNode();
    // A function rather than a stored value, because Awake may destroy or deactivate the node and
    // the answer is needed again afterwards.
    const auto nodeActive = [&] { return !IsDestroyed() && node->ActiveInHierarchy(); };
    // Awake does not depend on enabled_: a disabled behaviour on an active node is awoken now and
    // gets OnEnable only after SetEnabled(true).
    if (!awoken_ && nodeActive()) {
        awoken_ = true;
        RunHook(&Behaviour::Awake, "Awake");
    }
    const bool shouldRun = awoken_ && enabled_ && nodeActive();
    auto& scheduler = detail::CurrentScheduler();
    if (shouldRun && !onEnabled_) {
        // Set before the hook so that OnEnable can start routines. Awake runs before this point,
        // so StartRoutine refuses a routine started there on first activation.
        onEnabled_ = true;
        scheduler.Register(this);
        RunHook(&Behaviour::OnEnable, "OnEnable");
    } else if (!shouldRun && onEnabled_) {
        // Cleared before the hook, so OnDisable cannot start a routine that would outlive the stop
        // below.
        onEnabled_ = false;
        scheduler.Unregister(this);
        scheduler.StopAll(this);
        RunHook(&Behaviour::OnDisable, "OnDisable");
    }
}

void Behaviour::RunOnDestroy() {
    auto& scheduler = detail::CurrentScheduler();
    scheduler.StopAll(this);
    scheduler.CancelInvokes(this, nullptr);
    // OnDestroy runs at most once, and only for a behaviour whose Awake has run; one that was
    // never active goes without either hook.
    if (awoken_ && !destroyHooksRun_) {
        destroyHooksRun_ = true;
        RunHook(&Behaviour::OnDestroy, "OnDestroy");
        // Whatever OnDestroy started ends with it.
        scheduler.StopAll(this);
        scheduler.CancelInvokes(this, nullptr);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    ENGINE_ASSERT(routine.Valid(), "StartRoutine needs a routine that has not been started yet.");
    if (!routine.Valid()) {
        return {};
    }
    // A refused routine gives an empty handle, which StopRoutine accepts and ignores.
    if (!onEnabled_) {
        Log::Error("Routine not started: the behaviour on \"" + Name() +
                   "\" is not active and enabled.");
        return {};
    }
    return RoutineHandle(detail::CurrentScheduler().StartTask(this, routine.Release()));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    // The handle does not keep the task alive, so stopping a finished or freed routine does
    // nothing.
    std::shared_ptr<detail::RoutineTask> task = handle.task_.lock();
    if (!task || task->ended) {
        return;
    }
    ENGINE_ASSERT(task->owner == this, "StopRoutine with a routine that another behaviour owns.");
    if (task->owner == this) {
        detail::CurrentScheduler().Stop(task);
    }
}

void Behaviour::StopAllRoutines() {
    detail::CurrentScheduler().StopAll(this);
}

void Behaviour::Invoke(const std::string& name, double delaySeconds, std::function<void()> call) {
    ENGINE_ASSERT(static_cast<bool>(call), "Invoke needs something to call.");
    if (IsDestroyed() || !call) {
        return;
    }
    detail::PendingInvoke invoke;
    invoke.owner = this;
    invoke.name = name;
    // A negative delay counts as zero: -2 at game time 10 is due at 10.
    invoke.due = Time::GameTime() + std::max(0.0, delaySeconds);
    invoke.call = std::move(call);
    detail::CurrentScheduler().AddInvoke(std::move(invoke));
}

// The name must be registered before this call, or nothing is scheduled.
void Behaviour::Invoke(const std::string& name, double delaySeconds) {
    ENGINE_ASSERT(invokables_.count(name) != 0,
                  "Invoke by name: nothing was registered under that name with SetInvokable.");
    if (invokables_.count(name) == 0) {
        return;
    }
    // Looked up when due, so a later SetInvokable of the name takes effect.
    Invoke(name, delaySeconds, [this, name] {
        if (auto it = invokables_.find(name); it != invokables_.end() && it->second) {
            it->second();
        }
    });
}

void Behaviour::InvokeRepeating(const std::string& name, double delaySeconds, double repeatSeconds,
                                std::function<void()> call) {
    ENGINE_ASSERT(static_cast<bool>(call), "InvokeRepeating needs something to call.");
    ENGINE_ASSERT(repeatSeconds > 0, "InvokeRepeating needs a repeat interval above zero.");
    // Written as a negation so that NaN is refused too; a test for zero or below would let it
    // through.
    if (IsDestroyed() || !call || !(repeatSeconds > 0)) {
        return;
    }
    detail::PendingInvoke invoke;
    invoke.owner = this;
    invoke.name = name;
    invoke.due = Time::GameTime() + std::max(0.0, delaySeconds);
    invoke.repeat = repeatSeconds;
    invoke.call = std::move(call);
    detail::CurrentScheduler().AddInvoke(std::move(invoke));
}

void Behaviour::SetInvokable(const std::string& name, std::function<void()> call) {
    // Replaces an earlier call of that name. An empty function keeps the name known, but a pending
    // Invoke by name then does nothing when due.
    invokables_[name] = std::move(call);
}

void Behaviour::CancelInvoke(const std::string& name) {
    detail::CurrentScheduler().CancelInvokes(this, &name);
}

void Behaviour::CancelInvoke() {
    // A null name stands for all names of this owner, here as in IsInvoking and RunOnDestroy.
    detail::CurrentScheduler().CancelInvokes(this, nullptr);
}

bool Behaviour::IsInvoking(const std::string& name) const {
    return detail::CurrentScheduler().HasInvokes(this, &name);
}

bool Behaviour::IsInvoking() const {
    return detail::CurrentScheduler().HasInvokes(this, nullptr);
}

} // namespace engine
