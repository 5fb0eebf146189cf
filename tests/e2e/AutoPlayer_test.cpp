/*
 * Runs the automatic player on the designed scene while the tests act as the server. Credentials
 * travel through environment variables, which a test may change before it calls Start; Start then
 * builds the scene, attaches the player and connects. Login requests are awaited frame by frame
 * and answered by hand. The lines the player prints, gathered in one stream, show what it saw and
 * tapped.
 */
#include "app/AutoPlayer.h"
#include "lobby/GameScoreCardPanel.h"
#include "net/GameRecords.h"
#include "support/ScreenFixture.h"
#include "scene/ScreenPanels.h"
#include "scene/ShellScene.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using screentest::Json;

// The automatic player on the designed screens, in process: it must get through the login
// with nothing but the widgets, and say what it saw.
class AutoPlayerTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        // The last argument, 1, overwrites a value already set in the shell, so the outcome does
        // not depend on the machine.
        setenv(AutoPlayer::EMAIL_VARIABLE, "demo@bingo.test", 1);
        setenv(AutoPlayer::PASSWORD_VARIABLE, "demo1234", 1);
        setenv(AutoPlayer::REMEMBER_VARIABLE, "0", 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so values left behind would reach later
        // tests.
        unsetenv(AutoPlayer::EMAIL_VARIABLE);
        unsetenv(AutoPlayer::PASSWORD_VARIABLE);
        unsetenv(AutoPlayer::REMEMBER_VARIABLE);
        // Checked after every test of this fixture: the password must not appear anywhere in the
        // player's output. EXPECT rather than ASSERT lets the base tear-down run even when this
        // fails.
        EXPECT_EQ(out.str().find("demo1234"), std::string::npos) << out.str();
        ScreenTest::TearDown();
    }

    // The scene as the application builds it, with the player attached; the splash runs.
    void Start() {
        BuildDesigned();
        // Attached before the first frames run, so that the opening of the splash is reported too.
        AutoPlayer::Attach(engine.Root(), out);
        Connect();
        Run(4); // the splash, then the login panel
    }

    // Compares a complete line, from the prefix to the newline; a message with more text after it
    // does not match.
    bool Said(const std::string& line) const {
        return out.str().find("autoplay: " + line + "\n") != std::string::npos;
    }

    // Waits (bounded) for the player to send the login.
    std::optional<screentest::ClientEvent> AwaitLogin() {
        // Gives up after 600 frames and returns nothing, so a player that never logs in fails the
        // test instead of hanging it.
        for (int i = 0; i < 600; ++i) {
            Frame();
            if (auto sent = Sent("LoginPlayer")) {
                return sent;
            }
        }
        return std::nullopt;
    }

    // A login answer whose amounts return in the report: realMoney 500 and points 1000 become
    // "balance 500 / points 1000".
    static Json Result() {
        return Json{{"playerId", "p-1"},
                    {"points", 1000},
                    {"realMoney", 500},
                    {"enableWalletFeature", true}};
    }

    std::ostringstream out;
};

TEST_F(AutoPlayerTest, LogsInThroughTheWidgetsAndReportsTheLobby) {
    Start();
    EXPECT_TRUE(Said("screen SplashScreenPanel opened"));
    EXPECT_TRUE(Said("screen LoginPanel opened"));
    auto sent = AwaitLogin();
    ASSERT_TRUE(sent.has_value()) << out.str();
    EXPECT_EQ(sent->args.at(0).at("email"), "demo@bingo.test");
    EXPECT_EQ(sent->args.at(0).at("password"), "demo1234");
    // The first attempt is never forced; only the answer to the dialog about another device may
    // force it.
    EXPECT_EQ(sent->args.at(0).at("forceLogin"), false);
    EXPECT_FALSE(ui->loginPanel->playerCreds.isRemember);
    EXPECT_TRUE(Said("typed the e-mail demo@bingo.test"));
    EXPECT_TRUE(Said("typed the password"));
    EXPECT_TRUE(Said("remember off"));
    EXPECT_TRUE(Said("tapped the login button"));

    Answer(*sent, Envelope("success", "", Result()));
    Frame();
    EXPECT_TRUE(Said("screen LobbyGameSelection opened"));
    EXPECT_TRUE(Said("lobby shown")) << out.str();
    EXPECT_TRUE(Said("balance 500 / points 1000")) << out.str();
}

