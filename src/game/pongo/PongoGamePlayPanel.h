#pragma once
// The live pongo game screen and the controller of one game session, the 4x4 twin of the
// bingo screen: it subscribes to the game's room on the pongo namespace, builds the player's
// tickets from the room state one per frame (reusing the tickets on screen by id), follows the
// game through the room's broadcasts and returns to the game plan when the session ends.
//
// Where it differs from the bingo screen: the winnings come as "PongoWinnings"; the play
// options act in every game status; the ticket build marks every drawn number on every ticket
// in either marking mode (a reconnection in manual mode shows all drawn numbers marked); a
// full house shows the win but is no claim (pongo tickets have no claim button); the back
// button leads to the game plan. There is no flashboard, bonus, dealer area or n-to-go counter.
// The steps it takes as the bingo screen does are written once in LiveGameScreen.h; its
// members forward to them, and name these differences where they call.
//
// DummyGamePlay and OnSubscribeDummy are a demonstration draw and room state that no flow of
// the client starts; tests can.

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
class PrefabPongoGameTicket4x4;
class BingoBallPanelManager;
class WinnerAnnouncementPanel;
template <class Panel> struct LiveGameScreen;

class PongoGamePlayPanel : public engine::Behaviour, public TicketScreen {
public:
    static constexpr double SESSION_END_SECONDS = 20;
    static constexpr int CHAT_PADDING = 500;
    // The width test: layout units between two tickets and off the panel's width.
    static constexpr int TICKET_SPACING = 20;
    static constexpr int SCREEN_MARGIN = 10;
    static constexpr const char* SESSION_END_MESSAGE =
        "You will be redirect to lobby screen due to session end";
    static constexpr const char* DUMMY_FINISH_MESSAGE = "Game Finish";
    static constexpr int AUTOMATIC_MARKING = 0;
    static constexpr int MANUAL_MARKING = 1;
    // The demonstration draw: numbers 1 to 90, drawn until 70 are left, 3 seconds apart.
    static constexpr int DUMMY_HIGHEST_NUMBER = 90;
    static constexpr std::size_t DUMMY_NUMBERS_LEFT = 70;
    static constexpr double DUMMY_START_SECONDS = 5;
    static constexpr double DUMMY_DRAW_SECONDS = 3;

    using TicketTemplate = LiveTicketTemplate<PrefabPongoGameTicket4x4>;

    engine::Label* txtActivePlayers = nullptr;
    engine::Label* txtPlayerCountNearToWinWithdrawNumbers = nullptr;
    engine::Label* txtPlayerCountNearToWin = nullptr;
    engine::Label* txtWithdrawNumberStats = nullptr;
    engine::Image* imgBestCardFirstIndicator = nullptr;
    engine::Image* img3TGIndicator = nullptr;
    engine::Node* transformNormalTicketContainer = nullptr;
    engine::Node* transformTicketContainer = nullptr;
    // The band that holds both containers; its height follows the template in force.
    engine::Node* transformTicketArea = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    engine::HorizontalLayoutGroup* horLayGrpTicketContainer = nullptr;
    engine::ContentSizeFitter* contentSizeFitterTicketContainer = nullptr;
    TicketTemplate prefabPongoGameTicket4X4;
    std::vector<PrefabPongoGameTicket4x4*> ticketList;
    BingoBallPanelManager* bingoBallPanelManager = nullptr;
    ChatPanel* chatPanel = nullptr;
    HostVideoPanel* hostVideoPanel = nullptr;
    WinnerAnnouncementPanel* winnerAnnouncementPanel = nullptr;
    engine::Dropdown* dropdownNumberSelectionMode = nullptr;

    std::shared_ptr<GameData> gameData;
    std::optional<PongoGameHistory> gameHistory;
    TicketMarkerCellData markerData;
    std::vector<WithdrawNumberData> withdrawNumberDataHistoryList;
    bool sessionEndInProgress = false;
    std::chrono::system_clock::time_point subscribeCallDateTime;
    std::vector<WithdrawNumberData> dummyBingoNumberList;
    std::string dummySubscribeJSONData;

    // Opened by the pongo game container when the player presses Play.
    void OpenPanel(std::shared_ptr<GameData> data);
    const std::shared_ptr<GameData>& CurrentGame() const { return gameData; }

    UnityConstants::GAME_STATUS GameStatus() const override { return _gameStatus; }
    // Keeps the value only: the marking mode can be changed in every status.
    void SetGameStatus(UnityConstants::GAME_STATUS value) { _gameStatus = value; }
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
    bool TicketScreenOpen() const override { return IsActiveAndEnabled(); }

