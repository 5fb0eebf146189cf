/*
 * Lays out, draws and hit-tests a tree of nodes. Prepare runs the layout pass and lets Collect
 * flatten the active nodes into items_, parents before children; drawing walks that list forwards
 * and HitTest backwards, so HitTest answers for the latest Prepare. Render paints everything,
 * while RenderChanges first plays each item into a LookRecorder, compares the outcome with a
 * FrameMemory and repaints only the areas that differ. Measuring, drawing and link hits share
 * label layouts through textCache_. The list of an open dropdown is kept apart from the items and
 * drawn above them.
 */
#include "render/SceneRenderer.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Dropdown.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/Mask.h"
#include "engine/Node.h"
#include "engine/RawImage.h"
#include "engine/ScrollRect.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "render/LayoutPass.h"
#include "render/RichText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace render {
namespace {

constexpr float DISABLED_ALPHA = 0.4f;
constexpr float PRESSED_SHADE = 0.82f;
// Counted in calls of Prepare, not in time. A text last used in frame 100 is still kept in frame
// 220 and goes in frame 221.
constexpr std::uint64_t TEXT_CACHE_FRAMES = 120;
const engine::Color LIST_TEXT = engine::Color::FromBytes(0x22, 0x19, 0x4D);
const engine::Color LIST_CHOSEN = engine::Color::FromBytes(0xFE, 0xDB, 0x39);

bool IsControl(const engine::Component* component) {
    return engine::ComponentCast<engine::Button>(component) != nullptr ||
           engine::ComponentCast<engine::Toggle>(component) != nullptr ||
           engine::ComponentCast<engine::Dropdown>(component) != nullptr ||
           engine::ComponentCast<engine::InputField>(component) != nullptr;
}

// Gives the first control in component order, or null. The static_cast is valid because IsControl
// lets through only the four listed types, so a type added there must derive from Selectable.
engine::Selectable* ControlOf(const engine::Node& node) {
    for (int i = 0; i < node.ComponentCount(); ++i) {
        engine::Component* component = node.GetComponentAt(i);
        if (IsControl(component)) {
            return static_cast<engine::Selectable*>(component);
        }
    }
    return nullptr;
}

// Pressing darkens the colour channels only; opacity comes from alpha alone. A red of 1.0 becomes
// 0.82 while pressed.
engine::Color Shade(engine::Color color, float alpha, bool pressed) {
    const float shade = pressed ? PRESSED_SHADE : 1.0f;
    return {color.r * shade, color.g * shade, color.b * shade, color.a * alpha};
}

// The source region of a sprite in texture pixels, y downwards (sprite rects count from the
// bottom, as layout units do).
engine::Rect SourceOf(const engine::Sprite& sprite) {
    // The texture must not be null here; the callers test it first.
    const auto& texture = *sprite.texture;
    const engine::Rect r = sprite.rect;
    if (r.width <= 0 || r.height <= 0) {
        return {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    }
    // Turns the bottom-up y into a top-down one: in a texture 100 high, a rect at y 10 with height
    // 20 starts at 100 - 10 - 20 = 70.
    return {r.x, static_cast<float>(texture.Height()) - r.y - r.height, r.width, r.height};
}

CanvasRect FitAspect(const CanvasRect& box, float width, float height) {
    if (width <= 0 || height <= 0) {
        return box;
    }
    // The smaller ratio wins, so the picture fits on both axes and is centred on the other. A
    // 50x50 picture in a 200x100 box gets scale 2 and becomes 100x100 with 50 free on each side.
    const float scale = std::min(box.width / width, box.height / height);
    const float w = width * scale;
    const float h = height * scale;
    return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

// Nine-slice drawing: corners keep their size (shrunk together when the target is smaller),
// edges and centre stretch.
void DrawSliced(Painter& painter, const engine::Texture& texture, const engine::Rect& src,
                const engine::Padding& border, const CanvasRect& dst, const engine::Color& tint) {
    float left = static_cast<float>(border.left);
    float right = static_cast<float>(border.right);
    float top = static_cast<float>(border.top);
    float bottom = static_cast<float>(border.bottom);
    // Borders of 20 + 20 in a target 20 wide give a factor of 0.5, so each side takes 10 and the
    // middle vanishes. The lower limit of 0.001 prevents a division by zero when an axis has no
    // border.
    const float fx = std::min(1.0f, dst.width / std::max(left + right, 0.001f));
    const float fy = std::min(1.0f, dst.height / std::max(top + bottom, 0.001f));
    const float dl = left * fx, dr = right * fx, dt = top * fy, db = bottom * fy;
    // The four cut positions per axis bound three strips. The source is cut at the full border and
    // the target at the shrunk one, so a shrunk corner still shows its whole picture.
    const float sx[4] = {src.x, src.x + left, src.x + src.width - right, src.x + src.width};
    const float sy[4] = {src.y, src.y + top, src.y + src.height - bottom, src.y + src.height};
    const float dx[4] = {dst.x, dst.x + dl, dst.x + dst.width - dr, dst.x + dst.width};
    const float dy[4] = {dst.y, dst.y + dt, dst.y + dst.height - db, dst.y + dst.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const engine::Rect s{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const CanvasRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Skips empty pieces, which arise from a border of zero on one side or from a middle
            // that has been squeezed away.
            if (s.width > 0 && s.height > 0 && d.width > 0.01f && d.height > 0.01f) {
                painter.DrawImage(texture, s, d, tint);
            }
        }
    }
}

bool HasBorder(const engine::Padding& border) {
    return border.left > 0 || border.right > 0 || border.top > 0 || border.bottom > 0;
}

// The label's own key with the box and colour it is laid out for, written into `key` (a
// buffer kept between calls, so a frame of cached texts allocates nothing).
void CacheKey(const engine::Label& label, float width, float height, std::string& key) {
    // The values go in as raw bytes of a fixed total length at the end, so the label's key and the
    // box cannot run into each other. Whatever changes a layout has to be part of this key, or
    // LayoutLabel would return an outdated block.
    key = label.LayoutKey();
    const engine::Color c = label.Color();
    const float values[6] = {width, height, c.r, c.g, c.b, c.a};
    key.append(reinterpret_cast<const char*>(values), sizeof values);
}

} // namespace

// A painter that draws nothing: it folds every call into a fingerprint of what would be drawn
// (textures by identity and revision) and keeps the area the calls cover.
class LookRecorder final : public Painter {
public:
    explicit LookRecorder(TextMeasurer& measurer) : measurer_(measurer) {}

    // Must be called before each thing to be recorded, since the look and the ink add up until the
    // next call. It also drops a text box that no DrawText has used.
    void Start() {
        hash_ = 14695981039346656037ull;
        ink_ = {};
        any_ = false;
        textBox_.reset();
    }
    std::uint64_t Look() const { return hash_; }
    bool Drew() const { return any_; }
    const CanvasRect& Ink() const { return ink_; }
    // The box of the next DrawText, when the caller knows it (a laid-out run).
    void NextTextBox(const CanvasRect& box) { textBox_ = box; }

    void FillRect(const CanvasRect& rect, const engine::Color& color) override {
        Mix(1, rect, color);
        Cover(rect);
    }
    void FillRoundedRect(const CanvasRect& rect, float radius,
                         const engine::Color& color) override {
        Mix(2, rect, radius, color);
        Cover(rect);
    }
    void DrawImage(const engine::Texture& texture, const engine::Rect& source,
                   const CanvasRect& target, const engine::Color& tint,
                   float angleDegrees) override {
        // The revision is mixed in beside the address so that new pixels in the same texture
        // object count as a change. The leading number differs for each kind of call, which keeps,
        // for example, a fill and an image with similar values apart.
        Mix(3, &texture, texture.Revision(), source, target, tint, angleDegrees);
        if (angleDegrees == 0) {
            Cover(target);
        } else {
            // Any turn stays inside the circle through the corners.
            const float r = std::hypot(target.width, target.height) / 2;
            // A target of 30x40 has a half diagonal of 25, so it covers a 50x50 square about its
            // centre at whatever angle.
            Cover({target.x + target.width / 2 - r, target.y + target.height / 2 - r, 2 * r, 2 * r});
        }
    }
    void DrawImageRadial(const engine::Texture& texture, const engine::Rect& source,
                         const CanvasRect& target, const engine::Color& tint,
                         float fraction) override {
        Mix(4, &texture, texture.Revision(), source, target, tint, fraction);
        Cover(target);
    }
    void DrawText(const FontStyle& font, std::string_view utf8, float x, float y,
                  const engine::Color& color) override {
        Mix(5, font.size, font.bold, font.italic, x, y, color);
        Bytes(utf8.data(), utf8.size());
        // The box given by NextTextBox serves one call only; left in place, it would stand in for
        // the next text as well. Without one the text has to be measured.
        if (textBox_) {
            Cover(*textBox_);
            textBox_.reset();
        } else {
            Cover({x, y, measurer_.TextWidth(font, utf8), measurer_.LineHeight(font)});
        }
    }
    // A clip changes the look but does not reduce the ink, so the recorded area can be larger than
    // what shows. RenderChanges cuts it by the item's own clip.
    void PushClip(const CanvasRect& rect) override { Mix(6, rect); }
    void PopClip() override { Mix(7); }
    float TextWidth(const FontStyle& font, std::string_view utf8) override {
        return measurer_.TextWidth(font, utf8);
    }
    float LineHeight(const FontStyle& font) override { return measurer_.LineHeight(font); }

private:
    template <class... V> void Mix(int call, const V&... values) {
        Bytes(&call, sizeof call);
        (Value(values), ...);
    }
    void Value(const CanvasRect& r) { Value(r.x), Value(r.y), Value(r.width), Value(r.height); }
    void Value(const engine::Rect& r) { Value(r.x), Value(r.y), Value(r.width), Value(r.height); }
    void Value(const engine::Color& c) { Value(c.r), Value(c.g), Value(c.b), Value(c.a); }
    // Hashes the raw bytes of the value, so it suits plain numbers, flags and pointers. A struct
    // needs its own overload that goes field by field, because padding bytes could differ between
    // equal values.
    template <class V> void Value(const V& v) { Bytes(&v, sizeof v); }
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            // This is the FNV-1a step: xor the byte in, then multiply, with wrap-around in 64
            // bits. The order of the bytes matters, so the same calls in another order give
            // another look.
            hash_ = (hash_ ^ p[i]) * 1099511628211ull;
        }
    }
    void Cover(const CanvasRect& rect) {
        if (rect.width <= 0 || rect.height <= 0) {
            return;
        }
        // The first rectangle replaces the ink instead of joining it, because the empty start
        // value lies at the origin and would stretch the area to the canvas corner.
        if (!any_) {
            ink_ = rect;
            any_ = true;
            return;
        }
        const float x0 = std::min(ink_.x, rect.x);
        const float y0 = std::min(ink_.y, rect.y);
        const float x1 = std::max(ink_.x + ink_.width, rect.x + rect.width);
        const float y1 = std::max(ink_.y + ink_.height, rect.y + rect.height);
        ink_ = {x0, y0, x1 - x0, y1 - y0};
    }

