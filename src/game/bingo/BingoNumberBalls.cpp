/*
 * Keeps a tube of balls in step with a list ordered from oldest to newest. Enabling the component
 * measures the container and empties it; each new ball then makes room if the tube is full, is
 * placed at the open end and is told its slot.
 */
#include "game/bingo/BingoNumberBalls.h"

#include "engine/Node.h"
#include "engine/Wiring.h"

void BingoNumberBalls::Awake() {
    // The template is a function, not a pointer, so this object stands in as the non-null value
    // when it is set.
    engine::RequireWired(*this, {{"ballPrefab", ballPrefab ? this : nullptr},
                                 {"ballContainer", ballContainer}});
}

void BingoNumberBalls::OnEnable() {
    containerSize = ballContainer->Rect().Size();
    EmptyBallContainer();
}

void BingoNumberBalls::EmptyBallContainer() {
    // Ends only because destroying a child takes it out of the container at once.
    while (ballContainer->ChildCount() > 0) {
        engine::Destroy(ballContainer->GetChild(0));
    }
    if (balls) {
        balls->clear();
    }
}

void BingoNumberBalls::GenerateBall(const std::string& key, std::int32_t number) {
    if (!balls) {
        balls.emplace();
    }
    // Handles of destroyed balls go first, so the size counts live balls and the loop below can
    // dereference each one.
    std::erase_if(*balls, [](const auto& ball) { return !ball; });
    if (static_cast<std::int32_t>(balls->size()) >= maxBallCount && !balls->empty()) {
        for (const auto& ball : *balls) {
            ball->GetComponent<BallScript>()->MoveOneStepDown();
        }
        // The node is fetched before its handle is erased, as it is still needed for the
        // destruction.
        engine::Node* oldest = balls->front().Get();
        balls->erase(balls->begin());
        engine::Destroy(oldest);
    }

    engine::Node* ball = ballPrefab(ballContainer);
    auto& rect = ball->Rect();
    rect.SetLocalPosition({0, 0, 0});
    rect.SetLocalScale({1, 1, 1});
    if (direction == MoveDirection::Vertical) {
        rect.SetAnchors({0.5f, 0}, {0.5f, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetAnchoredPosition({0, containerSize.y});
    } else {
        rect.SetAnchors({1, 0.5f}, {1, 0.5f});
        rect.SetPivot({1, 0.5f});
        rect.SetAnchoredPosition({-containerSize.x, 0});
    }

    // A key that matches no entry leaves the default-constructed type in use.
    BingoBallType kind;
    for (const BingoBallType& type : ballTypes) {
        if (type.typeKey == key) {
            kind = type;
            break;
        }
    }
    // The size is read before the ball is added, so it is the new ball's slot counted from 0: with
    // a maximum of 5 and five balls, one leaves and the new ball gets slot 4.
    ball->GetComponent<BallScript>()->SetData(kind, number,
                                              static_cast<std::int32_t>(balls->size()), direction);
    balls->push_back(ball);
}
