/*
 * Runs the chat of one game at a time. InitiateChatFeature closes the panel, asks for the history
 * and subscribes to the game's broadcast; history entries and broadcasts both become rows through
 * AddNewChat. Sending goes through EventManager and adds no row, as the row comes with the
 * broadcast. `gameData` selects the socket for subscribing and for letting go, so it may change
 * only after the old subscription is dropped. The slide is driven separately, by Update, from the
 * open flag and the progress in `tTime`.
 */
#include "social/ChatPanel.h"

#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/Button.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Weak.h"
#include "engine/Wiring.h"
#include "net/JsonText.h"
#include "net/LobbyRecords.h"
#include "net/LogMask.h"
#include "net/UnityConstants.h"
#include "net/socketio/Manager.h"
#include "shell/Answer.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "social/PrefabChatHistoryData.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

const std::string GAME_CHAT(UnityConstants::BroadcastName::GameChat);

} // namespace

void ChatPanel::Awake() {
    // A template is a function, so its presence stands in for a pointer.
    engine::RequireWired(*this, {{"inputTextMessage", inputTextMessage},
                                 {"emojiPanel", emojiPanel},
                                 {"openChatButton", openChatButton},
                                 {"closeChatButton", closeChatButton},
                                 {"prefabChatHistoryData", prefabChatHistoryData ? this : nullptr},
                                 {"transformTextMessageContainer", transformTextMessageContainer},
                                 {"transformEmojiContainer", transformEmojiContainer},
                                 {"rectTransformChatPanel", rectTransformChatPanel},
                                 {"scrollRectChatPanel", scrollRectChatPanel},
                                 {"contentSizeFitterChat", contentSizeFitterChat}});
    // The closed place is one panel width to the right of the open one: a width of 400 gives x =
    // 400 closed and x = 0 open. The width is read once, so a later resize does not move the
    // closed place.
    const float width = rectTransformChatPanel->SizeDelta().x;
    chatClosePosition = {width, 0, 0};
    chatOpenPosition = {0, 0, 0};
}

// Starts with an empty list and the emoji grid hidden. It does not subscribe again after
// OnDisable; InitiateChatFeature has to be called for broadcasts to arrive.
void ChatPanel::OnEnable() {
    emojiPanel->SetActive(false);
    ClearTextMessages();
}

void ChatPanel::Start() {
    InstantiateEmojis();
}

void ChatPanel::OnDisable() {
    if (const auto socket = GameSocket()) {
        socket->Off(GAME_CHAT);
    }
}

void ChatPanel::SetChatSocket(std::shared_ptr<socketio::Socket> socket) {
    _chatSocket = std::move(socket);
}

// The flag is set first because Update and ShowChatButtons read the direction from it. The buttons
// switch and listeners are told as the slide begins, not when it ends.
void ChatPanel::SetOpenChatPanel(bool open) {
    _openChatPanel = open;
    inputTextMessage->SetText("");
    // A change of direction mid-slide starts again from the new direction's start.
    tTime = 0;
    playAnimation = true;
    ShowChatButtons();
    OnChatPanelOpen.Invoke(open);
}

void ChatPanel::SetOpenChatPanelForcefully(bool open) {
    _openChatPanel = open;
    inputTextMessage->SetText("");
    // Stops a slide in progress; otherwise the next Update would move the panel away from the
    // place set here.
    playAnimation = false;
    PlaceChat(open ? chatOpenPosition : chatClosePosition);
    ShowChatButtons();
    OnChatPanelOpen.Invoke(open);
}

void ChatPanel::ShowChatButtons() {
    openChatButton->SetActive(!_openChatPanel);
    closeChatButton->SetActive(_openChatPanel);
}

void ChatPanel::PlaceChat(engine::Vec3 position) {
    tempPosition = position;
    // Anchored at the right edge and stretched vertically; only the offset moves.
    rectTransformChatPanel->SetAnchors({1, 0}, {1, 1});
    // With pivot and anchor both at the right edge, x = 0 puts the panel's right edge on its
    // parent's, and a positive x pushes it outwards.
    rectTransformChatPanel->SetPivot({1, 0.5f});
    rectTransformChatPanel->SetAnchoredPosition({position.x, 0});
}

