/*
 * Shows drawn numbers on a row of balls that are recycled rather than made per number. Reset
 * destroys the old balls, measures the strip and has GenerateBingoBalls fill the unused list.
 * NewWithdraw takes a ball from that list, or the oldest one in use when it is empty, shifts the
 * others right and appends the new ball to the used list. WithdrawList sends the end of a number
 * history down the same path without animation.
 */
#include "game/bingo/BingoBallPanelManager.h"

#include "engine/Node.h"
#include "engine/Wiring.h"
#include "game/bingo/PrefabBingoBallPanel.h"
#include "net/GameRecords.h"
#include "shell/MyExtension.h"
#include "shell/Utility.h"

#include <algorithm>
#include <cstddef>

void BingoBallPanelManager::Awake() {
    // The ball template is a std::function and not a pointer, so `this` serves as the non-null
    // value when it is set.
    engine::RequireWired(*this, {{"transformBallContainer", transformBallContainer},
                                 {"panelCurrentBingoBall", panelCurrentBingoBall},
                                 {"prefabBingoBall", prefabBingoBall ? this : nullptr}});
}

void BingoBallPanelManager::OnEnable() {
    Reset();
}

std::int32_t BingoBallPanelManager::StripWidth() const {
    return static_cast<std::int32_t>(Rect().Width());
}

void BingoBallPanelManager::Reset() {
    // The loop relies on Destroy taking the child out of the container at once; with a delayed
    // removal the count would never fall.
    while (transformBallContainer->ChildCount() > 0) {
        engine::Destroy(transformBallContainer->GetChild(0));
    }
    MyExtension::Close(panelCurrentBingoBall);
    bingoBallInUsedList.clear();
    bingoBallUnusedList.clear();

    // Whole places only: a strip 600 wide with a distance of 108 shows 5 balls, and 6 are made.
    // The sixth covers the ball that has slid out on the right. Both counts must be set before the
    // balls are generated.
    bingoBallShowcaseCount = StripWidth() / bingoBallDistance;
    bingoBallLimit = bingoBallShowcaseCount + 1;
    GenerateBingoBalls();
}

void BingoBallPanelManager::GenerateBingoBalls() {
    const auto size = static_cast<float>(bingoBallSize);
    for (std::int32_t i = 0; i < bingoBallLimit; ++i) {
        PrefabBingoBallPanel* ball = prefabBingoBall(transformBallContainer);
        auto& rect = ball->Rect();
        // Anchored at the container's left edge with the pivot on the ball's right side, so x is
        // where the ball's right edge lies. At 0 the ball is just outside on the left; at 140 with
        // size 92 it covers 48 to 140.
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetPivot({1, 0.5f});
        rect.SetSizeDelta({size, size});
        rect.SetAnchoredPosition({0, 0});
        ball->GetNode()->SetActive(false);
        bingoBallUnusedList.push_back(ball);
    }
}

void BingoBallPanelManager::DisplayBigBall(const WithdrawNumberData& data) {
    MyExtension::Open(panelCurrentBingoBall);
    panelCurrentBingoBall->SetData(data);
}

void BingoBallPanelManager::SetNormalSizeOfBingoBalls(bool handleAnimation) {
    const engine::Vec3 normal{1, 1, 1};
    for (const auto& handle : bingoBallInUsedList) {
        PrefabBingoBallPanel* ball = handle.Get();
        if (ball == nullptr) {
            continue;
        }
        // The animation is used only for a ball whose scale differs and when Utility exists;
        // otherwise the scale is set directly.
        if (handleAnimation && ball->Rect().LocalScale() != normal && Utility::Instance) {
            Utility::Instance->ChangeScale(ball->GetNode(), normal, bingoBallScaleAnimationTime);
        } else {
            ball->Rect().SetLocalScale(normal);
        }
        ball->SetHighlight(false);
    }
}

void BingoBallPanelManager::NewWithdraw(const WithdrawNumberData& bingoNumberData,
                                        bool handleAnimation) {
    DisplayBigBall(bingoNumberData);
    SetNormalSizeOfBingoBalls(handleAnimation);

    // Handles of destroyed balls go first, because the loop below uses each ball without a null
    // test and rowCount must count existing balls only.
    std::erase_if(bingoBallInUsedList, [](const auto& ball) { return !ball; });
    PrefabBingoBallPanel* ball = TakeFirst(bingoBallUnusedList);
    if (ball == nullptr) {
        ball = TakeFirst(bingoBallInUsedList);
    }
    if (ball == nullptr) {
        return; // the strip has no ball to show the number on (not reset yet)
    }

    ball->SetData(bingoNumberData);
    const float scale = bingoBallHighlightScale;
    ball->Rect().SetLocalScale({scale, scale, scale});
    ball->SetHighlight(true);

    const float time = handleAnimation ? bingoBallMovementAnimationTime : 0;
    // The new ball is not in the list yet. With 5 places, the sixth number finds 5 older balls and
    // sends the oldest to 92 + 600 = 692, past the edge. The seventh number reuses that ball,
    // which again leaves 5.
    const auto rowCount = static_cast<std::int32_t>(bingoBallInUsedList.size());
    for (std::size_t i = 0; i < bingoBallInUsedList.size(); ++i) {
        PrefabBingoBallPanel* older = bingoBallInUsedList[i].Get();
        const engine::Vec3 from = older->LastPosition();
        const float x = (rowCount == bingoBallShowcaseCount && i == 0)
                            ? static_cast<float>(bingoBallSize + StripWidth())
                            : from.x + static_cast<float>(bingoBallDistance);
        older->MoveObject(from, {x, 0, 0}, time);
    }
    ball->MoveObject({static_cast<float>(bingoBallInitPosition), 0, 0},
                     {static_cast<float>(bingo1stBallDesiredPosition), 0, 0}, time);
    bingoBallInUsedList.push_back(ball);
}

PrefabBingoBallPanel*
BingoBallPanelManager::TakeFirst(std::vector<engine::Weak<PrefabBingoBallPanel>>& list) {
    while (!list.empty()) {
        PrefabBingoBallPanel* ball = list.front().Get();
        list.erase(list.begin());
        if (ball != nullptr) {
            return ball;
        }
    }
    return nullptr;
}

void BingoBallPanelManager::WithdrawList(const std::vector<WithdrawNumberData>& bingoNumberDataList) {
    if (!bingoNumberDataList.empty()) {
        DisplayBigBall(bingoNumberDataList.back());
    }
    // A negative count would become a huge size_t, so it is raised to 0 first. With 12 numbers and
    // 5 places, first is 7 and the entries 7 to 11 are shown, oldest first.
    const std::size_t showcase = static_cast<std::size_t>(std::max(bingoBallShowcaseCount, 0));
    const std::size_t first =
        bingoNumberDataList.size() > showcase ? bingoNumberDataList.size() - showcase : 0;
    for (std::size_t i = first; i < bingoNumberDataList.size(); ++i) {
        NewWithdraw(bingoNumberDataList[i], false);
    }
}
