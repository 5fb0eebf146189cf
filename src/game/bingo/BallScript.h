#pragma once
// One ball of a ball tube: it flies enlarged from the tube's open end towards its slot,
// speeding up by `acc` every frame (not every second), and rests at scale one once there.
// Each step towards the closed end makes it fly again with the speed it had reached.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Image;
class Label;
class RectTransform;
struct Sprite;
} // namespace engine

enum class MoveDirection : std::int32_t { Horizontal = 0, Vertical = 1 };

// A ball kind of the screen design, chosen by its key.
struct BingoBallType {
    std::string typeName;
    std::string typeKey;
    std::shared_ptr<const engine::Sprite> ballImage;
};

class BallScript : public engine::Behaviour {
public:
    engine::Image* ballImage = nullptr;
    engine::Label* text = nullptr;
    float acc = 50;
    float velocity = 80;
    float highlightScale = 1.2f;
    bool move = false;
    float stopPos = 0;
    engine::RectTransform* rt = nullptr;
    engine::Vec2 v2{};
    engine::Vec2 velocityDirection{};
    MoveDirection direction = MoveDirection::Vertical;

    // Sets the ball up for slot `index` (0 at the closed end) and starts its flight.
    void SetData(const BingoBallType& type, std::int32_t number, std::int32_t index,
                 MoveDirection direction);
    void MoveOneStepDown();

protected:
    void Awake() override;
    void Update() override;
};