    void Reconnect();
    void EnableBroadcasts();
    void DisableBroadcasts();
    void CallSubscribeRoom();
    void Reset();
    void HardReset();

    void OnMyWinningButtonTap();
    void OnBackButtonTap();
    void ChatPanelOpenCloseAction(bool isOpen);

    // The broadcasts of the room; each reads its record from the decoded arguments.
    void OnSubscribeRoom(const socketio::Packet& packet, const nlohmann::json& args);
    void OnGameStartWaiting(const socketio::Packet& packet, const nlohmann::json& args);
    void OnGameStart(const socketio::Packet& packet, const nlohmann::json& args);
    void OnWithdrawBingoBall(const socketio::Packet& packet, const nlohmann::json& args);
    void OnPlayerCountNearToWin(const socketio::Packet& packet, const nlohmann::json& args);
    void OnGameOnlinePlayerCount(const socketio::Packet& packet, const nlohmann::json& args);
    void OnPongoWinnings(const socketio::Packet& packet, const nlohmann::json& args);
    void OnPatternCompleted(const socketio::Packet& packet, const nlohmann::json& args);
    void OnGameWinnerAnnouncement(const socketio::Packet& packet, const nlohmann::json& args);
    void OnGameFinish(const socketio::Packet& packet, const nlohmann::json& args);
    void OnGameSessionEnd(const socketio::Packet& packet, const nlohmann::json& args);
    // The server refused the game's namespace: nothing will come, so back to the game plan.
    void OnGameNamespaceRefused(const nlohmann::json& args);

    // The ticket list.
    engine::Routine GenerateTicketListEnum(std::vector<GameTicketData> ticketDataList);
    void GenerateTicketList(const std::vector<GameTicketData>& ticketDataList);
    engine::Node* GetTicketContainerTransform(std::size_t ticketCount) const;
    // The template's measures for the large-number setting in force: the row takes its height
    // and the tickets shown move, in their order, to the container the width test picks.
    void ApplyTicketTemplate();
    PrefabPongoGameTicket4x4* GetTicketById(std::string_view ticketId) const;
    void GenerateWithdrawNumberList(const std::vector<WithdrawNumberData>& withdrawNumberList);
    void MarkWithdrawNumbers(const WithdrawNumberData& data, bool playSound);
    bool IsNumberWithdrawn(std::int32_t number) const override;
    void ManualMarkerSelectionAction(const std::string& ticketId, std::int32_t number,
                                     bool isNumberSelected) override;
    std::vector<TicketAndNumberData> TicketSelectionNumberList() const;
    bool TicketBuildRunning() const { return static_cast<bool>(ticketBuild_); }

    // The play options, in every game status.
    void OnBestCardButtonTap();
    void On3TGButtonTap();
    void OnAutoDaubButtonTap();
    void NumberSelectionModeDropdownUpdate(int dropdownValue);
    void RunBestCardFirstAction();
    void Run3TGAction();
    void StoreGameOptions(bool bestCardFirstEnable, bool threeToGoEnable, bool autoModeEnable);
    void ApplyGameOptionSettings();
    void CallChangeGameOptionsEvent(bool autoNumberSelectionModified);

    // The demonstration draw and room state.
    engine::Routine DummyGamePlay();
    void OnSubscribeDummy();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The steps this screen shares with the other live screen.
    friend struct LiveGameScreen<PongoGamePlayPanel>;

    engine::Routine SessionEndFunctionWithInterval(double timeInterval, std::string title,
                                                   std::string message);
    void StartSessionEnd(double timeInterval, std::string title, std::string message);
    void WithdrawBingoBallAction(const WithdrawNumberData& data);
    PrefabPongoGameTicket4x4* MakeTicket(engine::Node* parent);
    void DestroyTickets();

    UnityConstants::GAME_STATUS _gameStatus = UnityConstants::GAME_STATUS::Waiting;
    std::int32_t _maxWithdrawCount = 0;
    bool _isBestCardFirstActive = false;
    bool _is3TGSelectionActive = false;
    bool _isAutoNumberSelectionActive = true;
    engine::RoutineHandle ticketBuild_;
    // The measures the row has now, the count the width test last ran for and the container
    // it picked, which a running build fills.
    bool largeTickets_ = false;
    std::size_t ticketRowCount_ = 0;
    engine::Node* ticketRowContainer_ = nullptr;
};
