/*
 * Plays the server to the chat panel of a running game. Start hands the panel a game, checks the
 * history request it sends and answers it; Broadcast pushes one message into the game's namespace.
 * Both run frames afterwards, so the rows exist before a test reads them. What the player types or
 * picks leaves as a SendGameChat request, which SentChat takes and answers, and a row appears only
 * when the server broadcasts the message. The picture test adds a local HTTP server.
 */
#include "../engine/support/http/LocalHttpServer.h"
#include "engine/HttpFetch.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "net/LobbyRecords.h"
#include "scene/SocialScreens.h"
#include "social/ChatPanel.h"
#include "social/PrefabChatHistoryData.h"
#include "support/ScreenFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using screentest::Json;

Json Chat(const std::string& name, const std::string& message, int emojiId = 0,
          const std::string& dateTime = "24/12/2026 18:05:00", const std::string& picture = "") {
    // The id is built from the name, as "id-Ann", and so differs from the "p-1" of the logged-in
    // player: these messages come from other people.
    return Json{{"playerId", "id-" + name}, {"profilePic", picture}, {"name", name},
                {"message", message},       {"emojiId", emojiId},    {"dateTime", dateTime}};
}

class ChatPanelTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        Build();
        Connect();
        session.IsLoggedIn = true;
        session.SetPlayerId("p-1");
        chat = SocialScreens::BuildChatPanel(canvas);
        game = std::make_shared<GameData>();
        game->gameId = "g-7";
        game->namespaceString = "game7";
        // Registered before any chat starts, so the report that starting itself makes is recorded
        // too.
        chat->OnChatPanelOpen.Add(this, [this](bool open) { opened.push_back(open); });
    }
    // The live game starts the chat; the server answers the history with these messages.
    void Start(const std::vector<Json>& history) {
        chat->InitiateChatFeature(game);
        Frame();
        const auto sent = Sent("GameChatHistory");
        // A failed ASSERT here leaves only this helper; the test that called it goes on without an
        // answered history.
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(sent->nsp, "/game7");
        EXPECT_EQ(sent->args[0], (nlohmann::json{{"playerId", "p-1"}, {"gameId", "g-7"}}));
        Answer(*sent,
               Envelope("success", "", Json{{"history", Json(history)}, {"onlinePlayerCount", 3}}));
        Frame(2);
    }
    void Broadcast(const Json& message) {
        peer.Emit("/game7", "GameChat", Json::array({message}));
        peer.Flush();
        Frame();
    }
    std::vector<PrefabChatHistoryData*> Rows() const {
        return screentest::ChildComponents<PrefabChatHistoryData>(chat->transformTextMessageContainer);
    }
    // The panel's horizontal place: 0 is fully open and CHAT_WIDTH fully closed.
    float Offset() const { return chat->rectTransformChatPanel->AnchoredPosition().x; }
    engine::Button* Control(const char* name) const {
        return chat->GetNode()->FindDescendant(name)->GetComponent<engine::Button>();
    }
    // The message the client sent, answered as the server does.
    nlohmann::json SentChat(const char* status = "success", const std::string& message = "") {
        const auto sent = Sent("SendGameChat");
        if (!sent) {
            // JSON null stands for "nothing was sent", so a comparison with an expected message
            // fails cleanly and no empty optional is read.
            return nullptr;
        }
        Answer(*sent, Envelope(status, message));
        Frame();
        return sent->args[0];
    }

    // With the local zone equal to universal time, the rows show the server's own hour: 18:05
    // becomes "06:05 PM".
    testsupport::ScopedZone zone{"UTC"};
    ChatPanel* chat = nullptr;
    std::shared_ptr<GameData> game;
    std::vector<bool> opened;
};