    TextMeasurer& measurer_;
    std::uint64_t hash_ = 0;
    CanvasRect ink_;
    bool any_ = false;
    std::optional<CanvasRect> textBox_;
};

namespace {

// Damage areas: whole canvas units with a margin for anti-aliased edges and text placed at
// rounded pixels, within the canvas.
constexpr float DAMAGE_MARGIN = 2;
// With 24 separate areas each is repainted on its own; the 25th makes MergeDamage fall back to one
// box.
constexpr std::size_t MAX_DAMAGE_AREAS = 24;

// Edges count as touching, unlike in CanvasRect::Contains, so two areas that merely share a side
// are joined as well.
bool Touch(const CanvasRect& a, const CanvasRect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
           b.y <= a.y + a.height;
}

CanvasRect Union(const CanvasRect& a, const CanvasRect& b) {
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width);
    const float y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void AddDamage(std::vector<CanvasRect>& damage, const CanvasRect& ink) {
    // Rounds outwards after adding the margin: ink from x 10.3 to 15.3 becomes 8 to 18. An area
    // wholly outside the canvas ends up with no size and is dropped.
    const float x0 = std::max(0.0f, std::floor(ink.x - DAMAGE_MARGIN));
    const float y0 = std::max(0.0f, std::floor(ink.y - DAMAGE_MARGIN));
    const float x1 = std::min(Painter::CANVAS_WIDTH, std::ceil(ink.x + ink.width + DAMAGE_MARGIN));
    const float y1 = std::min(Painter::CANVAS_HEIGHT, std::ceil(ink.y + ink.height + DAMAGE_MARGIN));
    if (x1 > x0 && y1 > y0) {
        damage.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

// Overlapping or touching areas become one, so no pixel is drawn twice; too many become their
// bounding box.
void MergeDamage(std::vector<CanvasRect>& damage) {
    // Starts again after each merge, because the grown area may now touch one that was already
    // passed. Each merge removes an entry, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < damage.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < damage.size(); ++j) {
                if (Touch(damage[i], damage[j])) {
                    damage[i] = Union(damage[i], damage[j]);
                    damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    if (damage.size() > MAX_DAMAGE_AREAS) {
        CanvasRect all = damage.front();
        for (const auto& area : damage) {
            all = Union(all, area);
        }
        damage.assign(1, all);
    }
}

} // namespace

// The result applies local first and this transform second, which is the order for going from a
// child's space up to the canvas. With a scale of 2 and tx 10 here, a local shift of 3 ends at 2 *
// 3 + 10 = 16.
Affine Affine::Then(const Affine& local) const {
    return {a * local.a + b * local.c,        a * local.b + b * local.d,
            c * local.a + d * local.c,        c * local.b + d * local.d,
            a * local.tx + b * local.ty + tx, c * local.tx + d * local.ty + ty};
}

// Returns false and leaves out untouched when the area collapses, for example with a scale of
// zero. The target must be another object than this one, since the fields are still read after the
// first ones have been written.
bool Affine::Invert(Affine& out) const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-9f) {
        return false;
    }
    out.a = d / det;
    out.b = -b / det;
    out.c = -c / det;
    out.d = a / det;
    out.tx = -(out.a * tx + out.b * ty);
    out.ty = -(out.c * tx + out.d * ty);
    return true;
}

// Areas that do not meet give a size of zero, never a negative one. The corner is then
// meaningless, so callers have to look at the size.
CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The layout pass measures text through LayoutLabel, so measured labels land in the same cache as
// drawn ones; a height of 0 in the key stands for measuring without a box height. Rounding up
// keeps the reported size from being smaller than the text. The callback holds this object's
// address.
SceneRenderer::SceneRenderer(TextMeasurer& measurer)
    : measurer_(measurer),
      layout_(std::make_unique<LayoutPass>([this](const engine::Label& label, float width) {
          const TextBlock& block = LayoutLabel(label, width, 0);
          return engine::Vec2{std::ceil(block.contentWidth), std::ceil(block.contentHeight)};
      })),
      recorder_(std::make_unique<LookRecorder>(measurer)) {}

// Defined here because destroying the recorder needs its complete type, and LookRecorder is
// defined only in this file.
SceneRenderer::~SceneRenderer() = default;

// The returned reference points into the cache entry and lasts only until Prepare drops that
// entry. On a miss the text is split into spans and laid out; on a hit only the frame stamp
// changes.
const TextBlock& SceneRenderer::LayoutLabel(const engine::Label& label, float width, float height) {
    CacheKey(label, width, height, keyBuffer_);
    auto found = textCache_.find(keyBuffer_);
    if (found == textCache_.end()) {
        TextBlockSettings settings;
        settings.fontSize = label.FontSize();
        settings.bold = label.Bold();
        settings.color = label.Color();
        settings.alignment = label.Alignment();
        settings.wrap = label.Wrap();
        settings.width = width;
        settings.height = height;
        const auto spans = label.RichText() ? ParseRichText(label.Text()) : PlainText(label.Text());
        CachedText entry;
        entry.block = LayoutText(spans, settings, measurer_);
        found = textCache_.emplace(keyBuffer_, std::move(entry)).first;
    }
    // Stamped on hits as well, since this is what keeps a text in steady use from being dropped.
    found->second.lastFrame = frame_;
    return found->second.block;
}

// Brings the rectangles up to date without collecting items or counting a frame, so drawing and
// hit testing still see the items of the last Prepare. The overlay is laid out only while the
// canvas itself is active.
void SceneRenderer::Settle(engine::Node* canvas) {
    if (canvas == nullptr || !canvas->ActiveInHierarchy()) {
        return;
    }
    for (engine::Node* top : {canvas, overlay_.Get()}) {
        if (top != nullptr && top->ActiveInHierarchy()) {
            layout_->Run(top);
        }
    }
}

void SceneRenderer::Prepare(engine::Node* canvas) {
    // The frame number moves first so that texts measured by the layout below get the new stamp.
    // The items and the dropdown are cleared before the early return, so a missing or inactive
    // canvas leaves nothing to draw or hit.
    ++frame_;
    items_.clear();
    openDropdown_.Reset();
    if (canvas == nullptr || !canvas->ActiveInHierarchy()) {
        return;
    }
    // The overlay comes second, which puts its items behind those of the canvas in the list: they
    // are drawn on top and hit first.
    for (engine::Node* top : {canvas, overlay_.Get()}) {
        if (top == nullptr || !top->ActiveInHierarchy()) {
            continue;
        }
        // Has to come before Collect, which reads the positions and sizes that the layout sets.
        layout_->Run(top);
        const engine::Vec2 size = top->Rect().Size();
        const engine::Vec2 pivot = top->Rect().Pivot();
        // For a top node of 960x540 with its pivot in the middle both scales are 2, and the origin
        // maps to (960, 540), the centre of the canvas. A size of zero falls back to scale 1 to
        // avoid a division by zero.
        const float sx = size.x > 0 ? Painter::CANVAS_WIDTH / size.x : 1;
        const float sy = size.y > 0 ? Painter::CANVAS_HEIGHT / size.y : 1;
        // The top node's local space has its pivot at the origin and y upwards.
        const Affine transform{
            sx, 0, 0, -sy, pivot.x * size.x * sx, Painter::CANVAS_HEIGHT - pivot.y * size.y * sy};
        Collect(top, transform, 1, false, {}, true);
    }
    // Texts not drawn for a while leave the cache.
    for (auto it = textCache_.begin(); it != textCache_.end();) {
        if (frame_ - it->second.lastFrame > TEXT_CACHE_FRAMES) {
            it = textCache_.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneRenderer::Collect(engine::Node* node, const Affine& transform, float alpha, bool clipped,
                            CanvasRect clip, bool blocks) {
    for (auto* group : node->GetComponents<engine::CanvasGroup>()) {
        if (!group->Enabled()) {
            continue;
        }
        // A group that ignores its parents starts again from full alpha before applying its own:
        // under a parent of 0.5, a group of 0.8 gives 0.8 instead of 0.4. It is also the one way
        // to take raycasts again below a group that blocks none.
        if (group->IgnoreParentGroups()) {
            alpha = 1;
            blocks = true;
        }
        alpha *= group->Alpha();
        blocks = blocks && group->BlocksRaycasts();
    }
    if (engine::Selectable* control = ControlOf(*node);
        control != nullptr && control->Enabled() && !control->Interactable()) {
        // Changes the alpha handed down, so the label and icons below a disabled control fade with
        // it.
        alpha *= DISABLED_ALPHA;
    }
    Item item{node, transform, alpha, clipped, clip, blocks};
    items_.push_back(item);
    // If several dropdowns are expanded, the one collected last wins. Its box is stored now
    // because drawing the list and HitTest both place the rows from it.
    if (auto* dropdown = node->GetComponent<engine::Dropdown>();
        dropdown != nullptr && dropdown->IsExpanded() && dropdown->IsActiveAndEnabled()) {
        openDropdown_ = dropdown;
        openDropdownRect_ = Bounds(item);
    }
    const auto* mask = node->GetComponent<engine::Mask>();
    if (mask != nullptr && mask->Enabled()) {
        // Applied after the item has been stored, so a mask limits its children but not its own
        // graphic. Nested masks narrow the clip to their common area, and a turned mask clips to
        // its upright bounding box.
        const CanvasRect own = Bounds(item);
        clip = clipped ? Intersect(clip, own) : own;
        clipped = true;
    }
    for (int i = 0; i < node->ChildCount(); ++i) {
        engine::Node* child = node->GetChild(i);
        // Skipping the child here leaves out its whole subtree. The clip, alpha and transform are
        // passed by value, so what one child changes does not reach its siblings.
        if (!child->ActiveSelf()) {
            continue;
        }
        const auto& rect = child->Rect();
        const engine::Vec3 position = rect.LocalPosition();
        const engine::Vec3 scale = rect.LocalScale();
        const float radians = rect.LocalEulerAngles().z * std::numbers::pi_v<float> / 180.0f;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        // Scales first, then turns, then moves to the position. Angles run anticlockwise with y
        // upwards here; the negative y scale of the top transform flips that for the canvas.
        const Affine local{cosine * scale.x, -sine * scale.y, sine * scale.x,
                           cosine * scale.y, position.x,      position.y};
        Collect(child, transform.Then(local), alpha, clipped, clip, blocks);
    }
}

// Checks all four corners, because the y flip or a turn can make any of them the outermost. A
// 100x100 square turned by 45 degrees gets a box of about 141x141.
CanvasRect SceneRenderer::Bounds(const Item& item) const {
    const engine::Rect r = item.node->Rect().LocalRect();
    const engine::Vec2 corners[4] = {item.transform.Apply({r.x, r.y}),
                                     item.transform.Apply({r.x + r.width, r.y}),
                                     item.transform.Apply({r.x, r.y + r.height}),
                                     item.transform.Apply({r.x + r.width, r.y + r.height})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Answers from the items of the last Prepare and ignores clips. For a node that was not collected,
// such as an inactive one, it returns false and leaves out as it was.
bool SceneRenderer::BoundsOf(const engine::Node* node, CanvasRect& out) const {
    for (const Item& item : items_) {
        if (item.node == node) {
            out = Bounds(item);
            return true;
        }
    }
    return false;
}

// Paints the whole scene without consulting or updating a FrameMemory. The dropdown list comes
// last, after DrawItems has popped its clip, so no mask cuts it.
void SceneRenderer::Render(engine::Node* canvas, Painter& painter) {
    Prepare(canvas);
    DrawItems(painter, nullptr);
    DrawDropdownList(painter);
}

// The items in order with their clips; with `area`, only those whose ink meets it.
void SceneRenderer::DrawItems(Painter& painter, const CanvasRect* area) {
    bool clipPushed = false;
    CanvasRect currentClip;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        // inks_ runs parallel to items_ and is filled by RenderChanges, so an area may be passed
        // only from there. A width of zero marks an item that drew nothing.
        if (area != nullptr && !(inks_[i].width > 0 && Touch(inks_[i], *area))) {
            continue;
        }
        const bool wantClip = item.clipped;
        // Neighbouring items with the same clip share one push. A different clip first removes the
        // old one: item clips already contain those of the masks above, so they replace each other
        // instead of nesting.
        if (clipPushed && (!wantClip || !(item.clip == currentClip))) {
            painter.PopClip();
            clipPushed = false;
        }
        if (wantClip && !clipPushed) {
            painter.PushClip(item.clip);
            currentClip = item.clip;
            clipPushed = true;
        }
        if (!wantClip || (item.clip.width > 0 && item.clip.height > 0)) {
            DrawItem(item, painter);
        }
    }
    if (clipPushed) {
        painter.PopClip();
    }
}

// Compares the scene with what the memory holds and repaints the difference, so the painter's
// target must still show the picture last drawn with this memory. The result is the list of
// repainted areas; it belongs to the renderer and is overwritten by the next call.
const std::vector<CanvasRect>& SceneRenderer::RenderChanges(engine::Node* canvas,
                                                            Painter& painter,
                                                            FrameMemory& memory) {
    Prepare(canvas);
    damage_.clear();
    inks_.assign(items_.size(), CanvasRect{});
    // What each item draws now (its look and where), against what it drew in the remembered
    // frame.
    struct Now {
        const void* key;
        FrameMemory::Drawn drawn;
        const FrameMemory::Drawn* before;
    };
    std::vector<Now> now;
    now.reserve(items_.size() + 1);
    // Its place in the list becomes the item's drawing order. The before pointer leads into
    // memory.drawn_, so that map must stay unchanged until the comparison below is finished.
    auto record = [&](const void* key) {
        const auto found = memory.drawn_.find(key);
        now.push_back({key,
                       {recorder_->Look(), recorder_->Ink(), static_cast<std::uint32_t>(now.size())},
                       found != memory.drawn_.end() ? &found->second : nullptr});
    };
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) {
            continue;
        }
        recorder_->Start();
        // Uses the same code as the real drawing, so whatever alters a draw call, such as a
        // blinking caret or a pressed tint, alters the look too.
        DrawItem(item, *recorder_);
        if (!recorder_->Drew()) {
            continue;
        }
        CanvasRect ink = recorder_->Ink();
        if (item.clipped) {
            ink = Intersect(ink, item.clip);
            if (ink.width <= 0 || ink.height <= 0) {
                continue;
            }
        }
        inks_[i] = ink;
        record(item.node);
        // Replaces the recorder's area with the clipped one. That way a mask that moves or shrinks
        // shows up as a changed ink even if the item's own calls are the same.
        now.back().drawn.ink = ink;
    }
    recorder_->Start();
    DrawDropdownList(*recorder_);
    CanvasRect listInk;
    if (recorder_->Drew()) {
        listInk = recorder_->Ink();
        // The list is no node, so the address of a member serves as its key; it stays the same
        // between frames and cannot equal a node's address.
        record(&openDropdownRect_);
    }
    // Order matters only between items that both stay. The longest run of them still in
    // their old order keeps its place; every other one is redrawn, which covers each place
    // where two items that swapped overlap. Items that come or go are covered by their areas.
    std::vector<std::size_t> stayed;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].before != nullptr) {
            stayed.push_back(i);
        }
    }
    std::vector<bool> inOrder(now.size(), false);
    {
        // Longest increasing run of old positions (patience sorting, with links back).
        std::vector<std::size_t> tails;
        std::vector<std::ptrdiff_t> link(stayed.size(), -1);
        auto oldOrder = [&](std::size_t k) { return now[stayed[k]].before->order; };
        // tails[n] holds the item that ends a run of n + 1 with the lowest old position, and link
        // names the item before it. Old positions 2, 0, 1, 3 leave the run 0, 1, 3, so only the
        // item that was at 2 counts as moved.
        for (std::size_t k = 0; k < stayed.size(); ++k) {
            const auto at = std::lower_bound(
                tails.begin(), tails.end(), k,
                [&](std::size_t t, std::size_t v) { return oldOrder(t) < oldOrder(v); });
            if (at != tails.begin()) {
                link[k] = static_cast<std::ptrdiff_t>(*(at - 1));
            }
            if (at == tails.end()) {
                tails.push_back(k);
            } else {
                *at = k;
            }
        }
        // Only the end of the longest run is known, so its members are marked by following the
        // links backwards until -1.
        for (auto k = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); k >= 0;
             k = link[static_cast<std::size_t>(k)]) {
            inOrder[stayed[static_cast<std::size_t>(k)]] = true;
        }
    }
    std::unordered_map<const void*, FrameMemory::Drawn> drawn;
    drawn.reserve(now.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        const Now& item = now[i];
        if (item.before == nullptr) {
            AddDamage(damage_, item.drawn.ink);
        } else if (!inOrder[i] || item.before->look != item.drawn.look ||
                   !(item.before->ink == item.drawn.ink)) {
            // Both places need painting: the old one to uncover what lies beneath, the new one to
            // show the item. They are often the same and are then merged.
            AddDamage(damage_, item.before->ink);
            AddDamage(damage_, item.drawn.ink);
        }
        drawn.emplace(item.key, item.drawn);
    }
    // Whatever is gone leaves its area to what was under it.
    for (const auto& [key, gone] : memory.drawn_) {
        if (drawn.find(key) == drawn.end()) {
            AddDamage(damage_, gone.ink);
        }
    }
    // Replaced only now, since the before pointers and the search for vanished items needed the
    // old map.
    memory.drawn_ = std::move(drawn);
    // With no earlier picture to build on, the collected areas give way to the whole canvas.
    if (!memory.valid_) {
        damage_.assign(1, CanvasRect{0, 0, Painter::CANVAS_WIDTH, Painter::CANVAS_HEIGHT});
        memory.valid_ = true;
    }
    MergeDamage(damage_);
    for (const CanvasRect& area : damage_) {
        painter.PushClip(area);
        // Items may be translucent, so the old picture has to be wiped first or they would blend
        // over themselves. The item clips pushed by DrawItems nest inside the area's clip, which
        // keeps the rest of the canvas untouched.
        painter.FillRect(area, engine::Color::Black());
        DrawItems(painter, &area);
        if (listInk.width > 0 && Touch(listInk, area)) {
            DrawDropdownList(painter);
        }
        painter.PopClip();
    }
    return damage_;
}

