#pragma once
// The front end's view of the node tree. Each frame it runs the layout pass, walks the active
// nodes under the canvas in tree order (a node, then its children, so later siblings are drawn
// on top) and draws their widgets through a Painter: images (sprite, colour, sliced, filled),
// raw images, rich-text labels with sprites and links, the caret of the focused input field,
// the open list of a dropdown. CanvasGroup opacity multiplies down the tree; a Mask clips its
// descendants; a non-interactable control is drawn at 40 % opacity.
//
// RenderChanges draws only what changed since the last frame of one output: it remembers
// (FrameMemory) a fingerprint of what each node drew and where, and redraws just the areas
// where a fingerprint differs, so an unchanged frame draws nothing at all.
//
// The same walk answers the pointer: HitTest gives the top-most control under a point, or the
// graphic that blocks it, and the scroll view and link there.
//
// Files of this layer: RichText and TextLayout (text), LayoutPass (groups and fitters),
// Painter (the drawing interface), InputRouter (pointer and keys to widgets), and the SDL2
// implementation: SdlPainter, SdlFrontEnd (window, headless, screenshots), MixerAudio.
//
// The canvas node is mapped onto the 1920x1080 reference canvas; its size should be that.

#include "engine/Math.h"
#include "engine/Weak.h"
#include "render/Painter.h"
#include "render/TextLayout.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Node;
class Label;
class Selectable;
class ScrollRect;
class Image;
class Dropdown;
class Component;
struct Sprite;
} // namespace engine

namespace render {

class LayoutPass;
class LookRecorder;

// What one output shows of the scene, so that its next frame redraws only what changed. Each
// output (a window, the screenshot surface) keeps its own; the pixels it describes must stay
// in the output between frames.
class FrameMemory {
public:
    // The next frame draws everything: for a new or resized output, or one whose pixels were
    // lost.
    void Forget() {
        valid_ = false;
        drawn_.clear();
    }
    bool Valid() const { return valid_; }

private:
    friend class SceneRenderer;
    struct Drawn {
        std::uint64_t look = 0;
        CanvasRect ink;
        std::uint32_t order = 0; // among the items that drew, from 1
    };
    std::unordered_map<const void*, Drawn> drawn_;
    bool valid_ = false;
};

// A 2D affine map from a node's local space (y up) to the canvas (y down).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    engine::Vec2 Apply(engine::Vec2 p) const {
        return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty};
    }
    Affine Then(const Affine& local) const;
    bool Invert(Affine& out) const;
};

struct HitResult {
    // The graphic's node that took the point (a control, or a blocker such as a veil).
    engine::Node* node = nullptr;
    // The control that acts on a click: interactable Button, Toggle, Dropdown or InputField.
    engine::Selectable* control = nullptr;
    // The nearest scroll view above the hit node.
    engine::ScrollRect* scroll = nullptr;
    // A link of a label under the point.
    engine::Label* linkLabel = nullptr;
    std::string linkId;
    // An option row of an open dropdown list (its index), or -1.
    engine::Dropdown* dropdown = nullptr;
    int option = -1;
};

class SceneRenderer {
public:
    using SpriteResolver =
        std::function<std::shared_ptr<const engine::Sprite>(std::string_view name)>;

    explicit SceneRenderer(TextMeasurer& measurer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Pictures for <sprite name=...> tags.
    void SetSpriteResolver(SpriteResolver resolver) { spriteResolver_ = std::move(resolver); }
    // Draws components the renderer does not know (effects, overlays of other layers):
    // called for each such component in tree order with the node's canvas bounds and the
    // opacity there; returns whether it drew the component.
    using ComponentDrawer =
        std::function<bool(const engine::Component& component, const CanvasRect& bounds,
                           float alpha, Painter& painter)>;
    void AddDrawer(ComponentDrawer drawer) { drawers_.push_back(std::move(drawer)); }

    // The control shown pressed (darker) while the pointer holds it.
    void SetPressed(engine::Node* node);

    // A second top node drawn after the canvas (overlays that are not panels), mapped the
    // same way; it should be 1920x1080 too.
    void SetOverlay(engine::Node* overlay);

    // Layout pass and walk, without drawing (input before the first frame, tests).
    void Prepare(engine::Node* canvas);
    // A layout pass alone. One pass measures a wrapping label at the width it had, and its
    // group gives it its new width only then: a scene that is drawn every frame settles in
    // the next one, a capture of a scene that is not (headless, tests) lays it out first.
    void Settle(engine::Node* canvas);
    // Prepare, then draw everything through `painter`.
    void Render(engine::Node* canvas, Painter& painter);
    // Prepare, then redraw into an output that still shows the frame `memory` remembers: only
    // the areas where something looks different, each cleared to opaque black and drawn again
    // with every node over it, in tree order, clipped to the area. Returns those areas (canvas
    // units, whole numbers); none means that nothing changed and nothing was drawn, so the
    // output need not be presented. A memory that is not valid gets the whole canvas.
    const std::vector<CanvasRect>& RenderChanges(engine::Node* canvas, Painter& painter,
                                                 FrameMemory& memory);

    // Uses the walk of the last Prepare or Render. `point` is in canvas units, y down.
    HitResult HitTest(engine::Vec2 point) const;

    // The rectangle of a node on the canvas from the last walk (axis-aligned bounds).
    bool BoundsOf(const engine::Node* node, CanvasRect& out) const;

    // The laid-out text of a label `width` units wide (cached).
    const TextBlock& LayoutLabel(const engine::Label& label, float width, float height);

    LayoutPass& Layout() { return *layout_; }
    std::size_t CachedTextBlocks() const { return textCache_.size(); }

private:
    struct Item {
        engine::Node* node = nullptr;
        Affine transform;
        float alpha = 1;
        bool clipped = false;
        CanvasRect clip;
        bool blocksRaycasts = true;
    };
    struct CachedText {
        TextBlock block;
        std::uint64_t lastFrame = 0;
    };

    void DrawItems(Painter& painter, const CanvasRect* area);
    void Collect(engine::Node* node, const Affine& parent, float alpha, bool clipped,
                 CanvasRect clip, bool blocks);
    void DrawItem(const Item& item, Painter& painter);
    void DrawImage(const Item& item, const engine::Image& image, Painter& painter);
    void DrawLabel(const Item& item, const engine::Label& label, Painter& painter);
    void DrawDropdownList(Painter& painter);
    CanvasRect Bounds(const Item& item) const;

    TextMeasurer& measurer_;
    std::unique_ptr<LayoutPass> layout_;
    std::vector<Item> items_;
    std::unordered_map<std::string, CachedText> textCache_;
    std::string keyBuffer_;
    std::unique_ptr<LookRecorder> recorder_;
    std::vector<CanvasRect> inks_; // per item of the last RenderChanges
    std::vector<CanvasRect> damage_;
    std::uint64_t frame_ = 0;
    SpriteResolver spriteResolver_;
    std::vector<ComponentDrawer> drawers_;
    engine::Weak<engine::Node> pressed_;
    engine::Weak<engine::Node> overlay_;
    engine::Weak<engine::Dropdown> openDropdown_;
    CanvasRect openDropdownRect_;
};

} // namespace render