void ChatPanel::Update() {
    if (!playAnimation) {
        return;
    }
    // Progress is a share of `animationTime`, not seconds: at 0.5 s, a frame of 0.1 s adds 0.2, so
    // the slide takes about five such frames.
    tTime += static_cast<float>(engine::Time::DeltaTime()) / animationTime;
    const engine::Vec3 from = _openChatPanel ? chatClosePosition : chatOpenPosition;
    const engine::Vec3 to = _openChatPanel ? chatOpenPosition : chatClosePosition;
    // Progress can pass 1 on the last frame; capping it makes the slide end exactly on its target.
    // Opening from x = 400 at progress 0.25 places the panel at x = 300.
    PlaceChat(engine::Lerp(from, to, std::min(tTime, 1.0f)));
    if (tTime >= 1) {
        playAnimation = false;
    }
}

// Looked up on demand from the current game and manager, so callers must handle null when either
// is absent. The socket's name is the game's namespace behind a slash.
std::shared_ptr<socketio::Socket> ChatPanel::GameSocket() const {
    if (!gameData || !GameSocketManager::socketManager) {
        return nullptr;
    }
    return GameSocketManager::socketManager->GetSocket("/" + gameData->namespaceString);
}

// Opens the panel before asking for the history, because OnEnable clears the rows. A missing
// socket ends only the live part: the history has been requested by then.
void ChatPanel::InitiateChatFeature(std::shared_ptr<GameData> game) {
    if (!IsActiveAndEnabled()) {
        MyExtension::Open(this);
    }
    // One subscription at a time: the game shown before (or this one again) lets go first.
    if (const auto previous = GameSocket()) {
        previous->Off(GAME_CHAT);
    }
    // Replaced only after the Off above, since GameSocket finds the old game's socket through this
    // field.
    gameData = std::move(game);
    SetOpenChatPanelForcefully(false);
    GetChatHistory();
    const auto socket = GameSocket();
    if (!socket) {
        engine::Log::Warning("ChatPanel: no game socket for the chat broadcast");
        return;
    }
    // The socket can outlive the panel, so the handler holds a weak reference and does nothing
    // once the panel is gone.
    engine::Weak<ChatPanel> self(this);
    socket->On(GAME_CHAT, [self](socketio::Socket& from, const socketio::Packet& packet,
                                 const nlohmann::json& args) {
        if (self) {
            self->GameChatReceived(from, packet, args);
        }
    });
}

// Clears before checking, so without a game the rows of the previous one do not stay on screen.
void ChatPanel::GetChatHistory() {
    ClearTextMessages();
    if (!gameData || EventManager::Instance == nullptr) {
        engine::Log::Error("ChatPanel: no game or no EventManager for the chat history");
        return;
    }
    EventManager::Instance->GameChatHistory(
        gameData->namespaceString, gameData->gameId,
        Answer<EventResponse<::GameChatHistoryResponse>>(
            this, AnswerOpening{.logLine = "GameChatHistory Response: ", .hidesLoader = false},
            [](ChatPanel& self, EventResponse<::GameChatHistoryResponse>& response) {
                self.GameChatHistoryResponse(response);
            }));
}

void ChatPanel::GameChatHistoryResponse(EventResponse<::GameChatHistoryResponse>& response) {
    if (!response.IsSuccess()) {
        return;
    }
    // Cleared again because a broadcast may have added a row while the answer was on its way; a
    // message also in the history would then show twice. A failed answer returns earlier and
    // leaves the rows alone.
    ClearTextMessages();
    for (const ChatData& chat : response.result.history) {
        AddNewChat(chat);
    }
}

// Reads the message from the packet's text, not from the parsed arguments. Text that is no chat
// message is logged and dropped, leaving the list as it was.
void ChatPanel::GameChatReceived(socketio::Socket&, const socketio::Packet& packet,
                                 const nlohmann::json&) {
    LogMask::LogJson("GameChatReceived: ", packet.Text());
    ChatData chat;
    if (!FromJsonText(Utility::GetPacketString(packet), chat)) {
        engine::Log::Warning("GameChatReceived: not a chat message; ignored");
        return;
    }
    AddNewChat(chat);
}

void ChatPanel::OpenCloseChatPanel() {
    SetOpenChatPanel(!OpenChatPanel());
}

