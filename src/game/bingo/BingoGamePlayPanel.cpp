#include "game/bingo/BingoGamePlayPanel.h"

#include "game/bingo/BallCaller.h"

#include "account/PlayPreferences.h"
#include "account/ProfilePanel.h"
#include "account/SettingPanel.h"
#include "connection/BackgroundManager.h"
#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/Button.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Dropdown.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutGroup.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Wiring.h"
#include "game/bingo/BingoBallPanelManager.h"
#include "game/bingo/BingoBroadcastCheck.h"
#include "game/bingo/BingoGamePanel.h"
#include "game/bingo/BingoGameWinningList.h"
#include "game/bingo/GameBonusDetailPanel.h"
#include "game/bingo/LiveGameParts.h"
#include "game/bingo/PrefabBingoGameTicket5x5.h"
#include "game/bingo/WinnerAnnouncementPanel.h"
#include "lobby/FlashBoardPanel.h"
#include "lobby/GameScoreCardPanel.h"
#include "lobby/LobbyPanel.h"
#include "lobby/TopBarPanel.h"
#include "net/BroadcastData.h"
#include "net/LobbyRecords.h"
#include "net/LogMask.h"
#include "net/socketio/Manager.h"
#include "net/socketio/Socket.h"
#include "notify/NotificationPanel.h"
#include "shell/Answer.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/SoundManager.h"
#include "shell/Utility.h"
#include "shell/UtilityMessagePanel.h"
#include "social/ChatPanel.h"
#include "social/HostVideoPanel.h"

#include <ctime>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

using LiveGameParts::Clock;
using LiveGameParts::ReadBroadcast;
using LiveGameParts::SecondsSince;
using LiveGameParts::SetIndicator;
using LiveGameParts::TimeText;
using LiveGameParts::TwoDigits;
using UnityConstants::GAME_STATUS;

// The room's event names and their handlers.
constexpr LiveGameParts::Broadcast<BingoGamePlayPanel> BROADCASTS[] = {
    {UnityConstants::BroadcastName::SubscribeRoom, &BingoGamePlayPanel::OnSubscribeRoom},
    {UnityConstants::BroadcastName::GameStartWaiting, &BingoGamePlayPanel::OnGameStartWaiting},
    {UnityConstants::BroadcastName::GameStart, &BingoGamePlayPanel::OnGameStart},
    {UnityConstants::BroadcastName::WithdrawBingoBall, &BingoGamePlayPanel::OnWithdrawBingoBall},
    {UnityConstants::BroadcastName::PlayerCountNearToWin,
     &BingoGamePlayPanel::OnPlayerCountNearToWin},
    {UnityConstants::BroadcastName::GameOnlinePlayerCount,
     &BingoGamePlayPanel::OnGameOnlinePlayerCount},
    {UnityConstants::BroadcastName::BingoWinnings, &BingoGamePlayPanel::OnBingoWinnings},
    {UnityConstants::BroadcastName::PatternCompleted, &BingoGamePlayPanel::OnPatternCompleted},
    {UnityConstants::BroadcastName::GameWinnerAnnouncement,
     &BingoGamePlayPanel::OnGameWinnerAnnouncement},
    {UnityConstants::BroadcastName::GameFinish, &BingoGamePlayPanel::OnGameFinish},
    {UnityConstants::BroadcastName::GameSessionEnd, &BingoGamePlayPanel::OnGameSessionEnd},
};

} // namespace

