/*
 * Runs the live bingo screen by tying the shared LiveGameScreen code to what is particular to
 * bingo. The BROADCASTS table leads the room's events to the On... handlers, most of which hand
 * the packet to Live together with the bingo parts: the shape check, the winnings field and
 * callbacks for the flash board, the ball caller and the bonus button. The room state arrives in
 * OnSubscribeRoom, and later broadcasts update it piece by piece. The buttons and the session end
 * work on the same panel state.
 */
#include "game/bingo/BingoGamePlayPanel.h"

#include "game/bingo/BallCaller.h"

#include "connection/GameSocketManager.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Wiring.h"
#include "game/bingo/BingoBroadcastCheck.h"
#include "game/bingo/BingoGamePanel.h"
#include "game/bingo/GameBonusDetailPanel.h"
#include "game/bingo/LiveGameParts.h"
#include "game/bingo/LiveGameScreen.h"
#include "game/bingo/PrefabBingoGameTicket5x5.h"
#include "lobby/FlashBoardPanel.h"
#include "lobby/LobbyPanel.h"
#include "net/LobbyRecords.h"
#include "net/LogMask.h"
#include "net/socketio/Socket.h"
#include "shell/MyExtension.h"
#include "social/ChatPanel.h"

#include <nlohmann/json.hpp>

namespace {

using Live = LiveGameScreen<BingoGamePlayPanel>;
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
    // The ticket template is tested through its make function, with `this` as the non-null value.
    // The dealer panel is left out of the list because Start copes without one.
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
    // Comes after the wiring check, so that the shared code starts with the parts in place.
    Live::Wake(*this);
}

void BingoGamePlayPanel::Start() {
    // The flag keeps the dealer panel from being moved a second time. A missing panel does not set
    // it, so a later call could still place one.
    if (dealerPlaced_ || transformDelaerPanel == nullptr) {
        return;
    }
    dealerPlaced_ = true;
    // Beneath everything else of the screen.
    transformDelaerPanel->SetParent(GetNode());
    transformDelaerPanel->SetAsFirstSibling();
    // The local position is relative to the parent, so it is read after SetParent. The height is
    // kept, while x and z go to 0.
    const engine::Vec3 at = transformDelaerPanel->Rect().LocalPosition();
    transformDelaerPanel->Rect().SetLocalPosition({0, at.y, 0});
}

// ---- Properties ----------------------------------------------------------------------------

void BingoGamePlayPanel::SetGameStatus(GAME_STATUS value) {
    // The selection mode can be changed only while the game runs; any other status locks the
    // dropdown. The status is stored even when there is no dropdown.
    _gameStatus = value;
    if (dropdownNumberSelectionMode != nullptr) {
        dropdownNumberSelectionMode->SetInteractable(value == GAME_STATUS::Running);
    }
}

// Like the setters below, this passes the panel to the static functions of the shared template,
// which is instantiated for this class.
void BingoGamePlayPanel::SetActivePlayers(std::int32_t value) {
    Live::SetActivePlayers(*this, value);
}

void BingoGamePlayPanel::SetPlayerCountNearToWin(std::int32_t value) {
    Live::SetPlayerCountNearToWin(*this, value);
}

void BingoGamePlayPanel::SetMaxWithdrawCount(std::int32_t value) {
    Live::SetMaxWithdrawCount(*this, value);
}

void BingoGamePlayPanel::SetTotalWithdrawCount(std::int32_t value) {
    Live::SetTotalWithdrawCount(*this, value);
}

void BingoGamePlayPanel::SetIsBestCardFirstActive(bool value) {
    Live::SetIsBestCardFirstActive(*this, value);
}

void BingoGamePlayPanel::SetIs3TGActive(bool value) {
    Live::SetIs3TGActive(*this, value);
}

void BingoGamePlayPanel::SetAutoNumberSelectionActive(bool value) {
    Live::SetAutoNumberSelectionActive(*this, value);
}

void BingoGamePlayPanel::SetGameMarkerId(int id) {
    Live::SetGameMarkerId(*this, id);
}

// Asks the manager at each call instead of keeping the socket here, so the panel holds no
// reference to an old one.
std::shared_ptr<socketio::Socket> BingoGamePlayPanel::GameSocket() {
    return GameSocketManager::SocketBingo();
}

// ---- Opening and closing -------------------------------------------------------------------

