#include "game/pongo/PongoGamePlayPanel.h"

#include "account/PlayPreferences.h"
#include "account/ProfilePanel.h"
#include "account/SettingPanel.h"
#include "connection/BackgroundManager.h"
#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Dropdown.h"
#include "engine/Label.h"
#include "engine/LayoutGroup.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Wiring.h"
#include "game/bingo/BingoBallPanelManager.h"
#include "game/bingo/BingoBroadcastCheck.h"
#include "game/bingo/BingoGameWinningList.h"
#include "game/bingo/LiveGameParts.h"
#include "game/bingo/PrefabPongoGameTicket4x4.h"
#include "game/bingo/WinnerAnnouncementPanel.h"
#include "game/pongo/PongoGamePanel.h"
#include "lobby/GameScoreCardPanel.h"
#include "lobby/LobbyPanel.h"
#include "lobby/TopBarPanel.h"
#include "net/LobbyRecords.h"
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

#include <algorithm>
#include <random>

namespace {

using LiveGameParts::Clock;
using LiveGameParts::ReadBroadcast;
using LiveGameParts::SecondsSince;
using LiveGameParts::TimeText;
using UnityConstants::GAME_STATUS;
using Steady = std::chrono::steady_clock;

double SteadySecondsSince(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

constexpr LiveGameParts::Broadcast<PongoGamePlayPanel> BROADCASTS[] = {
    {UnityConstants::BroadcastName::SubscribeRoom, &PongoGamePlayPanel::OnSubscribeRoom},
    {UnityConstants::BroadcastName::GameStartWaiting, &PongoGamePlayPanel::OnGameStartWaiting},
    {UnityConstants::BroadcastName::GameStart, &PongoGamePlayPanel::OnGameStart},
    {UnityConstants::BroadcastName::WithdrawBingoBall, &PongoGamePlayPanel::OnWithdrawBingoBall},
    {UnityConstants::BroadcastName::PlayerCountNearToWin,
     &PongoGamePlayPanel::OnPlayerCountNearToWin},
    {UnityConstants::BroadcastName::GameOnlinePlayerCount,
     &PongoGamePlayPanel::OnGameOnlinePlayerCount},
    {UnityConstants::BroadcastName::PongoWinnings, &PongoGamePlayPanel::OnPongoWinnings},
    {UnityConstants::BroadcastName::PatternCompleted, &PongoGamePlayPanel::OnPatternCompleted},
    {UnityConstants::BroadcastName::GameWinnerAnnouncement,
     &PongoGamePlayPanel::OnGameWinnerAnnouncement},
    {UnityConstants::BroadcastName::GameFinish, &PongoGamePlayPanel::OnGameFinish},
    {UnityConstants::BroadcastName::GameSessionEnd, &PongoGamePlayPanel::OnGameSessionEnd},
};

// The demonstration draw's ball colours, 18 numbers each.
const char* DummyColour(int number) {
    static const char* colours[] = {"blue", "green", "red", "yellow", "purple"};
    return colours[std::min(4, (number - 1) / 18)];
}

} // namespace

void PongoGamePlayPanel::Awake() {
    engine::RequireWired(
        *this, {{"txtActivePlayers", txtActivePlayers},
                {"txtPlayerCountNearToWin", txtPlayerCountNearToWin},
                {"txtWithdrawNumberStats", txtWithdrawNumberStats},
                {"imgBestCardFirstIndicator", imgBestCardFirstIndicator},
                {"img3TGIndicator", img3TGIndicator},
                {"transformNormalTicketContainer", transformNormalTicketContainer},
                {"transformTicketContainer", transformTicketContainer},
                {"transformTicketArea", transformTicketArea},
                {"horLayGrpTicketContainer", horLayGrpTicketContainer},
                {"contentSizeFitterTicketContainer", contentSizeFitterTicketContainer},
                {"prefabPongoGameTicket4X4", prefabPongoGameTicket4X4.make ? this : nullptr},
                {"dropdownNumberSelectionMode", dropdownNumberSelectionMode},
                {"chatPanel", chatPanel},
                {"hostVideoPanel", hostVideoPanel},
                {"bingoBallPanelManager", bingoBallPanelManager},
                {"winnerAnnouncementPanel", winnerAnnouncementPanel}});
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

void PongoGamePlayPanel::Start() {
    // The first game is handed over while the container is still closed, before the chat has
    // woken and measured itself: its closed place is taken again now.
    chatPanel->SetOpenChatPanelForcefully(chatPanel->OpenChatPanel());
}

// ---- Properties ----------------------------------------------------------------------------

void PongoGamePlayPanel::SetActivePlayers(std::int32_t value) {
    txtActivePlayers->SetText(LiveGameParts::TwoDigits(value));
}

void PongoGamePlayPanel::SetPlayerCountNearToWin(std::int32_t value) {
    txtPlayerCountNearToWin->SetText(std::to_string(value));
}

void PongoGamePlayPanel::SetMaxWithdrawCount(std::int32_t value) {
    _maxWithdrawCount = value;
    if (engine::Node* box = txtWithdrawNumberStats->GetNode()->Parent()) {
        box->SetActive(value > 0);
    }
}

void PongoGamePlayPanel::SetTotalWithdrawCount(std::int32_t value) {
    txtWithdrawNumberStats->SetText(LiveGameParts::TwoDigits(value) + "/" +
                                    std::to_string(_maxWithdrawCount));
}

void PongoGamePlayPanel::SetIsBestCardFirstActive(bool value) {
    _isBestCardFirstActive = value;
    LiveGameParts::SetIndicator(imgBestCardFirstIndicator, value);
}

void PongoGamePlayPanel::SetIs3TGActive(bool value) {
    _is3TGSelectionActive = value;
    LiveGameParts::SetIndicator(img3TGIndicator, value);
}

void PongoGamePlayPanel::SetAutoNumberSelectionActive(bool value) {
    _isAutoNumberSelectionActive = value;
    for (auto* ticket : ticketList) {
        ticket->SetManualSelectionAllowed(!value);
    }
}

void PongoGamePlayPanel::SetGameMarkerId(int id) {
    if (auto* ui = UIManager::Instance) {
        markerData = ui->GetMarkerData(id);
    }
    for (auto* ticket : ticketList) {
        ticket->ModifyMarkerDesign(markerData);
    }
}

std::shared_ptr<socketio::Socket> PongoGamePlayPanel::GameSocket() {
    return GameSocketManager::SocketPongo();
}

// ---- Opening and closing -------------------------------------------------------------------

void PongoGamePlayPanel::OpenPanel(std::shared_ptr<GameData> data) {
    if (!data) {
        engine::Log::Error("PongoGamePlayPanel: opened without a game");
        return;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    if (auto* sound = SoundManager::Instance) {
        sound->BackgroundMusic1(!data->videoHostGame);
    }
    gameData = std::move(data);
    SetGameMarkerId(1);
    // The broadcasts come on the game's namespace; make sure it is the pongo socket's.
    const auto socket = GameSocket();
    if (!socket || socket->Namespace() != "/" + gameData->namespaceString) {
        GameSocketManager::SetSocketPongoGameNamespace(gameData->namespaceString);
    }
    // The container opens itself afterwards: while it is closed the activation below waits
    // for it, after the subscription has gone out.
    MyExtension::Open(this);
    CallSubscribeRoom();
    MyExtension::Open(chatPanel);
    chatPanel->InitiateChatFeature(gameData);
}

void PongoGamePlayPanel::OnEnable() {
    StopAllRoutines();
    Reset();
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    EnableBroadcasts();
    GameSocketManager::OnSocketReconnected.Add(this, [this] { Reconnect(); });
    HardReset();
}

void PongoGamePlayPanel::OnDisable() {
    if (auto* sound = SoundManager::Instance) {
        sound->BackgroundMusic1(false);
    }
    DisableBroadcasts();
    if (auto* ui = UIManager::Instance) {
        MyExtension::Close(ui->bingoGameWinningList);
        MyExtension::Close(ui->gameScoreCardPanel);
    }
    HardReset();
    GameSocketManager::OnSocketReconnected.Remove(this);
    if (gameData && EventManager::Instance != nullptr) {
        EventManager::Instance->UnSubscribeRoom(gameData->namespaceString, gameData->gameId);
    }
}

void PongoGamePlayPanel::Reset() {
    SetActivePlayers(0);
    bingoBallPanelManager->Reset();
    withdrawNumberDataHistoryList.clear();
}

void PongoGamePlayPanel::HardReset() {
    winnerAnnouncementPanel->ResetAndClose();
    sessionEndInProgress = false;
    SetIsBestCardFirstActive(false);
    SetIs3TGActive(false);
    SetAutoNumberSelectionActive(true);
    DestroyTickets();
}

void PongoGamePlayPanel::DestroyTickets() {
    LiveGameParts::DestroyChildren({transformTicketContainer, transformNormalTicketContainer});
    ticketList.clear();
    ticketRowCount_ = 0;
}

void PongoGamePlayPanel::Reconnect() {
    CallSubscribeRoom();
    chatPanel->GetChatHistory();
}

// ---- The room ------------------------------------------------------------------------------

void PongoGamePlayPanel::EnableBroadcasts() {
    const auto socket = GameSocket();
    if (!socket) {
        engine::Log::Warning("PongoGamePlayPanel: no game socket for the broadcasts");
        return;
    }
    engine::Log::Info("Game Pongo namespace: " + socket->Namespace());
    LiveGameParts::Listen(*socket, this, BROADCASTS);
}

void PongoGamePlayPanel::DisableBroadcasts() {
    const auto socket = GameSocket();
    if (!socket) {
        return;
    }
    LiveGameParts::StopListening(*socket, BROADCASTS);
}

void PongoGamePlayPanel::CallSubscribeRoom() {
    LiveGameParts::SubscribeRoom(*this, UnityConstants::GAME_TYPE::pongo);
}

void PongoGamePlayPanel::OnSubscribeRoom(const socketio::Packet& packet,
                                         const nlohmann::json& args) {
    PongoGameHistory history;
    if (!ReadBroadcast("OnSubscribeRoom", packet, args, &BingoBroadcastCheck::PongoRoomState,
                       history)) {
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
    const PongoGameHistory& state = *gameHistory;
    auto* ui = UIManager::Instance;
    if (ui != nullptr && ui->gameAssetData != nullptr && gameData) {
        ui->gameAssetData->SetPreviousGameId(gameData->gameId);
    }
    Reset();
    GAME_STATUS status = GAME_STATUS::Waiting;
    if (!UnityConstants::FromString(state.gameStatus, status)) {
        engine::Log::Warning("OnSubscribeRoom: unknown game status \"" + state.gameStatus +
                             "\", taken as Waiting");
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
    if (gameData) {
        hostVideoPanel->Join(gameData->gameId, state.hostUid, state.agoraToken, state.playerUid,
                             std::string(UnityConstants::ToString(UnityConstants::GAME_TYPE::pongo)));
    }
    StopRoutine(ticketBuild_);
    ticketBuild_ = StartRoutine(GenerateTicketListEnum(state.ticketList));
    if (gameData && !gameData->videoHostGame && _gameStatus == GAME_STATUS::Finished &&
        !sessionEndInProgress) {
        StartSessionEnd(SESSION_END_SECONDS, "", "");
    }
}

void PongoGamePlayPanel::OnGameStartWaiting(const socketio::Packet& packet, const nlohmann::json&) {
    LogMask::LogJson("OnGameStartWaiting: ", packet.Text());
}

void PongoGamePlayPanel::OnGameStart(const socketio::Packet& packet, const nlohmann::json&) {
    LogMask::LogJson("OnGameStart: ", packet.Text());
    SetGameStatus(GAME_STATUS::Running);
}

void PongoGamePlayPanel::OnWithdrawBingoBall(const socketio::Packet& packet,
                                             const nlohmann::json& args) {
    WithdrawNumberData data;
    if (!ReadBroadcast("OnWithdrawBingoBall", packet, args, &BingoBroadcastCheck::WithdrawNumber,
                       data)) {
        return;
    }
    SetTotalWithdrawCount(data.totalWithdrawCount);
    WithdrawBingoBallAction(data);
    withdrawNumberDataHistoryList.push_back(std::move(data));
}

void PongoGamePlayPanel::WithdrawBingoBallAction(const WithdrawNumberData& data) {
    bingoBallPanelManager->NewWithdraw(data, true);
    if (_isAutoNumberSelectionActive) {
        MarkWithdrawNumbers(data, true);
    }
}

void PongoGamePlayPanel::OnPlayerCountNearToWin(const socketio::Packet& packet,
                                                const nlohmann::json& args) {
    PlayerCountNearToWin data;
    if (ReadBroadcast("OnPlayerCountNearToWin", packet, args,
                      &BingoBroadcastCheck::PlayerCountNearToWin, data)) {
        SetPlayerCountNearToWin(data.remainingPlayerCount);
    }
}

void PongoGamePlayPanel::OnGameOnlinePlayerCount(const socketio::Packet& packet,
                                                 const nlohmann::json& args) {
    ActivePlayerData data;
    if (ReadBroadcast("OnGameOnlinePlayerCount", packet, args, &BingoBroadcastCheck::ActivePlayers,
                      data)) {
        SetActivePlayers(data.activePlayers);
    }
}

void PongoGamePlayPanel::OnPongoWinnings(const socketio::Packet& packet,
                                         const nlohmann::json& args) {
    PongoGamePatternWinnings data;
    if (!ReadBroadcast("OnPongoWinnings", packet, args, &BingoBroadcastCheck::PatternWinnings,
                       data)) {
        return;
    }
    // Before the first room state the winnings wait in a fresh history, which the room state
    // then replaces.
    if (!gameHistory) {
        gameHistory.emplace();
    }
    gameHistory->pongoGamePatternWinnings = data;
    if (auto* ui = UIManager::Instance;
        ui != nullptr && ui->bingoGameWinningList != nullptr &&
        ui->bingoGameWinningList->IsActiveAndEnabled()) {
        ui->bingoGameWinningList->SetDataAndOpen(data);
    }
}

void PongoGamePlayPanel::OnPatternCompleted(const socketio::Packet& packet,
                                            const nlohmann::json& args) {
    PatternCompletedResponse data;
    if (!ReadBroadcast("OnPatternCompleted", packet, args, &BingoBroadcastCheck::PatternCompleted,
                       data)) {
        return;
    }
    if (!gameData || data.gameId != gameData->gameId) {
        return;
    }
    PrefabPongoGameTicket4x4* ticket = GetTicketById(data.ticketId);
    if (ticket == nullptr) {
        return;
    }
    // A pongo ticket is never claimed: the full house shows the win and leaves the ticket's
    // claim state as it is.
    if (data.fullHouse) {
        if (auto* ui = UIManager::Instance) {
            ui->LaunchWinningAnimation("", 0);
        }
    }
    ticket->PatternWinningNotification(data.patternName);
}

void PongoGamePlayPanel::OnGameWinnerAnnouncement(const socketio::Packet& packet,
                                                  const nlohmann::json& args) {
    GameWinnerAnnouncement data;
    if (!ReadBroadcast("OnGameWinnerAnnouncement", packet, args,
                       &BingoBroadcastCheck::WinnerAnnouncement, data)) {
        return;
    }
    if (!gameData || data.gameId != gameData->gameId) {
        return;
    }
    if (data.winnerAnnouncementList) {
        winnerAnnouncementPanel->AddNewWinnerAnnouncement(*data.winnerAnnouncementList);
    }
}

void PongoGamePlayPanel::OnGameFinish(const socketio::Packet& packet, const nlohmann::json& args) {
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

void PongoGamePlayPanel::OnGameSessionEnd(const socketio::Packet& packet,
                                          const nlohmann::json& args) {
    GameSessionEnd data;
    if (ReadBroadcast("OnGameSessionEnd", packet, args, &BingoBroadcastCheck::SessionEnd, data)) {
        StartSessionEnd(0, data.title, data.message);
    }
}

void PongoGamePlayPanel::OnGameNamespaceRefused(const nlohmann::json& args) {
    const std::string message = LiveGameParts::RefusalMessage(args);
    engine::Log::Warning("PongoGamePlayPanel: the server refused the game's namespace: " + message);
    auto* ui = UIManager::Instance;
    if (ui == nullptr) {
        return;
    }
    ui->DisplayLoader(false);
    OnBackButtonTap();
    if (ui->messagePopup != nullptr) {
        ui->messagePopup->DisplayMessagePopup("", message);
    }
}

// ---- Session end ---------------------------------------------------------------------------

void PongoGamePlayPanel::StartSessionEnd(double timeInterval, std::string title,
                                         std::string message) {
    StartRoutine(SessionEndFunctionWithInterval(timeInterval, std::move(title), std::move(message)));
}

engine::Routine PongoGamePlayPanel::SessionEndFunctionWithInterval(double timeInterval,
                                                                   std::string title,
                                                                   std::string message) {
    sessionEndInProgress = true;
    if (timeInterval > 0) {
        co_await engine::WaitForSeconds(timeInterval);
    }
    LiveGameParts::ShowSessionEnd(std::move(title), std::move(message),
                                  [self = engine::Weak<PongoGamePlayPanel>(this)] {
                                      if (self) {
                                          self->OnBackButtonTap();
                                      }
                                  });
}

// ---- Buttons -------------------------------------------------------------------------------

void PongoGamePlayPanel::OnBackButtonTap() {
    auto* ui = UIManager::Instance;
    if (ui == nullptr) {
        return;
    }
    if (ui->lobbyPanel != nullptr) {
        ui->lobbyPanel->OpenGamePlanPanel();
    }
    // The container closes wherever the bingo one does, so that the screen leaves its room.
    MyExtension::Close(ui->pongoGamePanel);
    // Also when the screen is shown without its container.
    MyExtension::Close(this);
}

void PongoGamePlayPanel::OnMyWinningButtonTap() {
    if (!gameHistory) {
        engine::Log::Info("OnMyWinningButtonTap: no room state yet");
        return;
    }
    if (!gameHistory->pongoGamePatternWinnings) {
        engine::Log::Info("OnMyWinningButtonTap: no pattern winnings yet");
        return;
    }
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->bingoGameWinningList != nullptr) {
        ui->bingoGameWinningList->SetDataAndOpen(*gameHistory->pongoGamePatternWinnings);
    }
}

void PongoGamePlayPanel::ChatPanelOpenCloseAction(bool isOpen) {
    engine::Padding padding = horLayGrpTicketContainer->Padding();
    padding.right = padding.left + (isOpen ? CHAT_PADDING : 0);
    horLayGrpTicketContainer->SetPadding(padding);
    if (auto* utility = Utility::Instance) {
        utility->RefreshContentSizeFitter(contentSizeFitterTicketContainer);
    }
}

// ---- The ticket list -----------------------------------------------------------------------

PrefabPongoGameTicket4x4* PongoGamePlayPanel::MakeTicket(engine::Node* parent) {
    PrefabPongoGameTicket4x4* ticket =
        prefabPongoGameTicket4X4.make ? prefabPongoGameTicket4X4.make(parent) : nullptr;
    if (ticket == nullptr) {
        engine::Log::Error("PongoGamePlayPanel: the ticket template made no ticket");
        return nullptr;
    }
    // A new ticket takes touch marking as the current mode has it, so that a player in manual
    // mode can mark the tickets of a fresh screen.
    ticket->SetManualSelectionAllowed(!_isAutoNumberSelectionActive);
    return ticket;
}

engine::Routine
PongoGamePlayPanel::GenerateTicketListEnum(std::vector<GameTicketData> ticketDataList) {
    Steady::time_point start = Steady::now();
    ticketRowCount_ = ticketDataList.size();
    // A member: a change of the large-number setting during the build moves the row.
    ticketRowContainer_ = GetTicketContainerTransform(ticketRowCount_);
    for (const GameTicketData& record : ticketDataList) {
        PrefabPongoGameTicket4x4* ticket = GetTicketById(record.id);
        if (ticket == nullptr) {
            ticket = MakeTicket(ticketRowContainer_);
            if (ticket == nullptr) {
                continue;
            }
            ticketList.push_back(ticket);
        }
        ticket->SetData(record, markerData);
        co_await engine::WaitForEndOfFrame();
    }
    engine::Log::Info("Ticket init total time(sec): " + std::to_string(SteadySecondsSince(start)));

    start = Steady::now();
    std::vector<std::int32_t> drawn;
    drawn.reserve(withdrawNumberDataHistoryList.size());
    for (const auto& entry : withdrawNumberDataHistoryList) {
        drawn.push_back(entry.number);
    }
    // In either marking mode: a pongo ticket shows every drawn number marked.
    for (auto* ticket : ticketList) {
        ticket->MarkWithdrawNumber(drawn);
    }
    engine::Log::Info("Ticket extra function(sec): " + std::to_string(SteadySecondsSince(start)));
    ApplyGameOptionSettings();
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(false);
    }
}

void PongoGamePlayPanel::GenerateTicketList(const std::vector<GameTicketData>& ticketDataList) {
    DestroyTickets();
    ticketRowCount_ = ticketDataList.size();
    ticketRowContainer_ = GetTicketContainerTransform(ticketRowCount_);
    for (const GameTicketData& record : ticketDataList) {
        if (PrefabPongoGameTicket4x4* ticket = MakeTicket(ticketRowContainer_)) {
            ticket->SetData(record, markerData);
            ticketList.push_back(ticket);
        }
    }
}

engine::Node* PongoGamePlayPanel::GetTicketContainerTransform(std::size_t ticketCount) const {
    const auto fit = LiveGameParts::FitTicketRow(
        rectTransform != nullptr ? rectTransform->Width() : 0, ticketCount,
        LiveGameParts::InForce(prefabPongoGameTicket4X4.width, prefabPongoGameTicket4X4.largeWidth),
        TICKET_SPACING, SCREEN_MARGIN);
    return fit.fits ? transformNormalTicketContainer : transformTicketContainer;
}

void PongoGamePlayPanel::ApplyTicketTemplate() {
    largeTickets_ = PlayPreferences::LargeTicketNumbers();
    if (engine::Node* container = LiveGameParts::FollowTicketTemplate(
            *this, prefabPongoGameTicket4X4, std::max(ticketRowCount_, ticketList.size()))) {
        ticketRowContainer_ = container;
    }
}

PrefabPongoGameTicket4x4* PongoGamePlayPanel::GetTicketById(std::string_view ticketId) const {
    return LiveGameParts::TicketById(ticketList, ticketId);
}

void PongoGamePlayPanel::GenerateWithdrawNumberList(
    const std::vector<WithdrawNumberData>& withdrawNumberList) {
    for (const auto& entry : withdrawNumberList) {
        withdrawNumberDataHistoryList.push_back(entry);
        if (_isAutoNumberSelectionActive) {
            MarkWithdrawNumbers(entry, false);
        }
    }
    bingoBallPanelManager->WithdrawList(withdrawNumberList);
}

void PongoGamePlayPanel::MarkWithdrawNumbers(const WithdrawNumberData& data, bool playSound) {
    for (auto* ticket : ticketList) {
        ticket->MarkNewWithdrawNumber(data.number, playSound, false);
    }
    Run3TGAction();
    RunBestCardFirstAction();
}

bool PongoGamePlayPanel::IsNumberWithdrawn(std::int32_t number) const {
    return LiveGameParts::WasDrawn(withdrawNumberDataHistoryList, number);
}

void PongoGamePlayPanel::ManualMarkerSelectionAction(const std::string& ticketId,
                                                     std::int32_t number, bool isNumberSelected) {
    Run3TGAction();
    RunBestCardFirstAction();
    if (gameData) {
        LiveGameParts::SendTicketNumber(GameSocket(), gameData->gameId, ticketId, number,
                                        isNumberSelected);
    }
}

std::vector<TicketAndNumberData> PongoGamePlayPanel::TicketSelectionNumberList() const {
    return LiveGameParts::MarksOf(ticketList);
}

// ---- Play options --------------------------------------------------------------------------

void PongoGamePlayPanel::OnAutoDaubButtonTap() {
    for (const auto& entry : withdrawNumberDataHistoryList) {
        MarkWithdrawNumbers(entry, false);
    }
    if (gameData) {
        LiveGameParts::SendAutoDaub(GameSocket(), gameData->gameId);
    }
}

void PongoGamePlayPanel::OnBestCardButtonTap() {
    SetIsBestCardFirstActive(!_isBestCardFirstActive);
    RunBestCardFirstAction();
    CallChangeGameOptionsEvent(false);
}

void PongoGamePlayPanel::RunBestCardFirstAction() {
    if (_isBestCardFirstActive) {
        LiveGameParts::OrderBySelectedNumber(ticketList);
    }
}

void PongoGamePlayPanel::On3TGButtonTap() {
    SetIs3TGActive(true);
    Run3TGAction();
    CallChangeGameOptionsEvent(false);
}

void PongoGamePlayPanel::Run3TGAction() {
    if (_is3TGSelectionActive && _gameStatus == GAME_STATUS::Running) {
        LiveGameParts::HighlightNearlyComplete(ticketList);
    }
}

void PongoGamePlayPanel::NumberSelectionModeDropdownUpdate(int dropdownValue) {
    SetAutoNumberSelectionActive(dropdownValue == AUTOMATIC_MARKING);
    CallChangeGameOptionsEvent(true);
}

void PongoGamePlayPanel::CallChangeGameOptionsEvent(bool autoNumberSelectionModified) {
    if (!gameData) {
        return;
    }
    std::optional<std::vector<TicketAndNumberData>> tickets;
    if (autoNumberSelectionModified) {
        tickets = TicketSelectionNumberList();
    }
    LiveGameParts::SendGameOptions(GameSocket(), gameData->gameId, _isBestCardFirstActive,
                                   _is3TGSelectionActive, _isAutoNumberSelectionActive,
                                   std::move(tickets));
}

void PongoGamePlayPanel::StoreGameOptions(bool bestCardFirstEnable, bool threeToGoEnable,
                                          bool autoModeEnable) {
    SetIsBestCardFirstActive(bestCardFirstEnable);
    SetIs3TGActive(threeToGoEnable);
    SetAutoNumberSelectionActive(autoModeEnable);
    // Shown without running the change handler, which would send the options back.
    dropdownNumberSelectionMode->SetValueWithoutNotify(autoModeEnable ? AUTOMATIC_MARKING
                                                                      : MANUAL_MARKING);
}

void PongoGamePlayPanel::ApplyGameOptionSettings() {
    // Touch marking is not passed on here: each ticket took it when it was made.
    if (_isBestCardFirstActive) {
        RunBestCardFirstAction();
    }
    if (_is3TGSelectionActive) {
        Run3TGAction();
    }
}

// ---- The demonstration ---------------------------------------------------------------------

engine::Routine PongoGamePlayPanel::DummyGamePlay() {
    dummyBingoNumberList.clear();
    for (int number = 1; number <= DUMMY_HIGHEST_NUMBER; ++number) {
        dummyBingoNumberList.push_back({number, DummyColour(number), 0});
    }
    co_await engine::WaitForSeconds(DUMMY_START_SECONDS);
    std::mt19937 random(std::random_device{}());
    std::vector<WithdrawNumberData> drawn;
    while (dummyBingoNumberList.size() > DUMMY_NUMBERS_LEFT) {
        std::uniform_int_distribution<std::size_t> pick(0, dummyBingoNumberList.size() - 1);
        const std::size_t at = pick(random);
        WithdrawNumberData data = dummyBingoNumberList[at];
        WithdrawBingoBallAction(data);
        withdrawNumberDataHistoryList.push_back(data);
        dummyBingoNumberList.erase(dummyBingoNumberList.begin() + static_cast<std::ptrdiff_t>(at));
        drawn.push_back(std::move(data));
        co_await engine::WaitForSeconds(DUMMY_DRAW_SECONDS);
    }
    dummyBingoNumberList = std::move(drawn);
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->messagePopup != nullptr) {
        ui->messagePopup->DisplayMessagePopup("", DUMMY_FINISH_MESSAGE, [] {
            if (auto* shell = UIManager::Instance) {
                MyExtension::Open(shell->gameScoreCardPanel);
            }
        });
    }
}

void PongoGamePlayPanel::OnSubscribeDummy() {
    auto* ui = UIManager::Instance;
    if (ui != nullptr) {
        ui->DisplayLoader(false);
    }
    LogMask::LogJson("OnSubscribeRoom: ", dummySubscribeJSONData);
    const auto json = nlohmann::json::parse(dummySubscribeJSONData, nullptr, false);
    PongoGameHistory history;
    if (json.is_discarded() || !BingoBroadcastCheck::PongoRoomState(json).empty() ||
        !FromJson(json, history)) {
        engine::Log::Warning("OnSubscribeDummy: the demonstration room state cannot be read");
        return;
    }
    gameHistory = std::move(history);
    Reset();
    SetActivePlayers(gameHistory->activePlayers);
    GenerateTicketList(gameHistory->ticketList);
    GenerateWithdrawNumberList(gameHistory->withdrawNumberList);
    if (ui != nullptr) {
        ui->DisplayLoader(false);
    }
}
