#pragma once
// One drawn ball: its number and picture, a glow while it is the newest ball, and a linear
// slide between two local positions that always starts from where the last slide was headed.
// With the colour-blind-safe setting each colour also carries a pattern of its own; a change
// of the setting redraws the ball at once.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string>

namespace engine {
class Image;
class Label;
} // namespace engine

struct WithdrawNumberData;

class PrefabBingoBallPanel : public engine::Behaviour {
public:
    engine::Label* txtNumber = nullptr;
    engine::Image* imgBall = nullptr;
    engine::Image* imgHighlight = nullptr;

    bool enableUpdate = false;
    float tPosition = 0;
    engine::Vec3 startPosition{};
    engine::Vec3 targetPosition{};
    float timeToReachTargetPosition = 0;

    // The number in decimal and the ball picture of the server's colour word.
    void SetData(const WithdrawNumberData& data);
    void MoveObject(engine::Vec3 toPosition, float time);
    // A time of 0 puts the ball at the target at once; the ball is shown either way.
    void MoveObject(engine::Vec3 fromPosition, engine::Vec3 toPosition, float time);
    // On real time, so a paused game clock does not freeze the glow.
    void SetHighlight(bool highlight);

    // The target of the last move.
    engine::Vec3 LastPosition() const { return _lastPosition; }
    void SetLastPosition(engine::Vec3 position) { _lastPosition = position; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowBallPicture();

    engine::Vec3 _lastPosition{};
    std::string color_;
    bool hasColor_ = false;
};