void BingoGamePlayPanel::OpenPanel(std::shared_ptr<GameData> data) {
    // The function pointer picks the bingo namespace; the shared code gets it as an argument and
    // needs no knowledge of the game kind.
    Live::OpenPanel(*this, std::move(data), "BingoGamePlayPanel",
                    &GameSocketManager::SetSocketBingoGameNamespace);
}

void BingoGamePlayPanel::OnEnable() {
    Live::OnEnable(*this);
    // The screen can be enabled while it has no game record, and then there is no videoHostGame to
    // open the board with. A board that is already active is not opened again.
    if (!flashBoardPanel->GetNode()->ActiveSelf() && gameData) {
        flashBoardPanel->OpenPanel(gameData->videoHostGame);
    }
}

void BingoGamePlayPanel::OnDisable() {
    // The bonus details belong to the UIManager and not to this panel, so they are closed
    // explicitly when the screen goes away.
    Live::OnDisable(*this,
                    [](UIManager& ui) { MyExtension::Close(ui.gameBonusDetailPanel); });
    MyExtension::Close(flashBoardPanel);
}

void BingoGamePlayPanel::Reset() {
    Live::Reset(*this);
    // The flash board gets its numbers from the callbacks in this class, so it is cleared here
    // next to the shared reset.
    flashBoardPanel->Reset();
}

void BingoGamePlayPanel::HardReset() {
    Live::HardReset(*this);
}

void BingoGamePlayPanel::DestroyTickets() {
    Live::DestroyTickets(*this);
}

// Asks for the whole room state and the chat history again, so the screen does not depend on
// broadcasts it may have missed while disconnected.
void BingoGamePlayPanel::Reconnect() {
    CallSubscribeRoom();
    chatPanel->GetChatHistory();
}

// ---- The room ------------------------------------------------------------------------------

void BingoGamePlayPanel::EnableBroadcasts() {
    // Enabling and disabling use the same table, so an event added there is covered by both.
    Live::EnableBroadcasts(*this, BROADCASTS, "BingoGamePlayPanel", "Game 3 namespace: ");
}

void BingoGamePlayPanel::DisableBroadcasts() {
    Live::DisableBroadcasts(BROADCASTS);
}

void BingoGamePlayPanel::CallSubscribeRoom() {
    // Only sends the request; the state itself is dealt with in OnSubscribeRoom.
    LiveGameParts::SubscribeRoom(*this, UnityConstants::GAME_TYPE::bingo);
}

void BingoGamePlayPanel::OnSubscribeRoom(const socketio::Packet& packet,
                                         const nlohmann::json& args) {
    // RoomState is the check for 25-cell tickets. The callback works on the state as a
    // BingoGameHistory: the flash board takes the full list of drawn numbers, and an empty bonus
    // list hides the button again if an earlier state had shown it.
    Live::OnSubscribeRoom(*this, packet, args, &BingoBroadcastCheck::RoomState, false, "bingo",
                          [this](const BingoGameHistory& state) {
                              flashBoardPanel->AddNumber(state.withdrawNumberList);
                              btnBonus->GetNode()->SetActive(!state.bonusList.empty());
                          });
}

// Logs the packet and changes nothing on the screen.
void BingoGamePlayPanel::OnGameStartWaiting(const socketio::Packet& packet, const nlohmann::json&) {
    LogMask::LogJson("OnGameStartWaiting: ", packet.Text());
}

void BingoGamePlayPanel::OnGameStart(const socketio::Packet& packet, const nlohmann::json&) {
    Live::OnGameStart(*this, packet);
}

void BingoGamePlayPanel::OnWithdrawBingoBall(const socketio::Packet& packet,
                                             const nlohmann::json& args) {
    // These are the bingo additions to a draw. CallNumber returns early when the voice is off or
    // unavailable, so the flash board is marked whether or not the number is spoken.
    Live::OnWithdrawBingoBall(*this, packet, args, [this](const WithdrawNumberData& data) {
        ballCaller->CallNumber(data);
        flashBoardPanel->AddNumber(data, false);
    });
}

void BingoGamePlayPanel::WithdrawBingoBallAction(const WithdrawNumberData& data) {
    Live::WithdrawBingoBallAction(*this, data);
}

void BingoGamePlayPanel::OnPlayerCountNearToWin(const socketio::Packet& packet,
                                                const nlohmann::json& args) {
    Live::OnPlayerCountNearToWin(*this, packet, args);
}

void BingoGamePlayPanel::OnGameOnlinePlayerCount(const socketio::Packet& packet,
                                                 const nlohmann::json& args) {
    Live::OnGameOnlinePlayerCount(*this, packet, args);
}

