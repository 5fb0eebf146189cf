/*
 * Drives the login panel against a scripted peer: a test fills the form, taps, looks at the
 * request that left, answers it and then checks the panel, popup, loader and session. LoginWith
 * does the first half and LoginResult supplies the payload of a good answer. The tests cover
 * validation, each kind of answer, the stored credentials, the log switch and the form's own
 * state. Scene, session and stores live as long as a test, so one that logs in twice must first
 * bring the login panel back.
 */
#include "account/LoginPanel.h"
#include "engine/UrlOpener.h"
#include "support/ScreenFixture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using screentest::Json;

// The helpers set texts directly and the tests call the panel's handlers, so focus and keyboard
// input play no part here.
class LoginPanelTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        Build();
        Connect();
        MyExtension::Open(login);
    }

    // Sets all three controls each time, so nothing from an earlier attempt in the same test is
    // carried over.
    void Type(const std::string& email, const std::string& password, bool remember = false) {
        loginEmail->SetText(email);
        loginPassword->SetText(password);
        loginRemember->SetIsOn(remember);
    }

    using ClientEventOpt = std::optional<screentest::ClientEvent>;

    // Types the credentials, taps the login button and returns the request sent.
    ClientEventOpt LoginWith(const std::string& email, const std::string& password, bool remember) {
        Type(email, password, remember);
        login->OnLoginButtonTap(false);
        return Sent("LoginPlayer");
    }

    // Neighbouring values differ on purpose, as with SMS on, e-mail off and telephone on, so a
    // field read from the wrong key shows up. The wallet is switched off, which the top bar's
    // buttons must reflect.
    static Json LoginResult() {
        return Json{{"playerId", "p-17"},
                    {"username", "demo"},
                    {"points", 120.5},
                    {"realMoney", 42.25},
                    {"storeUrl", "https://store.example.com/bingo"},
                    {"agoraAppId", "video-app"},
                    {"isSmsEnabled", true},
                    {"isEmailEnabled", false},
                    {"isTelephoneEnabled", true},
                    {"monthlyLimitData", {{"monthlyUsageLimit", 700}}},
                    {"depositRange", {{"list", {10, 50}}, {"min", 10}, {"max", 1000}}},
                    {"withdrawRange", {{"min", 20}, {"max", 800}}},
                    {"paypalWithdrawOption", {{"phoneAllowed", true}}},
                    {"enableWalletFeature", false}};
    }
};

TEST_F(LoginPanelTest, ValidationStopsAtTheFirstFailureInOrder) {
    struct Case {
        std::string email, password, popup;
    };
    // An empty popup text means that the request must be sent. The second case breaks both rules
    // and expects the e-mail message, which fixes the order; "12345" and "123456" stand on either
    // side of the minimum of 6. Length is counted in UTF-16 units: two emoji take 8 bytes but 2 +
    // 2 = 4 units and fail, while "ab", an emoji and "cd" make 2 + 2 + 2 = 6 and pass. That last
    // literal is split because "c" and "d" are hex digits and would extend the escape before them.
    const std::vector<Case> cases = {
        {"", "", "Email is invalid"},
        {"not-an-address", "12345", "Email is invalid"},
        {"player@example.com", "12345", "Minimum password length should be 6"},
        // Four UTF-16 code units.
        {"player@example.com", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
         "Minimum password length should be 6"},
        {"player@example.com", "123456", ""},
        // Six UTF-16 code units in four characters.
        {"player@example.com",
         "ab\xF0\x9F\x98\x80"
         "cd",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email + " / " + c.password);
        // Hidden first, so a message left from the case before cannot satisfy this one.
        popup->HidePopup();
        Type(c.email, c.password);
        login->OnLoginButtonTap(false);
        auto sent = Sent("LoginPlayer");
        if (c.popup.empty()) {
            ASSERT_TRUE(sent.has_value());
            EXPECT_FALSE(Shown(popup));
        } else {
            EXPECT_FALSE(sent.has_value());
            EXPECT_TRUE(PopupShows(c.popup));
            // Holds because the failing cases come first in the list: a request that is sent stays
            // unanswered here and leaves the loader up.
            EXPECT_FALSE(Shown(loader));
        }
    }
}

TEST_F(LoginPanelTest, SendsTheTypedTextsAsTheyStand) {
    // The capitals and the outer spaces show that neither text is trimmed or lower-cased on its
    // way.
    auto sent = LoginWith("Player@Example.com", " pass word ", false);
    ASSERT_TRUE(sent.has_value());
    const auto& payload = sent->args.at(0);
    EXPECT_EQ(payload.at("email"), "Player@Example.com");
    EXPECT_EQ(payload.at("password"), " pass word ");
    EXPECT_EQ(payload.at("forceLogin"), false);
    EXPECT_TRUE(Shown(loader));
    // The credentials are kept at the tap, before any answer arrives.
    EXPECT_EQ(login->playerCreds.emailUsername, "Player@Example.com");
}