void ChatPanel::OpenEmojiPanel() {
    emojiPanel->SetActive(true);
}

void ChatPanel::CloseEmojiPanel() {
    emojiPanel->SetActive(false);
}

// Sends nothing for an empty field. Text travels with emoji id 0, while SendEmoji uses the same
// call with empty text and the chosen id.
void ChatPanel::SendTextMessage() {
    const std::string text = inputTextMessage->Text();
    if (text.empty()) {
        return;
    }
    if (gameData && EventManager::Instance != nullptr) {
        EventManager::Instance->SendGameChat(
            gameData->namespaceString, gameData->gameId, text, 0,
            Answer<EventResponse<>>(
                this, AnswerOpening{.logLine = "SendMessageResponse: ", .hidesLoader = false},
                [](ChatPanel& self, EventResponse<>& response) {
                    self.SendMessageResponse(response);
                }));
    }
    // Emptied without waiting for the answer, so the player can type the next message at once; a
    // refusal does not bring the text back.
    inputTextMessage->SetText("");
}

void ChatPanel::OnEndEditTextMessage() {
    // Leaving the field by a tap elsewhere also ends the edit; only Enter sends.
    if (!engine::Input::GetKeyDown(engine::Key::Enter)) {
        return;
    }
    SendTextMessage();
    // Ending the edit takes the focus from the field; giving it back lets the player send several
    // messages in a row.
    inputTextMessage->ActivateInputField();
}

void ChatPanel::SendEmoji(std::int32_t emojiId) {
    if (gameData && EventManager::Instance != nullptr) {
        EventManager::Instance->SendGameChat(
            gameData->namespaceString, gameData->gameId, "", emojiId,
            Answer<EventResponse<>>(
                this, AnswerOpening{.logLine = "SendMessageResponse: ", .hidesLoader = false},
                [](ChatPanel& self, EventResponse<>& response) {
                    self.SendMessageResponse(response);
                }));
    }
    CloseEmojiPanel();
}

// Success is silent, as the message itself arrives by broadcast; only a failure is shown to the
// player.
void ChatPanel::SendMessageResponse(EventResponse<>& response) {
    if (!response.IsNotFail()) {
        ShowAnswerMessage(response.message);
    }
}

// Removes the old cells first, so a repeated call rebuilds the grid instead of doubling it.
// Without a UIManager the count is 0 and the grid stays empty, which also keeps the loop from
// using a null `ui`.
void ChatPanel::InstantiateEmojis() {
    Utility::ClearChilds(transformEmojiContainer);
    auto* ui = UIManager::Instance;
    const int count = ui != nullptr ? ui->EmojiCount() : 0;
    for (int id = 0; id < count; ++id) {
        engine::Node* cell = transformEmojiContainer->AddChild("Emoji " + std::to_string(id));
        cell->Rect().SetLocalScale({1, 1, 1});
        auto* image = cell->AddComponent<engine::Image>();
        image->SetSprite(ui->GetEmoji(id));
        image->SetPreserveAspect(true);
        auto* button = cell->AddComponent<engine::Button>();
        // The id is captured by value, so each button keeps its own number after the loop has
        // moved on.
        button->onClick.Add(this, [this, id] { SendEmoji(id); });
    }
}

PrefabChatHistoryData* ChatPanel::NewRow() {
    return prefabChatHistoryData(transformTextMessageContainer);
}

void ChatPanel::AddNewChat(const ChatData& chatData) {
    NewRow()->SetData(chatData);
    RefreshPanel();
}

// Adds a row on this screen only and sends nothing; SendTextMessage is the way to reach the other
// players.
void ChatPanel::AddTextMessage(const std::string& message) {
    NewRow()->SetChatMessage(message);
    RefreshPanel();
}

void ChatPanel::AddEmojiMessge(std::int32_t emojiId) {
    NewRow()->SetEmojiId(emojiId);
    RefreshPanel();
}

void ChatPanel::ClearTextMessages() {
    Utility::ClearChilds(transformTextMessageContainer);
}

// Called after a row is filled, because the row's content changes the height that the fitter and
// the scroll area work with.
void ChatPanel::RefreshPanel() {
    if (Utility::Instance != nullptr) {
        Utility::Instance->RefreshContentSizeFitter(contentSizeFitterChat, scrollRectChatPanel);
    }
}
