/*
 * Plays through the designed screens by tapping their controls by scene name and looking at which
 * panels, rows and texts are shown. SetUp builds the scene and then connects, because login,
 * profile and logout send requests to a server that the test plays itself. LogIn fills in the real
 * login form, catches the request and answers it, which brings up the lobby and the top bar. Most
 * tests start from there, while the menu rows and the hall chooser are examined without a login.
 */
#include "lobby/SelectHallDropDown.h"
#include "scene/AccountScreens.h"
#include "scene/LobbyScreens.h"
#include "scene/ScreenPanels.h"
#include "scene/ShellScene.h"
#include "support/ScreenFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using screentest::Json;

// The designed screens in the shell's scene, as the application builds them.
class ScreenDesignTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        Build();
        Connect();
    }

    // Gives false when the name is not in the canvas, when the node has no button or when the
    // click is not taken, so one ASSERT_TRUE covers a renamed, unbound or refusing control.
    bool Tap(const std::string& name) {
        engine::Node* node = canvas->FindDescendant(name);
        auto* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
        return button != nullptr && button->Click();
    }

    // Logs in through the designed login panel and answers as the server does.
    void LogIn(bool wallet) {
        MyExtension::Open(login);
        login->inputEmailUsername->SetText("demo@bingo.test");
        login->inputPassword->SetText("demo1234");
        ASSERT_TRUE(Tap(AccountScreens::LOGIN_BUTTON_NAME));
        // The caught request is handed back to Answer, which replies to that very request, so it
        // must be present before going on.
        auto sent = Sent("LoginPlayer");
        ASSERT_TRUE(sent.has_value());
        Answer(*sent, Envelope("success", "",
                               Json{{"playerId", "p-1"},
                                    {"points", 1000},
                                    {"realMoney", 500.125},
                                    {"enableWalletFeature", wallet}}));
    }
};

// Missing fields stop the test when a panel wakes; what is left to see is the menu's rows.
TEST_F(ScreenDesignTest, TheMenuHasItsRowsInOrderAndNoLeaderboard) {
    // The menu: 64 px rows in this order, no leaderboard.
    std::vector<std::string> rows;
    // The list is reached as the parent of the sound-on row. Its children are counted whether
    // shown or not, so both sound rows appear in the expected order although one of them is hidden
    // at a time.
    engine::Node* list = topBar->objectSoundOn->Parent();
    for (int i = 0; i < list->ChildCount(); ++i) {
        engine::Node* row = list->GetChild(i);
        rows.push_back(row->Name());
        auto* element = row->GetComponent<engine::LayoutElement>();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->PreferredHeight(), LobbyScreens::MENU_ROW_HEIGHT);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{
                        LobbyScreens::MENU_GAMES_NAME, LobbyScreens::MENU_WITHDRAW_NAME,
                        LobbyScreens::MENU_PROFILE_NAME, LobbyScreens::MENU_SETTINGS_NAME,
                        TopBarPanel::SOUND_ON_BUTTON_NAME, TopBarPanel::SOUND_OFF_BUTTON_NAME,
                        LobbyScreens::MENU_LOGOUT_NAME}));
}

TEST_F(ScreenDesignTest, LoginShowsTheLobbyWithTheBalanceAndTheWalletSwitch) {
    for (const bool wallet : {true, false}) {
        SCOPED_TRACE(wallet ? "wallet on" : "wallet off");
        // On the second pass the bar is still open from the first login. Closing it makes the new
        // login open it again, with the wallet switched the other way.
        MyExtension::Close(topBar);
        LogIn(wallet);
        EXPECT_TRUE(Shown(lobby->lobbyGameSelection));
        ASSERT_TRUE(Shown(topBar));
        // The server sent 500.125, which a double holds exactly, halfway between two cents. The
        // expected text is 500.12, so such a tie does not go up to 500.13.
        EXPECT_EQ(topBar->txtCurrency->Text(), "500.12");
        EXPECT_EQ(topBar->txtChips->Text(), "1000");
        // The wallet switch chooses between two sets: wallet and notification buttons when on, the
        // add-chips button when off.
        EXPECT_EQ(Shown(topBar->btnMyWallet), wallet);
        EXPECT_EQ(Shown(topBar->btnNotification), wallet);
        EXPECT_EQ(Shown(topBar->btnAddChips), !wallet);
        EXPECT_TRUE(Shown(ui->backgroundPanel->objectTopMenuBackgroundGlow));
        EXPECT_EQ(topBar->rectTransformBalancePanel->AnchoredPosition().x,
                  TopBarPanel::BALANCE_OFFSET_WITHOUT_BACK_BUTTON);
    }

    // The bingo tile hands over to the game plan; the balance moves for the back button.
    ASSERT_TRUE(Tap(LobbyScreens::BINGO_BUTTON_NAME));
    EXPECT_FALSE(Shown(lobby->lobbyGameSelection));
    EXPECT_TRUE(Shown(lobby->gamePlanPanel));
    EXPECT_EQ(topBar->rectTransformBalancePanel->AnchoredPosition().x,
              TopBarPanel::BALANCE_OFFSET_WITH_BACK_BUTTON);
    // This goes back from the game plan to the game selection within the lobby; it does not leave
    // the lobby.
    ASSERT_TRUE(Tap("Button - Back"));
    EXPECT_TRUE(Shown(lobby->lobbyGameSelection));
}

