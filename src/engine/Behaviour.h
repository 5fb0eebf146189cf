#pragma once
// A behaviour is a component with an enabled flag and lifecycle hooks, called by the engine
// in this order:
//
//   Awake       once, when the behaviour is first on a node that is active in the hierarchy
//               (at AddComponent, or at the node's first activation); even when disabled.
//   OnEnable    each time it becomes active and enabled.
//   Start       once, at the start of the first frame in which it is active and enabled,
//               before its first Update.
//   Update      every frame while active and enabled; LateUpdate after every Update.
//   OnDisable   each time it stops being active and enabled (also when destroyed).
//   OnDestroy   once, when destroyed, if Awake ran.
//
// A behaviour owns its routines (Routine.h) and its delayed calls (Invoke).

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Weak.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

namespace detail {
class Scheduler;
}

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable: the node is active in the hierarchy and the
    // behaviour is enabled.
    bool IsActiveAndEnabled() const { return onEnabled_; }

    // Starts a routine owned by this behaviour and runs its first step now. A behaviour that
    // is not active and enabled cannot run routines: the routine is logged as refused,
    // destroyed, and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls by name, in game time. They run after Update, also while the behaviour is
    // disabled or its node inactive (as delayed calls do in mainstream engines), and end with
    // CancelInvoke or with the behaviour's destruction. A second Invoke of the same name adds
    // another pending call.
    void Invoke(const std::string& name, double delaySeconds, std::function<void()> call);
    // Calls the callable registered under `name` with SetInvokable.
    void Invoke(const std::string& name, double delaySeconds);
    void InvokeRepeating(const std::string& name, double delaySeconds, double repeatSeconds,
                         std::function<void()> call);
    void SetInvokable(const std::string& name, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

protected:
    Behaviour();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class Node;
    friend class detail::Scheduler;
    friend void Destroy(Node* node);
    friend void Destroy(Component* component);

    // Runs Awake, OnEnable or OnDisable as the current activity and flags require.
    void RefreshState();
    // The last step of destroying: OnDestroy (when Awake ran), routines and delayed calls end.
    void RunOnDestroy();
    // Calls a hook; an exception leaving it is logged and does not stop the frame.
    void RunHook(void (Behaviour::*hook)(), const char* hookName);

    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;
    bool started_ = false;
    bool destroyHooksRun_ = false;
    int updateSlot_ = -1;
    std::map<std::string, std::function<void()>> invokables_;
};

} // namespace engine
