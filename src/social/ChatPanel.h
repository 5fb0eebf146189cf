#pragma once
// The chat of a live game: it slides in from the right edge and out again, and carries the
// messages of the game's players over the game's own namespace. The server keeps the history
// and echoes every message (the sender's own too) as "GameChat"; the panel adds nothing by
// itself when it sends. Opening or closing the chat raises OnChatPanelOpen with the new flag,
// so the game screen can make room for it. The emoji grid is built once, when the panel
// starts.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "net/ChatRecords.h"
#include "net/EventResponse.h"
#include "shell/Delegates.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class ContentSizeFitter;
class InputField;
class Node;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace socketio {
class Socket;
struct Packet;
} // namespace socketio

struct GameData;
class PrefabChatHistoryData;

class ChatPanel : public engine::Behaviour {
public:
    // A row template: makes a row as the last child of the container.
    using RowPrefab = std::function<PrefabChatHistoryData*(engine::Node* container)>;

    engine::InputField* inputTextMessage = nullptr;
    engine::Node* emojiPanel = nullptr;
    engine::Node* openChatButton = nullptr;
    engine::Node* closeChatButton = nullptr;
    RowPrefab prefabChatHistoryData;
    engine::Node* transformTextMessageContainer = nullptr;
    engine::Node* transformEmojiContainer = nullptr;
    engine::RectTransform* rectTransformChatPanel = nullptr;
    engine::ScrollRect* scrollRectChatPanel = nullptr;
    engine::ContentSizeFitter* contentSizeFitterChat = nullptr;
    std::shared_ptr<GameData> gameData;
    float tTime = 0;
    engine::Vec3 chatClosePosition;
    engine::Vec3 chatOpenPosition;
    engine::Vec3 tempPosition;
    float animationTime = 0.5f;
    bool playAnimation = false;
    BrioDelegateEvent OnChatPanelOpen;

    const std::shared_ptr<socketio::Socket>& ChatSocket() const { return _chatSocket; }
    void SetChatSocket(std::shared_ptr<socketio::Socket> socket);

    bool OpenChatPanel() const { return _openChatPanel; }
    // Slides the chat to the new state from progress 0.
    void SetOpenChatPanel(bool open);
    bool OpenChatPanelForcefully() const { return _openChatPanel; }
    // Places the chat at once.
    void SetOpenChatPanelForcefully(bool open);

    void InitiateChatFeature(std::shared_ptr<GameData> game);
    void GetChatHistory();
    void OpenCloseChatPanel();
    void OpenEmojiPanel();
    void CloseEmojiPanel();
    void SendTextMessage();
    void OnEndEditTextMessage();
    void SendEmoji(std::int32_t emojiId);
    void InstantiateEmojis();

    void AddNewChat(const ChatData& chatData);
    void AddTextMessage(const std::string& message);
    void AddEmojiMessge(std::int32_t emojiId);
    void ClearTextMessages();
    void RefreshPanel();

    void GameChatHistoryResponse(EventResponse<::GameChatHistoryResponse>& response);
    void GameChatReceived(socketio::Socket& socket, const socketio::Packet& packet,
                          const nlohmann::json& args);
    void SendMessageResponse(EventResponse<>& response);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    std::shared_ptr<socketio::Socket> _chatSocket;
    bool _openChatPanel = false;

    void ShowChatButtons();
    void PlaceChat(engine::Vec3 position);
    PrefabChatHistoryData* NewRow();
    std::shared_ptr<socketio::Socket> GameSocket() const;
};