TEST_F(ScreenDesignTest, BarButtonsAndMenuRowsReachTheirHandlers) {
    // The wallet must be on here, because the cases tap the wallet and notification buttons, which
    // are hidden without it.
    LogIn(true);
    ASSERT_TRUE(Tap(LobbyScreens::MENU_BUTTON_NAME));
    EXPECT_TRUE(Shown(topBar->panelMenu));
    // A tap beside the list closes the menu.
    ASSERT_TRUE(topBar->panelMenu->GetComponent<engine::Button>()->Click());
    EXPECT_FALSE(Shown(topBar->panelMenu));

    struct Case {
        std::string control;
        std::function<bool()> reached;
    };
    // Each control is paired with a sign that its handler ran: a panel shown, a request sent or a
    // popup with the right text. Logout comes last since its popup stays up after the loop.
    const std::vector<Case> cases = {
        {"Button - Wallet", [this] { return Shown(lobby->walletPanel); }},
        {LobbyScreens::MENU_WITHDRAW_NAME, [this] { return Shown(lobby->withdrawPanel); }},
        {LobbyScreens::MENU_GAMES_NAME, [this] { return Shown(lobby->lobbyGameSelection); }},
        {"Button - Notification", [this] { return Shown(ui->notificationPanel); }},
        {LobbyScreens::MENU_SETTINGS_NAME, [this] { return Shown(ui->settingPanel); }},
        {LobbyScreens::MENU_PROFILE_NAME, [this] { return Sent("Playerprofile").has_value(); }},
        {LobbyScreens::MENU_LOGOUT_NAME,
         [this] { return PopupShows("Are you sure you want to logout ?"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // The profile request is never answered in this test, so any loader it put up is taken
        // away before the next tap.
        ui->DisplayLoader(false);
        // Handlers may have closed the menu in the case before, so it is opened again for the rows
        // inside it.
        MyExtension::Open(topBar->panelMenu);
        ASSERT_TRUE(Tap(c.control));
        EXPECT_TRUE(c.reached());
    }
    // Add chips opens the shop over the lobby; its close button closes only the shop.
    popup->HidePopup();
    MyExtension::Close(topBar);
    // A second login with the wallet off is needed to bring out the add-chips button, which the
    // first login kept hidden.
    LogIn(false);
    ASSERT_TRUE(Tap("Button - Add Chips"));
    ASSERT_TRUE(Shown(ui->inAppPurchasePanel));
    // The search starts at the shop's own node because the lobby has a button of the same name;
    // searching the whole canvas could click that one.
    ASSERT_TRUE(ui->inAppPurchasePanel->GetNode()
                    ->FindDescendant("Button - Back")
                    ->GetComponent<engine::Button>()
                    ->Click());
    EXPECT_FALSE(Shown(ui->inAppPurchasePanel));
    EXPECT_TRUE(Shown(lobby->lobbyGameSelection));
}

TEST_F(ScreenDesignTest, TheSoundRowsFollowTheSoundSetting) {
    LogIn(true);
    MyExtension::Open(topBar->panelMenu);
    // Ends on true, so both directions of the swap are seen: exactly one of the two rows is shown
    // each time.
    for (const bool on : {false, true}) {
        topBar->SetSoundStatus(on);
        EXPECT_EQ(Shown(topBar->objectSoundOn), on);
        EXPECT_EQ(Shown(topBar->objectSoundOff), !on);
    }
    // Tapping the row that is shown flips the setting and swaps the rows.
    sound->SetSoundStatus(true);
    // Setting and rows are brought to the same state first, so the tap below can be followed in
    // both: on to off, then back to on.
    topBar->SetSoundStatus(true);
    ASSERT_TRUE(Tap(TopBarPanel::SOUND_ON_BUTTON_NAME));
    EXPECT_FALSE(sound->SoundStatus());
    EXPECT_TRUE(Shown(topBar->objectSoundOff));
    ASSERT_TRUE(Tap(TopBarPanel::SOUND_OFF_BUTTON_NAME));
    EXPECT_TRUE(sound->SoundStatus());
    EXPECT_TRUE(Shown(topBar->objectSoundOn));
}

TEST_F(ScreenDesignTest, TheHallChooserIsBuiltClosedAndBound) {
    // The chooser is closed at this point; the true argument lets the search take in inactive
    // nodes.
    auto* chooser = canvas->GetComponentInChildren<SelectHallDropDown>(true);
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(Shown(chooser));
    chooser->SetDataAndOpen({"North", "South"});
    EXPECT_TRUE(Shown(chooser));
    // The choice reaches the handler through the dropdown's own change event.
    std::vector<std::string> lines;
    // The log's earlier state is kept and put back, so this test does not change logging for those
    // that run after it.
    const bool wasEnabled = engine::Log::Enabled();
    engine::Log::SetEnabled(true);
    const int sink = engine::Log::AddSink(
        [&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Setting the value stands in for the player's pick: index 1 is South. No handler is called
    // directly, so the log line proves that the dropdown's event is bound.
    chooser->dropHall->SetValue(1);
    engine::Log::RemoveSink(sink);
    engine::Log::SetEnabled(wasEnabled);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Player Selected Hall: South"), lines.end());
}

} // namespace
