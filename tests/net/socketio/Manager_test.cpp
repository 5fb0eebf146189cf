/*
 * Checks a manager and its sockets against the in-memory peer: joining namespaces, emits and
 * acknowledgements, malformed input, refused or abandoned namespaces, and closing. A test queues
 * work on one side, calls Flush so that both sides exchange it, and then inspects the frames the
 * peer received, the calls a handler stored or the recorder's events. Where a lost connection has
 * to come back, the test advances the fake clock past the retry delay. The suites run with
 * Engine.IO 4 and 3, and a test branches on Eio() where the two differ on the wire.
 */
#include "ManagerFixture.h"
#include "net/socketio/Manager.h"

namespace socketio::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One handler invocation, held by value so that a test can look at it after the dispatch has
// ended.
struct Call {
    std::string nsp;
    Packet packet;
    nlohmann::json args;
};

// The callback holds a reference to the vector, so the vector has to live as long as the callback
// can still run. The vector's size doubles as the call count, which exposes a callback that fires
// twice.
SocketIOAckCallback Into(std::vector<Call>& calls) {
    return [&calls](Socket& socket, const Packet& packet, const nlohmann::json& args) {
        calls.push_back({socket.Namespace(), packet, args});
    };
}

// Like the other empty subclasses below, it gives a group of tests its own suite name; the work is
// done in ManagerTest.
class Connecting : public ManagerTest {};

TEST_P(Connecting, JoinsTheRootNamespaceWithTheVersionsRule) {
    Start();
    EXPECT_EQ(manager->State(), ConnectionState::Open);
    EXPECT_TRUE(root->Connected());
    EXPECT_EQ(recorder.Names(), std::vector<std::string>{"connect"});
    EXPECT_EQ(manager->EngineId(), "engine-1");
    EXPECT_EQ(root->Address(), "http://game.test/socket.io/");
    if (Eio() == 4) {
        // Protocol 5 asks for "/" explicitly and gets a socket id back.
        EXPECT_THAT(peer->FramesFromClient(), ElementsAre("40"));
        EXPECT_EQ(root->Id(), "socket-/");
    } else {
        // Protocol 4 servers join "/" themselves; asking would break the connection.
        EXPECT_THAT(peer->FramesFromClient(), IsEmpty());
    }
}

TEST_P(Connecting, HandsOutOneSocketPerNamespaceOnTheOneConnection) {
    Start();
    const auto game = manager->GetSocket("game1");
    // A name without its leading slash is the same namespace, so both spellings have to return the
    // same socket object and not a second one.
    EXPECT_EQ(manager->GetSocket("/game1"), game);
    EXPECT_EQ(manager->GetSocket("/"), root);
    EXPECT_EQ(game->Namespace(), "/game1");
    // The recorder goes on before the flush that completes the join; attached afterwards it would
    // miss the connect event.
    Recorder gameEvents(*clock);
    gameEvents.Attach(*game);
    peer->Flush();
    EXPECT_TRUE(game->Connected());
    EXPECT_TRUE(peer->IsJoined("/game1"));
    EXPECT_EQ(gameEvents.Names("/game1"), std::vector<std::string>{"connect"});
    // The second namespace shares the transport of the first, so the peer still counts a single
    // connection.
    EXPECT_EQ(peer->Connections(), 1);
}

TEST_P(Connecting, DoesNotConnectBeforeOpenWithoutAutoConnect) {
    Options options = ClientOptions();
    options.autoConnect = false;
    Start({}, options);
    // Start has already flushed, so an attempt made by the constructor would be visible by now.
    EXPECT_EQ(peer->Attempts(), 0);
    EXPECT_EQ(manager->State(), ConnectionState::Closed);
    manager->Open();
    peer->Flush();
    EXPECT_TRUE(root->Connected());
}

class Messaging : public ManagerTest {};

