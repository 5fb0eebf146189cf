#pragma once
// The live bingo game screen and the controller of one game session. It subscribes to the
// game's room, builds the player's tickets from the room state one per frame (reusing the
// tickets on screen by id), follows the game through the room's broadcasts, marks drawn
// numbers automatically or lets the player mark them, and sends the player back to the lobby
// when the session ends. A broadcast whose data cannot be read is logged and ignored: the
// screen keeps what it shows.
//
// The ticket list and the play options (best card first, three-to-go, the marking mode) are
// operations of this class too; they live in BingoGamePlayTickets.cpp. The steps it takes as the
// pongo screen does are written once in LiveGameScreen.h; its members forward to them.

#include "engine/Behaviour.h"
#include "game/bingo/LiveTicketTemplate.h"
#include "game/bingo/TicketScreen.h"
#include "net/GameRecords.h"
#include "net/UnityConstants.h"
#include "shell/UIManager.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class ContentSizeFitter;
class Dropdown;
class HorizontalLayoutGroup;
class Image;
class Label;
class Node;
class RectTransform;
} // namespace engine
namespace socketio {
class Socket;
struct Packet;
} // namespace socketio

struct GameData;
class ChatPanel;
class HostVideoPanel;
class PrefabBingoGameTicket5x5;
class BingoBallPanelManager;
class WinnerAnnouncementPanel;
template <class Panel> struct LiveGameScreen;
class FlashBoardPanel;
class BallCaller;

class BingoGamePlayPanel : public engine::Behaviour, public TicketScreen {
public:
    // Seconds before a finished game without a host returns to the lobby.
    static constexpr double SESSION_END_SECONDS = 20;
    // Room the open chat takes at the right of the ticket row.
    static constexpr int CHAT_PADDING = 500;
    // The width test: layout units between two tickets and off the panel's width.
    static constexpr int TICKET_SPACING = 30;
    static constexpr int SCREEN_MARGIN = 10;
    static constexpr const char* SESSION_END_TITLE = "SESSION END";
    static constexpr const char* SESSION_END_MESSAGE =
        "You will be redirect to lobby screen due to session end";
    // The dropdown's entries.
    static constexpr int AUTOMATIC_MARKING = 0;
    static constexpr int MANUAL_MARKING = 1;

    using TicketTemplate = LiveTicketTemplate<PrefabBingoGameTicket5x5>;

    engine::Label* txtActivePlayers = nullptr;
    engine::Label* txtPlayerCountNearToWinWithdrawNumbers = nullptr;
    engine::Label* txtPlayerCountNearToWin = nullptr;
    engine::Label* txtWithdrawNumberStats = nullptr;
    engine::Label* txt1TGValue = nullptr;
    engine::Label* txt2TGValue = nullptr;
    engine::Label* txt3TGValue = nullptr;
    engine::Label* txt4TGValue = nullptr;
    engine::Label* txt5TGValue = nullptr;
    engine::Image* imgBestCardFirstIndicator = nullptr;
    engine::Image* img3TGIndicator = nullptr;
    engine::Button* btnBonus = nullptr;
    engine::Node* transformNormalTicketContainer = nullptr;
    engine::Node* transformTicketContainer = nullptr;
    // The band that holds both containers; its height follows the template in force.
    engine::Node* transformTicketArea = nullptr;
    engine::Node* transformDelaerPanel = nullptr;
    ChatPanel* chatPanel = nullptr;
    HostVideoPanel* hostVideoPanel = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    engine::HorizontalLayoutGroup* horLayGrpTicketContainer = nullptr;
    engine::ContentSizeFitter* contentSizeFitterTicketContainer = nullptr;
    TicketTemplate prefabBingoGameTicket3X9;
    std::vector<PrefabBingoGameTicket5x5*> ticketList;
    engine::Dropdown* dropdownNumberSelectionMode = nullptr;
    BingoBallPanelManager* bingoBallPanelManager = nullptr;
    WinnerAnnouncementPanel* winnerAnnouncementPanel = nullptr;
    FlashBoardPanel* flashBoardPanel = nullptr;
    // Calls each newly drawn number when the player wants it.
    BallCaller* ballCaller = nullptr;

    std::shared_ptr<GameData> gameData;
    std::optional<BingoGameHistory> gameHistory;
    TicketMarkerCellData markerData;
    std::vector<WithdrawNumberData> withdrawNumberDataHistoryList;
    bool sessionEndInProgress = false;
    std::chrono::system_clock::time_point subscribeCallDateTime;

    // Opened by the bingo game container when the player presses Play.
    void OpenPanel(std::shared_ptr<GameData> data);
    const std::shared_ptr<GameData>& CurrentGame() const { return gameData; }

