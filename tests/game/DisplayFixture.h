#pragma once
// The displays of a live game on a fresh engine with a hand-driven clock: the utility
// service with the ball pictures, the shell's designed scene (registry, top bar and the
// game overlays) and an empty game screen node below the top bar that a test builds the
// display it needs into.

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "net/GameRecords.h"
#include "scene/Pictures.h"
#include "scene/SceneNodes.h"
#include "scene/ScreenPanels.h"
#include "scene/ShellScene.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "startup/SplashScreenPanel.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace displaytest {

constexpr double FRAME = 1.0 / 60;

class DisplayTest : public ::testing::Test {
protected:
    DisplayTest() {
        engine::Log::SetConsole(false);
        engine::Node* services = engine.Root()->AddChild("Services");
        utility = services->AddComponent<Utility>();
        for (const auto color :
             {Pictures::BallColor::Blue, Pictures::BallColor::Red, Pictures::BallColor::White,
              Pictures::BallColor::Green, Pictures::BallColor::Other}) {
            utility->spriteListGame2Balls.push_back(Pictures::Get().Ball(color));
        }
        scene = ShellScene::Build(engine.Root(), &session, &ScreenPanels::Build);
        ui = scene.uiManager;
        MyExtension::Close(ui->splashScreenPanel);
        game = SceneNodes::Stretch(scene.canvas, "Game", {0, 0, 120, 0});
    }
    ~DisplayTest() override {
        engine::Time::SetTimeScale(1);
        engine::Log::SetConsole(true);
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(FRAME);
            engine.Tick(FRAME);
        }
    }
    void Run(double seconds) { Frame(static_cast<int>(seconds / FRAME + 0.5)); }

    static WithdrawNumberData Drawn(int number, const std::string& color = "blue") {
        WithdrawNumberData data;
        data.number = number;
        data.color = color;
        data.totalWithdrawCount = number;
        return data;
    }
    static bool Shown(const engine::Component* component) {
        return component != nullptr && component->GetNode()->ActiveInHierarchy();
    }
    static bool Shown(const engine::Node* node) {
        return node != nullptr && node->ActiveInHierarchy();
    }

    GameAssetData session;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Engine engine{clock};
    Utility* utility = nullptr;
    ShellScene::Result scene;
    UIManager* ui = nullptr;
    engine::Node* game = nullptr;
};

} // namespace displaytest
