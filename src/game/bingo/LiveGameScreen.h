#pragma once
// The steps both live game screens (bingo and pongo) take alike, written once over the screen's
// type: waking, opening and closing, the room's broadcasts, the counters, the ticket row and the
// play options. A screen befriends LiveGameScreen<Itself> and its members forward here; where
// the two screens differ, the call says so with a parameter or a hook that runs at that point.
// Included only by the two screens.

#include "account/PlayPreferences.h"
#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/Dropdown.h"
#include "engine/Label.h"
#include "engine/LayoutGroup.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "game/bingo/BingoBallPanelManager.h"
#include "game/bingo/BingoBroadcastCheck.h"
#include "game/bingo/BingoGameWinningList.h"
#include "game/bingo/LiveGameParts.h"
#include "game/bingo/WinnerAnnouncementPanel.h"
#include "lobby/GameScoreCardPanel.h"
#include "net/GameRecords.h"
#include "net/LobbyRecords.h"
#include "shell/MyExtension.h"
#include "shell/SoundManager.h"
#include "shell/Utility.h"
#include "shell/UtilityMessagePanel.h"
#include "social/ChatPanel.h"
#include "social/HostVideoPanel.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

template <class Panel> struct LiveGameScreen {
    using Ticket = std::remove_pointer_t<typename decltype(Panel::ticketList)::value_type>;
    using History = typename decltype(Panel::gameHistory)::value_type;
    using CheckFn = std::string (*)(const nlohmann::json&);

    // The hook of a step that one screen has and the other has not.
    struct NoStep {
        template <class... Args> void operator()(Args&&...) const {}
    };

    // ---- Waking, opening and closing -------------------------------------------------------

    // After the wiring check: the marker, the chat's room beside the row, and the row that
    // follows the large-number setting.
    static void Wake(Panel& panel) {
        panel.SetGameMarkerId(1);
        panel.chatPanel->OnChatPanelOpen.Add(
            &panel, [&panel](bool isOpen) { panel.ChatPanelOpenCloseAction(isOpen); });
        panel.rectTransform = &panel.GetNode()->Rect();
        PlayPreferences::OnChanged.Add(&panel, [&panel] {
            if (PlayPreferences::LargeTicketNumbers() != panel.largeTickets_) {
                panel.ApplyTicketTemplate();
            }
        });
        panel.ApplyTicketTemplate();
    }

    // `setNamespace` moves the screen's socket to the game's namespace.
    static void OpenPanel(Panel& panel, std::shared_ptr<GameData> data, std::string_view screen,
                          void (*setNamespace)(const std::string&)) {
        if (!data) {
            engine::Log::Error(std::string(screen) + ": opened without a game");
            return;
        }
        if (auto* ui = UIManager::Instance) {
            ui->DisplayLoader(true);
        }
        if (auto* sound = SoundManager::Instance) {
            sound->BackgroundMusic1(!data->videoHostGame);
        }
        panel.gameData = std::move(data);
        panel.SetGameMarkerId(1);
        // The broadcasts come on the game's namespace; make sure it is the screen's socket's.
        const auto socket = Panel::GameSocket();
        if (!socket || socket->Namespace() != "/" + panel.gameData->namespaceString) {
            setNamespace(panel.gameData->namespaceString);
        }
        MyExtension::Open(&panel);
        panel.CallSubscribeRoom();
        MyExtension::Open(panel.chatPanel);
        panel.chatPanel->InitiateChatFeature(panel.gameData);
    }

    static void OnEnable(Panel& panel) {
        panel.StopAllRoutines();
        panel.Reset();
        if (auto* ui = UIManager::Instance) {
            ui->DisplayLoader(true);
        }
        panel.EnableBroadcasts();
        GameSocketManager::OnSocketReconnected.Add(&panel, [&panel] { panel.Reconnect(); });
        panel.HardReset();
    }

    // `closePopups` closes the screen's own popups after the shared ones.
    template <class ClosePopups = NoStep>
    static void OnDisable(Panel& panel, ClosePopups closePopups = {}) {
        if (auto* sound = SoundManager::Instance) {
            sound->BackgroundMusic1(false);
        }
        panel.DisableBroadcasts();
        if (auto* ui = UIManager::Instance) {
            MyExtension::Close(ui->bingoGameWinningList);
            MyExtension::Close(ui->gameScoreCardPanel);
            closePopups(*ui);
        }
        panel.HardReset();
        GameSocketManager::OnSocketReconnected.Remove(&panel);
        if (panel.gameData && EventManager::Instance != nullptr) {
            EventManager::Instance->UnSubscribeRoom(panel.gameData->namespaceString,
                                                    panel.gameData->gameId);
        }
    }

    static void Reset(Panel& panel) {
        panel.SetActivePlayers(0);
        panel.bingoBallPanelManager->Reset();
        panel.withdrawNumberDataHistoryList.clear();
    }

    static void HardReset(Panel& panel) {
        panel.winnerAnnouncementPanel->ResetAndClose();
        panel.sessionEndInProgress = false;
        panel.SetIsBestCardFirstActive(false);
        panel.SetIs3TGActive(false);
        panel.SetAutoNumberSelectionActive(true);
        panel.DestroyTickets();
    }

    static void DestroyTickets(Panel& panel) {
        LiveGameParts::DestroyChildren(
            {panel.transformTicketContainer, panel.transformNormalTicketContainer});
        panel.ticketList.clear();
        panel.ticketRowCount_ = 0;
    }

    static void ChatPanelOpenCloseAction(Panel& panel, bool isOpen) {
        engine::Padding padding = panel.horLayGrpTicketContainer->Padding();
        padding.right = padding.left + (isOpen ? Panel::CHAT_PADDING : 0);
        panel.horLayGrpTicketContainer->SetPadding(padding);
        if (auto* utility = Utility::Instance) {
            utility->RefreshContentSizeFitter(panel.contentSizeFitterTicketContainer);
        }
    }

    // ---- The counters and indicators -------------------------------------------------------

    static void SetActivePlayers(Panel& panel, std::int32_t value) {
        panel.txtActivePlayers->SetText(LiveGameParts::TwoDigits(value));
    }

    static void SetPlayerCountNearToWin(Panel& panel, std::int32_t value) {
        panel.txtPlayerCountNearToWin->SetText(std::to_string(value));
    }

    // The draw counter's box shows only for a game with a highest count.
    static void SetMaxWithdrawCount(Panel& panel, std::int32_t value) {
        panel._maxWithdrawCount = value;
        if (engine::Node* box = panel.txtWithdrawNumberStats->GetNode()->Parent()) {
            box->SetActive(value > 0);
        }
    }

    static void SetTotalWithdrawCount(Panel& panel, std::int32_t value) {
        panel.txtWithdrawNumberStats->SetText(LiveGameParts::TwoDigits(value) + "/" +
                                              std::to_string(panel._maxWithdrawCount));
    }

    static void SetIsBestCardFirstActive(Panel& panel, bool value) {
        panel._isBestCardFirstActive = value;
        LiveGameParts::SetIndicator(panel.imgBestCardFirstIndicator, value);
    }

    static void SetIs3TGActive(Panel& panel, bool value) {
        panel._is3TGSelectionActive = value;
        LiveGameParts::SetIndicator(panel.img3TGIndicator, value);
    }

    static void SetAutoNumberSelectionActive(Panel& panel, bool value) {
        panel._isAutoNumberSelectionActive = value;
        for (auto* ticket : panel.ticketList) {
            ticket->SetManualSelectionAllowed(!value);
        }
    }

    static void SetGameMarkerId(Panel& panel, int id) {
        if (auto* ui = UIManager::Instance) {
            panel.markerData = ui->GetMarkerData(id);
        }
        for (auto* ticket : panel.ticketList) {
            ticket->ModifyMarkerDesign(panel.markerData);
        }
    }

    // ---- The room --------------------------------------------------------------------------

    // `namespaceLine` opens the log line that names the socket's namespace.
    template <std::size_t N>
    static void EnableBroadcasts(Panel& panel, const LiveGameParts::Broadcast<Panel> (&table)[N],
                                 std::string_view screen, std::string_view namespaceLine) {
        const auto socket = Panel::GameSocket();
        if (!socket) {
            engine::Log::Warning(std::string(screen) + ": no game socket for the broadcasts");
            return;
        }
        engine::Log::Info(std::string(namespaceLine) + socket->Namespace());
        LiveGameParts::Listen(*socket, &panel, table);
    }

    template <std::size_t N>
    static void DisableBroadcasts(const LiveGameParts::Broadcast<Panel> (&table)[N]) {
        if (const auto socket = Panel::GameSocket()) {
            LiveGameParts::StopListening(*socket, table);
        }
    }

    // The room state, read with `check`. An unknown status is taken as Waiting, logged when
    // `warnUnknownStatus`; `extra` shows the screen's own parts of the state, after the drawn
    // numbers; the host video joins as `videoGameType`.
    template <class Extra = NoStep>
    static void OnSubscribeRoom(Panel& panel, const socketio::Packet& packet,
                                const nlohmann::json& args, CheckFn check, bool warnUnknownStatus,
                                const std::string& videoGameType, Extra extra = {}) {
        using UnityConstants::GAME_STATUS;
        History history;
        if (!LiveGameParts::ReadBroadcast("OnSubscribeRoom", packet, args, check, history)) {
            // A damaged room state changes nothing, but must not leave the player behind a
            // loader that no build will hide.
            if (!panel.TicketBuildRunning()) {
                if (auto* ui = UIManager::Instance) {
                    ui->DisplayLoader(false);
                }
            }
            return;
        }
        engine::Log::Info("OnSubscribeRoom broadcast: " +
                          LiveGameParts::TimeText(LiveGameParts::Clock::now()) + " duration:" +
                          LiveGameParts::SecondsSince(panel.subscribeCallDateTime));
        panel.gameHistory = std::move(history);
        const History& state = *panel.gameHistory;
        auto* ui = UIManager::Instance;
        if (ui != nullptr && ui->gameAssetData != nullptr && panel.gameData) {
            ui->gameAssetData->SetPreviousGameId(panel.gameData->gameId);
        }
        panel.Reset();
        GAME_STATUS status = GAME_STATUS::Waiting;
        if (!UnityConstants::FromString(state.gameStatus, status)) {
            // Nothing that works only while the game runs unlocks on an unknown word.
            if (warnUnknownStatus) {
                engine::Log::Warning("OnSubscribeRoom: unknown game status \"" + state.gameStatus +
                                     "\", taken as Waiting");
            }
            status = GAME_STATUS::Waiting;
        }
        panel.SetGameStatus(status);
        panel.SetActivePlayers(state.activePlayers);
        panel.SetPlayerCountNearToWin(state.playerCountNearToWin);
        panel.SetMaxWithdrawCount(state.maxWithdrawCount);
        panel.SetTotalWithdrawCount(state.totalWithdrawCount);
        panel.winnerAnnouncementPanel->ReplaceWinnerAnnouncement(state.winnerAnnouncementList);
        panel.StoreGameOptions(state.bestCardFirstEnable, state.threeToGoEnable,
                               state.autoModeEnable);
        panel.GenerateWithdrawNumberList(state.withdrawNumberList);
        extra(state);
        if (panel.gameData) {
            panel.hostVideoPanel->Join(panel.gameData->gameId, state.hostUid, state.agoraToken,
                                       state.playerUid, videoGameType);
        }
        panel.StopRoutine(panel.ticketBuild_);
        panel.ticketBuild_ = panel.StartRoutine(panel.GenerateTicketListEnum(state.ticketList));
        if (panel.gameData && !panel.gameData->videoHostGame &&
            panel._gameStatus == GAME_STATUS::Finished && !panel.sessionEndInProgress) {
            panel.StartSessionEnd(Panel::SESSION_END_SECONDS, "", "");
        }
    }

    static void OnGameStart(Panel& panel, const socketio::Packet& packet) {
        LogMask::LogJson("OnGameStart: ", packet.Text());
        panel.SetGameStatus(UnityConstants::GAME_STATUS::Running);
    }

    // `extra` takes the drawn number after the tickets, before the history keeps it.
    template <class Extra = NoStep>
    static void OnWithdrawBingoBall(Panel& panel, const socketio::Packet& packet,
                                    const nlohmann::json& args, Extra extra = {}) {
        WithdrawNumberData data;
        if (!LiveGameParts::ReadBroadcast("OnWithdrawBingoBall", packet, args,
                                          &BingoBroadcastCheck::WithdrawNumber, data)) {
            return;
        }
        panel.SetTotalWithdrawCount(data.totalWithdrawCount);
        panel.WithdrawBingoBallAction(data);
        extra(data);
        panel.withdrawNumberDataHistoryList.push_back(std::move(data));
    }

    static void WithdrawBingoBallAction(Panel& panel, const WithdrawNumberData& data) {
        panel.bingoBallPanelManager->NewWithdraw(data, true);
        if (panel._isAutoNumberSelectionActive) {
            panel.MarkWithdrawNumbers(data, true);
        }
    }

    static void OnPlayerCountNearToWin(Panel& panel, const socketio::Packet& packet,
                                       const nlohmann::json& args) {
        PlayerCountNearToWin data;
        if (LiveGameParts::ReadBroadcast("OnPlayerCountNearToWin", packet, args,
                                         &BingoBroadcastCheck::PlayerCountNearToWin, data)) {
            panel.SetPlayerCountNearToWin(data.remainingPlayerCount);
        }
    }

    static void OnGameOnlinePlayerCount(Panel& panel, const socketio::Packet& packet,
                                        const nlohmann::json& args) {
        ActivePlayerData data;
        if (LiveGameParts::ReadBroadcast("OnGameOnlinePlayerCount", packet, args,
                                         &BingoBroadcastCheck::ActivePlayers, data)) {
            panel.SetActivePlayers(data.activePlayers);
        }
    }

    // The pattern winnings of the screen's own broadcast `handler`, kept in the history's
    // `field`; `kept` runs once they are kept, and an open winnings list shows them.
    template <class Record, class Kept = NoStep>
    static void OnWinnings(Panel& panel, std::string_view handler, const socketio::Packet& packet,
                           const nlohmann::json& args, std::optional<Record> History::*field,
                           Kept kept = {}) {
        Record data;
        if (!LiveGameParts::ReadBroadcast(handler, packet, args,
                                          &BingoBroadcastCheck::PatternWinnings, data)) {
            return;
        }
        // Before the first room state the winnings wait in a fresh history, which the room
        // state then replaces.
        if (!panel.gameHistory) {
            panel.gameHistory.emplace();
        }
        (*panel.gameHistory).*field = data;
        kept();
        if (auto* ui = UIManager::Instance;
            ui != nullptr && ui->bingoGameWinningList != nullptr &&
            ui->bingoGameWinningList->IsActiveAndEnabled()) {
            ui->bingoGameWinningList->SetDataAndOpen(data);
        }
    }

    template <class Record>
    static void OnMyWinningButtonTap(Panel& panel, std::optional<Record> History::*field) {
        if (!panel.gameHistory) {
            engine::Log::Info("OnMyWinningButtonTap: no room state yet");
            return;
        }
        const std::optional<Record>& winnings = (*panel.gameHistory).*field;
        if (!winnings) {
            engine::Log::Info("OnMyWinningButtonTap: no pattern winnings yet");
            return;
        }
        if (auto* ui = UIManager::Instance; ui != nullptr && ui->bingoGameWinningList != nullptr) {
            ui->bingoGameWinningList->SetDataAndOpen(*winnings);
        }
    }

    // A pattern of one of the player's tickets; `fullHouse` takes the ticket of a full house
    // before the win is shown.
    template <class FullHouse>
    static void OnPatternCompleted(Panel& panel, const socketio::Packet& packet,
                                   const nlohmann::json& args, FullHouse fullHouse) {
        PatternCompletedResponse data;
        if (!LiveGameParts::ReadBroadcast("OnPatternCompleted", packet, args,
                                          &BingoBroadcastCheck::PatternCompleted, data)) {
            return;
        }
        if (!panel.gameData || data.gameId != panel.gameData->gameId) {
            return;
        }
        Ticket* ticket = panel.GetTicketById(data.ticketId);
        if (ticket == nullptr) {
            return;
        }
        if (data.fullHouse) {
            fullHouse(*ticket);
            if (auto* ui = UIManager::Instance) {
                ui->LaunchWinningAnimation("", 0);
            }
        }
        ticket->PatternWinningNotification(data.patternName);
    }

    static void OnGameWinnerAnnouncement(Panel& panel, const socketio::Packet& packet,
                                         const nlohmann::json& args) {
        GameWinnerAnnouncement data;
        if (!LiveGameParts::ReadBroadcast("OnGameWinnerAnnouncement", packet, args,
                                          &BingoBroadcastCheck::WinnerAnnouncement, data)) {
            return;
        }
        // Announcements of another game are not shown here.
        if (!panel.gameData || data.gameId != panel.gameData->gameId) {
            return;
        }
        if (data.winnerAnnouncementList) {
            panel.winnerAnnouncementPanel->AddNewWinnerAnnouncement(*data.winnerAnnouncementList);
        }
    }

    static void OnGameFinish(Panel& panel, const socketio::Packet& packet,
                             const nlohmann::json& args) {
        GameFinishResponse data;
        if (!LiveGameParts::ReadBroadcast("OnGameFinish", packet, args,
                                          &BingoBroadcastCheck::GameFinish, data)) {
            return;
        }
        panel.SetGameStatus(UnityConstants::GAME_STATUS::Finished);
        LiveGameParts::ShowGameFinish(data);
        if (panel.gameData && !panel.gameData->videoHostGame) {
            panel.StartSessionEnd(Panel::SESSION_END_SECONDS, "", "");
        }
    }

    static void OnGameSessionEnd(Panel& panel, const socketio::Packet& packet,
                                 const nlohmann::json& args) {
        GameSessionEnd data;
        if (LiveGameParts::ReadBroadcast("OnGameSessionEnd", packet, args,
                                         &BingoBroadcastCheck::SessionEnd, data)) {
            panel.StartSessionEnd(0, data.title, data.message);
        }
    }

    // `leave` takes the player back to the game plan, before the refusal's message shows.
    template <class Leave>
    static void OnGameNamespaceRefused(const nlohmann::json& args, std::string_view screen,
                                       Leave leave) {
        const std::string message = LiveGameParts::RefusalMessage(args);
        engine::Log::Warning(std::string(screen) +
                             ": the server refused the game's namespace: " + message);
        auto* ui = UIManager::Instance;
        if (ui == nullptr) {
            return;
        }
        ui->DisplayLoader(false);
        leave(*ui);
        if (ui->messagePopup != nullptr) {
            ui->messagePopup->DisplayMessagePopup("", message);
        }
    }

    // The session's end, before and after its wait of `timeInterval` seconds (the wait is the
    // screen's own routine: clang cannot compile a template coroutine with sanitizers and
    // debug information). Its popup's OK presses the back button; `logged` writes the wait's
    // start and end to the log.
    static void SessionEndWaits(Panel& panel, double timeInterval, bool logged) {
        panel.sessionEndInProgress = true;
        if (logged) {
            engine::Log::Info("Session end ienum start" + std::to_string(timeInterval));
        }
    }

    static void SessionEndShows(Panel& panel, double timeInterval, std::string title,
                                std::string message, bool logged) {
        if (logged) {
            engine::Log::Info("Session end ienum end" + std::to_string(timeInterval));
        }
        LiveGameParts::ShowSessionEnd(std::move(title), std::move(message),
                                      [self = engine::Weak<Panel>(&panel)] {
                                          if (self) {
                                              self->OnBackButtonTap();
                                          }
                                      });
    }

    // ---- The ticket row --------------------------------------------------------------------

    // The build of the ticket row, a ticket a frame; the frames are the screen's own routine
    // (see SessionEndWaits). How the builds of the two screens differ: `make` makes a ticket
    // the row lacks (null, logged, when it cannot); `restore` takes each ticket after its
    // record; the drawn numbers are marked on every ticket when `markEveryDrawn`, otherwise
    // only in automatic marking; `marked` runs after them.
    using BuildClock = std::chrono::steady_clock;

    static std::string SecondsSince(BuildClock::time_point start) {
        return std::to_string(std::chrono::duration<double>(BuildClock::now() - start).count());
    }

    static BuildClock::time_point TicketBuildStarts(Panel& panel, std::size_t count) {
        panel.ticketRowCount_ = count;
        // A member: a change of the large-number setting during the build moves the row.
        panel.ticketRowContainer_ = panel.GetTicketContainerTransform(panel.ticketRowCount_);
        return BuildClock::now();
    }

    // False when the row lacked the ticket and none could be made.
    template <class Make, class Restore>
    static bool BuildTicket(Panel& panel, const GameTicketData& record, Make make,
                            Restore restore) {
        Ticket* ticket = panel.GetTicketById(record.id);
        if (ticket == nullptr) {
            ticket = make(panel.ticketRowContainer_);
            if (ticket == nullptr) {
                return false;
            }
            panel.ticketList.push_back(ticket);
        }
        ticket->SetData(record, panel.markerData);
        restore(*ticket, record);
        return true;
    }

    template <class Marked>
    static void TicketBuildEnds(Panel& panel, BuildClock::time_point start, bool markEveryDrawn,
                                Marked marked) {
        engine::Log::Info("Ticket init total time(sec): " + SecondsSince(start));
        start = BuildClock::now();
        if (markEveryDrawn || panel._isAutoNumberSelectionActive) {
            std::vector<std::int32_t> drawn;
            drawn.reserve(panel.withdrawNumberDataHistoryList.size());
            for (const auto& entry : panel.withdrawNumberDataHistoryList) {
                drawn.push_back(entry.number);
            }
            for (auto* ticket : panel.ticketList) {
                ticket->MarkWithdrawNumber(drawn);
            }
        }
        marked();
        engine::Log::Info("Ticket extra function(sec): " + SecondsSince(start));
        panel.ApplyGameOptionSettings();
        if (auto* ui = UIManager::Instance) {
            ui->DisplayLoader(false);
        }
    }

    // The whole list at once, made afresh with `make`.
    template <class Make>
    static void GenerateTicketList(Panel& panel, const std::vector<GameTicketData>& ticketDataList,
                                   Make make) {
        panel.DestroyTickets();
        panel.ticketRowCount_ = ticketDataList.size();
        panel.ticketRowContainer_ = panel.GetTicketContainerTransform(panel.ticketRowCount_);
        for (const GameTicketData& record : ticketDataList) {
            if (Ticket* ticket = make(panel.ticketRowContainer_)) {
                ticket->SetData(record, panel.markerData);
                panel.ticketList.push_back(ticket);
            }
        }
    }

    // The container of the width test for `count` tickets of `design`, the screen's spacing
    // apart; `logged` writes the measures to the log.
    template <class Template>
    static engine::Node* GetTicketContainerTransform(const Panel& panel, const Template& design,
                                                     std::size_t count, bool logged) {
        const auto fit = LiveGameParts::FitTicketRow(
            panel.rectTransform != nullptr ? panel.rectTransform->Width() : 0, count,
            LiveGameParts::InForce(design.width, design.largeWidth), Panel::TICKET_SPACING,
            Panel::SCREEN_MARGIN);
        if (logged) {
            engine::Log::Info("requiredSize: " + std::to_string(fit.requiredSize) +
                              " & screenWidthSafe: " + std::to_string(fit.screenWidthSafe));
        }
        return fit.fits ? panel.transformNormalTicketContainer : panel.transformTicketContainer;
    }

    template <class Template> static void ApplyTicketTemplate(Panel& panel, const Template& design) {
        panel.largeTickets_ = PlayPreferences::LargeTicketNumbers();
        if (engine::Node* container = LiveGameParts::FollowTicketTemplate(
                panel, design, std::max(panel.ticketRowCount_, panel.ticketList.size()))) {
            panel.ticketRowContainer_ = container;
        }
    }

    static void GenerateWithdrawNumberList(
        Panel& panel, const std::vector<WithdrawNumberData>& withdrawNumberList) {
        for (const auto& entry : withdrawNumberList) {
            panel.withdrawNumberDataHistoryList.push_back(entry);
            if (panel._isAutoNumberSelectionActive) {
                panel.MarkWithdrawNumbers(entry, false);
            }
        }
        panel.bingoBallPanelManager->WithdrawList(withdrawNumberList);
    }

    // `marked` runs after the tickets took the number, before the options reorder them.
    template <class Marked = NoStep>
    static void MarkWithdrawNumbers(Panel& panel, const WithdrawNumberData& data, bool playSound,
                                    Marked marked = {}) {
        for (auto* ticket : panel.ticketList) {
            ticket->MarkNewWithdrawNumber(data.number, playSound, false);
        }
        marked();
        panel.Run3TGAction();
        panel.RunBestCardFirstAction();
    }

    template <class Marked = NoStep>
    static void ManualMarkerSelectionAction(Panel& panel, const std::string& ticketId,
                                            std::int32_t number, bool isNumberSelected,
                                            Marked marked = {}) {
        marked();
        panel.Run3TGAction();
        panel.RunBestCardFirstAction();
        if (panel.gameData) {
            LiveGameParts::SendTicketNumber(Panel::GameSocket(), panel.gameData->gameId, ticketId,
                                            number, isNumberSelected);
        }
    }

    // ---- The play options ------------------------------------------------------------------

    static void OnAutoDaubButtonTap(Panel& panel) {
        for (const auto& entry : panel.withdrawNumberDataHistoryList) {
            panel.MarkWithdrawNumbers(entry, false);
        }
        if (panel.gameData) {
            LiveGameParts::SendAutoDaub(Panel::GameSocket(), panel.gameData->gameId);
        }
    }

    static void OnBestCardButtonTap(Panel& panel) {
        panel.SetIsBestCardFirstActive(!panel._isBestCardFirstActive);
        panel.RunBestCardFirstAction();
        panel.CallChangeGameOptionsEvent(false);
    }

    static void RunBestCardFirstAction(Panel& panel) {
        if (panel._isBestCardFirstActive) {
            LiveGameParts::OrderBySelectedNumber(panel.ticketList);
        }
    }

    static void On3TGButtonTap(Panel& panel) {
        panel.SetIs3TGActive(true);
        panel.Run3TGAction();
        panel.CallChangeGameOptionsEvent(false);
    }

    static void Run3TGAction(Panel& panel) {
        if (panel._is3TGSelectionActive &&
            panel._gameStatus == UnityConstants::GAME_STATUS::Running) {
            LiveGameParts::HighlightNearlyComplete(panel.ticketList);
        }
    }

    static void NumberSelectionModeDropdownUpdate(Panel& panel, int dropdownValue) {
        panel.SetAutoNumberSelectionActive(dropdownValue == Panel::AUTOMATIC_MARKING);
        panel.CallChangeGameOptionsEvent(true);
    }

    static void CallChangeGameOptionsEvent(Panel& panel, bool autoNumberSelectionModified) {
        if (!panel.gameData) {
            return;
        }
        std::optional<std::vector<TicketAndNumberData>> tickets;
        if (autoNumberSelectionModified) {
            tickets = panel.TicketSelectionNumberList();
        }
        LiveGameParts::SendGameOptions(Panel::GameSocket(), panel.gameData->gameId,
                                       panel._isBestCardFirstActive, panel._is3TGSelectionActive,
                                       panel._isAutoNumberSelectionActive, std::move(tickets));
    }

    static void StoreGameOptions(Panel& panel, bool bestCardFirstEnable, bool threeToGoEnable,
                                 bool autoModeEnable) {
        panel.SetIsBestCardFirstActive(bestCardFirstEnable);
        panel.SetIs3TGActive(threeToGoEnable);
        panel.SetAutoNumberSelectionActive(autoModeEnable);
        // Shown without running the change handler, which would send the options back.
        panel.dropdownNumberSelectionMode->SetValueWithoutNotify(
            autoModeEnable ? Panel::AUTOMATIC_MARKING : Panel::MANUAL_MARKING);
    }

    static void ApplyGameOptionSettings(Panel& panel) {
        if (panel._isBestCardFirstActive) {
            panel.RunBestCardFirstAction();
        }
        if (panel._is3TGSelectionActive) {
            panel.Run3TGAction();
        }
    }
};
