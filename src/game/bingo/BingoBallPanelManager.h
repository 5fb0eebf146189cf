#pragma once
// The drawn-ball strip: a big ball with the last drawn number and a row of the most recent
// balls. A new ball slides in at the left, the older ones one place to the right, and the
// oldest leaves past the right edge; the ball that left is reused for the next number. The
// row's ball objects are made at each reset (and whenever the strip becomes active), as many
// as the strip's width shows plus one.

#include "engine/Behaviour.h"
#include "engine/Weak.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Node;
}

class PrefabBingoBallPanel;
struct WithdrawNumberData;

class BingoBallPanelManager : public engine::Behaviour {
public:
    // Makes one ball of the row under `parent`.
    using BallTemplate = std::function<PrefabBingoBallPanel*(engine::Node* parent)>;

    engine::Node* transformBallContainer = nullptr;
    PrefabBingoBallPanel* panelCurrentBingoBall = nullptr;
    BallTemplate prefabBingoBall;
    std::int32_t bingoBallSize = 92;
    std::int32_t bingo1stBallDesiredPosition = 140;
    std::int32_t bingoBallDistance = 108;
    float bingoBallHighlightScale = 1.15f;
    float bingoBallMovementAnimationTime = 1;
    float bingoBallScaleAnimationTime = 0.25f;
    std::int32_t bingoBallShowcaseCount = 5;
    std::int32_t bingoBallInitPosition = 0;
    std::int32_t bingoBallLimit = 6;
    // Oldest first. The balls are made at run time, so the lists hold weak handles.
    std::vector<engine::Weak<PrefabBingoBallPanel>> bingoBallInUsedList;
    std::vector<engine::Weak<PrefabBingoBallPanel>> bingoBallUnusedList;

    void Reset();
    // The drawn numbers of a room state, without animation: the last ones that the row shows.
    void WithdrawList(const std::vector<WithdrawNumberData>& bingoNumberDataList);
    void NewWithdraw(const WithdrawNumberData& bingoNumberData, bool handleAnimation);

    void DisplayBigBall(const WithdrawNumberData& data);
    void GenerateBingoBalls();
    void SetNormalSizeOfBingoBalls(bool handleAnimation);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::int32_t StripWidth() const;
    // Takes the first ball of `list` that still exists off it; null when none is left.
    static PrefabBingoBallPanel* TakeFirst(std::vector<engine::Weak<PrefabBingoBallPanel>>& list);
};
