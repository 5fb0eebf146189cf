#pragma once
// Makes its node as large as its content along each axis set to fit. The layout pass of the
// front end measures when NeedsMeasure is set and clears it; enabling the fitter (so switching
// it off and on again) and changing a fit mode set it.

#include "engine/Behaviour.h"

namespace engine {

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode);

    bool NeedsMeasure() const { return needsMeasure_; }
    void SetNeedsMeasure() { needsMeasure_ = true; }
    void ClearNeedsMeasure() { needsMeasure_ = false; }

protected:
    void OnEnable() override { needsMeasure_ = true; }

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
    bool needsMeasure_ = true;
};

} // namespace engine
