// Every panel of the screen design wakes with its fields wired, and a panel the design leaves
// unwired stops a test build where it wakes, naming the panel and the field.

#include "account/LoginPanel.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "lobby/BackgroundPanel.h"
#include "lobby/LobbyPanel.h"
#include "lobby/SelectHallDropDown.h"
#include "lobby/TopBarPanel.h"
#include "scene/AccountScreens.h"
#include "scene/LobbyScreens.h"
#include "scene/Pictures.h"
#include "scene/ScreenPanels.h"
#include "scene/ShellScene.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "shell/UtilityLoaderPanel.h"
#include "shell/UtilityMessagePanel.h"
#include "startup/CustomURLScene.h"
#include "startup/SplashScreenPanel.h"
#include "wallet/WalletPanel.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class DesignWiringTest : public ::testing::Test {
protected:
    // Declared before the engine so that it outlives the panels built with its address.
    GameAssetData session;
    engine::Engine engine;
};

TEST_F(DesignWiringTest, EveryPanelOfTheDesignWakesWired) {
    const auto built = ShellScene::Build(engine.Root(), &session, &ScreenPanels::Build);
    // Every panel on the canvas and every lobby sub-panel, opened once: a field left unwired
    // would stop the test here.
    for (int i = 0; i < built.canvas->ChildCount(); ++i) {
        // The child count is read again on each round, so a panel added to the canvas while
        // another wakes is opened too.
        built.canvas->GetChild(i)->SetActive(true);
    }
    // The lobby is itself a child of the canvas and was switched on by the loop above. Its
    // sub-panels therefore wake as soon as they are switched on; under a sleeping parent they
    // would stay asleep and their fields unchecked.
    engine::Node* lobby = built.uiManager->lobbyPanel->GetNode();
    for (int i = 0; i < lobby->ChildCount(); ++i) {
        lobby->GetChild(i)->SetActive(true);
    }
    // Built under the root and not on the canvas, so the loops above do not reach it. Nothing is
    // picked here, which is why the callback is empty.
    AccountScreens::BuildCustomURLScene(engine.Root(), [] {});
    engine.Tick(1.0 / 60);

    // ActiveInHierarchy needs each ancestor to be active as well, so these checks prove that the
    // panels really woke and were not merely marked active under a sleeping parent.
    const auto* halls = built.canvas->FindChild("SelectHallDropDown");
    ASSERT_NE(halls, nullptr);
    EXPECT_TRUE(halls->ActiveInHierarchy());
    EXPECT_TRUE(built.uiManager->topBarPanel->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(built.uiManager->lobbyPanel->walletPanel->GetNode()->ActiveInHierarchy());
}

// A panel built by its design, one field cleared before it first wakes.
struct Unwired {
    // A label for the failure trace; it is not used to look up a node.
    const char* panel;
    // Has to clear the field before the panel is opened, since the check runs on waking. The
    // component is returned because MyExtension::Open takes it from there.
    std::function<engine::Component*(engine::Node* canvas)> buildAndClear;
    // Searched for as a pattern in what the stopped process wrote to its error output, so it may
    // be part of a longer line.
    const char* message;
};

TEST_F(DesignWiringTest, APanelLeftUnwiredStopsWhereItWakes) {
    // Drawn once here, so that each stopped copy of the test starts from them.
    Pictures::Get();
    const std::vector<Unwired> cases = {
        {"login",
         [](engine::Node* canvas) {
             LoginPanel* panel = AccountScreens::BuildLoginPanel(canvas);
             panel->inputPassword = nullptr;
             return panel;
         },
         "fields of LoginPanel unwired: inputPassword"},
        {"top bar",
         [](engine::Node* canvas) {
             // Two fields are cleared here to show that the message lists them together, in order
             // and separated by a comma, and does not stop at the first.
             TopBarPanel* panel = LobbyScreens::BuildTopBarPanel(canvas);
             panel->txtChips = nullptr;
             panel->imgGlow = nullptr;
             return panel;
         },
         "fields of TopBarPanel unwired: txtChips, imgGlow"},
        {"lobby",
         [](engine::Node* canvas) {
             LobbyPanel* panel = LobbyScreens::BuildLobbyPanel(canvas);
             // A missing sub-panel is caught in the same way as a missing label or picture.
             panel->walletPanel = nullptr;
             return panel;
         },
         "fields of LobbyPanel unwired: walletPanel"},
        {"hall chooser",
         [](engine::Node* canvas) {
             SelectHallDropDown* panel = LobbyScreens::BuildSelectHallDropDown(canvas);
             panel->dropHall = nullptr;
             return panel;
         },
         "fields of SelectHallDropDown unwired: dropHall"},
        {"background",
         [](engine::Node* canvas) {
             BackgroundPanel* panel = ShellScene::BuildBackgroundPanel(canvas);
             panel->objectTopMenuBackgroundGlow = nullptr;
             return panel;
         },
         "fields of BackgroundPanel unwired: objectTopMenuBackgroundGlow"},
        {"splash",
         [](engine::Node* canvas) {
             SplashScreenPanel* panel = ShellScene::BuildSplashScreenPanel(canvas);
             panel->imgLoader = nullptr;
             return panel;
         },
         "fields of SplashScreenPanel unwired: imgLoader"},
        {"popup",
         [](engine::Node* canvas) {
             // The message names the node, MessagePopup, and not the class UtilityMessagePanel.
             // The loader below is likewise reported as LoaderPanel.
             UtilityMessagePanel* panel = ShellScene::BuildMessagePopup(canvas);
             panel->txtOkButton = nullptr;
             return panel;
         },
         "fields of MessagePopup unwired: txtOkButton"},
        {"loader",
         [](engine::Node* canvas) {
             UtilityLoaderPanel* panel = ShellScene::BuildLoaderPanel(canvas);
             panel->transformRotationIcon = nullptr;
             return panel;
         },
         "fields of LoaderPanel unwired: transformRotationIcon"},
    };
    for (const Unwired& c : cases) {
        SCOPED_TRACE(c.panel);
        // The block runs in a child process. The canvas built there and the cleared field never
        // reach this process, so each case starts from a root without a canvas of the case before.
        EXPECT_DEATH(
            {
                engine::Node* canvas = ShellScene::BuildCanvas(engine.Root());
                MyExtension::Open(c.buildAndClear(canvas));
            },
            c.message);
    }
}

// The holder is switched off before the component is added, so the component stays asleep until
// the holder is switched on again and its check runs at that moment. All three fields are listed,
// under the name of the node, Picker.
TEST_F(DesignWiringTest, AServerPickerWithoutItsFieldsStopsWhenItWakes) {
    // Its builder wakes it before returning, so the fields are left out on a node of its own.
    EXPECT_DEATH(
        {
            engine::Node* holder = engine.Root()->AddChild("Picker");
            holder->SetActive(false);
            holder->AddComponent<CustomURLScene>();
            holder->SetActive(true);
        },
        "fields of Picker unwired: dropdownServerList, inptSocketURL, txtEgUrl");
}

} // namespace
