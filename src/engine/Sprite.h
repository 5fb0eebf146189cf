#pragma once
// A picture: a region of a texture with a pivot and, for nine-slice drawing, borders. Sprites
// are shared (std::shared_ptr<const Sprite>) between the widgets that show them.

#include "engine/Math.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    // The region of the texture in pixels; an empty rectangle means the whole texture.
    engine::Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    // Nine-slice borders in pixels: left, right, top, bottom.
    Padding border;
};

} // namespace engine