void SceneRenderer::DrawItem(const Item& item, Painter& painter) {
    if (item.alpha <= 0.001f) {
        return;
    }
    const engine::Node& node = *item.node;
    const auto* mask = node.GetComponent<engine::Mask>();
    // Applies to the image and raw image of the mask's node; its label and its children are still
    // drawn.
    const bool hideOwn = mask != nullptr && mask->Enabled() && !mask->ShowMaskGraphic();
    for (int i = 0; i < node.ComponentCount(); ++i) {
        const engine::Component* component = node.GetComponentAt(i);
        if (const auto* image = engine::ComponentCast<engine::Image>(component)) {
            if (image->Enabled() && !hideOwn) {
                DrawImage(item, *image, painter);
            }
        } else if (const auto* raw = engine::ComponentCast<engine::RawImage>(component)) {
            const auto& texture = raw->Texture();
            if (raw->Enabled() && !hideOwn && texture && !texture->Empty()) {
                const engine::Rect uv = raw->UvRect();
                const float w = static_cast<float>(texture->Width());
                const float h = static_cast<float>(texture->Height());
                // UV counts from the bottom and the source from the top: a UV rect with y 0 and
                // height 0.5 on a texture 100 high starts at (1 - 0 - 0.5) * 100 = 50, the lower
                // half.
                const engine::Rect source{uv.x * w, (1 - uv.y - uv.height) * h, uv.width * w,
                                          uv.height * h};
                painter.DrawImage(*texture, source, Bounds(item),
                                  Shade(raw->Color(), item.alpha * raw->FadeAlpha(),
                                        pressed_.Get() == item.node));
            }
        } else if (const auto* label = engine::ComponentCast<engine::Label>(component)) {
            if (label->Enabled()) {
                DrawLabel(item, *label, painter);
            }
        } else if (!drawers_.empty()) {
            const CanvasRect bounds = Bounds(item);
            // The first drawer that returns true claims the component, so their order matters.
            // RenderChanges calls them with the recorder and again for the painting, so within a
            // frame a drawer has to issue the same calls each time.
            for (const auto& drawer : drawers_) {
                if (drawer(*component, bounds, item.alpha, painter)) {
                    break;
                }
            }
        }
    }
}