TEST_P(Messaging, EmitGetsItsAcknowledgementOnce) {
    Start();
    std::vector<Call> calls;
    // The nested braces are the argument list, an object and its one key-value pair, which gives
    // [{"user":"ann"}].
    EXPECT_TRUE(root->Emit("Login", nlohmann::json::array({{{"user", "ann"}}}), Into(calls)));
    peer->Flush();
    const auto login = peer->TakeEvent("Login");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->args, nlohmann::json::parse(R"([{"user":"ann"}])"));
    ASSERT_TRUE(login->ackId);

    // Ordered JSON keeps status ahead of result. A plain json value sorts its keys, and the
    // comparison with the raw text below would then fail.
    peer->Ack(*login, nlohmann::ordered_json::parse(R"([{"status":"success","result":{"id":7}}])"));
    // The same id is answered a second time. The first answer has used up the callback, so this
    // one must not add a second call.
    peer->Ack(*login, nlohmann::json::parse(R"([{"status":"again"}])"));
    peer->Flush();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].nsp, "/");
    EXPECT_EQ(calls[0].packet.type, PacketType::Ack);
    EXPECT_EQ(calls[0].packet.Text(), R"([{"status":"success","result":{"id":7}}])");
    // Text() holds the answer as it was written, while args is the parsed argument array, so the
    // first argument is args[0].
    EXPECT_EQ(calls[0].args[0]["result"]["id"], 7);
    EXPECT_TRUE(manager->State() == ConnectionState::Open);
}

TEST_P(Messaging, AckIdsCountPerSocketAndOnlyForCallbacks) {
    Start();
    const auto game = manager->GetSocket("/g");
    peer->Flush();
    std::vector<Call> calls;
    // Root gives id 0 to "a", none to "b", which has no callback, and 1 to "c"; "/g" starts its
    // own count at 0. The id stands right after the packet type and the optional namespace, so
    // 421["c"] reads as event 42 with id 1, and 42/g,0["d"] as an event in "/g" with id 0.
    root->Emit("a", nlohmann::json::array(), Into(calls));
    root->Emit("b", nlohmann::json::array({1}));
    root->Emit("c", nlohmann::json::array(), Into(calls));
    game->Emit("d", nlohmann::json::array(), Into(calls));
    peer->Flush();
    std::vector<std::string> frames;
    // Without a name, TakeEvent hands out whatever event is next, so the list also checks the
    // order of sending.
    while (const auto event = peer->TakeEvent()) {
        frames.push_back(event->frame);
    }
    EXPECT_THAT(frames,
                ElementsAre(R"(420["a"])", R"(42["b",1])", R"(421["c"])", R"(42/g,0["d"])"));
}

TEST_P(Messaging, KeepsTheKeyOrderOfOrderedPayloads) {
    Start();
    // A plain json value would write amount, gameId, playerId in sorted order. The exact frame
    // below shows that the ordered type keeps its order all the way to the wire.
    nlohmann::ordered_json payload;
    payload["playerId"] = "p1";
    payload["gameId"] = 3;
    payload["amount"] = 2.5;
    root->Emit("Buy", nlohmann::ordered_json::array({payload}));
    // A single value that is not an array travels as the one argument.
    root->Emit("Single", nlohmann::json("text"));
    peer->Flush();
    EXPECT_EQ(peer->TakeEvent("Buy")->frame,
              R"(42["Buy",{"playerId":"p1","gameId":3,"amount":2.5}])");
    EXPECT_EQ(peer->TakeEvent("Single")->frame, R"(42["Single","text"])");
}

TEST_P(Messaging, BroadcastReachesEveryHandlerOfItsName) {
    Start();
    std::vector<Call> first;
    std::vector<Call> second;
    root->On("GameStart", Into(first));
    root->On("GameStart", Into(second));
    peer->Emit("/", "GameStart", nlohmann::json::parse(R"([1,"two",{"three":3}])"));
    peer->Flush();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // The packet text keeps the event name as the first array element, while args starts after it:
    // ["GameStart",1,...] arrives as [1,...].
    EXPECT_EQ(first[0].packet.Text(), R"(["GameStart",1,"two",{"three":3}])");
    EXPECT_EQ(first[0].packet.eventName, "GameStart");
    EXPECT_EQ(first[0].args, nlohmann::json::parse(R"([1,"two",{"three":3}])"));

    // Off takes just the name and removes both handlers, so neither vector grows with the next
    // broadcast.
    root->Off("GameStart");
    peer->Emit("/", "GameStart", nlohmann::json::array());
    peer->Flush();
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
}

