/*
 * Holds one node's layout wishes as plain values for other code to read. The setters store what
 * they are given, with no range check, and unlike the setters of LayoutGroup they mark no layout
 * as needed.
 */
#pragma once
// Sizes that a node asks of the layout group above it. A negative value means "not set".

#include "engine/Behaviour.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore) { ignoreLayout_ = ignore; }
    float MinWidth() const { return minWidth_; }
    void SetMinWidth(float width) { minWidth_ = width; }
    float MinHeight() const { return minHeight_; }
    void SetMinHeight(float height) { minHeight_ = height; }
    float PreferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float width) { preferredWidth_ = width; }
    float PreferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float height) { preferredHeight_ = height; }
    float FlexibleWidth() const { return flexibleWidth_; }
    void SetFlexibleWidth(float width) { flexibleWidth_ = width; }
    float FlexibleHeight() const { return flexibleHeight_; }
    void SetFlexibleHeight(float height) { flexibleHeight_ = height; }

private:
    bool ignoreLayout_ = false;
    // The sizes start at -1 rather than 0 because 0 is a size that a node can really ask for, so
    // it could not stand for "not set".
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
};

} // namespace engine
