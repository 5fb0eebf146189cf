#pragma once
// Keeps the size fitter below its node measuring anew: every frame it is switched off and on
// again at the end of the frame.

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class ContentSizeFitter;
}

class RefreshContentSizeFitterScript : public engine::Behaviour {
public:
    // Looked at every frame, so a weak handle: a fitter destroyed below stops the cycle.
    engine::Weak<engine::ContentSizeFitter> contentSizeFitter;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine Cycle(engine::Weak<engine::ContentSizeFitter> fitter);
    engine::RoutineHandle cycle_;
};