void SceneRenderer::DrawImage(const Item& item, const engine::Image& image, Painter& painter) {
    const float alpha = item.alpha * image.DrawnAlpha();
    if (alpha <= 0.001f) {
        return;
    }
    const bool pressed = pressed_ && item.node->IsChildOf(pressed_.Get());
    const engine::Color tint = Shade(image.Color(), item.alpha * image.FadeAlpha(), pressed);
    const CanvasRect bounds = Bounds(item);
    const auto& sprite = image.Sprite();
    const Affine& m = item.transform;
    // A half turn has no off-diagonal part; its x axis points backwards.
    const bool rotated = std::fabs(m.b) > 1e-4f || std::fabs(m.c) > 1e-4f || m.a < 0;
    if (!sprite || !sprite->texture || sprite->texture->Empty()) {
        CanvasRect area = bounds;
        if (image.ImageType() == engine::Image::Type::Filled) {
            const float fill = image.FillAmount();
            if (image.Method() == engine::Image::FillMethod::Vertical) {
                // A vertical fill keeps the bottom: with height 100 and fill 0.25 the rectangle
                // starts 75 lower and is 25 high.
                area.y += area.height * (1 - fill);
                area.height *= fill;
            } else {
                area.width *= fill;
            }
        }
        if (area.width > 0 && area.height > 0) {
            painter.FillRect(area, tint);
        }
        return;
    }
    const engine::Texture& texture = *sprite->texture;
    engine::Rect source = SourceOf(*sprite);
    CanvasRect target = bounds;
    if (rotated) {
        // A turned picture: its own size, about its centre.
        const engine::Rect r = item.node->Rect().LocalRect();
        const engine::Vec2 centre = m.Apply({r.x + r.width / 2, r.y + r.height / 2});
        // The column lengths of the transform are its scales, so this is the size before turning;
        // the bounding box would be too large. The angle comes out clockwise because the canvas y
        // points down: a node turned 90 degrees anticlockwise gives -90.
        const float w = r.width * std::hypot(m.a, m.c);
        const float h = r.height * std::hypot(m.b, m.d);
        const float angle = std::atan2(m.c, m.a) * 180.0f / std::numbers::pi_v<float>;
        painter.DrawImage(texture, source, {centre.x - w / 2, centre.y - h / 2, w, h}, tint, angle);
        return;
    }
    if (image.PreserveAspect()) {
        target = FitAspect(bounds, source.width, source.height);
    }
    switch (image.ImageType()) {
    case engine::Image::Type::Simple:
        painter.DrawImage(texture, source, target, tint);
        break;
    case engine::Image::Type::Sliced:
        if (HasBorder(sprite->border)) {
            DrawSliced(painter, texture, source, sprite->border, target, tint);
        } else {
            painter.DrawImage(texture, source, target, tint);
        }
        break;
    case engine::Image::Type::Filled: {
        const float fill = image.FillAmount();
        if (fill <= 0) {
            break;
        }
        switch (image.Method()) {
        case engine::Image::FillMethod::Horizontal:
            if (HasBorder(sprite->border)) {
                // A bar with rounded ends keeps its ends while it grows.
                CanvasRect part = target;
                // When the bar gets narrower than both ends, DrawSliced shrinks them: ends of 10 +
                // 10 in a bar 200 wide at fill 0.05 leave 10 units, so each end takes 5.
                part.width *= fill;
                DrawSliced(painter, texture, source, sprite->border, part, tint);
            } else {
                engine::Rect s = source;
                // Source and target are cut by the same fraction, so the picture is uncovered from
                // the left and not squeezed.
                s.width *= fill;
                CanvasRect d = target;
                d.width *= fill;
                painter.DrawImage(texture, s, d, tint);
            }
            break;
        case engine::Image::FillMethod::Vertical: {
            engine::Rect s = source;
            // Both rectangles lose their upper part, so the picture rises from the bottom without
            // stretching.
            s.y += s.height * (1 - fill);
            s.height *= fill;
            CanvasRect d = target;
            d.y += d.height * (1 - fill);
            d.height *= fill;
            painter.DrawImage(texture, s, d, tint);
            break;
        }
        case engine::Image::FillMethod::Radial360:
            painter.DrawImageRadial(texture, source, target, tint, fill);
            break;
        }
        break;
    }
    }
}

