/*
 * Feeds acknowledgement packets to the callbacks that Answer makes and checks what reaches the
 * screen, the loader and the log. The fixture shows the loader first, Waiting binds a callback to
 * a screen, and Deliver calls it directly with a packet, so no reply has to travel over a
 * connection. The cases differ in the text delivered, in whether the screen still exists, and in
 * how the answer is opened.
 */
#include "ShellTest.h"
#include "net/AccountRecords.h"
#include "net/socketio/Manager.h"
#include "net/socketio/Packet.h"
#include "net/socketio/support/MemoryPeer.h"
#include "scene/ShellScene.h"
#include "shell/Answer.h"
#include "shell/GameAssetData.h"
#include "shell/UIManager.h"
#include "shell/UtilityLoaderPanel.h"

#include <optional>
#include <string>

namespace {

using shelltest::ShellTest;
using Response = EventResponse<PlayerDataResponse>;

// A screen that keeps the last answer it was handed.
class WaitingScreen : public engine::Behaviour {
public:
    // Empty until an answer arrives, which tells "not called" apart from "called with a failure".
    std::optional<Response> answer;
};

class AnswerTest : public ShellTest {
protected:
    // The loader is shown at the end, so a test that finds it hidden knows that the answer hid it.
    // All members exist by now, including session, whose address is handed to the scene.
    AnswerTest() {
        UIManager* ui = ShellScene::Build(Root(), &session).uiManager;
        loader = ui->loaderPanel;
        screen = Root()->AddChild("Screen")->AddComponent<WaitingScreen>();
        ui->DisplayLoader(true);
    }

    // The acknowledgement as the transport hands it over: the array of the reply's arguments.
    void Deliver(const socketio::SocketIOAckCallback& callback, std::string text) {
        // The reply travels in the packet's text while the argument array stays empty, so the
        // envelope has to be read from the text.
        socketio::Packet packet;
        packet.type = socketio::PacketType::Ack;
        packet.text = std::move(text);
        callback(*manager.RootSocket(), packet, nlohmann::json::array());
    }

    socketio::SocketIOAckCallback Waiting() {
        return Answer<Response>(screen, "PlayerUpdate",
                                [](WaitingScreen& self, Response& r) { self.answer = r; });
    }

    bool LoaderShown() const { return loader->GetNode()->ActiveSelf(); }

    // Declared before the manager, which is built from its dependencies; with the fake clock no
    // real time is involved.
    socketio::testing::MemoryPeer peer{std::make_shared<socketio::testing::FakeClock>()};
    socketio::Manager manager{"http://127.0.0.1:4000/socket.io/", socketio::Options{},
                              peer.Dependencies()};
    GameAssetData session;
    UtilityLoaderPanel* loader = nullptr;
    WaitingScreen* screen = nullptr;
};

// The envelope is the single element of the outer array, because a reply arrives as a list of
// arguments.
constexpr const char* SUCCESS =
    R"([{"status":"success","result":{"points":12.5,"realMoney":3},"message":""}])";

TEST_F(AnswerTest, TheScreenGetsTheReadEnvelopeAfterTheLogLineAndWithTheLoaderHidden) {
    Deliver(Waiting(), SUCCESS);

    ASSERT_TRUE(screen->answer.has_value());
    EXPECT_TRUE(screen->answer->IsSuccess());
    EXPECT_DOUBLE_EQ(screen->answer->result.points, 12.5);
    EXPECT_DOUBLE_EQ(screen->answer->result.realMoney, 3);
    EXPECT_FALSE(LoaderShown());
    EXPECT_TRUE(log.Has(std::string("PlayerUpdate Response: ") + SUCCESS));
}

TEST_F(AnswerTest, AnAnswerForADestroyedScreenHidesTheLoaderAndRunsNothing) {
    int runs = 0;
    const auto callback =
        Answer<Response>(screen, "PlayerUpdate", [&runs](WaitingScreen&, Response&) { ++runs; });
    // The callback already exists when its screen is destroyed, and the frame that follows lets
    // the destruction take effect before the answer is delivered.
    engine::Destroy(screen->GetNode());
    Frame();

    Deliver(callback, SUCCESS);

    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(LoaderShown());
    EXPECT_TRUE(log.Has("PlayerUpdate Response: the answer came after its screen was closed"));
}

TEST_F(AnswerTest, AnUnreadableAnswerReachesTheScreenAsAFailureWithTheFallbackMessage) {
    // In turn: no text, no argument, an argument that is not an object, a good envelope followed
    // by a second argument, and text that is not JSON. The fourth shows that an extra argument
    // makes the whole answer unreadable.
    for (const char* text : {"", "[]", "[42]", R"([{"status":"success"}, "tail"])", "not json"}) {
        SCOPED_TRACE(text);
        // Cleared on each round, so an answer left from the round before cannot pass for a new
        // one.
        screen->answer.reset();
        Deliver(Waiting(), text);
        ASSERT_TRUE(screen->answer.has_value());
        EXPECT_FALSE(screen->answer->IsSuccess());
        EXPECT_FALSE(screen->answer->IsNotFail());
        EXPECT_EQ(screen->answer->message, UNEXPECTED_ANSWER_MESSAGE);
    }
}

TEST_F(AnswerTest, AnOpeningOfItsOwnWritesItsLineAndCanLeaveTheLoaderShown) {
    std::optional<Response> seen;
    // No screen is given here, so the handler takes the response alone, and the log line begins
    // with the given text instead of an event name.
    Deliver(Answer<Response>(AnswerOpening{.logLine = "Poll: ", .hidesLoader = false},
                             [&seen](Response& r) { seen = r; }),
            SUCCESS);

    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->IsSuccess());
    EXPECT_TRUE(LoaderShown());
    EXPECT_TRUE(log.Has(std::string("Poll: ") + SUCCESS));
}

} // namespace
