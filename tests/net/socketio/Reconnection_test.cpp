/*
 * Cuts or stalls the in-memory link and checks how the manager recovers: which events fire in
 * which order, when each retry starts, when it gives up, and what becomes of emits and
 * acknowledgements caught by the loss. A test usually sets how the peer treats new connections,
 * ends the current one and then advances the fake clock, because a retry starts once its delay has
 * passed there. The heartbeat tests use short ping times to show that a silent link is noticed as
 * well.
 */
#include "ManagerFixture.h"
#include "net/socketio/Manager.h"

namespace socketio::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Reconnection : public ManagerTest {};

TEST_P(Reconnection, AnOutageFiresTheReferenceEventsWithTheBackoffDelays) {
    Start();
    const auto game = manager->GetSocket("/game1");
    Recorder gameEvents(*clock);
    gameEvents.Attach(*game);
    peer->Flush();
    recorder.all.clear();

    // Refusal has to be set before the link is cut, so that the first retry already meets it.
    peer->SetAccepting(Accepting::Refuse);
    const auto lostAt = clock->Now().count();
    peer->CloseConnection();
    peer->Flush();
    // These 700 ms cover the attempts at 100, 300 and 700 ms, which are all refused. The peer
    // accepts again before the fourth, due at 1500 ms.
    clock->Advance(100ms + 200ms + 400ms);
    peer->SetAccepting(Accepting::Yes);
    clock->Advance(800ms);

    EXPECT_EQ(recorder.Names(),
              (std::vector<std::string>{
                  R"(disconnect:["transport close"])", "reconnect_attempt:[1]", "reconnecting:[1]",
                  "reconnect_error", "reconnect_attempt:[2]", "reconnecting:[2]", "reconnect_error",
                  "reconnect_attempt:[3]", "reconnecting:[3]", "reconnect_error",
                  "reconnect_attempt:[4]", "reconnecting:[4]", "reconnect:[4]", "connect"}));
    // With no jitter the delays double from 100 ms: attempts at +100, +300, +700, +1500.
    std::vector<std::int64_t> attemptTimes;
    for (const Recorded& r : recorder.all) {
        if (r.nsp == "/" && r.name == EVENT_RECONNECT_ATTEMPT) {
            attemptTimes.push_back(r.at - lostAt);
        }
    }
    EXPECT_THAT(attemptTimes, ElementsAre(100, 300, 700, 1500));
    // The first connection and four retries make five.
    EXPECT_EQ(peer->Attempts(), 5);

    // Every socket hears the manager's events, and the game namespace is joined again.
    EXPECT_EQ(gameEvents.Count("reconnect_attempt", "/game1"), 4);
    EXPECT_EQ(gameEvents.Count("connect", "/game1"), 2);
    EXPECT_TRUE(game->Connected());
    EXPECT_TRUE(peer->IsJoined("/game1"));

    // The count starts again after a successful reconnection.
    recorder.all.clear();
    peer->CloseConnection();
    clock->Advance(100ms);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{
                                    R"(disconnect:["transport close"])", "reconnect_attempt:[1]",
                                    "reconnecting:[1]", "reconnect:[1]", "connect"}));
}

TEST_P(Reconnection, JitterFollowsTheRandomSource) {
    // With a factor of 0.5 and a random value of 0.3, a delay grows by 0.5 * 0.3 = 15 percent: 100
    // becomes 115 and 200 becomes 230, so the second attempt starts at 115 + 230 = 345 ms.
    Start({}, ClientOptions(), [] { return 0.3; });
    peer->SetAccepting(Accepting::Refuse);
    const auto lostAt = clock->Now().count();
    peer->BreakConnection();
    clock->Advance(2000ms);
    std::vector<std::int64_t> attemptTimes;
    for (const Recorded& r : recorder.all) {
        if (r.nsp == "/" && r.name == EVENT_RECONNECT_ATTEMPT) {
            attemptTimes.push_back(r.at - lostAt);
        }
    }
    // 115, 230, 460, 920 ms apart.
    EXPECT_THAT(attemptTimes, ElementsAre(115, 345, 805, 1725));
    // Index 0 is the first connect, which this test does not clear. A broken link reports
    // "transport error", a closed one "transport close".
    EXPECT_EQ(recorder.Names().at(1), R"(disconnect:["transport error"])");
}

