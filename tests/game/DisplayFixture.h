#pragma once
// The displays of a live game on the designed scene (screentest::ScreenTest, every screen
// closed), with the utility's ball pictures as the program sets them and an empty game screen
// node below the top bar that a test builds the display it needs into.

#include "engine/Node.h"
#include "engine/Time.h"
#include "net/GameRecords.h"
#include "scene/Pictures.h"
#include "scene/SceneNodes.h"
#include "support/ScreenFixture.h"

#include <string>

namespace displaytest {

constexpr double FRAME = screentest::FRAME;

class DisplayTest : public screentest::ScreenTest {
protected:
    DisplayTest() {
        Build();
        for (const auto color :
             {Pictures::BallColor::Blue, Pictures::BallColor::Red, Pictures::BallColor::White,
              Pictures::BallColor::Green, Pictures::BallColor::Other}) {
            utility->spriteListGame2Balls.push_back(Pictures::Get().Ball(color));
            utility->spriteListGame2SafeBalls.push_back(Pictures::Get().Ball(color, true));
        }
        game = SceneNodes::Stretch(canvas, "Game", {0, 0, 120, 0});
    }
    ~DisplayTest() override { engine::Time::SetTimeScale(1); }

    static WithdrawNumberData Drawn(int number, const std::string& color = "blue") {
        WithdrawNumberData data;
        data.number = number;
        data.color = color;
        data.totalWithdrawCount = number;
        return data;
    }

    engine::Node* game = nullptr;
};

} // namespace displaytest