TEST_P(Messaging, HandlersMayChangeTheHandlersWhileTheyRun) {
    Start();
    int later = 0;
    int self = 0;
    // For the first event this handler runs, clears the name and registers a replacement, which
    // must wait for the next event. The second event then reaches the replacement alone. That
    // gives self 1 and later 1; later would be 2 if the replacement already ran during the first
    // event.
    root->On("e", [&](Socket& s, const Packet&, const nlohmann::json&) {
        ++self;
        s.Off("e"); // removes itself and the next one
        s.On("e", [&](Socket&, const Packet&, const nlohmann::json&) { ++later; });
    });
    // Still registered when the event arrives, but removed before its turn, so it has to be
    // skipped within the running dispatch.
    root->On("e", [&](Socket&, const Packet&, const nlohmann::json&) { ADD_FAILURE(); });
    peer->Emit("/", "e", nlohmann::json::array());
    peer->Emit("/", "e", nlohmann::json::array());
    peer->Flush();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(later, 1);
}

TEST_P(Messaging, AnswersAServersRequestExactlyOnce) {
    Start();
    std::optional<std::uint64_t> requestId;
    root->On("question", [&](Socket& s, const Packet& packet, const nlohmann::json& args) {
        requestId = packet.ackId;
        EXPECT_TRUE(s.SendAck(*packet.ackId, nlohmann::json::array({args[0].get<int>() * 2})));
        // The first answer used up the id, so a second one is refused and the peer sees a single
        // reply, 21 * 2 = 42.
        EXPECT_FALSE(s.SendAck(*packet.ackId, nlohmann::json::array({0})));
    });
    std::vector<nlohmann::json> replies;
    peer->EmitWithAck("/", "question", nlohmann::json::array({21}),
                      [&](const nlohmann::json& args) { replies.push_back(args); });
    peer->Flush();
    ASSERT_TRUE(requestId);
    EXPECT_THAT(replies, ElementsAre(nlohmann::json::array({42})));
    // An id the server has not asked about is refused too; here it is the real id plus one.
    EXPECT_FALSE(root->SendAck(*requestId + 1, nlohmann::json::array()));
}

TEST_P(Messaging, BadInputIsDroppedAndTheConnectionStaysUsable) {
    PeerOptions peerOptions;
    peerOptions.maxPayload = 2000;
    Start(peerOptions);
    const auto game = manager->GetSocket("/g");
    peer->Flush();
    int reached = 0;
    // These handlers are added after both sockets have joined, so the genuine connect events are
    // not counted. If a forged "connect" or a broken "e" got through on either socket, reached
    // would no longer be 0.
    for (const char* name : {"e", "connect", "x", "bin"}) {
        root->On(name, [&](Socket&, const Packet&, const nlohmann::json&) { ++reached; });
        game->On(name, [&](Socket&, const Packet&, const nlohmann::json&) { ++reached; });
    }
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    const std::vector<std::string> frames = {
        "",
        "9",
        "4",
        "4x",
        R"(42{"e":1})",
        R"(42["e")",
        R"(42[1,2])",
        "42[\"e\",\"\xff\"]",
        R"(42/never,["e"])",  // a namespace not joined
        R"(42["connect"])",   // a reserved name
        R"(43999["forged"])", // an ack for no request
        R"(43/g,5["forged"])",
        R"(41/never,)",
        R"(40/g,{"sid":"again"})", // a connect reply nobody asked for
        R"(451-["bin",{"_placeholder":true,"num":0}])",
        R"(0{"sid":"x","pingInterval":1,"pingTimeout":1})", // a second open packet
        "42[\"e\"," + deep + "]",
        "42[\"e\",\"" + std::string(3000, 'a') + "\"]", // above maxPayload
        "5",
    };
    for (const std::string& frame : frames) {
        peer->SendFrame(frame);
    }
    // The 451- frame above announces one attachment. A binary message arriving this much later
    // must not complete it and run the "bin" handlers.
    peer->SendBinary(std::string("\x04\x01\x02", 3));
    peer->Flush();
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(manager->State(), ConnectionState::Open);
    EXPECT_TRUE(root->Connected());
    EXPECT_TRUE(game->Connected());

    // One good event for each namespace brings reached to 2. A single connect in the recorder
    // shows that the link survived the bad frames and was not quietly replaced by a new one.
    peer->Emit("/", "e", nlohmann::json::array());
    peer->Emit("/g", "e", nlohmann::json::array());
    peer->Flush();
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(recorder.Count("connect"), 1);
}