TEST_F(LoginPanelTest, AnyStatusButFailLogsInAndFillsTheSession) {
    // "ok" is there as a status other than the usual one; it must log in just as "success" does.
    for (const std::string status : {"success", "ok"}) {
        SCOPED_TRACE(status);
        // The first round leaves the top bar open, the login panel closed and the session filled.
        // All three are reset so that the second round has to bring them about itself.
        MyExtension::Close(topBar);
        MyExtension::Open(login);
        session = GameAssetData{};
        auto sent = LoginWith("player@example.com", "secret1", false);
        ASSERT_TRUE(sent.has_value());
        // The answer is tied to the request just captured, which is why the request is asserted
        // first.
        Answer(*sent, Envelope(status, "", LoginResult()));

        EXPECT_FALSE(Shown(login));
        EXPECT_FALSE(Shown(loader));
        EXPECT_TRUE(session.IsLoggedIn);
        EXPECT_EQ(session.PlayerId(), "p-17");
        EXPECT_DOUBLE_EQ(session.Points(), 120.5);
        EXPECT_DOUBLE_EQ(session.RealMoney(), 42.25);
        EXPECT_TRUE(session.IsSms());
        EXPECT_FALSE(session.IsEmail());
        EXPECT_TRUE(session.IsTelephone());
        EXPECT_EQ(session.videoDetails.appId, "video-app");
        EXPECT_FALSE(session.EnableWalletFeature());
        EXPECT_EQ(session.playerCredentials.emailUsername, "player@example.com");
        EXPECT_EQ(session.monthlyLimitData.monthlyUsageLimit, 700);
        EXPECT_EQ(session.depositRange.list, (std::vector<std::int64_t>{10, 50}));
        EXPECT_EQ(session.depositRange.max, 1000);
        EXPECT_EQ(session.withdrawRange.min, 20);
        EXPECT_TRUE(session.paypalWithdrawOption.phoneAllowed);
        EXPECT_TRUE(Shown(lobby));
        EXPECT_TRUE(Shown(gameSelection));
        EXPECT_TRUE(Shown(topBar));
        // The wallet switch of the answer decides the top bar's buttons.
        EXPECT_TRUE(Shown(topBar->btnAddChips));
        EXPECT_FALSE(Shown(topBar->btnMyWallet));
    }
}

TEST_F(LoginPanelTest, RememberStoresTheCredentialsAndRememberOffStoresNothing) {
    // Credentials stored by an earlier login stay when remembering is off.
    utility->SavePlayerCredentials(PlayerCredentials("old@example.com", "oldpass", true));

    // The new credentials differ from the stored ones, so the checks below can tell which pair was
    // kept.
    auto sent = LoginWith("player@example.com", "secret1", false);
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("success", "", LoginResult()));
    PlayerCredentials stored = utility->LoadPlayerCredentials();
    EXPECT_TRUE(stored.isRemember);
    EXPECT_EQ(stored.emailUsername, "old@example.com");
    EXPECT_EQ(stored.password, "oldpass");

    // The successful login closed the panel, so it is opened again for the second attempt.
    MyExtension::Close(topBar);
    MyExtension::Open(login);
    // The same player again, this time with remembering on: now the old pair must be replaced.
    sent = LoginWith("player@example.com", "secret1", true);
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("success", "", LoginResult()));
    stored = utility->LoadPlayerCredentials();
    EXPECT_TRUE(stored.isRemember);
    EXPECT_EQ(stored.emailUsername, "player@example.com");
    EXPECT_EQ(stored.password, "secret1");
    // The password is kept in the secret store only.
    EXPECT_EQ(secrets.Lookup(PlayerLoginConstans::PASSWORD), "secret1");
    EXPECT_EQ(settings.GetString(PlayerLoginConstans::PASSWORD), "");
}

TEST_F(LoginPanelTest, RefusalShowsTheServerMessageAndKeepsThePanel) {
    // Remembering is on, so the check of the stored credentials below shows that a refused login
    // stores nothing.
    auto sent = LoginWith("player@example.com", "secret1", true);
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("fail", "Wrong password"));
    EXPECT_TRUE(PopupShows("Wrong password"));
    // A plain refusal has a single button to dismiss it, not the pair that a question gets.
    EXPECT_TRUE(Shown(popupOk));
    EXPECT_FALSE(Shown(popupPositive));
    EXPECT_TRUE(Shown(login));
    EXPECT_FALSE(session.IsLoggedIn);
    EXPECT_FALSE(utility->LoadPlayerCredentials().isRemember);
    EXPECT_EQ(loginEmail->Text(), "player@example.com");
}