void SceneRenderer::DrawLabel(const Item& item, const engine::Label& label, Painter& painter) {
    const float alpha = item.alpha * label.FadeAlpha();
    const engine::Rect local = item.node->Rect().LocalRect();
    const CanvasRect bounds = Bounds(item);
    const engine::InputField* focused = engine::InputField::Focused();
    // The label of the focused input field goes on even when its text is empty, because its caret
    // still has to be drawn.
    const bool caret = focused != nullptr && focused->TextComponent() == &label;
    if (alpha <= 0.001f || (label.Text().empty() && !caret)) {
        return;
    }
    // Laid out in the node's own units and scaled afterwards. HitTest looks the block up with this
    // same width and height, so both must use the local rectangle or links would not be found.
    const TextBlock& block = LayoutLabel(label, local.width, local.height);
    const float sx = local.width > 0 ? bounds.width / local.width : 1;
    const float sy = local.height > 0 ? bounds.height / local.height : 1;
    // Glyphs have one size for both axes, so the smaller scale is taken: with sx 2 and sy 1.5 a
    // font of 24 becomes 36.
    const float scale = std::max(0.01f, std::min(sx, sy));
    for (const TextRun& run : block.runs) {
        const float x = bounds.x + run.x * sx;
        const float y = bounds.y + run.y * sy;
        const engine::Color color = run.color.WithAlpha(run.color.a * alpha);
        if (run.isSprite) {
            std::shared_ptr<const engine::Sprite> sprite;
            if (spriteResolver_) {
                sprite = spriteResolver_(run.text);
            }
            if (sprite && sprite->texture && !sprite->texture->Empty()) {
                const engine::Rect source = SourceOf(*sprite);
                // Leaves 8 percent free above and below: a run 50 high gets a margin of 4, a box
                // of 42 and again 4.
                const CanvasRect box{x, y + run.height * sy * 0.08f, run.width * sx,
                                     run.height * sy * 0.84f};
                // Tinted white, so the sprite keeps its own colours and follows only the label's
                // alpha. A sprite that cannot be resolved leaves its space blank.
                painter.DrawImage(*sprite->texture, source,
                                  FitAspect(box, source.width, source.height),
                                  engine::Color::White().WithAlpha(alpha));
            }
            continue;
        }
        FontStyle font = run.font;
        font.size =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(font.size) * scale)));
        // The layout already knows the extent of the run, so the recorder can use it instead of
        // measuring the text again.
        if (&painter == recorder_.get()) {
            recorder_->NextTextBox({x, y, run.width * sx, run.height * sy});
        }
        painter.DrawText(font, run.text, x, y, color);
        if (run.underline) {
            const float thickness = std::max(1.0f, static_cast<float>(font.size) / 14.0f);
            painter.FillRect({x, y + run.height * sy * 0.92f, run.width * sx, thickness}, color);
        }
    }
    // Shows the caret for the first 0.6 of every second. Position x and y are in canvas units from
    // here on, while h stays in layout units until it is multiplied by sy at the end.
    if (caret && std::fmod(engine::Time::RealtimeSinceStartup(), 1.0) < 0.6) {
        float x = bounds.x;
        float y = bounds.y;
        float h = measurer_.LineHeight({static_cast<int>(label.FontSize()), label.Bold(), false});
        if (!block.runs.empty()) {
            const TextRun& last = block.runs.back();
            x = bounds.x + (last.x + last.width) * sx;
            y = bounds.y + last.y * sy;
            h = last.height;
        } else {
            // An empty field: the caret sits where the first character will.
            TextBlockSettings settings;
            settings.width = local.width;
            settings.height = local.height;
            settings.alignment = label.Alignment();
            const TextBlock probe =
                LayoutText({{TextSpan::Kind::Text, "|", {}}}, settings, measurer_);
            if (!probe.runs.empty()) {
                x = bounds.x + (probe.runs[0].x + probe.runs[0].width / 2) * sx;
                y = bounds.y + probe.runs[0].y * sy;
            }
        }
        painter.FillRect({x + 1, y + h * sy * 0.1f, std::max(2.0f, 2.0f * sx), h * sy * 0.8f},
                         label.Color().WithAlpha(alpha));
    }
}

