#pragma once
// Layout groups arrange the children of their node: in a row, in a column or in a grid
// (GridLayoutGroup.h). They hold the settings; the layout pass of the front end places the
// children and clears NeedsLayout, which every change of a setting and every enabling sets.

#include "engine/Alignment.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class LayoutGroup : public Behaviour {
public:
    engine::Padding Padding() const { return padding_; }
    void SetPadding(engine::Padding padding) { Change(padding_, padding); }
    Alignment ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment) { Change(childAlignment_, alignment); }

    bool NeedsLayout() const { return needsLayout_; }
    void SetNeedsLayout() { needsLayout_ = true; }
    void ClearNeedsLayout() { needsLayout_ = false; }

protected:
    LayoutGroup() = default;
    void OnEnable() override { needsLayout_ = true; }
    void OnDisable() override { needsLayout_ = true; }

    template <class T> void Change(T& field, const T& value) {
        if (!(field == value)) {
            field = value;
            needsLayout_ = true;
        }
    }

private:
    engine::Padding padding_;
    Alignment childAlignment_ = Alignment::UpperLeft;
    bool needsLayout_ = true;
};

// The settings shared by the row and the column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { Change(spacing_, spacing); }
    // Whether the group sets its children's width / height (from their preferred sizes).
    bool ChildControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool control) { Change(childControlWidth_, control); }
    bool ChildControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool control) { Change(childControlHeight_, control); }
    // Whether children grow to fill the free space.
    bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool expand) { Change(childForceExpandWidth_, expand); }
    bool ChildForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool expand) { Change(childForceExpandHeight_, expand); }
    // Whether the children's scale counts in their size.
    bool ChildScaleWidth() const { return childScaleWidth_; }
    void SetChildScaleWidth(bool scale) { Change(childScaleWidth_, scale); }
    bool ChildScaleHeight() const { return childScaleHeight_; }
    void SetChildScaleHeight(bool scale) { Change(childScaleHeight_, scale); }
    bool ReverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool reverse) { Change(reverseArrangement_, reverse); }

protected:
    HorizontalOrVerticalLayoutGroup() = default;

private:
    float spacing_ = 0;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childScaleWidth_ = false;
    bool childScaleHeight_ = false;
    bool reverseArrangement_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {};

} // namespace engine
