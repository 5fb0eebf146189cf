/*
 * Drives BackgroundManager from the server's side: the test peer takes the events the client
 * sends, acknowledges them or emits broadcasts, and the tests then look at the session, the
 * purchase queue, the panels and the log. Time moves only as the tests call Frame, in steps of 0.1
 * s, so intervals can be checked to the step. After an Ack or Emit, Flush has to run before
 * anything is checked, since it carries the message to the client. Covered are the balance poll,
 * the replay of purchases made offline, forced logout and notifications.
 */
#include "ProtocolFixture.h"
#include "connection/BackgroundManager.h"

#include <gmock/gmock.h>

namespace {

using Json = nlohmann::ordered_json;

class BackgroundManagerTest : public protocoltest::ProtocolTest {
protected:
    // Answers every pending balance poll and returns how many there were.
    int AnswerPolls(double points, double realMoney) {
        int count = 0;
        // Ends when no such event is waiting, so a result of 0 means no poll was sent since the
        // last look.
        while (auto poll = peer.TakeEvent("PlayerUpdateInterval")) {
            peer.Ack(*poll,
                     Json::array({{{"status", "success"},
                                   {"result", {{"points", points}, {"realMoney", realMoney}}}}}));
            ++count;
        }
        Flush();
        return count;
    }
};

TEST_F(BackgroundManagerTest, PollsEveryTwelveSecondsWhileLoggedIn) {
    BuildScene();
    Frame();
    EXPECT_EQ(AnswerPolls(0, 0), 0); // the first pass ran before any login

    LogIn("p1");
    Frame(119); // 11.9 s after the first pass
    EXPECT_EQ(AnswerPolls(0, 0), 0);
    // Now 12.1 s have gone by since the first pass, so exactly one poll is due.
    Frame(2);
    EXPECT_EQ(AnswerPolls(40, 12.5), 1);
    EXPECT_DOUBLE_EQ(session.Points(), 40);
    EXPECT_DOUBLE_EQ(session.RealMoney(), 12.5);
    Frame(120);
    EXPECT_EQ(AnswerPolls(41, 13), 1);

    // A refused poll changes nothing.
    Frame(120);
    auto poll = peer.TakeEvent("PlayerUpdateInterval");
    ASSERT_TRUE(poll.has_value());
    // The refusal carries a balance of 1 on purpose: were the status ignored, the points would
    // drop from 41 to 1.
    peer.Ack(*poll, Json::array({{{"status", "fail"}, {"result", {{"points", 1}}}}}));
    Flush();
    EXPECT_DOUBLE_EQ(session.Points(), 41);
    EXPECT_THAT(logLines, ::testing::Contains("PlayerUpdateIntervalCall fail"));

    session.IsLoggedIn = false;
    // 360 frames are 36 s, three whole intervals, and none may produce a poll while logged out.
    Frame(360);
    EXPECT_EQ(AnswerPolls(0, 0), 0);
    LogIn("p1");
    Frame(120);
    EXPECT_EQ(AnswerPolls(0, 0), 1);
}

TEST_F(BackgroundManagerTest, QueuedPurchasesAreReplayedAtEveryConnectUntilConfirmed) {
    // The managers are held back until AddManagers, so the purchases are already queued when
    // BackgroundManager first sees the connection.
    BuildScene(false);
    LogIn("p1");
    // The returned entry is kept because it holds the id given on queuing, which the payload must
    // repeat as purchaseId.
    const IAPData first = utility->AddOfflineIAPTransaction(IAPData{500});
    utility->AddOfflineIAPTransaction(IAPData{500});
    const IAPData third = utility->AddOfflineIAPTransaction(IAPData{100});
    AddManagers();

    std::vector<socketio::testing::ClientEvent> sent;
    while (auto purchase = peer.TakeEvent("InAppPurchase")) {
        sent.push_back(*purchase);
    }
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(protocoltest::SentPayload(sent[0]),
              R"({"playerId":"p1","amount":500.0,"purchaseId":")" + *first.id + "\"}");
    EXPECT_EQ(protocoltest::SentPayload(sent[2]),
              R"({"playerId":"p1","amount":100.0,"purchaseId":")" + *third.id + "\"}");

    const Json ok =
        Json::array({{{"status", "success"}, {"result", {{"points", 0}, {"realMoney", 0}}}}});
    // Of three purchases the middle one is confirmed, the last refused and the first left
    // unanswered. Only a confirmed one leaves the queue, so 500 and 100 remain, although two
    // entries had the same amount.
    peer.Ack(sent[1], ok);
    peer.Ack(sent[2], Json::array({{{"status", "fail"}, {"message", "later"}}}));
    Flush();
    auto queue = utility->GetOfflineIAPData();
    ASSERT_TRUE(queue.has_value());
    ASSERT_EQ(queue->iapDataList.size(), 2u);
    EXPECT_DOUBLE_EQ(queue->iapDataList[0].productValue, 500);
    EXPECT_DOUBLE_EQ(queue->iapDataList[1].productValue, 100);
    EXPECT_TRUE(peer.TakeEvent("PlayerUpdateInterval").has_value());

    // The next connect sends what is left; the second 500 goes too.
    Blip();
    sent.clear();
    while (auto purchase = peer.TakeEvent("InAppPurchase")) {
        sent.push_back(*purchase);
    }
    ASSERT_EQ(sent.size(), 2u);
    peer.Ack(sent[0], ok);
    peer.Ack(sent[1], ok);
    Flush();
    queue = utility->GetOfflineIAPData();
    // An emptied queue may be stored as nothing or as an empty list; both are accepted.
    EXPECT_TRUE(!queue.has_value() || queue->iapDataList.empty());
}