void BingoGamePlayPanel::Awake() {
    engine::RequireWired(
        *this, {{"txtActivePlayers", txtActivePlayers},
                {"txtPlayerCountNearToWin", txtPlayerCountNearToWin},
                {"txtWithdrawNumberStats", txtWithdrawNumberStats},
                {"imgBestCardFirstIndicator", imgBestCardFirstIndicator},
                {"img3TGIndicator", img3TGIndicator},
                {"btnBonus", btnBonus},
                {"transformNormalTicketContainer", transformNormalTicketContainer},
                {"transformTicketContainer", transformTicketContainer},
                {"transformTicketArea", transformTicketArea},
                {"horLayGrpTicketContainer", horLayGrpTicketContainer},
                {"contentSizeFitterTicketContainer", contentSizeFitterTicketContainer},
                {"prefabBingoGameTicket3X9", prefabBingoGameTicket3X9.make ? this : nullptr},
                {"dropdownNumberSelectionMode", dropdownNumberSelectionMode},
                {"chatPanel", chatPanel},
                {"hostVideoPanel", hostVideoPanel},
                {"bingoBallPanelManager", bingoBallPanelManager},
                {"winnerAnnouncementPanel", winnerAnnouncementPanel},
                {"flashBoardPanel", flashBoardPanel},
                {"ballCaller", ballCaller}});
    SetGameMarkerId(1);
    chatPanel->OnChatPanelOpen.Add(this, [this](bool isOpen) { ChatPanelOpenCloseAction(isOpen); });
    rectTransform = &GetNode()->Rect();
    PlayPreferences::OnChanged.Add(this, [this] {
        if (PlayPreferences::LargeTicketNumbers() != largeTickets_) {
            ApplyTicketTemplate();
        }
    });
    ApplyTicketTemplate();
}

void BingoGamePlayPanel::Start() {
    if (dealerPlaced_ || transformDelaerPanel == nullptr) {
        return;
    }
    dealerPlaced_ = true;
    // Beneath everything else of the screen.
    transformDelaerPanel->SetParent(GetNode());
    transformDelaerPanel->SetAsFirstSibling();
    const engine::Vec3 at = transformDelaerPanel->Rect().LocalPosition();
    transformDelaerPanel->Rect().SetLocalPosition({0, at.y, 0});
}

// ---- Properties ----------------------------------------------------------------------------

void BingoGamePlayPanel::SetGameStatus(GAME_STATUS value) {
    _gameStatus = value;
    if (dropdownNumberSelectionMode != nullptr) {
        dropdownNumberSelectionMode->SetInteractable(value == GAME_STATUS::Running);
    }
}

void BingoGamePlayPanel::SetActivePlayers(std::int32_t value) {
    if (txtActivePlayers != nullptr) {
        txtActivePlayers->SetText(TwoDigits(value));
    }
}

void BingoGamePlayPanel::SetPlayerCountNearToWin(std::int32_t value) {
    if (txtPlayerCountNearToWin != nullptr) {
        txtPlayerCountNearToWin->SetText(std::to_string(value));
    }
}

void BingoGamePlayPanel::SetMaxWithdrawCount(std::int32_t value) {
    _maxWithdrawCount = value;
    if (txtWithdrawNumberStats != nullptr && txtWithdrawNumberStats->GetNode()->Parent()) {
        txtWithdrawNumberStats->GetNode()->Parent()->SetActive(value > 0);
    }
}

void BingoGamePlayPanel::SetTotalWithdrawCount(std::int32_t value) {
    if (txtWithdrawNumberStats != nullptr) {
        txtWithdrawNumberStats->SetText(TwoDigits(value) + "/" + std::to_string(_maxWithdrawCount));
    }
}

void BingoGamePlayPanel::SetIsBestCardFirstActive(bool value) {
    _isBestCardFirstActive = value;
    SetIndicator(imgBestCardFirstIndicator, value);
}

void BingoGamePlayPanel::SetIs3TGActive(bool value) {
    _is3TGSelectionActive = value;
    SetIndicator(img3TGIndicator, value);
}

void BingoGamePlayPanel::SetAutoNumberSelectionActive(bool value) {
    _isAutoNumberSelectionActive = value;
    for (auto* ticket : ticketList) {
        ticket->SetManualSelectionAllowed(!value);
    }
}

void BingoGamePlayPanel::SetGameMarkerId(int id) {
    if (auto* ui = UIManager::Instance) {
        markerData = ui->GetMarkerData(id);
    }
    for (auto* ticket : ticketList) {
        ticket->ModifyMarkerDesign(markerData);
    }
}