void SceneRenderer::DrawDropdownList(Painter& painter) {
    engine::Dropdown* dropdown = openDropdown_.Get();
    if (dropdown == nullptr) {
        return;
    }
    const CanvasRect anchor = openDropdownRect_;
    const auto& options = dropdown->Options();
    // HitTest repeats this geometry, so the two must change together. With a field 60 high and 3
    // options the list starts 4 below the field and is 3 * 60 + 16 = 196 high, 8 of it padding
    // above the rows and 8 below.
    const float rowHeight = std::max(48.0f, anchor.height);
    const CanvasRect list{anchor.x, anchor.y + anchor.height + 4, anchor.width,
                          rowHeight * static_cast<float>(options.size()) + 16};
    // The shadow is drawn first, so the list covers all but its offset edge.
    painter.FillRoundedRect({list.x + 4, list.y + 8, list.width, list.height}, 16,
                            engine::Color::Black().WithAlpha(0.35f));
    painter.FillRoundedRect(list, 16, engine::Color::White());
    // Follows the row height within limits: a row of 48 gives 21.6 and is cut to 21, a row of 100
    // gives 45 and is held at 32.
    const int fontSize = static_cast<int>(std::clamp(rowHeight * 0.45f, 18.0f, 32.0f));
    for (std::size_t i = 0; i < options.size(); ++i) {
        const CanvasRect row{list.x + 8, list.y + 8 + rowHeight * static_cast<float>(i),
                             list.width - 16, rowHeight};
        const bool chosen = static_cast<int>(i) == dropdown->Value();
        if (chosen) {
            painter.FillRoundedRect(row, 12, LIST_CHOSEN);
        }
        const FontStyle font{fontSize, chosen, false};
        const float lineHeight = measurer_.LineHeight(font);
        painter.DrawText(font, options[i].text, row.x + 20, row.y + (row.height - lineHeight) / 2,
                         LIST_TEXT);
    }
}

