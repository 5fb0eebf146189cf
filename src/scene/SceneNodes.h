#pragma once
// Small helpers that the screen design builds nodes with: a node placed at an anchor with a
// position and size, a node stretched over its parent, an image, a label.

#include "engine/Alignment.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Math.h"

#include <memory>
#include <string>

namespace engine {
class Node;
class Label;
struct Sprite;
} // namespace engine

struct SceneNodes {
    // A child with its pivot at `anchor` of the parent (both 0..1, y up), moved by `position`.
    static engine::Node* Place(engine::Node* parent, const std::string& name, engine::Vec2 anchor,
                               engine::Vec2 position, engine::Vec2 size);
    // A child covering the parent, inset by the padding.
    static engine::Node* Stretch(engine::Node* parent, const std::string& name,
                                 engine::Padding inset = {});
    // A child that starts inactive, so that its components wake only when it is opened.
    static engine::Node* Panel(engine::Node* parent, const std::string& name);

    static engine::Image* AddImage(engine::Node* node, std::shared_ptr<const engine::Sprite> sprite,
                                   engine::Color color = engine::Color::White(),
                                   engine::Image::Type type = engine::Image::Type::Simple);
    static engine::Label* AddLabel(engine::Node* node, const std::string& text, float size,
                                   engine::Color color, bool bold = false,
                                   engine::Alignment alignment = engine::Alignment::MiddleCenter);
};