TEST_F(LoginPanelTest, AnUnreadableAnswerIsARefusal) {
    // The acknowledgement's payload as the server wrote it.
    const std::vector<std::string> answers = {
        R"(["not an envelope"])",
        // Nothing to start a session with.
        R"([{"status":"success","message":"Welcome"}])",
        R"([{"status":"success","result":{"username":"demo"}}])",
        // JSON the decoder refuses: a number out of range, a lone surrogate, too deep, bad UTF-8.
        R"([{"status":"success","result":{"playerId":"p-17","points":1e400}}])",
        R"([{"status":"success","result":{"playerId":"\ud800"}}])",
        R"([{"status":"success","result":)" + std::string(300, '[') + std::string(300, ']') + "}]",
        "[{\"status\":\"success\",\"result\":{\"playerId\":\"\xff\"}}]",
    };
    for (const std::string& answer : answers) {
        // Cut to 60 characters because the deeply nested answer alone has 600 brackets.
        SCOPED_TRACE(answer.substr(0, 60));
        auto sent = LoginWith("player@example.com", "secret1", false);
        // The acknowledgement id is needed to address the raw frame below to this request.
        ASSERT_TRUE(sent.has_value() && sent->ackId.has_value());
        EXPECT_TRUE(Shown(loader));
        // Written by hand because a JSON value could not carry these broken payloads. In the
        // Socket.IO protocol "4" marks a message and "3" an acknowledgement; the request's id and
        // the array of arguments follow.
        peer.SendFrame("43" + std::to_string(*sent->ackId) + answer);
        peer.Flush();
        EXPECT_TRUE(PopupShows(std::string(UNEXPECTED_ANSWER_MESSAGE)));
        EXPECT_FALSE(Shown(loader));
        EXPECT_TRUE(Shown(login));
        EXPECT_FALSE(session.IsLoggedIn);
        // Some of the payloads do name a player, yet nothing of a refused answer may reach the
        // session.
        EXPECT_EQ(session.PlayerId(), "");
        // The next answer must raise the popup itself.
        popup->HidePopup();
    }
}

TEST_F(LoginPanelTest, AlreadyLoggedInDialogLogsInAgainWithForceOrCancels) {
    auto sent = LoginWith("player@example.com", "secret1", false);
    ASSERT_TRUE(sent.has_value());
    // The message is a code that the panel turns into a question, not a text for the player.
    Answer(*sent, Envelope("fail", "alreadyLogin"));
    EXPECT_TRUE(PopupShows("Same player is already logged in from another device, are you "
                           "sure you want to login?"));
    EXPECT_EQ(popup->txtPositiveButton->Text(), "Login");
    EXPECT_EQ(popup->txtNegativeButton->Text(), "Cancel");

    // Cancelling sends nothing and keeps the typed form, so the player can simply tap again.
    TapNegative();
    EXPECT_FALSE(Shown(popup));
    EXPECT_FALSE(Sent("LoginPlayer").has_value());
    EXPECT_TRUE(Shown(login));
    EXPECT_EQ(loginEmail->Text(), "player@example.com");
    EXPECT_EQ(loginPassword->Text(), "secret1");

    // The dialog is gone after the cancel, so a second refused login is needed to reach its other
    // button.
    login->OnLoginButtonTap(false);
    sent = Sent("LoginPlayer");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("fail", "alreadyLogin"));
    TapPositive();
    // The positive button sends a new request with the same credentials, and only the force flag
    // differs.
    auto forced = Sent("LoginPlayer");
    ASSERT_TRUE(forced.has_value());
    EXPECT_EQ(forced->args.at(0).at("forceLogin"), true);
    EXPECT_EQ(forced->args.at(0).at("email"), "player@example.com");
    EXPECT_EQ(forced->args.at(0).at("password"), "secret1");
}

TEST_F(LoginPanelTest, UpdateDialogExitGameQuits) {
    auto sent = LoginWith("player@example.com", "secret1", false);
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("fail", "updateApp", Json{{"storeUrl", "https://store.example.com"}}));
    EXPECT_TRUE(PopupShows("Please update the game from app store"));
    EXPECT_EQ(popup->txtPositiveButton->Text(), "Update");
    EXPECT_EQ(popup->txtNegativeButton->Text(), "Exit Game");
    // Checked before the tap, so the quit below can come only from the button.
    EXPECT_FALSE(engine.QuitRequested());
    TapNegative();
    EXPECT_TRUE(engine.QuitRequested());
    // The popup stays up while the application quits.
    EXPECT_TRUE(Shown(popup));
}

