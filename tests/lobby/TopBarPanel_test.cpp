/*
 * Tests the top bar: what it shows when opened, how its balances follow the session, and where its
 * buttons lead. Most tests call the tap handlers directly and look at the panels, the session and
 * the stored settings afterwards. Logout and profile also need the server's side, so SetUp
 * connects, and these tests catch the request sent and answer it themselves. LogIn sets up the
 * session without a login request, and ConfirmLogout goes through the popup and returns the
 * request for the test to answer.
 */
#include "lobby/TopBarPanel.h"
#include "scene/LobbyScreens.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

using screentest::Json;

class TopBarPanelTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        Build();
        Connect();
    }

    // A logged-in player in the lobby, credentials remembered.
    void LogIn(bool wallet) {
        session.IsLoggedIn = true;
        session.SetPlayerId("p-9");
        session.SetEnableWalletFeature(wallet);
        utility->SavePlayerCredentials(PlayerCredentials("player@example.com", "secret1", true));
        // Opening the game selection brings up the lobby and the top bar with it. The wallet
        // switch is set before this, since the bar picks its buttons by it when it opens.
        lobby->OpenGameSelectionPanel();
    }

    engine::Node* Menu() const { return topBar->panelMenu; }

    // Confirms the logout and returns the request sent.
    std::optional<screentest::ClientEvent> ConfirmLogout() {
        topBar->OnLogoutButtonTap();
        EXPECT_TRUE(PopupShows("Are you sure you want to logout ?"));
        EXPECT_EQ(popup->txtTitle->Text(), "LOGOUT");
        // The request is looked for after the positive button, because tapping logout by itself
        // sends nothing.
        TapPositive();
        return Sent("LogOutPlayer");
    }
};

TEST_F(TopBarPanelTest, AtCreationTheCaptionIsHiddenTheMenuClosedAndSoundShown) {
    MyExtension::Open(topBar);
    EXPECT_NE(Menu(), nullptr);
    EXPECT_FALSE(Shown(Menu()));
    // The caption is hidden through a node two levels above the label, so that node's flag is read
    // and not the label's own.
    EXPECT_FALSE(topBar->txtGameType->GetNode()->Parent()->Parent()->ActiveSelf());
    EXPECT_TRUE(topBar->objectSoundOn->ActiveSelf());
    EXPECT_FALSE(topBar->objectSoundOff->ActiveSelf());

    topBar->SetGameType("BINGO");
    EXPECT_TRUE(Shown(topBar->txtGameType));
    EXPECT_EQ(topBar->txtGameType->Text(), "BINGO");
    // An empty game type hides the caption again instead of leaving an empty one on screen.
    topBar->SetGameType("");
    EXPECT_FALSE(Shown(topBar->txtGameType));

    topBar->SetEnableGameLogo(false);
    EXPECT_FALSE(Shown(topBar->imgGameLogo));
    EXPECT_FALSE(Shown(topBar->imgGlow));
    topBar->SetEnableGameLogo(true);
    EXPECT_TRUE(Shown(topBar->imgGameLogo));
    EXPECT_TRUE(Shown(topBar->imgGlow));
}

TEST_F(TopBarPanelTest, AMenuTheDesignLeftUnsetIsFoundByItsSceneNames) {
    // A second bar is built beside the fixture's so that its fields can be emptied before it is
    // opened for the first time.
    TopBarPanel* bar = LobbyScreens::BuildTopBarPanel(canvas);
    // The exchange keeps the designed pointer for the comparison and leaves null in the field.
    // Opening the bar must then find the same three nodes by name, and still close the menu.
    engine::Node* menu = std::exchange(bar->panelMenu, nullptr);
    engine::Node* soundOn = std::exchange(bar->objectSoundOn, nullptr);
    engine::Node* soundOff = std::exchange(bar->objectSoundOff, nullptr);
    MyExtension::Open(bar);
    EXPECT_EQ(bar->panelMenu, menu);
    EXPECT_EQ(bar->objectSoundOn, soundOn);
    EXPECT_EQ(bar->objectSoundOff, soundOff);
    EXPECT_FALSE(Shown(menu));
}