TEST_P(Reconnection, GivesUpAfterTheLastAttempt) {
    Start();
    peer->SetAccepting(Accepting::Refuse);
    peer->CloseConnection();
    int guard = 0;
    // The guard ends the loop if the manager never reaches Failed; a test that hung would say less
    // than one that fails.
    while (manager->State() != ConnectionState::Failed && guard++ < 10'000) {
        ASSERT_TRUE(clock->AdvanceToNext());
    }
    EXPECT_EQ(recorder.Count("reconnect_attempt"), 600);
    EXPECT_EQ(recorder.Count("reconnect_failed"), 1);
    // The first connection is not one of the 600 retries, hence 601 attempts at the peer.
    EXPECT_EQ(peer->Attempts(), 601);
    const auto names = recorder.Names("/", false);
    // After the last attempt: "reconnect_failed" and then that attempt's "reconnect_error".
    EXPECT_THAT(std::vector<std::string>(names.end() - 3, names.end()),
                ElementsAre("reconnecting", "reconnect_failed", "reconnect_error"));

    // Giving up is final: an hour later no further attempt has been made.
    clock->Advance(std::chrono::hours(1));
    EXPECT_EQ(peer->Attempts(), 601);
    EXPECT_FALSE(root->Connected());
}

TEST_P(Reconnection, AFailedFirstConnectionIsRetriedWithoutCounting) {
    auto localClock = clock;
    // Start would flush against a peer that accepts, so this test builds the pair itself and
    // refuses before the manager exists.
    peer = std::make_unique<MemoryPeer>(localClock, PeerOptions{Eio()});
    peer->SetAccepting(Accepting::Refuse);
    Options options = ClientOptions();
    options.engineIoVersion = Eio();
    manager = std::make_unique<Manager>("http://game.test/", options, peer->Dependencies());
    root = manager->RootSocket();
    recorder.Attach(*root);
    peer->Flush();
    peer->SetAccepting(Accepting::Yes);
    clock->Advance(100ms);
    // A failed first connection reports "error", not "reconnect_error"; from then on the retry
    // events are the usual ones.
    EXPECT_EQ(recorder.Names("/", false),
              (std::vector<std::string>{"error", "reconnect_attempt", "reconnecting", "reconnect",
                                        "connect"}));
    EXPECT_TRUE(root->Connected());
}

TEST_P(Reconnection, AnUnusableAddressFailsEveryAttemptQuietly) {
    Options options = ClientOptions();
    options.engineIoVersion = Eio();
    options.reconnectionAttempts = 3;
    peer = std::make_unique<MemoryPeer>(clock, PeerOptions{Eio()});
    // The address has no host, so nothing reaches the peer. The manager still goes through its
    // three attempts, after delays of 100, 200 and 400 ms before jitter, and then ends in Failed.
    manager = std::make_unique<Manager>("/socket.io/", options, peer->Dependencies());
    root = manager->RootSocket();
    recorder.Attach(*root);
    clock->Advance(10s);
    EXPECT_EQ(peer->Attempts(), 0);
    EXPECT_EQ(recorder.Count("reconnect_attempt"), 3);
    EXPECT_EQ(manager->State(), ConnectionState::Failed);
}

TEST_P(Reconnection, AHangingAttemptTimesOutAndItsLateAnswerIsIgnored) {
    Start();
    peer->SetAccepting(Accepting::BlackHole);
    peer->CloseConnection();
    clock->Advance(100ms); // attempt 1 starts and hangs
    EXPECT_EQ(peer->Attempts(), 2);
    // The attempt may last 5000 ms. One millisecond before that there is no error yet, and the
    // next step brings it.
    clock->Advance(4999ms);
    EXPECT_EQ(recorder.Count("reconnect_error"), 0);
    clock->Advance(1ms);
    ASSERT_EQ(recorder.Count("reconnect_error"), 1);
    EXPECT_EQ(recorder.all.back().args, nlohmann::json::array({"connection timed out"}));

    // The frozen server wakes up: the abandoned handshake must not become a connection.
    peer->SetAccepting(Accepting::Yes);
    peer->ReleaseHeld();
    peer->Flush();
    EXPECT_EQ(peer->Connections(), 1);
    // The second delay is 200 ms. The connection made after it is the peer's second, which shows
    // that the late answer did not count as one.
    clock->Advance(200ms);
    EXPECT_TRUE(root->Connected());
    EXPECT_EQ(peer->Connections(), 2);
    EXPECT_EQ(recorder.Count("connect"), 2);
}