std::shared_ptr<socketio::Socket> BingoGamePlayPanel::GameSocket() {
    return GameSocketManager::SocketBingo();
}

// ---- Opening and closing -------------------------------------------------------------------

void BingoGamePlayPanel::OpenPanel(std::shared_ptr<GameData> data) {
    if (!data) {
        engine::Log::Error("BingoGamePlayPanel: opened without a game");
        return;
    }
    auto* ui = UIManager::Instance;
    if (ui != nullptr) {
        ui->DisplayLoader(true);
    }
    if (auto* sound = SoundManager::Instance) {
        sound->BackgroundMusic1(!data->videoHostGame);
    }
    gameData = std::move(data);
    SetGameMarkerId(1);
    // The broadcasts come on the game's namespace; make sure it is the bingo socket's.
    const auto socket = GameSocket();
    if (!socket || socket->Namespace() != "/" + gameData->namespaceString) {
        GameSocketManager::SetSocketBingoGameNamespace(gameData->namespaceString);
    }
    MyExtension::Open(this);
    CallSubscribeRoom();
    MyExtension::Open(chatPanel);
    chatPanel->InitiateChatFeature(gameData);
}

void BingoGamePlayPanel::OnEnable() {
    StopAllRoutines();
    Reset();
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    EnableBroadcasts();
    GameSocketManager::OnSocketReconnected.Add(this, [this] { Reconnect(); });
    HardReset();
    if (!flashBoardPanel->GetNode()->ActiveSelf() && gameData) {
        flashBoardPanel->OpenPanel(gameData->videoHostGame);
    }
}

void BingoGamePlayPanel::OnDisable() {
    if (auto* sound = SoundManager::Instance) {
        sound->BackgroundMusic1(false);
    }
    DisableBroadcasts();
    if (auto* ui = UIManager::Instance) {
        MyExtension::Close(ui->bingoGameWinningList);
        MyExtension::Close(ui->gameScoreCardPanel);
        MyExtension::Close(ui->gameBonusDetailPanel);
    }
    HardReset();
    GameSocketManager::OnSocketReconnected.Remove(this);
    if (gameData && EventManager::Instance != nullptr) {
        EventManager::Instance->UnSubscribeRoom(gameData->namespaceString, gameData->gameId);
    }
    MyExtension::Close(flashBoardPanel);
}

void BingoGamePlayPanel::Reset() {
    SetActivePlayers(0);
    bingoBallPanelManager->Reset();
    withdrawNumberDataHistoryList.clear();
    flashBoardPanel->Reset();
}

void BingoGamePlayPanel::HardReset() {
    winnerAnnouncementPanel->ResetAndClose();
    sessionEndInProgress = false;
    SetIsBestCardFirstActive(false);
    SetIs3TGActive(false);
    SetAutoNumberSelectionActive(true);
    DestroyTickets();
}

void BingoGamePlayPanel::DestroyTickets() {
    LiveGameParts::DestroyChildren({transformTicketContainer, transformNormalTicketContainer});
    ticketList.clear();
    ticketRowCount_ = 0;
}

void BingoGamePlayPanel::Reconnect() {
    CallSubscribeRoom();
    chatPanel->GetChatHistory();
}

// ---- The room ------------------------------------------------------------------------------

void BingoGamePlayPanel::EnableBroadcasts() {
    const auto socket = GameSocket();
    if (!socket) {
        engine::Log::Warning("BingoGamePlayPanel: no game socket for the broadcasts");
        return;
    }
    engine::Log::Info("Game 3 namespace: " + socket->Namespace());
    LiveGameParts::Listen(*socket, this, BROADCASTS);
}

void BingoGamePlayPanel::DisableBroadcasts() {
    const auto socket = GameSocket();
    if (!socket) {
        return;
    }
    LiveGameParts::StopListening(*socket, BROADCASTS);
}

