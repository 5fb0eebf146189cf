#pragma once
// Clips the drawing of its node's descendants to the node's rectangle (scroll viewports).

#include "engine/Behaviour.h"

namespace engine {

class Mask : public Behaviour {
public:
    // Whether the node's own graphic is drawn as well.
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool show) { showMaskGraphic_ = show; }

private:
    bool showMaskGraphic_ = true;
};

} // namespace engine