    UnityConstants::GAME_STATUS GameStatus() const override { return _gameStatus; }
    bool TicketScreenOpen() const override { return IsActiveAndEnabled(); }
    void SetGameStatus(UnityConstants::GAME_STATUS value);
    void SetActivePlayers(std::int32_t value);
    void SetPlayerCountNearToWin(std::int32_t value);
    std::int32_t MaxWithdrawCount() const { return _maxWithdrawCount; }
    void SetMaxWithdrawCount(std::int32_t value);
    void SetTotalWithdrawCount(std::int32_t value);
    bool IsBestCardFirstActive() const { return _isBestCardFirstActive; }
    void SetIsBestCardFirstActive(bool value);
    bool Is3TGActive() const { return _is3TGSelectionActive; }
    void SetIs3TGActive(bool value);
    bool AutoNumberSelectionActive() const { return _isAutoNumberSelectionActive; }
    void SetAutoNumberSelectionActive(bool value);
    void SetGameMarkerId(int id);
    static std::shared_ptr<socketio::Socket> GameSocket();

    // Sends the subscription again and reloads the chat, after a reconnection.
    void Reconnect();
    void EnableBroadcasts();
    void DisableBroadcasts();
    void CallSubscribeRoom();
    void Reset();
    void HardReset();

    void OnMyWinningButtonTap();
    void OnBonusButtonTap();
    void OnBackButtonTap();
    void ChatPanelOpenCloseAction(bool isOpen);

    // The broadcasts of the room; each reads its record from the decoded arguments.
    void OnSubscribeRoom(const socketio::Packet& packet, const nlohmann::json& args);
    void OnGameStartWaiting(const socketio::Packet& packet, const nlohmann::json& args);
    void OnGameStart(const socketio::Packet& packet, const nlohmann::json& args);
    void OnWithdrawBingoBall(const socketio::Packet& packet, const nlohmann::json& args);
    void OnPlayerCountNearToWin(const socketio::Packet& packet, const nlohmann::json& args);
    void OnGameOnlinePlayerCount(const socketio::Packet& packet, const nlohmann::json& args);
    void OnBingoWinnings(const socketio::Packet& packet, const nlohmann::json& args);
    void OnPatternCompleted(const socketio::Packet& packet, const nlohmann::json& args);
    void OnGameWinnerAnnouncement(const socketio::Packet& packet, const nlohmann::json& args);
    void OnGameFinish(const socketio::Packet& packet, const nlohmann::json& args);
    void OnGameSessionEnd(const socketio::Packet& packet, const nlohmann::json& args);
    // The server refused the game's namespace: nothing will come, so back to the game plan.
    void OnGameNamespaceRefused(const nlohmann::json& args);

    // The ticket list (BingoGamePlayTickets.cpp).
    engine::Routine GenerateTicketListEnum(std::vector<GameTicketData> ticketDataList);
    void GenerateTicketList(const std::vector<GameTicketData>& ticketDataList);
    engine::Node* GetTicketContainerTransform(std::size_t ticketCount) const;
    // The template's measures for the large-number setting in force: the row takes its height
    // and the tickets shown move, in their order, to the container the width test picks.
    void ApplyTicketTemplate();
    PrefabBingoGameTicket5x5* GetTicketById(std::string_view ticketId) const;
    void GenerateWithdrawNumberList(const std::vector<WithdrawNumberData>& withdrawNumberList);
    void MarkWithdrawNumbers(const WithdrawNumberData& data, bool playSound);
    bool IsNumberWithdrawn(std::int32_t number) const override;
    void ManualMarkerSelectionAction(const std::string& ticketId, std::int32_t number,
                                     bool isNumberSelected) override;
    std::vector<TicketAndNumberData> TicketSelectionNumberList() const;
    bool TicketBuildRunning() const { return static_cast<bool>(ticketBuild_); }

    // The play options (BingoGamePlayTickets.cpp).
    void OnBestCardButtonTap();
    void On3TGButtonTap();
    void OnAutoDaubButtonTap();
    void NumberSelectionModeDropdownUpdate(int dropdownValue);
    void RunBestCardFirstAction();
    void Run3TGAction();
    void StoreGameOptions(bool bestCardFirstEnable, bool threeToGoEnable, bool autoModeEnable);
    void ApplyGameOptionSettings();
    void CallChangeGameOptionsEvent(bool autoNumberSelectionModified);
    void RefreshNTGData();
    // Every ticket's NumberToGo against the patterns still open, then the counters.
    void RefreshNumbersToGo();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The steps this screen shares with the other live screen.
    friend struct LiveGameScreen<BingoGamePlayPanel>;

    engine::Routine SessionEndFunctionWithInterval(double timeInterval, std::string title,
                                                   std::string message);
    void StartSessionEnd(double timeInterval, std::string title, std::string message);
    void WithdrawBingoBallAction(const WithdrawNumberData& data);
    // Destroys every child of both containers and empties the list.
    void DestroyTickets();

    UnityConstants::GAME_STATUS _gameStatus = UnityConstants::GAME_STATUS::Waiting;
    std::int32_t _maxWithdrawCount = 0;
    bool _isBestCardFirstActive = false;
    bool _is3TGSelectionActive = false;
    bool _isAutoNumberSelectionActive = true;
    bool dealerPlaced_ = false;
    engine::RoutineHandle ticketBuild_;
    // The measures the row has now, the count the width test last ran for and the container
    // it picked, which a running build fills.
    bool largeTickets_ = false;
    std::size_t ticketRowCount_ = 0;
    engine::Node* ticketRowContainer_ = nullptr;
};