// The login panel of a remembered player without a kept password has the e-mail filled in.
TEST_F(AutoPlayerTest, AFilledInEmailIsTypedAgainNotAppendedTo) {
    Start();
    ASSERT_TRUE(Said("screen LoginPanel opened"));
    // Filled in after the panel opens and before the login is sent. If the player appended its
    // text, the request would carry the address twice in a row.
    ui->loginPanel->inputEmailUsername->SetText("demo@bingo.test");
    auto sent = AwaitLogin();
    ASSERT_TRUE(sent.has_value()) << out.str();
    EXPECT_EQ(sent->args.at(0).at("email"), "demo@bingo.test");
}

TEST_F(AutoPlayerTest, AnswersTheTwoLoginDialogs) {
    // Must come before Start, as it replaces the "0" from SetUp for this run.
    setenv(AutoPlayer::REMEMBER_VARIABLE, "1", 1);
    Start();
    auto first = AwaitLogin();
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(ui->loginPanel->playerCreds.isRemember);
    Answer(*first, Envelope("fail", LoginPanel::ALREADY_LOGIN));
    EXPECT_TRUE(PopupShows(
        "Same player is already logged in from another device, are you sure you want to login?"));
    // "Login" sends the same form again, now forced.
    auto forced = AwaitLogin();
    ASSERT_TRUE(forced.has_value()) << out.str();
    EXPECT_EQ(forced->args.at(0).at("forceLogin"), true);
    EXPECT_EQ(forced->args.at(0).at("email"), "demo@bingo.test");
    EXPECT_TRUE(Said("answered \"Login\""));

    // "Exit Game" ends the program.
    Answer(*forced, Envelope("fail", LoginPanel::UPDATE_APP));
    Frame();
    EXPECT_TRUE(Said("popup \"Please update the game from app store\""));
    // Stops at the quit request or after 120 frames, whichever comes first; the check after the
    // loop tells the two apart.
    for (int i = 0; i < 120 && !engine.QuitRequested(); ++i) {
        Frame();
    }
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_TRUE(Said("answered \"Exit Game\""));
}

TEST_F(AutoPlayerTest, WithoutCredentialsItLeavesTheLoginAlone) {
    // The e-mail stays set, which shows that one missing variable is enough to keep the player
    // from logging in.
    unsetenv(AutoPlayer::PASSWORD_VARIABLE);
    Start();
    Run(5);
    EXPECT_FALSE(Sent("LoginPlayer").has_value());
    EXPECT_TRUE(Said("BINGO_LOGIN_EMAIL or BINGO_LOGIN_PASSWORD is not set: the login is left to "
                     "the player"));
    EXPECT_TRUE(ui->loginPanel->inputEmailUsername->Text().empty());
}

TEST_F(AutoPlayerTest, PrintsTheWinnersWhenTheScoreCardOpens) {
    // Without a password the player leaves the login panel alone, so no login gets in the way of
    // the score card.
    unsetenv(AutoPlayer::PASSWORD_VARIABLE);
    Start();
    ASSERT_NE(ui->gameScoreCardPanel, nullptr);
    // The row built with 1 prints as "rank 1" and the one built with 2 gets a dash in that place.
    // Amounts print without padding: 12.5 and 100.
    ui->gameScoreCardPanel->SetDataAndOpenPanel(
        {{1, "Ann", "Row 1", 12.5}, {2, "Bo", "Full House", 100}});
    Frame();
    EXPECT_TRUE(Said("screen GameScoreCardPanel opened")) << out.str();
    EXPECT_TRUE(Said("score card: rank 1 | Ann | Row 1 | 12.5")) << out.str();
    EXPECT_TRUE(Said("score card: - | Bo | Full House | 100")) << out.str();
}

} // namespace