TEST_F(ChatPanelTest, StartingLoadsTheHistoryClosedAndEveryBroadcastAddsARowAtTheBottom) {
    Start({Chat("Ann", "hello"), Chat("Bob", "", 2)});
    EXPECT_TRUE(Shown(chat));
    EXPECT_FALSE(chat->OpenChatPanel());
    EXPECT_EQ(Offset(), SocialScreens::CHAT_WIDTH);
    EXPECT_TRUE(Shown(chat->openChatButton));
    EXPECT_FALSE(Shown(chat->closeChatButton));
    // Starting reports the closed state once, even though nobody had opened the panel.
    EXPECT_EQ(opened, std::vector<bool>{false});
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->txtName->Text(), "Ann");

    // A message arrives while the chat is closed: it is still added last.
    Broadcast(Chat("Cid", "late"));
    rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2]->txtMessage->Text(), "late");

    // A reconnection's history request empties the list; a refused answer leaves it empty.
    chat->GetChatHistory();
    const auto again = Sent("GameChatHistory");
    ASSERT_TRUE(again.has_value());
    Answer(*again, Envelope("fail", "no history"));
    Frame();
    EXPECT_TRUE(Rows().empty());
    // A refused history stays silent, whereas a refused message of the player's own brings up the
    // popup.
    EXPECT_FALSE(Shown(popup));

    // Closing the game's screen lets go of the broadcast.
    MyExtension::Close(chat);
    // Opening the panel alone does not subscribe again. That takes InitiateChatFeature, so this
    // broadcast must find no listener.
    MyExtension::Open(chat);
    Broadcast(Chat("Dee", "gone"));
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ChatPanelTest, ARowShowsTextOrEmojiTheLocalTimeAndPlayersWordsLiterally) {
    // Twenty emojis, as the edge case has them.
    ui->emojiSpriteList.resize(20);
    Start({Chat("<b>Eve</b>", "<color=red>hi</color>"), Chat("Fay", "", 99), Chat("Gus", "", -1),
           Chat("Hal", "", 4, "24-12-2026 09:30:00"), Chat("Ida", "text wins", 6, "no date"),
           Chat("Jo", "after the odd date")});
    const auto rows = Rows();
    // An unreadable date leaves its row with the server's text and the list goes on.
    ASSERT_EQ(rows.size(), 6u);

    EXPECT_EQ(rows[0]->txtName->Text(), "<b>Eve</b>");
    EXPECT_EQ(rows[0]->txtMessage->Text(), "<color=red>hi</color>");
    // With rich text off, tags typed by a player show as plain characters and cannot colour or
    // resize the row.
    EXPECT_FALSE(rows[0]->txtName->RichText());
    EXPECT_FALSE(rows[0]->txtMessage->RichText());
    EXPECT_TRUE(Shown(rows[0]->txtMessage));
    EXPECT_FALSE(Shown(rows[0]->imgEmoji));
    EXPECT_EQ(rows[0]->txtTime->Text(), "06:05 PM");

    struct Case {
        int row;
        int emoji;
    };
    // The ids 99 and -1 lie outside the list of 20 and fall back to emoji 0, while 4 is used as it
    // is.
    for (const Case& c : std::vector<Case>{{1, 0}, {2, 0}, {3, 4}}) {
        SCOPED_TRACE(c.row);
        EXPECT_TRUE(Shown(rows[c.row]->imgEmoji));
        EXPECT_FALSE(Shown(rows[c.row]->txtMessage));
        EXPECT_EQ(rows[c.row]->imgEmoji->Sprite(), ui->GetEmoji(c.emoji));
    }
    // Makes the loop above meaningful: if both ids gave the same picture, a fallback could not be
    // told from a hit.
    EXPECT_NE(ui->GetEmoji(4), ui->GetEmoji(0));
    EXPECT_EQ(rows[3]->txtTime->Text(), "09:30 AM");
    EXPECT_EQ(rows[4]->txtMessage->Text(), "text wins");
    // This message has both a text and emoji 6. The text wins and the emoji stays hidden.
    EXPECT_FALSE(Shown(rows[4]->imgEmoji));
    EXPECT_EQ(rows[4]->txtTime->Text(), "no date");
    EXPECT_EQ(rows[5]->txtMessage->Text(), "after the odd date");
}

TEST_F(ChatPanelTest, TextAndEmojisGoToTheGamesNamespaceAndARefusalShowsTheServerMessage) {
    Start({});
    // Blanks count as a message and are sent unchanged; only an empty field sends nothing, as the
    // second tap on the button shows.
    chat->inputTextMessage->SetText("  ");
    Control(SocialScreens::SEND_BUTTON_NAME)->Click();
    EXPECT_EQ(SentChat(),
              (nlohmann::json{
                  {"playerId", "p-1"}, {"gameId", "g-7"}, {"message", "  "}, {"emojiId", 0}}));
    // The field is emptied at sending, although the row still has to wait for the server.
    EXPECT_EQ(chat->inputTextMessage->Text(), "");
    // Nothing is added until the server echoes it.
    EXPECT_TRUE(Rows().empty());

    Control(SocialScreens::SEND_BUTTON_NAME)->Click();
    EXPECT_FALSE(Sent("SendGameChat").has_value());

    // The grid is built once with every emoji; a tap sends its id and hides the grid.
    Control(SocialScreens::EMOJI_BUTTON_NAME)->Click();
    ASSERT_TRUE(Shown(chat->emojiPanel));
    // The position in the grid is the emoji's id, so the child at index 4 has to send 4.
    ASSERT_EQ(chat->transformEmojiContainer->ChildCount(), ui->EmojiCount());
    chat->transformEmojiContainer->GetChild(4)->GetComponent<engine::Button>()->Click();
    const nlohmann::json emoji = SentChat("fail", "Chat is closed for this game");
    EXPECT_EQ(emoji["message"], "");
    EXPECT_EQ(emoji["emojiId"], 4);
    EXPECT_FALSE(Shown(chat->emojiPanel));
    EXPECT_TRUE(PopupShows("Chat is closed for this game"));
}

