#pragma once
// A widget that shows a whole texture (a downloaded picture, a video frame).

#include "engine/Graphic.h"
#include "engine/Math.h"

#include <memory>

namespace engine {

class Texture;

class RawImage : public Graphic {
public:
    const std::shared_ptr<engine::Texture>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<engine::Texture> texture) { texture_ = std::move(texture); }

    // The part of the texture shown, in fractions of its size.
    engine::Rect UvRect() const { return uvRect_; }
    void SetUvRect(engine::Rect rect) { uvRect_ = rect; }

private:
    std::shared_ptr<engine::Texture> texture_;
    engine::Rect uvRect_{0, 0, 1, 1};
};

} // namespace engine
