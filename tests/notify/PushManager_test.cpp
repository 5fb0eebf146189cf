/*
 * Feeds device tokens and push messages to a PushManager and checks what reaches the server, the
 * session and the popup. ScriptedPushService stands in for the platform: a test queues texts in
 * its lists, and the next Frame has them polled and delivered. Tokens may lead to an
 * UpdateFirebaseToken request, while messages may open the popup.
 */
#include "engine/Input.h"
#include "notify/PushManager.h"
#include "platform/PushService.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using screentest::Json;

// Delivers what the test says at the next poll.
class ScriptedPushService final : public PushService {
public:
    std::vector<std::string> tokens;
    std::vector<std::string> messages;

    // Tokens go out before messages, and both lists are emptied so that nothing is delivered
    // twice. A handler must not add to the lists while they are being walked, since growing a
    // vector invalidates the loop's iterators.
    void Poll() override {
        for (const std::string& token : tokens) {
            DeliverToken(token);
        }
        for (const std::string& message : messages) {
            DeliverMessage(PushMessage{message});
        }
        tokens.clear();
        messages.clear();
    }
};

class PushManagerTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        Build();
        Connect();
        pushNode = engine.Root()->AddChild("PushManager");
        pushNode->AddComponent<PushManager>(&service);
        Frame();
    }
    // The manager lets go of the service before the service goes.
    void TearDown() override {
        // The service is a member of this class and is destroyed before the members of the base
        // class, so the node that points to it has to be removed here, ahead of the base TearDown.
        engine::Destroy(pushNode);
        Frame();
        ScreenTest::TearDown();
    }

    void LogIn() {
        session.IsLoggedIn = true;
        session.SetPlayerId("p-1");
    }
    void Token(const std::string& token) {
        service.tokens.push_back(token);
        Frame();
    }
    const std::string& KeptToken() const { return session.playerGameData.firebaseToken; }

    ScriptedPushService service;
    engine::Node* pushNode = nullptr;
};

TEST_F(PushManagerTest, ATokenBeforeLoginIsOnlyKeptAndOneAfterLoginIsSentOnceThenKept) {
    Token("before-login");
    EXPECT_FALSE(Sent("UpdateFirebaseToken").has_value());
    EXPECT_EQ(KeptToken(), "before-login");

    // Logged in with no token kept: one request, then the token is kept.
    session.playerGameData.firebaseToken.clear();
    // A request needs both a login and an empty kept token. That is why "before-login" was cleared
    // just above, and why "refreshed", arriving while "first" is kept, sends nothing.
    LogIn();
    Token("first");
    const auto sent = Sent("UpdateFirebaseToken");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->args[0], (nlohmann::json{{"playerId", "p-1"}, {"firebaseToken", "first"}}));
    Answer(*sent, Envelope("success"));
    EXPECT_EQ(KeptToken(), "first");

    // A refreshed token replaces the kept one without a request.
    Token("refreshed");
    EXPECT_FALSE(Sent("UpdateFirebaseToken").has_value());
    EXPECT_EQ(KeptToken(), "refreshed");
}

TEST_F(PushManagerTest, TheUKeySendsThePlaceholderTokenOnlyInLogMode) {
    LogIn();
    for (const bool logMode : {false, true}) {
        SCOPED_TRACE(logMode);
        utility->LogEnable = logMode;
        engine::Input::PressKey(engine::Key::U);
        Frame();
        // Released, with a frame to notice it, so that the second round's press counts as a new
        // one.
        engine::Input::ReleaseKey(engine::Key::U);
        Frame();
        const auto sent = Sent("UpdateFirebaseToken");
        EXPECT_EQ(sent.has_value(), logMode);
        if (sent) {
            EXPECT_EQ(sent->args[0]["firebaseToken"], PushManager::TEST_AID_TOKEN);
        }
    }
    // The placeholder's request is never answered, and the token must not have been kept merely
    // because it was sent.
    EXPECT_TRUE(KeptToken().empty());
}

TEST_F(PushManagerTest, OnlyANormalMessageWithTextWhileLoggedInShowsThePopup) {
    struct Case {
        const char* name;
        bool loggedIn;
        std::string message;
        bool shown;
    };
    // Each case after the first changes what the popup depends on: the text, the login, the kind
    // or the readability. Unreadable text has to be dropped without an exception leaving Frame.
    const std::vector<Case> cases = {
        {"normal", true, R"({"notificationType":"normal","message":"Bonus night"})", true},
        {"normal without text", true, R"({"notificationType":"normal"})", false},
        {"normal while logged out", false, R"({"notificationType":"normal","message":"Hi"})",
         false},
        {"another kind", true, R"({"notificationType":"winning","message":"Hi"})", false},
        {"no kind", true, R"({"message":"Hi"})", false},
        {"unreadable", true, "not a message", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the popup open, which would make the later cases look as if they
        // had shown it.
        MyExtension::Close(popup);
        // The login state is switched through the player id alone; an empty id stands for logged
        // out.
        session.SetPlayerId(c.loggedIn ? "p-1" : "");
        service.messages.push_back(c.message);
        Frame();
        EXPECT_EQ(Shown(popup), c.shown);
        if (c.shown) {
            EXPECT_EQ(popupMessage->Text(), "Bonus night");
            EXPECT_EQ(popup->txtTitle->Text(), "");
        }
    }
}

} // namespace