// Reads the items, transforms and clips of the last Prepare, so nodes that have moved since are
// still hit at their old place. The point is in canvas units.
HitResult SceneRenderer::HitTest(engine::Vec2 point) const {
    HitResult result;
    if (engine::Dropdown* dropdown = openDropdown_.Get()) {
        const CanvasRect anchor = openDropdownRect_;
        const float rowHeight = std::max(48.0f, anchor.height);
        const auto count = static_cast<float>(dropdown->Options().size());
        // The 12 is the gap of 4 above the list plus its padding of 8, which matches the first row
        // in DrawDropdownList.
        const CanvasRect rows{anchor.x, anchor.y + anchor.height + 12, anchor.width,
                              rowHeight * count};
        result.dropdown = dropdown;
        if (rows.Contains(point.x, point.y)) {
            // With rows starting at y 100 and 60 high, a point at y 230 gives 130 / 60 = 2.17 and
            // so option 2.
            result.option = static_cast<int>((point.y - rows.y) / rowHeight);
        }
        // An open list takes every click: on a row it chooses, elsewhere it closes.
        return result;
    }
    // Backwards, so what was drawn last is asked first. Alpha plays no part: a fully transparent
    // graphic that is a raycast target still takes the hit.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const Item& item = *it;
        if (!item.blocksRaycasts || (item.clipped && !item.clip.Contains(point.x, point.y))) {
            continue;
        }
        const engine::Node& node = *item.node;
        const engine::Graphic* graphic = nullptr;
        for (auto* candidate : node.GetComponents<engine::Graphic>()) {
            if (candidate->Enabled() && candidate->RaycastTarget()) {
                graphic = candidate;
                break;
            }
        }
        if (graphic == nullptr) {
            continue;
        }
        Affine inverse;
        // An item scaled to nothing cannot be inverted and has no area to hit.
        if (!item.transform.Invert(inverse)) {
            continue;
        }
        // Testing in the node's own space is exact for turned nodes, where the bounding box would
        // also accept the empty corners.
        const engine::Vec2 local = inverse.Apply(point);
        const engine::Rect r = node.Rect().LocalRect();
        if (local.x < r.x || local.x >= r.x + r.width || local.y < r.y ||
            local.y >= r.y + r.height) {
            continue;
        }
        // A link of a label wins over the control that holds the label.
        if (const auto* label = engine::ComponentCast<engine::Label>(graphic);
            label != nullptr && label->RichText() &&
            label->Text().find("<link") != std::string::npos) {
            std::string key;
            CacheKey(*label, r.width, r.height, key);
            // Only looks the layout up and never creates it. If the label has not been drawn in
            // this size, no link is found and the hit goes to the item itself.
            const auto found = textCache_.find(key);
            if (found != textCache_.end()) {
                const float tx = local.x - r.x;
                // Runs count downwards from the top edge while local y goes upwards: with r.y -50,
                // height 100 and local y 40 the point lies 10 below the top.
                const float ty = (r.y + r.height) - local.y;
                for (const TextRun& run : found->second.block.runs) {
                    if (!run.link.empty() && tx >= run.x && tx < run.x + run.width && ty >= run.y &&
                        ty < run.y + run.height) {
                        result.node = item.node;
                        result.linkLabel = const_cast<engine::Label*>(label);
                        result.linkId = run.link;
                        break;
                    }
                }
            }
        }
        engine::Selectable* control = nullptr;
        bool disabledControl = false;
        // Stops at the nearest control upwards, whether or not it takes input, so a disabled
        // control does not hand the click to an enabled one further up.
        for (engine::Node* n = item.node; n != nullptr; n = n->Parent()) {
            if (engine::Selectable* candidate = ControlOf(*n)) {
                if (candidate->IsInteractable()) {
                    control = candidate;
                } else {
                    disabledControl = true;
                }
                break;
            }
        }
        if (disabledControl && result.linkLabel == nullptr) {
            continue; // a control that takes no input lets the pointer through
        }
        result.node = item.node;
        result.control = control;
        // Searched apart from the control, so a button inside a scroll view reports both and the
        // caller can choose between a click and a drag.
        for (engine::Node* n = item.node; n != nullptr; n = n->Parent()) {
            if (auto* scroll = n->GetComponent<engine::ScrollRect>();
                scroll != nullptr && scroll->IsActiveAndEnabled()) {
                result.scroll = scroll;
                break;
            }
        }
        return result;
    }
    return result;
}

} // namespace render

namespace render {

// Only remembers the node; the darker tint appears with the next drawing. Null ends it.
void SceneRenderer::SetPressed(engine::Node* node) {
    pressed_ = node;
}

// Takes effect at the next Settle or Prepare, both of which skip a null overlay.
void SceneRenderer::SetOverlay(engine::Node* overlay) {
    overlay_ = overlay;
}

} // namespace render
