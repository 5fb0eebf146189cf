#pragma once
// A ball tube: each new ball flies in from the open end and stops in the first free slot;
// once the tube is full, every ball moves one slot towards the closed end and the oldest
// leaves. Vertical tubes fill from the bottom, horizontal ones from the right.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Weak.h"
#include "game/bingo/BallScript.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class BingoNumberBalls : public engine::Behaviour {
public:
    // Makes one ball (a node carrying a BallScript) under `parent`.
    using BallTemplate = std::function<engine::Node*(engine::Node* parent)>;

    BallTemplate ballPrefab;
    engine::Node* ballContainer = nullptr;
    std::int32_t maxBallCount = 5;
    MoveDirection direction = MoveDirection::Vertical;
    std::vector<BingoBallType> ballTypes;
    // Oldest first; none until the first ball. Balls are made at run time: weak handles.
    std::optional<std::vector<engine::Weak<engine::Node>>> balls;
    engine::Vec2 containerSize{};

    void GenerateBall(const std::string& key, std::int32_t number);
    void EmptyBallContainer();

protected:
    void Awake() override;
    void OnEnable() override;
};
