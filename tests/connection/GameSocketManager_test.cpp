/*
 * Drives GameSocketManager through connects, outages, player re-binding and game namespaces, and
 * checks the address rules of ServerDetails. The fixture's factory records the address and returns
 * a Socket.IO manager wired to an in-memory peer, so retries run on a clock the tests advance by
 * hand. BuildScene connects at once, so the server choice has to be set before it. An outage test
 * then breaks the connection through the peer, lets the client return, answers its ReconnectPlayer
 * event if one is due, and looks at the session, loader or popup.
 */
#include "ProtocolFixture.h"
#include "connection/GameSocketManager.h"

#include <gmock/gmock.h>

namespace {

using UnityConstants::SERVER;
using UnityConstants::ServerDetails;
using Json = nlohmann::ordered_json;

class GameSocketManagerTest : public protocoltest::ProtocolTest {};

// The address is the base URL from SetUp plus "/socket.io/", and the single element also proves
// that the factory ran once.
TEST_F(GameSocketManagerTest, ConnectsWithTheClientsOptionsAndHandlers) {
    BuildScene();
    EXPECT_THAT(addresses, ::testing::ElementsAre("http://127.0.0.1:3000/socket.io/"));
    EXPECT_TRUE(GameSocketManager::SocketConnected());
    EXPECT_TRUE(peer.IsJoined("/"));
    const auto& options = GameSocketManager::socketManager->GetOptions();
    EXPECT_EQ(options.reconnectionAttempts, 600);
    EXPECT_EQ(options.reconnectionDelay.count(), 100);
    EXPECT_EQ(options.reconnectionDelayMax.count(), 1000);
    EXPECT_DOUBLE_EQ(options.randomizationFactor, 0.5);
    EXPECT_EQ(options.timeout.count(), 5000);
    EXPECT_EQ(options.engineIoVersion, 4);
    EXPECT_THAT(logLines, ::testing::Contains("Base URL: http://127.0.0.1:3000"));
    EXPECT_THAT(logLines, ::testing::Contains("OnConnect"));
}

// The factory records an address on every call, so a count still at 1 shows that the second
// component opened no connection before destroying itself.
TEST_F(GameSocketManagerTest, ASecondCopyDestroysItselfAndLeavesTheConnection) {
    BuildScene();
    auto* second = engine.Root()->AddChild("Second")->AddComponent<GameSocketManager>();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(GameSocketManager::Instance, sockets);
    EXPECT_EQ(addresses.size(), 1u);
    EXPECT_TRUE(GameSocketManager::SocketConnected());
}

TEST_F(GameSocketManagerTest, ServerAddressesFollowTheChoiceAndTheSafetyRule) {
    struct Case {
        const char* url;
        const char* stored;
    };
    const Case cases[] = {
        {"https://live.example.com", "https://live.example.com"},
        {"https://live.example.com/", "https://live.example.com"},
        {"https://live.example.com:8443", "https://live.example.com:8443"},
        {"http://127.0.0.1:3000", "http://127.0.0.1:3000"},
        {"http://localhost:3000", "http://localhost:3000"},
        {"http://live.example.com", ""},
        {"https://live.example.com/api", ""},
        {"ftp://live.example.com", ""},
        {"not an address", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ServerDetails::SetProductionBaseUrl(c.url), std::string(c.stored) != "");
        EXPECT_EQ(ServerDetails::ProductionBaseUrl(), c.stored);
        EXPECT_EQ(ServerDetails::BaseUrlFor(SERVER::Live), c.stored);
    }
    ServerDetails::SetStagingUrl("https://staging.example.com");
    EXPECT_EQ(ServerDetails::BaseUrlFor(static_cast<SERVER>(9)), "https://staging.example.com");
    // Refusing 5 must leave the version in force untouched, unlike a refused address, which
    // empties the stored one.
    EXPECT_FALSE(ServerDetails::SetEngineIoVersion(5));
    EXPECT_EQ(ServerDetails::EngineIoVersion(), 4);

    // Custom is the stored address, checked by the same rule; absent, it is empty.
    EXPECT_EQ(ServerDetails::BaseUrlFor(SERVER::Custom), "");
    // Only the setting changes between these reads, so BaseUrlFor has to look it up on each call.
    settings.SetString("CUSTOM_URL", "http://10.0.0.5:3000");
    EXPECT_EQ(ServerDetails::BaseUrlFor(SERVER::Custom), "");
    settings.SetString("CUSTOM_URL", "https://dev.example.com");
    EXPECT_EQ(ServerDetails::BaseUrlFor(SERVER::Custom), "https://dev.example.com");
}

TEST_F(GameSocketManagerTest, CustomWithoutAStoredAddressHasOnlyThePath) {
    // Has to come before BuildScene, which connects as soon as the manager is added. With no
    // CUSTOM_URL the base is empty, so the path is the whole address and no connection comes up.
    ServerDetails::SetConfiguredServer(SERVER::Custom);
    BuildScene();
    EXPECT_EQ(sockets->server, SERVER::Custom);
    EXPECT_THAT(addresses, ::testing::ElementsAre("/socket.io/"));
    EXPECT_FALSE(GameSocketManager::SocketConnected());
}

TEST_F(GameSocketManagerTest, TheLoaderShowsFromTheFourthAttemptOrWhenAlreadyVisible) {
    BuildScene();
    struct Step {
        int count;
        bool loaderBefore;
        bool loaderAfter;
        bool reconnectText;
    };
    // Count 4 opens a closed loader while 3 leaves it closed. A loader already open takes the
    // reconnect text even at 2, and 0 closes it.
    const Step steps[] = {
        {1, false, false, false}, {2, false, false, false}, {3, false, false, false},
        {4, false, true, true},   {0, true, false, false},  {2, true, true, true},
        {600, false, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.count);
        // Each step sets its own starting state, because the step before may have left the loader
        // open.
        if (step.loaderBefore) {
            ui->loaderPanel->ShowLoader("Loading");
        } else {
            ui->loaderPanel->HideLoader();
        }
        GameSocketManager::SetReconnectAttemptCount(step.count);
        EXPECT_EQ(GameSocketManager::ReconnectAttemptCount(), step.count);
        EXPECT_EQ(LoaderOpen(), step.loaderAfter);
        if (step.reconnectText) {
            EXPECT_EQ(LoaderText(), "Internet issue.\nTrying to reconnect with server");
        }
    }
}

TEST_F(GameSocketManagerTest, AttemptsCountUpDuringAnOutageAndTheConnectHidesTheLoader) {
    BuildScene();
    // Refusal is switched on before the close; otherwise a retry could succeed before the count
    // reached 4.
    peer.SetAccepting(socketio::testing::Accepting::Refuse);
    peer.CloseConnection();
    Flush();
    EXPECT_FALSE(GameSocketManager::SocketConnected());
    // Covers at most 200 x 50 ms = 10 s of peer time. The step is half the 100 ms base delay, so
    // that the count is seen at 4 before a later attempt moves it on.
    for (int i = 0; i < 200 && GameSocketManager::ReconnectAttemptCount() < 4; ++i) {
        peer.Clock().Advance(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(GameSocketManager::ReconnectAttemptCount(), 4);
    EXPECT_TRUE(LoaderOpen());
    peer.SetAccepting(socketio::testing::Accepting::Yes);
    for (int i = 0; i < 100 && !GameSocketManager::SocketConnected(); ++i) {
        peer.Clock().Advance(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(GameSocketManager::SocketConnected());
    EXPECT_EQ(GameSocketManager::ReconnectAttemptCount(), 0);
    EXPECT_FALSE(LoaderOpen());
}

TEST_F(GameSocketManagerTest, AReconnectionWhileLoggedOutSendsNoRebinding) {
    BuildScene();
    int reconnected = 0;
    // The counter's address is the key for both Add and Remove. The event is static and the
    // handler refers to a local, so it must be removed before the test returns.
    GameSocketManager::OnSocketReconnected.Add(&reconnected, [&reconnected] { ++reconnected; });
    Blip();
    EXPECT_TRUE(GameSocketManager::SocketConnected());
    EXPECT_FALSE(peer.TakeEvent("ReconnectPlayer").has_value());
    EXPECT_EQ(reconnected, 0);
    GameSocketManager::OnSocketReconnected.Remove(&reconnected);
}

TEST_F(GameSocketManagerTest, AcceptedRebindingRaisesReconnectedOnlyAfterItsAnswer) {
    BuildScene();
    LogIn("p7");
    int reconnected = 0;
    GameSocketManager::OnSocketReconnected.Add(&reconnected, [&reconnected] { ++reconnected; });
    Blip();
    auto rebinding = peer.TakeEvent("ReconnectPlayer");
    ASSERT_TRUE(rebinding.has_value());
    EXPECT_EQ(protocoltest::SentPayload(*rebinding),
              R"({"playerId":"p7","deviceId":")" + utility->DeviceId() + R"("})");
    // The connection is back at this point, yet listeners must not hear of it until the server has
    // answered the re-binding.
    EXPECT_EQ(reconnected, 0);
    peer.Ack(*rebinding, Json::array({{{"status", "success"}, {"message", ""}}}));
    Flush();
    EXPECT_EQ(reconnected, 1);
    EXPECT_TRUE(session.IsLoggedIn);
    EXPECT_FALSE(PopupOpen());
    GameSocketManager::OnSocketReconnected.Remove(&reconnected);
}

TEST_F(GameSocketManagerTest, AServerDisconnectOfTheRootIsReconnectedUnderTheLoader) {
    BuildScene();
    LogIn("p7");
    int reconnected = 0;
    GameSocketManager::OnSocketReconnected.Add(&reconnected, [&reconnected] { ++reconnected; });
    peer.DisconnectNamespace("/");
    Flush();
    EXPECT_FALSE(GameSocketManager::SocketConnected());
    // The loader opens at once here, without waiting for a fourth attempt as in a network outage.
    EXPECT_TRUE(LoaderOpen());
    EXPECT_EQ(LoaderText(), GameSocketManager::RECONNECT_MESSAGE);

    // A Socket.IO client does not retry by itself after the server disconnects a namespace, so the
    // manager has to ask for this join; the loop allows it 5 s of peer time.
    for (int i = 0; i < 50 && !peer.IsJoined("/"); ++i) {
        peer.Clock().Advance(std::chrono::milliseconds(100));
    }
    Flush();
    EXPECT_TRUE(GameSocketManager::SocketConnected());
    EXPECT_FALSE(LoaderOpen());
    auto rebinding = peer.TakeEvent("ReconnectPlayer");
    ASSERT_TRUE(rebinding.has_value());
    peer.Ack(*rebinding, Json::array({{{"status", "success"}, {"message", ""}}}));
    Flush();
    EXPECT_EQ(reconnected, 1);
    EXPECT_TRUE(session.IsLoggedIn);

    // The next request reaches the server.
    events->PlayerProfile({});
    Flush();
    EXPECT_TRUE(peer.TakeEvent("Playerprofile").has_value());
    GameSocketManager::OnSocketReconnected.Remove(&reconnected);
}

TEST_F(GameSocketManagerTest, RefusedOrUnreadableRebindingEndsTheSessionAtOnce) {
    // The two refusals show the server's own message; a bare string in place of the status object
    // falls back to a fixed text.
    const std::vector<std::pair<Json, std::string>> answers = {
        {Json::array({{{"status", "fail"}, {"message", "Logged in elsewhere"}}}),
         "Logged in elsewhere"},
        {Json::array({{{"status", "logout"}, {"message", "Session over"}}}), "Session over"},
        {Json::array({"<html>"}), "Unexpected answer from the server"},
    };
    BuildScene();
    for (const auto& [answer, message] : answers) {
        SCOPED_TRACE(answer.dump());
        LogIn("p7");
        utility->SavePlayerCredentials(PlayerCredentials("ann", "pw1234", true));
        MyExtension::Open(ui->topBarPanel);
        MyExtension::Open(ui->bingoGamePanel);
        MyExtension::Close(ui->loginPanel);
        // Starts as true and turns false only if the event is raised after the logout, so a
        // missing event fails the check as well.
        bool loggedInWhenRaised = true;
        GameSocketManager::OnSocketReconnected.Add(&loggedInWhenRaised, [&] {
            loggedInWhenRaised = session.IsLoggedIn;
            // A panel reloading now may show its own popup; the logout has happened already.
            ui->messagePopup->DisplayMessagePopup("", "Reload failed");
        });
        Blip();
        auto rebinding = peer.TakeEvent("ReconnectPlayer");
        ASSERT_TRUE(rebinding.has_value());
        peer.Ack(*rebinding, answer);
        Flush();
        EXPECT_FALSE(loggedInWhenRaised);
        EXPECT_FALSE(session.IsLoggedIn);
        EXPECT_FALSE(Open(ui->topBarPanel));
        EXPECT_FALSE(Open(ui->bingoGamePanel));
        EXPECT_TRUE(Open(ui->loginPanel));
        EXPECT_TRUE(utility->LoadPlayerCredentials().emailUsername.empty());
        GameSocketManager::OnSocketReconnected.Remove(&loggedInWhenRaised);
        // Without the reload's popup the server's message is what the player sees.
        LogIn("p7");
        // Sends ReconnectPlayer again only because the login just above restored the session that
        // the first pass ended.
        Blip();
        peer.Ack(*peer.TakeEvent("ReconnectPlayer"), answer);
        Flush();
        EXPECT_TRUE(PopupOpen());
        EXPECT_EQ(PopupMessage(), message);
    }
}

TEST_F(GameSocketManagerTest, GameNamespacesShareTheConnectionAndAreReplaced) {
    BuildScene();
    GameSocketManager::SetSocketBingoGameNamespace("game1");
    const auto first = GameSocketManager::SocketBingo();
    GameSocketManager::SetSocketBingoGameNamespace("game2");
    GameSocketManager::SetSocketPongoGameNamespace("pongo1");
    Flush();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Namespace(), "/game1");
    EXPECT_EQ(GameSocketManager::SocketBingo()->Namespace(), "/game2");
    EXPECT_EQ(GameSocketManager::SocketPongo()->Namespace(), "/pongo1");
    // Replacing the bingo socket does not make the client leave /game1: the peer still has both
    // joined, and together with "/" and /pongo1 they use one connection.
    EXPECT_TRUE(peer.IsJoined("/game1"));
    EXPECT_TRUE(peer.IsJoined("/game2"));
    EXPECT_EQ(peer.Connections(), 1);
}

} // namespace
