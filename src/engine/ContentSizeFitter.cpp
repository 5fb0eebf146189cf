/*
 * A changed fit mode requests a new measurement; setting the same mode again leaves the flag as it
 * was.
 */
#include "engine/ContentSizeFitter.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (horizontalFit_ != mode) {
        horizontalFit_ = mode;
        needsMeasure_ = true;
    }
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (verticalFit_ != mode) {
        verticalFit_ = mode;
        needsMeasure_ = true;
    }
}

} // namespace engine