TEST_P(Reconnection, EmitsWhileTheTransportIsDownAreDroppedAndLostAcksNeverFire) {
    Start();
    int acked = 0;
    root->Emit("Request", nlohmann::json::array(),
               [&](Socket&, const Packet&, const nlohmann::json&) { ++acked; });
    peer->Flush();
    const auto request = peer->TakeEvent("Request");
    ASSERT_TRUE(request);

    peer->SetAccepting(Accepting::Refuse);
    peer->CloseConnection();
    peer->Flush();
    // With the transport down Emit returns false and drops the event. This differs from a
    // namespace that is still joining, where emits are buffered.
    EXPECT_FALSE(root->Emit("WhileDown", nlohmann::json::array(),
                            [&](Socket&, const Packet&, const nlohmann::json&) { ++acked; }));
    peer->SetAccepting(Accepting::Yes);
    clock->Advance(200ms);
    ASSERT_TRUE(root->Connected());
    // The new connection answers the old id: it belongs to nobody now.
    peer->Ack(*request, nlohmann::json::array({"late"}));
    clock->Advance(1s);
    // Both callbacks share this counter, so 0 covers the request lost with the old connection as
    // well as the refused emit.
    EXPECT_EQ(acked, 0);
    EXPECT_FALSE(peer->TakeEvent("WhileDown"));
}

TEST_P(Reconnection, EmitsFromTheReconnectHandlerLeaveAfterTheConnectReply) {
    Start();
    // The reconnect event comes before the root's connect, so this emit is made while "/" is not
    // joined again yet.
    root->On("reconnect", [](Socket& socket, const Packet&, const nlohmann::json&) {
        EXPECT_TRUE(socket.Emit("ReconnectPlayer", nlohmann::json::array({{{"playerId", "p1"}}})));
    });
    peer->CloseConnection();
    clock->Advance(100ms);
    const auto event = peer->TakeEvent("ReconnectPlayer");
    ASSERT_TRUE(event);
    // Protocol 5: the emit waited for the new connection's "40" reply and left after it.
    // Protocol 4: "/" is joined by the server's own "40"; the peer flags any event before it.
    const auto& frames = peer->FramesFromClient();
    const auto eventAt = std::find(frames.begin(), frames.end(), event->frame);
    ASSERT_NE(eventAt, frames.end());
    if (Eio() == 4) {
        // The search runs backwards from the event to the nearest "40" before it. The frames of
        // both connections are in one list, so the count above 1 shows that the new connection has
        // sent its own.
        const auto lastConnect =
            std::find(std::make_reverse_iterator(eventAt), frames.rend(), "40");
        ASSERT_NE(lastConnect, frames.rend());
        EXPECT_GT(std::count(frames.begin(), frames.end(), "40"), 1);
    }
}

TEST_P(Reconnection, CloseStopsReconnectingEvenFromAnAttemptHandler) {
    Start();
    // Close comes in the middle of starting a retry: the "reconnecting" event that normally
    // follows at once must not fire, and the peer must see no second attempt.
    root->On("reconnect_attempt",
             [&](Socket&, const Packet&, const nlohmann::json&) { manager->Close(); });
    peer->CloseConnection();
    clock->Advance(10s);
    EXPECT_EQ(peer->Attempts(), 1);
    EXPECT_EQ(recorder.Count("reconnect_attempt"), 1);
    EXPECT_EQ(recorder.Count("reconnecting"), 0);
    EXPECT_EQ(manager->State(), ConnectionState::Closed);
}

