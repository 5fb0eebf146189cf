/*
 * Draws one ball from the record it is given and slides it by advancing a fraction in Update.
 * SetData keeps the colour so that ShowBallPicture can run again on a preference change without
 * fresh data. MoveObject stores the endpoints and the duration and raises enableUpdate, and Update
 * moves the ball while that flag is set.
 */
#include "game/bingo/PrefabBingoBallPanel.h"

#include "account/PlayPreferences.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Wiring.h"
#include "net/GameRecords.h"
#include "shell/Utility.h"

#include <string>

namespace {
constexpr double HIGHLIGHT_FADE_OUT_SECONDS = 1;
}

void PrefabBingoBallPanel::Awake() {
    engine::RequireWired(*this, {{"txtNumber", txtNumber},
                                 {"imgBall", imgBall},
                                 {"imgHighlight", imgHighlight}});
    PlayPreferences::OnChanged.Add(this, [this] { ShowBallPicture(); });
}

void PrefabBingoBallPanel::SetData(const WithdrawNumberData& data) {
    txtNumber->SetText(std::to_string(data.number));
    color_ = data.color;
    hasColor_ = true;
    ShowBallPicture();
}

void PrefabBingoBallPanel::ShowBallPicture() {
    // Without the utility's ball pictures the template's own picture stays.
    auto* utility = Utility::Instance;
    // A preference change can arrive before the first SetData, when there is no colour to draw
    // yet.
    if (!hasColor_ || utility == nullptr) {
        return;
    }
    if (auto sprite = utility->GetGame2BallSprite(color_, PlayPreferences::ColourSafeBalls())) {
        imgBall->SetSprite(std::move(sprite));
    }
}

void PrefabBingoBallPanel::MoveObject(engine::Vec3 toPosition, float time) {
    // Starts from the ball's current position, so a move ordered during a slide continues from
    // there without a jump.
    MoveObject(Rect().LocalPosition(), toPosition, time);
}

void PrefabBingoBallPanel::MoveObject(engine::Vec3 fromPosition, engine::Vec3 toPosition,
                                      float time) {
    SetLastPosition(toPosition);
    // Update divides by the duration, so a zero goes to the branch that turns updating off.
    if (time != 0) {
        timeToReachTargetPosition = time;
        tPosition = 0;
        startPosition = fromPosition;
        targetPosition = toPosition;
        Rect().SetLocalPosition(fromPosition);
        enableUpdate = true;
    } else {
        enableUpdate = false;
        Rect().SetLocalPosition(toPosition);
    }
    if (!GetNode()->ActiveSelf()) {
        GetNode()->SetActive(true);
    }
}

void PrefabBingoBallPanel::SetHighlight(bool highlight) {
    if (highlight) {
        // Switching off leaves the node active at alpha 0, so switching on has to restore the
        // alpha, here at once.
        imgHighlight->CrossFadeAlpha(1, 0, true);
        imgHighlight->GetNode()->SetActive(true);
    } else {
        imgHighlight->CrossFadeAlpha(0, HIGHLIGHT_FADE_OUT_SECONDS, true);
    }
}

void PrefabBingoBallPanel::Update() {
    if (!enableUpdate) {
        return;
    }
    // A frame of 0.1 seconds in a slide of 0.5 seconds adds 0.2.
    tPosition += static_cast<float>(engine::Time::DeltaTime()) / timeToReachTargetPosition;
    Rect().SetLocalPosition(engine::Lerp(startPosition, targetPosition, tPosition));
}
