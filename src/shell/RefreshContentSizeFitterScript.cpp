/*
 * Runs one off-and-on cycle of the fitter at a time: Update starts Cycle, and the handle in cycle_
 * holds back another start while it reads as set.
 */
#include "shell/RefreshContentSizeFitterScript.h"

#include "engine/ContentSizeFitter.h"
#include "engine/Node.h"

void RefreshContentSizeFitterScript::Awake() {
    if (!contentSizeFitter) {
        contentSizeFitter = GetComponentInChildren<engine::ContentSizeFitter>();
    }
}

void RefreshContentSizeFitterScript::Update() {
    if (!contentSizeFitter || cycle_) {
        return;
    }
    cycle_ = StartRoutine(Cycle(contentSizeFitter));
}

engine::Routine
RefreshContentSizeFitterScript::Cycle(engine::Weak<engine::ContentSizeFitter> fitter) {
    fitter->SetEnabled(false);
    co_await engine::WaitForEndOfFrame{};
    // The fitter may have been destroyed during the wait, so the weak handle is tested again.
    if (fitter) {
        fitter->SetEnabled(true);
    }
}