TEST_P(Reconnection, WithoutReconnectionALostConnectionStaysClosed) {
    Options options = ClientOptions();
    options.reconnection = false;
    Start({}, options);
    peer->CloseConnection();
    clock->Advance(10s);
    EXPECT_EQ(peer->Attempts(), 1);
    // With reconnection switched off the state is Closed; Failed is the state after the retries
    // have run out.
    EXPECT_EQ(manager->State(), ConnectionState::Closed);
    EXPECT_EQ(recorder.Names(),
              (std::vector<std::string>{"connect", R"(disconnect:["transport close"])"}));
}

TEST_P(Reconnection, AnEngineClosePacketIsALoss) {
    Start();
    // "1" is the Engine.IO close packet. It is treated like a cut link, so the manager retries
    // after 100 ms.
    peer->SendFrame("1");
    clock->Advance(100ms);
    EXPECT_EQ(recorder.Count("disconnect"), 1);
    EXPECT_EQ(recorder.Count("reconnect"), 1);
    EXPECT_TRUE(root->Connected());
}

class Heartbeat : public ManagerTest {
protected:
    // With these values a silent link is given up at most 300 + 200 = 500 ms after its last sign
    // of life.
    static PeerOptions Fast() {
        PeerOptions options;
        options.pingInterval = 300ms;
        options.pingTimeout = 200ms;
        return options;
    }
    // Whole frames are compared, so "3" counts bare heartbeat packets and not messages that
    // contain the digit.
    int Count(const std::string& frame) const {
        const auto& frames = peer->FramesFromClient();
        return static_cast<int>(std::count(frames.begin(), frames.end(), frame));
    }
};

TEST_P(Heartbeat, KeepsAHealthyLinkOpenInTheVersionsDirection) {
    Start(Fast());
    clock->Advance(3s);
    EXPECT_EQ(manager->State(), ConnectionState::Open);
    EXPECT_EQ(recorder.Count("disconnect"), 0);
    // Protocol 4: the server pings, the client answers; protocol 3: the other way round.
    const std::string clientFrame = Eio() == 4 ? "3" : "2";
    const std::string wrongFrame = Eio() == 4 ? "2" : "3";
    // Three seconds hold about ten intervals of 300 ms; asking for five leaves room for timing.
    EXPECT_GE(Count(clientFrame), 5);
    EXPECT_EQ(Count(wrongFrame), 0);
}

TEST_P(Heartbeat, ALinkWhosePingsStopIsLostAfterTheTimeOut) {
    Start(Fast());
    clock->Advance(1s);
    peer->SetHeartbeat(false);
    const auto stoppedAt = clock->Now().count();
    // The client's own traffic must not hide the dead link.
    for (int i = 0; i < 10; ++i) {
        root->Emit("tick", nlohmann::json::array());
        clock->Advance(50ms);
    }
    clock->Advance(50ms);
    // Reconnected since: that link gets no pings either and will be lost the same way.
    ASSERT_GE(recorder.Count("disconnect"), 1);
    // The assertion above guarantees a match, so the iterator can be dereferenced.
    const Recorded& lost = *std::find_if(recorder.all.begin(), recorder.all.end(),
                                         [](const Recorded& r) { return r.name == "disconnect"; });
    EXPECT_EQ(lost.args, nlohmann::json::array({"ping timeout"}));
    EXPECT_LE(lost.at - stoppedAt, 500);
    // In version 4 the last ping is at most 300 ms old when the pings stop, so the loss cannot
    // come earlier than 500 - 300 = 200 ms later. The bound for version 3 is looser.
    EXPECT_GE(lost.at - stoppedAt, Eio() == 4 ? 200 : 100);
    EXPECT_EQ(recorder.Count("reconnect"), 1);
}

INSTANTIATE_TEST_SUITE_P(Eio, Reconnection, ::testing::Values(4, 3), EioName);
INSTANTIATE_TEST_SUITE_P(Eio, Heartbeat, ::testing::Values(4, 3), EioName);

} // namespace
} // namespace socketio::testing
