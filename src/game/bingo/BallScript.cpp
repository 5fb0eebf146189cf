/*
 * Flies a ball along one axis until it reaches its slot. SetData fills in the picture and number,
 * works out the stop position from the slot index and the ball's size, and sets the move flag.
 * Update advances the ball while the flag is set and clears it at the stop; MoveOneStepDown shifts
 * the stop by one ball and sets the flag again.
 */
#include "game/bingo/BallScript.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Wiring.h"

void BallScript::Awake() {
    engine::RequireWired(*this, {{"ballImage", ballImage}, {"text", text}});
}

void BallScript::SetData(const BingoBallType& type, std::int32_t number, std::int32_t index,
                         MoveDirection moveDirection) {
    ballImage->SetSprite(type.ballImage);
    // A kind that matched no key has no picture: the ball shows its number alone.
    ballImage->SetEnabled(type.ballImage != nullptr);
    text->SetText(std::to_string(number));

    direction = moveDirection;
    rt = &Rect();
    rt->SetLocalScale({highlightScale, highlightScale, highlightScale});

    v2 = rt->Size();
    const auto slot = static_cast<float>(index);
    if (direction == MoveDirection::Vertical) {
        // A ball 50 high in slot 2 stops at y = 100 and comes down to it; a horizontal one 50 wide
        // stops at x = -100 and comes from the left.
        stopPos = v2.y * slot;
        velocityDirection = {0, -1};
    } else {
        stopPos = -(v2.x * slot);
        velocityDirection = {1, 0};
    }
    move = true;
}

void BallScript::MoveOneStepDown() {
    // For a vertical ball the direction is -1, so a stop at 100 with height 50 becomes 50.
    stopPos += direction == MoveDirection::Vertical ? v2.y * velocityDirection.y
                                                    : v2.x * velocityDirection.x;
    move = true;
}

void BallScript::Update() {
    if (!move || rt == nullptr) {
        return;
    }
    const engine::Vec2 next =
        rt->AnchoredPosition() +
        velocityDirection * (velocity * static_cast<float>(engine::Time::DeltaTime()));
    velocity += acc;
    // A frame's step can overshoot the slot, so the ball is set exactly on the stop.
    if (direction == MoveDirection::Vertical && next.y <= stopPos) {
        rt->SetLocalScale({1, 1, 1});
        move = false;
        rt->SetAnchoredPosition({next.x, stopPos});
    } else if (direction == MoveDirection::Horizontal && next.x >= stopPos) {
        move = false;
        rt->SetLocalScale({1, 1, 1});
        rt->SetAnchoredPosition({stopPos, next.y});
    } else {
        rt->SetAnchoredPosition(next);
    }
}
