/*
 * Checks how the lobby, its sub-panels and the top bar move together, and how the hall chooser
 * takes its names and reports a choice. The open operations are called directly on panels built by
 * the fixture, with no connection made. Two results are compared after each one: which of the four
 * sub-panels is shown, and where the balance panel stands in the top bar. The hall chooser is not
 * reached by those operations, so its test looks it up in the canvas.
 */
#include "lobby/LobbyPanel.h"
#include "lobby/SelectHallDropDown.h"
#include "support/ScreenFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class LobbyPanelTest : public screentest::ScreenTest {
protected:
    void SetUp() override { Build(); }

    float BalanceOffset() const { return topBar->rectTransformBalancePanel->AnchoredPosition().x; }
    // The order is game selection, game plan, wallet, withdraw; the expected lists below depend on
    // it.
    std::vector<bool> SubPanelsShown() const {
        return {Shown(gameSelection), Shown(gamePlan), Shown(wallet), Shown(withdraw)};
    }
};

TEST_F(LobbyPanelTest, OpenOperationsOpenTheLobbyFirstAndShowOneSubPanel) {
    struct Case {
        const char* name;
        void (*open)(LobbyPanel&);
        std::vector<bool> shown;
        float offset;
    };
    // Game selection expects the balance at 50, the others at 168. The leaderboard case has no
    // sub-panel of its own, so it expects four times false with the lobby still open.
    const std::vector<Case> cases = {
        {"game selection",
         [](LobbyPanel& l) { l.OpenGameSelectionPanel(); },
         {true, false, false, false},
         50},
        {"game plan",
         [](LobbyPanel& l) { l.OpenGamePlanPanel(); },
         {false, true, false, false},
         168},
        {"wallet", [](LobbyPanel& l) { l.OpenWalletPanel(); }, {false, false, true, false}, 168},
        {"withdraw",
         [](LobbyPanel& l) { l.OpenWithdrawPanel(); },
         {false, false, false, true},
         168},
        {"leaderboard",
         [](LobbyPanel& l) { l.OpenLeaderboardPanel(); },
         {false, false, false, false},
         168},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the top bar takes the lobby down with it, so each case starts from a closed
        // lobby and must open both again.
        MyExtension::Close(topBar);
        ASSERT_FALSE(Shown(lobby));
        c.open(*lobby);
        EXPECT_TRUE(Shown(lobby));
        EXPECT_TRUE(Shown(topBar));
        EXPECT_EQ(SubPanelsShown(), c.shown);
        EXPECT_FLOAT_EQ(BalanceOffset(), c.offset);
        EXPECT_FLOAT_EQ(topBar->rectTransformBalancePanel->AnchoredPosition().y, 0);
        EXPECT_FLOAT_EQ(topBar->rectTransformBalancePanel->AnchorMin().x, 0);
        EXPECT_FLOAT_EQ(topBar->rectTransformBalancePanel->AnchorMax().y, 0.5f);

        // From another sub-panel, in an open lobby, the same operation ends the same way.
        lobby->OpenGamePlanPanel();
        c.open(*lobby);
        EXPECT_EQ(SubPanelsShown(), c.shown);
        EXPECT_FLOAT_EQ(BalanceOffset(), c.offset);
    }
}

TEST_F(LobbyPanelTest, GameSelectionAgainIsClosedAndReopened) {
    lobby->OpenGameSelectionPanel();
    // Moved meanwhile; only a fresh opening puts it back.
    topBar->MoveBalancePanel(true);
    lobby->OpenGameSelectionPanel();
    EXPECT_TRUE(Shown(gameSelection));
    // The balance had been moved away by hand, so 50 shows that the second call really went
    // through an opening and did not stop at a panel already shown.
    EXPECT_FLOAT_EQ(BalanceOffset(), 50);
}

TEST_F(LobbyPanelTest, ClosingTheLobbyClosesItsSubPanelsButNotTheTopBar) {
    lobby->OpenWalletPanel();
    MyExtension::Close(lobby);
    EXPECT_TRUE(Shown(topBar));
    // Reads each panel's own active flag: a panel merely hidden by its closed lobby would still
    // have it set.
    EXPECT_FALSE(wallet->GetNode()->ActiveSelf());
    EXPECT_FALSE(gameSelection->GetNode()->ActiveSelf());
}

TEST_F(LobbyPanelTest, BingoButtonHandsOverToTheGamePlan) {
    lobby->OpenGameSelectionPanel();
    gameSelection->OnBingoGameButtonTap();
    EXPECT_EQ(SubPanelsShown(), (std::vector<bool>{false, true, false, false}));
    EXPECT_FLOAT_EQ(BalanceOffset(), 168);
}

TEST_F(LobbyPanelTest, HallChooserListsTheNamesAndLogsTheChoice) {
    // Built but opened by nothing: the test finds it by its scene name.
    auto* halls = canvas->FindChild("SelectHallDropDown")->GetComponent<SelectHallDropDown>();
    ASSERT_NE(halls, nullptr);
    // An option left from before must be gone after SetDataAndOpen, so the size below is 2 and not
    // 3.
    halls->dropHall->AddOptions({"stale"});

    halls->SetDataAndOpen({"North", "South"});
    EXPECT_TRUE(Shown(halls));
    ASSERT_EQ(halls->dropHall->Options().size(), 2u);
    EXPECT_EQ(halls->dropHall->Options()[1].text, "South");
    EXPECT_EQ(halls->hallList, (std::vector<std::string>{"North", "South"}));

    std::vector<std::string> lines;
    engine::Log::SetEnabled(true);
    const int sink = engine::Log::AddSink(
        [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // With two names, index 1 is South. Index 2 is one past the end and -1 is below the start;
    // neither may log a choice, so one matching line is expected from three calls.
    halls->OnHallSelected(1);
    halls->OnHallSelected(2);
    halls->OnHallSelected(-1);
    // The sink writes into a local vector by reference, so it is removed before the first ASSERT
    // that could leave the test.
    engine::Log::RemoveSink(sink);
    engine::Log::SetEnabled(false);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Player Selected Hall: South");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("Player Selected"); }),
              1);
    EXPECT_EQ(halls->hallList.size(), 2u);
}

} // namespace