void BingoGamePlayPanel::CallSubscribeRoom() {
    LiveGameParts::SubscribeRoom(*this, UnityConstants::GAME_TYPE::bingo);
}

void BingoGamePlayPanel::OnSubscribeRoom(const socketio::Packet& packet,
                                         const nlohmann::json& args) {
    BingoGameHistory history;
    if (!ReadBroadcast("OnSubscribeRoom", packet, args, &BingoBroadcastCheck::RoomState, history)) {
        // A damaged room state changes nothing, but must not leave the player behind a loader
        // that no build will hide.
        if (!TicketBuildRunning()) {
            if (auto* ui = UIManager::Instance) {
                ui->DisplayLoader(false);
            }
        }
        return;
    }
    engine::Log::Info("OnSubscribeRoom broadcast: " + TimeText(Clock::now()) +
                      " duration:" + SecondsSince(subscribeCallDateTime));
    gameHistory = std::move(history);
    const BingoGameHistory& state = *gameHistory;
    auto* ui = UIManager::Instance;
    if (ui != nullptr && ui->gameAssetData != nullptr && gameData) {
        ui->gameAssetData->SetPreviousGameId(gameData->gameId);
    }
    Reset();
    GAME_STATUS status = GAME_STATUS::Waiting;
    if (!UnityConstants::FromString(state.gameStatus, status)) {
        // Nothing that works only while the game runs unlocks on an unknown word.
        status = GAME_STATUS::Waiting;
    }
    SetGameStatus(status);
    SetActivePlayers(state.activePlayers);
    SetPlayerCountNearToWin(state.playerCountNearToWin);
    SetMaxWithdrawCount(state.maxWithdrawCount);
    SetTotalWithdrawCount(state.totalWithdrawCount);
    winnerAnnouncementPanel->ReplaceWinnerAnnouncement(state.winnerAnnouncementList);
    StoreGameOptions(state.bestCardFirstEnable, state.threeToGoEnable, state.autoModeEnable);
    GenerateWithdrawNumberList(state.withdrawNumberList);
    flashBoardPanel->AddNumber(state.withdrawNumberList);
    if (btnBonus != nullptr) {
        btnBonus->GetNode()->SetActive(!state.bonusList.empty());
    }
    if (gameData) {
        hostVideoPanel->Join(gameData->gameId, state.hostUid, state.agoraToken, state.playerUid,
                             "bingo");
    }
    StopRoutine(ticketBuild_);
    ticketBuild_ = StartRoutine(GenerateTicketListEnum(state.ticketList));
    if (gameData && !gameData->videoHostGame && _gameStatus == GAME_STATUS::Finished &&
        !sessionEndInProgress) {
        StartSessionEnd(SESSION_END_SECONDS, "", "");
    }
}

void BingoGamePlayPanel::OnGameStartWaiting(const socketio::Packet& packet, const nlohmann::json&) {
    LogMask::LogJson("OnGameStartWaiting: ", packet.Text());
}

void BingoGamePlayPanel::OnGameStart(const socketio::Packet& packet, const nlohmann::json&) {
    LogMask::LogJson("OnGameStart: ", packet.Text());
    SetGameStatus(GAME_STATUS::Running);
}

void BingoGamePlayPanel::OnWithdrawBingoBall(const socketio::Packet& packet,
                                             const nlohmann::json& args) {
    WithdrawNumberData data;
    if (!ReadBroadcast("OnWithdrawBingoBall", packet, args, &BingoBroadcastCheck::WithdrawNumber,
                       data)) {
        return;
    }
    SetTotalWithdrawCount(data.totalWithdrawCount);
    WithdrawBingoBallAction(data);
    ballCaller->CallNumber(data);
    flashBoardPanel->AddNumber(data, false);
    withdrawNumberDataHistoryList.push_back(std::move(data));
}