TEST_F(ChatPanelTest, EnterSendsAndKeepsTheFocusWhileLeavingTheFieldSendsNothing) {
    Start({});
    chat->SetOpenChatPanelForcefully(true);
    engine::InputField* field = chat->inputTextMessage;
    field->ActivateInputField();
    field->TypeText("good luck");
    // The key is held down while the submit is handled, as on a real keyboard. Leaving the field
    // further down ends the edit with no key down, and then the text must stay unsent.
    engine::Input::PressKey(engine::Key::Enter);
    field->Submit();
    Frame();
    engine::Input::ReleaseKey(engine::Key::Enter);
    EXPECT_EQ(SentChat()["message"], "good luck");
    // The field keeps its focus after sending, so the next message can be typed straight away.
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->Text(), "");

    field->TypeText("not yet");
    field->DeactivateInputField();
    Frame();
    EXPECT_FALSE(Sent("SendGameChat").has_value());
    EXPECT_EQ(field->Text(), "not yet");
}

TEST_F(ChatPanelTest, TheSlideTakesHalfASecondAndAReversalRestartsFromTheNewStart) {
    Start({});
    // Drops the closed report made by Start, so the list below holds just the two taps.
    opened.clear();
    Control(SocialScreens::OPEN_CHAT_BUTTON_NAME)->Click();
    EXPECT_TRUE(chat->OpenChatPanel());
    EXPECT_TRUE(Shown(chat->closeChatButton));
    EXPECT_FALSE(Shown(chat->openChatButton));
    Run(0.25);
    // Half of the 0.5 s slide is over, so the panel should be near half its width; the tolerance
    // allows for a frame or so of difference.
    EXPECT_NEAR(Offset(), SocialScreens::CHAT_WIDTH / 2, 10);

    // Closing halfway: the panel jumps to the open end and slides shut from there.
    Control(SocialScreens::CLOSE_CHAT_BUTTON_NAME)->Click();
    Frame();
    // One frame of 1/60 s is 1/30 of the half-second slide, measured from the open end at 0. Had
    // the panel gone on from where it was, the offset would be more than half the width.
    EXPECT_NEAR(Offset(), SocialScreens::CHAT_WIDTH * (1.0f / 30), 1);
    Run(0.5);
    EXPECT_EQ(Offset(), SocialScreens::CHAT_WIDTH);
    EXPECT_FALSE(chat->playAnimation);
    EXPECT_EQ(opened, (std::vector<bool>{true, false}));

    chat->SetOpenChatPanelForcefully(true);
    // A forced opening skips the slide: the offset is 0 with no frame in between.
    EXPECT_EQ(Offset(), 0);
    EXPECT_EQ(opened.back(), true);
}

// Encodes a small green picture as a real PNG, so that the panel's own decoding has valid data to
// work on.
std::string Png() {
    engine::Texture texture(2, 2);
    texture.Fill(engine::Rgba8{0, 255, 0, 255});
    const auto bytes = texture.EncodePng();
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(ChatPanelTest, ASendersPictureIsFetchedOnceForTheSameAddress) {
    int requests = 0;
    test_http::LocalHttpServer server{engine.IoContext(), [&](const test_http::SeenRequest&) {
                                          ++requests;
                                          return test_http::Reply{200, Png(), "image/png"};
                                      }};
    engine::HttpFetch http{engine.IoContext()};
    engine::Services::Get().http = &http;
    engine::Services::Get().baseUrl = [&server] { return server.Base(); };

    Start({Chat("Kim", "first", 0, "24/12/2026 18:05:00", "/pictures/kim.png")});
    // The fetch takes real time, not just frames, so each round sleeps a millisecond. The loop
    // ends when the picture reaches the shared list, or after 500 rounds so that a failure cannot
    // hang the test.
    for (int i = 0; i < 500 && utility->playerProfileSpriteList.empty(); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(requests, 1);
    // The same address again: the row has to take its picture from the shared list, so the
    // server's count stays at 1 and both rows show the same sprite.
    Broadcast(Chat("Kim", "second", 0, "24/12/2026 18:06:00", "/pictures/kim.png"));
    Frame(5);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(rows[1]->imgProfilePicture->Sprite(), utility->playerProfileSpriteList[0].sprite);
    EXPECT_EQ(rows[0]->imgProfilePicture->Sprite(), rows[1]->imgProfilePicture->Sprite());
    engine::Services::Get().http = nullptr;
}

} // namespace