TEST_F(TopBarPanelTest, WalletSwitchDecidesTheButtons) {
    for (const bool walletOn : {false, true}) {
        SCOPED_TRACE(walletOn);
        // The switch is changed while the bar is closed, so the buttons checked below come from
        // the opening that follows.
        MyExtension::Close(topBar);
        session.SetEnableWalletFeature(walletOn);
        MyExtension::Open(topBar);
        EXPECT_EQ(Shown(topBar->btnAddChips), !walletOn);
        EXPECT_EQ(Shown(topBar->btnMyWallet), walletOn);
        EXPECT_EQ(Shown(topBar->btnNotification), walletOn);
    }
}

TEST_F(TopBarPanelTest, OpeningLightsTheGlowAndClosingEndsEveryMainPanel) {
    LogIn(true);
    // The menu is left open on purpose when the bar closes, so the last check shows that a new
    // opening starts with it shut.
    topBar->OnMenuButtonTap();
    EXPECT_TRUE(Shown(Menu()));
    EXPECT_TRUE(Shown(background->objectTopMenuBackgroundGlow));
    MyExtension::Close(topBar);
    EXPECT_FALSE(Shown(background->objectTopMenuBackgroundGlow));
    // The lobby was opened by LogIn and is never closed by hand here; closing the bar did it.
    EXPECT_FALSE(Shown(lobby));
    MyExtension::Open(topBar);
    EXPECT_FALSE(Shown(Menu()));
}

TEST_F(TopBarPanelTest, BalancesShowRoundedValues) {
    topBar->SetPoints(7.0);
    // In doubles this sum is 0.30000000000000004, and the bar must show 0.3. Whole values such as
    // 7.0 appear without decimals.
    topBar->SetRealMoney(0.1 + 0.2);
    EXPECT_EQ(topBar->txtChips->Text(), "7");
    EXPECT_EQ(topBar->txtCurrency->Text(), "0.3");
}

TEST_F(TopBarPanelTest, SessionBalanceChangesReachTheBar) {
    // The bar itself is not called here: it must hear of the change from the session. 12.5 keeps
    // one decimal and gets no zero added, while 3.14159 is cut to 3.14.
    session.SetPoints(12.5);
    session.SetRealMoney(3.14159);
    EXPECT_EQ(topBar->txtChips->Text(), "12.5");
    EXPECT_EQ(topBar->txtCurrency->Text(), "3.14");
}

TEST_F(TopBarPanelTest, MenuHandlersOpenTheirScreens) {
    LogIn(true);
    topBar->OnMenuButtonTap();
    topBar->OnWalletButtonTap();
    EXPECT_TRUE(Shown(wallet));
    EXPECT_FALSE(Shown(Menu()));

    topBar->OnWithdrawButtonTap();
    EXPECT_TRUE(Shown(withdraw));
    EXPECT_FALSE(Shown(wallet));

    // The leaderboard leaves the lobby open but closes the sub-panel that was showing and puts
    // none in its place.
    topBar->OnLeaderBoardButtonTap();
    EXPECT_TRUE(Shown(lobby));
    EXPECT_FALSE(Shown(withdraw));
    EXPECT_FALSE(Shown(gameSelection));

    topBar->OnGamesButtonTap();
    EXPECT_TRUE(Shown(gameSelection));

    topBar->OnMenuButtonTap();
    // Notifications stand outside the lobby, so opening them closes the whole lobby, and the
    // settings then close the notifications in turn.
    topBar->OnNotificationButtonTap();
    EXPECT_TRUE(Shown(notification));
    EXPECT_FALSE(Shown(lobby));
    EXPECT_FALSE(Shown(Menu()));

    topBar->OnSettingButtonTap();
    EXPECT_TRUE(Shown(setting));
    EXPECT_FALSE(Shown(notification));

    topBar->OnAddChipsButtonTap();
    EXPECT_TRUE(Shown(inAppPurchase));
    // The shop differs from the screens before it: it opens on top, and the settings below stay
    // shown.
    EXPECT_TRUE(Shown(setting));
    EXPECT_TRUE(Shown(topBar));
}