void BingoGamePlayPanel::WithdrawBingoBallAction(const WithdrawNumberData& data) {
    bingoBallPanelManager->NewWithdraw(data, true);
    if (_isAutoNumberSelectionActive) {
        MarkWithdrawNumbers(data, true);
    }
}

void BingoGamePlayPanel::OnPlayerCountNearToWin(const socketio::Packet& packet,
                                                const nlohmann::json& args) {
    PlayerCountNearToWin data;
    if (ReadBroadcast("OnPlayerCountNearToWin", packet, args,
                      &BingoBroadcastCheck::PlayerCountNearToWin, data)) {
        SetPlayerCountNearToWin(data.remainingPlayerCount);
    }
}

void BingoGamePlayPanel::OnGameOnlinePlayerCount(const socketio::Packet& packet,
                                                 const nlohmann::json& args) {
    ActivePlayerData data;
    if (ReadBroadcast("OnGameOnlinePlayerCount", packet, args, &BingoBroadcastCheck::ActivePlayers,
                      data)) {
        SetActivePlayers(data.activePlayers);
    }
}

void BingoGamePlayPanel::OnBingoWinnings(const socketio::Packet& packet,
                                         const nlohmann::json& args) {
    BingoGamePatternWinnings data;
    if (!ReadBroadcast("OnBingoWinnings", packet, args, &BingoBroadcastCheck::PatternWinnings,
                       data)) {
        return;
    }
    // Before the first room state the winnings wait in a fresh history, which the room state
    // then replaces.
    if (!gameHistory) {
        gameHistory.emplace();
    }
    gameHistory->bingoGamePatternWinnings = data;
    // A pattern won by anyone no longer counts towards a ticket's numbers to go.
    RefreshNumbersToGo();
    if (auto* ui = UIManager::Instance;
        ui != nullptr && ui->bingoGameWinningList != nullptr &&
        ui->bingoGameWinningList->IsActiveAndEnabled()) {
        ui->bingoGameWinningList->SetDataAndOpen(data);
    }
}

void BingoGamePlayPanel::OnPatternCompleted(const socketio::Packet& packet,
                                            const nlohmann::json& args) {
    PatternCompletedResponse data;
    if (!ReadBroadcast("OnPatternCompleted", packet, args, &BingoBroadcastCheck::PatternCompleted,
                       data)) {
        return;
    }
    if (!gameData || data.gameId != gameData->gameId) {
        return;
    }
    PrefabBingoGameTicket5x5* ticket = GetTicketById(data.ticketId);
    if (ticket == nullptr) {
        return;
    }
    if (data.fullHouse) {
        ticket->TicketSubmitAction(true, false, true);
        RefreshNumbersToGo();
        if (auto* ui = UIManager::Instance) {
            ui->LaunchWinningAnimation("", 0);
        }
    }
    ticket->PatternWinningNotification(data.patternName);
}

void BingoGamePlayPanel::OnGameWinnerAnnouncement(const socketio::Packet& packet,
                                                  const nlohmann::json& args) {
    GameWinnerAnnouncement data;
    if (!ReadBroadcast("OnGameWinnerAnnouncement", packet, args,
                       &BingoBroadcastCheck::WinnerAnnouncement, data)) {
        return;
    }
    // Announcements of another game are not shown here.
    if (!gameData || data.gameId != gameData->gameId) {
        return;
    }
    if (data.winnerAnnouncementList) {
        winnerAnnouncementPanel->AddNewWinnerAnnouncement(*data.winnerAnnouncementList);
    }
}

void BingoGamePlayPanel::OnGameFinish(const socketio::Packet& packet, const nlohmann::json& args) {
    GameFinishResponse data;
    if (!ReadBroadcast("OnGameFinish", packet, args, &BingoBroadcastCheck::GameFinish, data)) {
        return;
    }
    SetGameStatus(GAME_STATUS::Finished);
    LiveGameParts::ShowGameFinish(data);
    if (gameData && !gameData->videoHostGame) {
        StartSessionEnd(SESSION_END_SECONDS, "", "");
    }
}

