/*
 * Creates child nodes with their rectangles already set, and adds image or label components with
 * their common settings. Place gives a fixed-size node at one anchor point, Stretch a node that
 * follows its parent's size, and Panel builds on Stretch. The helpers keep no state and return raw
 * pointers to what they add under the given node.
 */
#include "scene/SceneNodes.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

engine::Node* SceneNodes::Place(engine::Node* parent, const std::string& name, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size) {
    engine::Node* node = parent->AddChild(name);
    auto& rect = node->Rect();
    // Equal anchors make the size delta the node's real size. Sharing the pivot measures
    // `position` from the matching edge: anchor (1, 0.5) with x = -48 puts the right edge 48
    // inside the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return node;
}

engine::Node* SceneNodes::Stretch(engine::Node* parent, const std::string& name,
                                  engine::Padding inset) {
    engine::Node* node = parent->AddChild(name);
    auto& rect = node->Rect();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    // With stretched anchors the size delta is relative to the parent. Insets of left 64, right
    // 64, top 150 and bottom 48 give (-128, -198), and the centre moves by (0, -51) to allow for
    // the unequal top and bottom.
    rect.SetSizeDelta({-static_cast<float>(inset.left + inset.right),
                       -static_cast<float>(inset.top + inset.bottom)});
    rect.SetAnchoredPosition({static_cast<float>(inset.left - inset.right) / 2,
                              static_cast<float>(inset.bottom - inset.top) / 2});
    return node;
}

engine::Node* SceneNodes::Panel(engine::Node* parent, const std::string& name) {
    engine::Node* node = Stretch(parent, name);
    node->SetActive(false);
    return node;
}

engine::Image* SceneNodes::AddImage(engine::Node* node,
                                    std::shared_ptr<const engine::Sprite> sprite,
                                    engine::Color color, engine::Image::Type type) {
    auto* image = node->AddComponent<engine::Image>();
    // A bordered sprite is switched to Sliced so that its corners keep their shape; an explicitly
    // chosen other type is kept. The test must come before the move below, which empties `sprite`.
    // A null sprite is accepted.
    if (sprite && type == engine::Image::Type::Simple &&
        (sprite->border.left > 0 || sprite->border.top > 0)) {
        type = engine::Image::Type::Sliced;
    }
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->SetImageType(type);
    return image;
}

engine::Label* SceneNodes::AddLabel(engine::Node* node, const std::string& text, float size,
                                    engine::Color color, bool bold, engine::Alignment alignment) {
    auto* label = node->AddComponent<engine::Label>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetAlignment(alignment);
    // Text would otherwise catch the pointer in front of a button it lies on.
    label->SetRaycastTarget(false);
    return label;
}