TEST_F(TopBarPanelTest, SoundButtonFlipsTheStoredSetting) {
    MyExtension::Open(topBar);
    ASSERT_TRUE(sound->SoundStatus());
    topBar->OnSoundButtonTap();
    EXPECT_FALSE(sound->SoundStatus());
    // The default passed here is 1, so a missing entry would read as on. Getting 0 proves that the
    // new value was written.
    EXPECT_EQ(settings.GetInt(SoundManager::SOUND_STATUS, 1), 0);
    EXPECT_FALSE(topBar->objectSoundOn->ActiveSelf());
    EXPECT_TRUE(topBar->objectSoundOff->ActiveSelf());
    topBar->OnSoundButtonTap();
    EXPECT_TRUE(sound->SoundStatus());
    EXPECT_TRUE(topBar->objectSoundOn->ActiveSelf());
}

TEST_F(TopBarPanelTest, RefusedLogoutKeepsThePlayerLoggedIn) {
    LogIn(false);
    auto sent = ConfirmLogout();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->args.at(0).at("playerId"), "p-9");
    EXPECT_TRUE(Shown(loader));
    // A fail status is a refusal: the loader goes and the message is shown, but the session, the
    // screens and the remembered credentials stay as they were.
    Answer(*sent, Envelope("fail", "Try again later"));
    EXPECT_FALSE(Shown(loader));
    EXPECT_TRUE(PopupShows("Try again later"));
    EXPECT_TRUE(session.IsLoggedIn);
    EXPECT_TRUE(Shown(topBar));
    EXPECT_TRUE(Shown(gameSelection));
    EXPECT_TRUE(utility->LoadPlayerCredentials().isRemember);
}

TEST_F(TopBarPanelTest, AnyOtherLogoutAnswerEndsTheLogin) {
    // Both words end the login, so a logout answer need not say success to take effect.
    for (const std::string status : {"success", "logout"}) {
        SCOPED_TRACE(status);
        LogIn(false);
        topBar->OnMenuButtonTap();
        auto sent = ConfirmLogout();
        ASSERT_TRUE(sent.has_value());
        Answer(*sent, Envelope(status));
        EXPECT_FALSE(Shown(topBar));
        EXPECT_FALSE(Shown(lobby));
        EXPECT_FALSE(Shown(Menu()));
        EXPECT_TRUE(Shown(login));
        EXPECT_FALSE(session.IsLoggedIn);
        EXPECT_EQ(session.PlayerId(), "");
        // The credentials are read back from the store, since clearing the session alone would
        // leave them to be filled in at the next login.
        const PlayerCredentials stored = utility->LoadPlayerCredentials();
        EXPECT_FALSE(stored.isRemember);
        EXPECT_EQ(stored.emailUsername, "");
        EXPECT_EQ(stored.password, "");
        // Puts the login panel away so that the next status starts from the lobby again.
        MyExtension::Close(login);
    }
}

TEST_F(TopBarPanelTest, DecliningTheLogoutSendsNothing) {
    LogIn(false);
    topBar->OnLogoutButtonTap();
    TapNegative();
    EXPECT_FALSE(Sent("LogOutPlayer").has_value());
    EXPECT_TRUE(session.IsLoggedIn);
    EXPECT_TRUE(Shown(topBar));
}

TEST_F(TopBarPanelTest, ARefusedProfileKeepsTheScreenAndAnAnswerOpensTheProfileOnce) {
    LogIn(false);
    topBar->OnProfileButtonTap();
    auto sent = Sent("Playerprofile");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->args.at(0).at("playerId"), "p-9");
    Answer(*sent, Envelope("fail", "No profile"));
    EXPECT_FALSE(Shown(loader));
    EXPECT_TRUE(PopupShows("No profile"));
    EXPECT_TRUE(Shown(gameSelection));

    // The refusal must not block a further try, so the same tap has to send a new request.
    topBar->OnProfileButtonTap();
    sent = Sent("Playerprofile");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("success", "", Json{{"playerId", "p-9"}, {"email", "a@b.co"}}));
    EXPECT_FALSE(Shown(loader));
    EXPECT_TRUE(Shown(profile));
    EXPECT_EQ(profile->inputEmail->Text(), "a@b.co");
    EXPECT_FALSE(Shown(gameSelection));

    // A second answer while the profile is open changes nothing.
    profile->inputEmail->SetText("typed@b.co");
    topBar->OnProfileButtonTap();
    sent = Sent("Playerprofile");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("success", "", Json{{"playerId", "p-9"}, {"email", "a@b.co"}}));
    EXPECT_EQ(profile->inputEmail->Text(), "typed@b.co");
}

} // namespace