// The member pointer names the field of the room state that holds bingo's winnings, which lets the
// shared code serve a record with several winnings fields.
void BingoGamePlayPanel::OnBingoWinnings(const socketio::Packet& packet,
                                         const nlohmann::json& args) {
    // A pattern won by anyone no longer counts towards a ticket's numbers to go.
    Live::OnWinnings(*this, "OnBingoWinnings", packet, args,
                     &BingoGameHistory::bingoGamePatternWinnings,
                     [this] { RefreshNumbersToGo(); });
}

void BingoGamePlayPanel::OnPatternCompleted(const socketio::Packet& packet,
                                            const nlohmann::json& args) {
    // A full house claims the ticket.
    Live::OnPatternCompleted(*this, packet, args, [this](PrefabBingoGameTicket5x5& ticket) {
        // The claim comes before the refresh, so the numbers to go are worked out after the ticket
        // has been submitted.
        ticket.TicketSubmitAction(true, false, true);
        RefreshNumbersToGo();
    });
}

void BingoGamePlayPanel::OnGameWinnerAnnouncement(const socketio::Packet& packet,
                                                  const nlohmann::json& args) {
    Live::OnGameWinnerAnnouncement(*this, packet, args);
}

void BingoGamePlayPanel::OnGameFinish(const socketio::Packet& packet, const nlohmann::json& args) {
    Live::OnGameFinish(*this, packet, args);
}

void BingoGamePlayPanel::OnGameSessionEnd(const socketio::Packet& packet,
                                          const nlohmann::json& args) {
    Live::OnGameSessionEnd(*this, packet, args);
}

void BingoGamePlayPanel::OnGameNamespaceRefused(const nlohmann::json& args) {
    // Leads back to the game plan, whereas the back button just opens the lobby. The lobby panel
    // is tested because a method is called on it directly.
    Live::OnGameNamespaceRefused(args, "BingoGamePlayPanel", [this](UIManager& ui) {
        if (ui.lobbyPanel != nullptr) {
            ui.lobbyPanel->OpenGamePlanPanel();
        }
        MyExtension::Close(ui.bingoGamePanel);
        MyExtension::Close(this);
    });
}

// ---- Session end ---------------------------------------------------------------------------

void BingoGamePlayPanel::StartSessionEnd(double timeInterval, std::string title,
                                         std::string message) {
    // The wait runs as a routine, so the caller is not held up for the interval.
    StartRoutine(SessionEndFunctionWithInterval(timeInterval, std::move(title), std::move(message)));
}

// The texts are taken by value because they must outlive the pause: they are kept in the
// coroutine's frame, while references could point to strings that are gone by then.
engine::Routine BingoGamePlayPanel::SessionEndFunctionWithInterval(double timeInterval,
                                                                   std::string title,
                                                                   std::string message) {
    Live::SessionEndWaits(*this, timeInterval, true);
    // With an interval of 5 the waiting step runs, five seconds pass, and then the end is shown.
    // With 0 or less the routine does not pause between the two steps.
    if (timeInterval > 0) {
        co_await engine::WaitForSeconds(timeInterval);
    }
    Live::SessionEndShows(*this, timeInterval, std::move(title), std::move(message), true);
}

// ---- Buttons -------------------------------------------------------------------------------

void BingoGamePlayPanel::OnBackButtonTap() {
    auto* ui = UIManager::Instance;
    // Without a UIManager there is no lobby to return to, so the screen stays open.
    if (ui == nullptr) {
        return;
    }
    MyExtension::Open(ui->lobbyPanel);
    MyExtension::Close(ui->bingoGamePanel);
    // Also when the screen is shown without its container.
    MyExtension::Close(this);
}

void BingoGamePlayPanel::OnMyWinningButtonTap() {
    // Reads the same winnings field that OnBingoWinnings passes on, so the two must be changed
    // together.
    Live::OnMyWinningButtonTap(*this, &BingoGameHistory::bingoGamePatternWinnings);
}

void BingoGamePlayPanel::OnBonusButtonTap() {
    // The bonus list is part of the room state, so a tap before the first state has arrived is
    // logged and ignored.
    if (!gameHistory) {
        engine::Log::Info("OnBonusButtonTap: no room state yet");
        return;
    }
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->gameBonusDetailPanel != nullptr) {
        ui->gameBonusDetailPanel->OpenPanel(gameHistory->bonusList);
    }
}

void BingoGamePlayPanel::ChatPanelOpenCloseAction(bool isOpen) {
    Live::ChatPanelOpenCloseAction(*this, isOpen);
}
