// The protocol layer against the real socket.io server on 127.0.0.1, both Engine.IO versions.

#include "ProtocolFixture.h"
#include "net/AccountRecords.h"
#include "net/EventResponse.h"
#include "net/socketio/integration/NodeServer.h"

#include <boost/asio/io_context.hpp>
#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using socketio::testing::NodeServer;
using socketio::testing::PollUntil;

// The test parameter is the Engine.IO version, so each test runs once with 3 and once with 4.
// gtest builds a fresh fixture per test, which gives each its own server object.
class ProtocolRealServerTest : public protocoltest::ProtocolTest,
                               public ::testing::WithParamInterface<int> {
protected:
    // The base SetUp goes first because it installs the in-memory factory and resets the server
    // details, which are then overridden here. An empty factory leaves GameSocketManager to make
    // its own manager, and the URL can be set only once the server has started and its port is
    // known. The tests build the scene afterwards, since that is when the connection is made.
    void SetUp() override {
        ProtocolTest::SetUp();
        std::string error;
        ASSERT_TRUE(server.Start(error)) << error;
        GameSocketManager::SetManagerFactory({});
        UnityConstants::ServerDetails::SetEngineIoVersion(GetParam());
        ASSERT_TRUE(UnityConstants::ServerDetails::SetDevelopmentUrl(
            "http://127.0.0.1:" + std::to_string(server.Port())));
    }

    bool WaitFor(const std::function<bool()>& done) {
        return PollUntil(engine.IoContext(), done, 5s);
    }

    // What the server parsed from our requests.
    nlohmann::json Received() {
        std::optional<nlohmann::json> answer;
        GameSocketManager::RootSocket()->Emit(
            "Received", nlohmann::json::array(),
            [&answer](socketio::Socket&, const socketio::Packet&, const nlohmann::json& args) {
                answer = args.at(0);
            });
        EXPECT_TRUE(WaitFor([&] { return answer.has_value(); }));
        // After a timeout this gives an empty array, so callers fail on their size check instead
        // of reading an absent value.
        return answer.value_or(nlohmann::json::array());
    }

    NodeServer server{"../net/support/protocol-server.js", {}};
};

TEST_P(ProtocolRealServerTest, LogsInRebindsAfterABlipAndSendsListPayloads) {
    BuildScene();
    ASSERT_TRUE(WaitFor([] { return GameSocketManager::SocketConnected(); }));

    std::vector<EventResponse<LoginRegisterResponse>> answers;
    // Reads the packet's text and not the parsed arguments, and appends in order of arrival; the
    // checks below rely on the refused login being answered first.
    auto onLogin = [&answers](socketio::Socket&, const socketio::Packet& packet,
                              const nlohmann::json&) {
        EventResponse<LoginRegisterResponse> response;
        ReadEventResponseText(Utility::GetPacketString(packet), response);
        answers.push_back(response);
    };
    events->Login(false, "ann", "wrong", onLogin);
    events->Login(true, "ann", "secret1", onLogin);
    ASSERT_TRUE(WaitFor([&] { return answers.size() == 2; }));
    EXPECT_FALSE(answers[0].IsNotFail());
    EXPECT_EQ(answers[0].message, "Wrong password");
    ASSERT_TRUE(answers[1].IsNotFail());
    EXPECT_EQ(answers[1].result.playerId, "p-77");
    EXPECT_DOUBLE_EQ(answers[1].result.realMoney, 2.5);

    // The session must be logged in before the drop, or the reconnection would send no re-binding
    // and the event awaited below would not be raised.
    LogIn(answers[1].result.playerId);
    int reconnected = 0;
    GameSocketManager::OnSocketReconnected.Add(&reconnected, [&reconnected] { ++reconnected; });
    GameSocketManager::RootSocket()->Emit("Drop", nlohmann::json::array());
    EXPECT_TRUE(WaitFor([&] { return reconnected == 1; }));
    GameSocketManager::OnSocketReconnected.Remove(&reconnected);
    EXPECT_TRUE(session.IsLoggedIn);
    EXPECT_TRUE(GameSocketManager::SocketConnected());

    GameSocketManager::SetSocketBingoGameNamespace("game1");
    std::optional<EventResponse<SubmitTicketResponse>> claim;
    // Sent without waiting for /game1 to be joined, so the request has to last until the namespace
    // is ready.
    events->SubmitTicket(
        GameSocketManager::SocketBingo(), "g1", "t1", {5, 12},
        [&claim](socketio::Socket&, const socketio::Packet& packet, const nlohmann::json&) {
            EventResponse<SubmitTicketResponse> response;
            ReadEventResponseText(Utility::GetPacketString(packet), response);
            claim = response;
        });
    ASSERT_TRUE(WaitFor([&] { return claim.has_value(); }));
    EXPECT_TRUE(claim->IsSuccess());
    EXPECT_TRUE(claim->result.ticketResult);

    const auto received = Received();
    // The four are the refused login, the forced login, ReconnectPlayer and the ticket; the Drop
    // and Received requests are not in the list. The marked numbers {5, 12} arrive wrapped in an
    // object under "list".
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[1]["data"]["forceLogin"], true);
    EXPECT_EQ(received[1]["data"]["os"], "android");
    EXPECT_EQ(received[2]["event"], "ReconnectPlayer");
    EXPECT_EQ(received[2]["data"]["playerId"], "p-77");
    EXPECT_EQ(received[3]["nsp"], "/game1");
    EXPECT_EQ(received[3]["marked"], nlohmann::json::parse(R"({"list":[5,12]})"));
}