void BingoGamePlayPanel::OnGameSessionEnd(const socketio::Packet& packet,
                                          const nlohmann::json& args) {
    GameSessionEnd data;
    if (ReadBroadcast("OnGameSessionEnd", packet, args, &BingoBroadcastCheck::SessionEnd, data)) {
        StartSessionEnd(0, data.title, data.message);
    }
}

void BingoGamePlayPanel::OnGameNamespaceRefused(const nlohmann::json& args) {
    const std::string message = LiveGameParts::RefusalMessage(args);
    engine::Log::Warning("BingoGamePlayPanel: the server refused the game's namespace: " + message);
    auto* ui = UIManager::Instance;
    if (ui == nullptr) {
        return;
    }
    ui->DisplayLoader(false);
    if (ui->lobbyPanel != nullptr) {
        ui->lobbyPanel->OpenGamePlanPanel();
    }
    MyExtension::Close(ui->bingoGamePanel);
    MyExtension::Close(this);
    if (ui->messagePopup != nullptr) {
        ui->messagePopup->DisplayMessagePopup("", message);
    }
}

// ---- Session end ---------------------------------------------------------------------------

void BingoGamePlayPanel::StartSessionEnd(double timeInterval, std::string title,
                                         std::string message) {
    StartRoutine(SessionEndFunctionWithInterval(timeInterval, std::move(title), std::move(message)));
}

engine::Routine BingoGamePlayPanel::SessionEndFunctionWithInterval(double timeInterval,
                                                                   std::string title,
                                                                   std::string message) {
    sessionEndInProgress = true;
    engine::Log::Info("Session end ienum start" + std::to_string(timeInterval));
    if (timeInterval > 0) {
        co_await engine::WaitForSeconds(timeInterval);
    }
    engine::Log::Info("Session end ienum end" + std::to_string(timeInterval));
    LiveGameParts::ShowSessionEnd(std::move(title), std::move(message),
                                  [self = engine::Weak<BingoGamePlayPanel>(this)] {
                                      if (self) {
                                          self->OnBackButtonTap();
                                      }
                                  });
}

// ---- Buttons -------------------------------------------------------------------------------

void BingoGamePlayPanel::OnBackButtonTap() {
    auto* ui = UIManager::Instance;
    if (ui == nullptr) {
        return;
    }
    MyExtension::Open(ui->lobbyPanel);
    MyExtension::Close(ui->bingoGamePanel);
    // Also when the screen is shown without its container.
    MyExtension::Close(this);
}

void BingoGamePlayPanel::OnMyWinningButtonTap() {
    if (!gameHistory) {
        engine::Log::Info("OnMyWinningButtonTap: no room state yet");
        return;
    }
    if (!gameHistory->bingoGamePatternWinnings) {
        engine::Log::Info("OnMyWinningButtonTap: no pattern winnings yet");
        return;
    }
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->bingoGameWinningList != nullptr) {
        ui->bingoGameWinningList->SetDataAndOpen(*gameHistory->bingoGamePatternWinnings);
    }
}

void BingoGamePlayPanel::OnBonusButtonTap() {
    if (!gameHistory) {
        engine::Log::Info("OnBonusButtonTap: no room state yet");
        return;
    }
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->gameBonusDetailPanel != nullptr) {
        ui->gameBonusDetailPanel->OpenPanel(gameHistory->bonusList);
    }
}

void BingoGamePlayPanel::ChatPanelOpenCloseAction(bool isOpen) {
    if (horLayGrpTicketContainer == nullptr) {
        return;
    }
    engine::Padding padding = horLayGrpTicketContainer->Padding();
    padding.right = padding.left + (isOpen ? CHAT_PADDING : 0);
    horLayGrpTicketContainer->SetPadding(padding);
    if (auto* utility = Utility::Instance) {
        utility->RefreshContentSizeFitter(contentSizeFitterTicketContainer);
    }
}