TEST_P(Messaging, AnAnswerThatCannotBeReadStillEndsItsRequestOnce) {
    Start();
    const auto game = manager->GetSocket("/g");
    peer->Flush();
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // Each payload is unusable for its own reason: a number too large for a double, a lone
    // surrogate, 300 nested arrays, a byte that is not UTF-8, and an object where the argument
    // array belongs.
    const std::vector<std::string> payloads = {
        R"([{"status":"success","result":{"points":1e400}}])",
        R"([{"status":"success","message":"\ud800"}])",
        "[{\"status\":\"success\",\"result\":" + deep + "}]",
        "[{\"status\":\"success\",\"message\":\"\xff\"}]",
        R"({"status":"success"})",
    };
    for (const auto& socket : {root, game}) {
        for (const std::string& payload : payloads) {
            SCOPED_TRACE(socket->Namespace() + " " + payload.substr(0, 60));
            std::vector<Call> calls;
            ASSERT_TRUE(socket->Emit("Login", nlohmann::json::array(), Into(calls)));
            peer->Flush();
            const auto login = peer->TakeEvent("Login");
            ASSERT_TRUE(login && login->ackId);
            // The root namespace is left out of a frame and others are written before the id, so
            // id 0 gives 430[...] for "/" and 43/g,0[...] for "/g".
            const std::string head = socket == root ? "43" : "43" + socket->Namespace() + ",";
            // The first copy ends the request although its payload cannot be read; the second
            // finds no request with that id and must be ignored.
            peer->SendFrame(head + std::to_string(*login->ackId) + payload);
            peer->SendFrame(head + std::to_string(*login->ackId) + payload);
            peer->Flush();
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].nsp, socket->Namespace());
            EXPECT_EQ(calls[0].packet.type, PacketType::Ack);
            EXPECT_EQ(calls[0].packet.ackId, login->ackId);
            // The callback still runs, with empty text and an empty array, so that the caller is
            // not left waiting. A callback therefore has to check the size of args before it reads
            // args[0].
            EXPECT_EQ(calls[0].packet.Text(), "");
            EXPECT_EQ(calls[0].args, nlohmann::json::array());
        }
    }
    EXPECT_EQ(manager->State(), ConnectionState::Open);
    EXPECT_TRUE(root->Connected());
}

TEST_P(Messaging, RefusesEmitsTheServerWouldPunish) {
    PeerOptions peerOptions;
    peerOptions.maxPayload = 100;
    Start(peerOptions);
    std::vector<Call> calls;
    EXPECT_FALSE(root->Emit("disconnect", nlohmann::json::array()));
    // The 200 characters exceed the peer's maxPayload of 100, so Emit returns false and nothing is
    // sent. The small event after it shows that one refusal does not block later emits.
    EXPECT_FALSE(root->Emit("big", nlohmann::json::array({std::string(200, 'x')}), Into(calls)));
    EXPECT_TRUE(root->Emit("small", nlohmann::json::array({"x"})));
    peer->Flush();
    EXPECT_FALSE(peer->TakeEvent("disconnect"));
    EXPECT_FALSE(peer->TakeEvent("big"));
    EXPECT_TRUE(peer->TakeEvent("small"));
    EXPECT_EQ(manager->State(), ConnectionState::Open);
}

TEST_P(Messaging, HandlerExceptionsAreContained) {
    Start();
    int after = 0;
    // The exception must stop neither the next handler of the same event nor the connection.
    root->On("e", [](Socket&, const Packet&, const nlohmann::json&) {
        throw std::runtime_error("feature bug");
    });
    root->On("e", [&](Socket&, const Packet&, const nlohmann::json&) { ++after; });
    peer->Emit("/", "e", nlohmann::json::array());
    peer->Flush();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(manager->State(), ConnectionState::Open);
}

class Namespaces : public ManagerTest {};