TEST_F(BackgroundManagerTest, BroadcastsAreAttachedOnceAndForcedLogoutNeedsAMessage) {
    BuildScene();
    Blip();
    Blip(); // two reconnections: still one handler each
    LogIn("p1");
    // The open panel and the stored credentials are there to be taken away: without them the
    // checks after the logout would pass whatever the handler did.
    MyExtension::Open(ui->topBarPanel);
    utility->SavePlayerCredentials(PlayerCredentials("ann", "pw1234", true));

    // A broadcast without a message must leave the player logged in.
    peer.Emit("/", "forceLogOut", Json::array({{{"reason", "none"}}}));
    Flush();
    EXPECT_TRUE(session.IsLoggedIn);

    int popups = 0;
    peer.Emit("/", "forceLogOut", Json::array({{{"message", "Logged in on another device"}}}));
    Flush();
    popups += PopupOpen() ? 1 : 0;
    EXPECT_EQ(popups, 1);
    EXPECT_FALSE(session.IsLoggedIn);
    EXPECT_FALSE(Open(ui->topBarPanel));
    EXPECT_TRUE(Open(ui->loginPanel));
    EXPECT_EQ(PopupMessage(), "Logged in on another device");
    EXPECT_EQ(ui->messagePopup->txtOkButton->Text(), "OK");
    EXPECT_TRUE(utility->LoadPlayerCredentials().emailUsername.empty());
    // The count shows what the popup cannot: a handler attached again at each reconnection would
    // write this line more than once, while the popup would look the same.
    EXPECT_EQ(
        std::count(
            logLines.begin(), logLines.end(),
            R"(ForceLogoutReceived: ["forceLogOut",{"message":"Logged in on another device"}])"),
        1);
}

TEST_F(BackgroundManagerTest, NotificationsReachTheTrayUnlessTheShownGameAnnouncesItsWin) {
    BuildScene();
    struct Case {
        const char* type;
        const char* gameId;
        bool bingoOpen;
        const char* message;
        bool shown;
    };
    // No game id matches the bingo screen until it names its game: an empty id is no game.
    const Case cases[] = {
        {"gameWinner", "", true, "A win without a game id", true},
        {"gameWinner", "g9", true, "Another game won", true},
        {"gameWinner", "", false, "Won while in the lobby", true},
        {"gameStartReminder", "", true, "Starts soon", true},
        {"refundTickets", "g1", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared for each case, or the text of the one before could stay in the tray and be taken
        // for a result.
        ui->txtNotificationUpperTray->SetText("");
        if (c.bingoOpen) {
            MyExtension::Open(ui->bingoGamePanel);
        } else {
            // Closing it explicitly matters, since the cases before this one left the screen open.
            MyExtension::Close(ui->bingoGamePanel);
        }
        peer.Emit(
            "/", "NotificationBroadcast",
            Json::array(
                {{{"notificationType", c.type}, {"message", c.message}, {"gameId", c.gameId}}}));
        Flush();
        EXPECT_EQ(ui->txtNotificationUpperTray->Text(), c.shown ? c.message : "");
    }
}

} // namespace