TEST_P(ProtocolRealServerTest, AServerDisconnectOfTheRootIsReconnectedAndRebound) {
    BuildScene();
    ASSERT_TRUE(WaitFor([] { return GameSocketManager::SocketConnected(); }));
    LogIn("p-77");
    // A game namespace keeps the connection up once "/" is gone.
    GameSocketManager::SetSocketBingoGameNamespace("game1");
    // The kick has to wait for this join; before it, /game1 could not yet hold the connection
    // open.
    ASSERT_TRUE(WaitFor([] { return GameSocketManager::SocketBingo()->Connected(); }));
    int reconnected = 0;
    GameSocketManager::OnSocketReconnected.Add(&reconnected, [&reconnected] { ++reconnected; });
    GameSocketManager::RootSocket()->Emit("Kick", nlohmann::json::array());
    EXPECT_TRUE(WaitFor([&] { return reconnected == 1; }));
    GameSocketManager::OnSocketReconnected.Remove(&reconnected);
    EXPECT_TRUE(GameSocketManager::SocketConnected());
    EXPECT_FALSE(LoaderOpen());
    // The game namespace is joined again as well (its reply may come after the re-binding's).
    EXPECT_TRUE(WaitFor([] { return GameSocketManager::SocketBingo()->Connected(); }));

    const auto received = Received();
    // One entry, because LogIn only changes the local session and sends no login request.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["event"], "ReconnectPlayer");
    EXPECT_EQ(received[0]["data"]["playerId"], "p-77");
}

TEST_P(ProtocolRealServerTest, NotificationBroadcastsReachTheTray) {
    BuildScene();
    ASSERT_TRUE(WaitFor([] { return GameSocketManager::SocketConnected(); }));
    // No player is logged in here, so the broadcast has to reach the tray without a session.
    GameSocketManager::RootSocket()->Emit("Notify", nlohmann::json::array({"Game 4 starts soon"}));
    EXPECT_TRUE(
        WaitFor([&] { return ui->txtNotificationUpperTray->Text() == "Game 4 starts soon"; }));
}

// Appends the version to the test names, as EIO3 and EIO4.
INSTANTIATE_TEST_SUITE_P(Eio, ProtocolRealServerTest, ::testing::Values(3, 4),
                         [](const auto& info) { return "EIO" + std::to_string(info.param); });

} // namespace