TEST_P(Namespaces, EmitsWaitForTheConnectReplyAndEarlyEventsComeAfterIt) {
    Start();
    const auto game = manager->GetSocket("/slow");
    std::vector<std::string> order;
    game->On("early",
             [&](Socket&, const Packet&, const nlohmann::json&) { order.push_back("early"); });
    game->On("connect",
             [&](Socket&, const Packet&, const nlohmann::json&) { order.push_back("connect"); });
    std::vector<Call> calls;
    // The namespace has not been joined yet, but Emit already returns true: the event is held back
    // and leaves after the connect reply, in the order of the calls.
    EXPECT_TRUE(game->Emit("Subscribe", nlohmann::json::array({1}), Into(calls)));
    EXPECT_TRUE(game->Emit("Second", nlohmann::json::array({2})));
    // The server's event overtakes the connect reply (as a state recovery replay does).
    peer->Emit("/slow", "early", nlohmann::json::array());
    peer->Flush();
    // The event that arrived first is expected to reach its handler first, so a handler can run
    // before its socket's connect event.
    EXPECT_THAT(order, ElementsAre("early", "connect"));
    const auto subscribe = peer->TakeEvent();
    ASSERT_TRUE(subscribe);
    EXPECT_EQ(subscribe->name, "Subscribe");
    EXPECT_EQ(peer->TakeEvent()->name, "Second");
    // The callback was registered while the emit was still waiting, and it must still match the
    // answer once the event has been sent.
    peer->Ack(*subscribe, nlohmann::json::array({"ok"}));
    peer->Flush();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].nsp, "/slow");
}

TEST_P(Namespaces, ARefusedNamespaceReportsAndIsNotJoinedAgain) {
    Start();
    peer->RefuseNamespace("/nope");
    const auto nope = manager->GetSocket("/nope");
    Recorder events(*clock);
    events.Attach(*nope);
    nope->Emit("lost", nlohmann::json::array()); // buffered, then dropped with the refusal
    peer->Flush();
    ASSERT_EQ(events.Count("connect_error", "/nope"), 1);
    // Protocol 5 sends the reason as an object with a message, protocol 4 as a bare string. Either
    // way the handler gets it as the one argument.
    const nlohmann::json expected = Eio() == 4 ? nlohmann::json{{"message", "Invalid namespace"}}
                                               : nlohmann::json("Invalid namespace");
    EXPECT_EQ(events.all.back().args, nlohmann::json::array({expected}));
    EXPECT_FALSE(nope->Connected());
    // While a join is pending an emit is buffered, but after a refusal there is nothing to wait
    // for and Emit returns false.
    EXPECT_FALSE(nope->Emit("late", nlohmann::json::array()));

    // A new connection brings "/" back but does not ask for the refused namespace again, so the
    // error count stays at 1.
    peer->CloseConnection();
    clock->Advance(1000ms);
    EXPECT_TRUE(root->Connected());
    EXPECT_EQ(events.Count("connect_error", "/nope"), 1);
    EXPECT_FALSE(peer->IsJoined("/nope"));

    peer->AllowNamespace("/nope");
    // An explicit Connect asks again. No event is pending afterwards, which shows that "lost" was
    // discarded and not kept for this later join.
    nope->Connect();
    peer->Flush();
    EXPECT_TRUE(nope->Connected());
    EXPECT_EQ(peer->PendingEvents(), 0u);
}

TEST_P(Namespaces, ServerDisconnectEndsTheNamespaceUntilTheNextReconnection) {
    Start();
    const auto game = manager->GetSocket("/g");
    Recorder events(*clock);
    events.Attach(*game);
    peer->Flush();
    peer->DisconnectNamespace("/g");
    peer->Flush();
    EXPECT_EQ(events.Names("/g"),
              (std::vector<std::string>{"connect", R"(disconnect:["io server disconnect"])"}));
    // After the server has ended the namespace an emit is refused, not buffered for a later join.
    EXPECT_FALSE(game->Emit("e", nlohmann::json::array()));

    // Unlike a refusal or the client's own Disconnect, a disconnect by the server does not take
    // the namespace off the list to rejoin, so the next connection joins it again.
    peer->CloseConnection();
    clock->Advance(1000ms);
    EXPECT_TRUE(game->Connected());
    EXPECT_TRUE(peer->IsJoined("/g"));
}