TEST_F(LoginPanelTest, UpdateDialogUpdateOpensTheStoreTheServerNamed) {
    // The engine tests' stand-in opener writes down the address it was handed.
    const auto record = dataDir / "opened";
    // Tells the opener where to write. It is set before the opener runs, because a process takes
    // its environment over when it starts.
    setenv("BINGO_URL_RECORD", record.c_str(), 1);
    engine::UrlOpener::SetOpener(std::string(BINGO_SOURCE_DIR) +
                                 "/tests/engine/support/record-url");
    auto sent = LoginWith("player@example.com", "secret1", false);
    ASSERT_TRUE(sent.has_value());
    // The query part makes sure that the address is handed over whole.
    const std::string store = "https://store.example.com/apps/bingo?from=client";
    Answer(*sent, Envelope("fail", "updateApp", Json{{"storeUrl", store}}));
    TapPositive();
    // The opener works outside the test, so its file is awaited for at most 200 × 10 ms, about two
    // seconds. If it never appears, the comparison below fails instead of the test hanging.
    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::stringstream opened;
    opened << std::ifstream(record).rdbuf();
    // The opener and the variable belong to the whole process, so both are put back for the tests
    // that follow.
    engine::UrlOpener::SetOpener(engine::UrlOpener::DEFAULT_OPENER);
    unsetenv("BINGO_URL_RECORD");
    EXPECT_EQ(opened.str(), "1\n" + store);
    EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(LoginPanelTest, LogModeSwitchNeedsBothSettingsAndSendsNothing) {
    // Unset settings: the switch is off, and empty fields fail the validation.
    Type("", "");
    login->OnLoginButtonTap(false);
    EXPECT_TRUE(PopupShows("Email is invalid"));
    EXPECT_FALSE(utility->LogEnable);

    utility->logModeUser = "devlog";
    // Only the digest of the password is configured, so a typed password is matched through its
    // hash.
    utility->logModePasswordSha256 =
        "255ca16d4b7d1ca2613abbe115b386cbdcd51e7278af438515c2d0ab2067eba4"; // "secret99"
    // The right user with a password wrong in its last character must not turn the log on.
    Type("devlog", "secret98");
    login->OnLoginButtonTap(false);
    EXPECT_FALSE(utility->LogEnable);

    Type("devlog", "secret99");
    login->OnLoginButtonTap(false);
    EXPECT_TRUE(utility->LogEnable);
    EXPECT_TRUE(engine::Log::Enabled());
    EXPECT_TRUE(PopupShows("Logs Activated!"));
    // The log user's credentials stay on the client: the switch takes the place of a login.
    EXPECT_FALSE(Sent("LoginPlayer").has_value());
    // The log switch is global and outlives the test, so it is turned off again.
    engine::Log::SetEnabled(false);
}

TEST_F(LoginPanelTest, ReopeningEmptiesTheFormAndTheEyeKeepsTheText) {
    // All three controls are filled, so the empty form after the reopening cannot be left over
    // from the start.
    Type("player@example.com", "secret1", true);
    login->ShowPasswordText(true);
    EXPECT_EQ(loginPassword->GetContentType(), engine::InputField::ContentType::Standard);
    EXPECT_EQ(login->imgPassword->Sprite(), login->ShowImg);
    // The eye changes how the password is drawn and not what the field holds, in both directions.
    EXPECT_EQ(loginPassword->Text(), "secret1");
    login->ShowPasswordText(false);
    EXPECT_EQ(loginPassword->GetContentType(), engine::InputField::ContentType::Password);
    EXPECT_EQ(login->imgPassword->Sprite(), login->HideImg);
    EXPECT_EQ(loginPassword->Text(), "secret1");

    MyExtension::Close(login);
    MyExtension::Open(login);
    EXPECT_EQ(loginEmail->Text(), "");
    EXPECT_EQ(loginPassword->Text(), "");
    EXPECT_FALSE(loginRemember->IsOn());
}

TEST_F(LoginPanelTest, SignupAndForgotPasswordReplaceThePanel) {
    login->OnSignupButtonTap();
    EXPECT_FALSE(Shown(login));
    EXPECT_TRUE(Shown(signup));
    // Sign-up closed the login panel, so it is opened again for the second way out.
    MyExtension::Open(login);
    login->OnForgotPasswordButtonTap();
    EXPECT_FALSE(Shown(login));
    EXPECT_TRUE(Shown(forgot));
}

} // namespace