TEST_P(Namespaces, ServerDisconnectOfTheRootReconnectsAsAfterALoss) {
    Start();
    const auto game = manager->GetSocket("/g");
    peer->Flush();
    // Dropping the first connect event makes the expected lists start at the disconnect.
    recorder.all.clear();
    // Ending "/" takes the whole connection down, so "/g" is lost with it. Both return over a
    // second connection after the usual first delay of 100 ms.
    peer->DisconnectNamespace("/");
    peer->Flush();
    EXPECT_EQ(recorder.Names(),
              (std::vector<std::string>{R"(disconnect:["io server disconnect"])"}));
    EXPECT_FALSE(root->Connected());
    EXPECT_FALSE(game->Connected());

    clock->Advance(100ms);
    peer->Flush();
    EXPECT_EQ(
        recorder.Names(),
        (std::vector<std::string>{R"(disconnect:["io server disconnect"])", "reconnect_attempt:[1]",
                                  "reconnecting:[1]", "reconnect:[1]", "connect"}));
    EXPECT_TRUE(root->Connected());
    EXPECT_TRUE(game->Connected());
    EXPECT_EQ(peer->Connections(), 2);
    std::vector<Call> calls;
    EXPECT_TRUE(root->Emit("Login", nlohmann::json::array(), Into(calls)));
    peer->Flush();
    EXPECT_TRUE(peer->TakeEvent("Login"));
}

TEST_P(Namespaces, ALeftNamespaceStaysLeft) {
    Start();
    const auto game = manager->GetSocket("/g");
    peer->Flush();
    // Leaving is the client's own decision, so it has to outlast a reconnection that brings "/"
    // back.
    game->Disconnect();
    peer->Flush();
    EXPECT_FALSE(peer->IsJoined("/g"));
    peer->CloseConnection();
    clock->Advance(1000ms);
    EXPECT_TRUE(root->Connected());
    EXPECT_FALSE(peer->IsJoined("/g"));
    EXPECT_FALSE(game->Connected());
}

class Closing : public ManagerTest {};

TEST_P(Closing, CloseFromInsideAHandlerStopsEverything) {
    Start();
    int after = 0;
    // The manager is closed twice and then destroyed while its own dispatch is still on the call
    // stack. The second handler still runs for this event, but the second queued event must not be
    // dispatched.
    root->On("e", [&](Socket&, const Packet&, const nlohmann::json&) {
        manager->Close();
        manager->Close();
        manager.reset(); // even destroying the manager is safe here
    });
    root->On("e", [&](Socket&, const Packet&, const nlohmann::json&) { ++after; });
    peer->Emit("/", "e", nlohmann::json::array());
    peer->Emit("/", "e", nlohmann::json::array());
    peer->Flush();
    // A minute is far beyond the longest retry delay of one second, so a leftover timer would show
    // up as another attempt.
    clock->Advance(60s);
    EXPECT_EQ(after, 1); // the dispatch in progress finishes; nothing after it
    EXPECT_FALSE(peer->Connected());
    EXPECT_EQ(peer->Attempts(), 1);
    // The fixture still holds the socket after the manager is gone, so its methods have to work
    // without one: Emit refuses and Address returns an empty string.
    EXPECT_FALSE(root->Emit("e", nlohmann::json::array()));
    EXPECT_EQ(root->Address(), "");
}

TEST_P(Closing, CloseFiresNothingAndDropsPendingAcknowledgements) {
    Start();
    std::vector<Call> calls;
    root->Emit("Login", nlohmann::json::array(), Into(calls));
    peer->Flush();
    const auto login = peer->TakeEvent("Login");
    manager->Close();
    // The answer comes after Close, which has dropped the callback along with the connection, so
    // calls stays empty.
    peer->Ack(*login, nlohmann::json::array());
    clock->Advance(10s);
    EXPECT_THAT(calls, IsEmpty());
    // A deliberate Close fires no disconnect event, unlike a lost connection; code that must react
    // to closing has to do so where it calls Close.
    EXPECT_EQ(recorder.Names(), std::vector<std::string>{"connect"});
    EXPECT_EQ(manager->State(), ConnectionState::Closed);

    // Close is not final: Open connects again, and the same socket object and its handlers see a
    // second connect.
    manager->Open();
    peer->Flush();
    EXPECT_TRUE(root->Connected());
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"connect", "connect"}));
}

// A new TEST_P suite needs its own line here, or its tests do not run. Values(4, 3) runs each test
// twice, once per Engine.IO version.
INSTANTIATE_TEST_SUITE_P(Eio, Connecting, ::testing::Values(4, 3), EioName);
INSTANTIATE_TEST_SUITE_P(Eio, Messaging, ::testing::Values(4, 3), EioName);
INSTANTIATE_TEST_SUITE_P(Eio, Namespaces, ::testing::Values(4, 3), EioName);
INSTANTIATE_TEST_SUITE_P(Eio, Closing, ::testing::Values(4, 3), EioName);

} // namespace
} // namespace socketio::testing
