/*
 * Runs the live pongo screen by handing itself to the shared LiveGameScreen template and supplying
 * what is particular to pongo: the socket, the broadcast table, the room state check, the winnings
 * field and the ticket template. Server events reach the On... handlers through the table, and
 * most of them pass straight on to the template. The session end and the ticket build are routines
 * written here, because they suspend between two shared steps. A demonstration at the end feeds
 * the same ticket and draw methods from local data, without a server.
 */
#include "game/pongo/PongoGamePlayPanel.h"

#include "connection/GameSocketManager.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "game/bingo/BingoBroadcastCheck.h"
#include "game/bingo/LiveGameParts.h"
#include "game/bingo/LiveGameScreen.h"
#include "game/bingo/PrefabPongoGameTicket4x4.h"
#include "game/pongo/PongoGamePanel.h"
#include "lobby/GameScoreCardPanel.h"
#include "lobby/LobbyPanel.h"
#include "net/LobbyRecords.h"
#include "net/socketio/Socket.h"
#include "shell/MyExtension.h"
#include "shell/UtilityMessagePanel.h"
#include "social/ChatPanel.h"

#include <algorithm>
#include <random>

namespace {

using Live = LiveGameScreen<PongoGamePlayPanel>;

// EnableBroadcasts and DisableBroadcasts both walk this one table, so the names listened to and
// the names released cannot drift apart. A new broadcast needs an entry here and a member taking
// the packet and its arguments.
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
    // Numbers 1 to 18 give index 0, blue, and 19 to 36 give index 1, green. From 73 on the index
    // is 4, purple; the minimum keeps higher numbers inside the array, as 91 would otherwise give
    // 5.
    return colours[std::min(4, (number - 1) / 18)];
}

} // namespace

void PongoGamePlayPanel::Awake() {
    // The ticket template is a struct with a callable in it, so the panel itself is passed as the
    // non-null value when the callable is set.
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
    Live::Wake(*this);
}

void PongoGamePlayPanel::Start() {
    // The first game is handed over while the container is still closed, before the chat has
    // woken and measured itself: its closed place is taken again now.
    chatPanel->SetOpenChatPanelForcefully(chatPanel->OpenChatPanel());
}

// ---- Properties ----------------------------------------------------------------------------

void PongoGamePlayPanel::SetActivePlayers(std::int32_t value) {
    Live::SetActivePlayers(*this, value);
}

void PongoGamePlayPanel::SetPlayerCountNearToWin(std::int32_t value) {
    Live::SetPlayerCountNearToWin(*this, value);
}

void PongoGamePlayPanel::SetMaxWithdrawCount(std::int32_t value) {
    Live::SetMaxWithdrawCount(*this, value);
}

void PongoGamePlayPanel::SetTotalWithdrawCount(std::int32_t value) {
    Live::SetTotalWithdrawCount(*this, value);
}

void PongoGamePlayPanel::SetIsBestCardFirstActive(bool value) {
    Live::SetIsBestCardFirstActive(*this, value);
}

void PongoGamePlayPanel::SetIs3TGActive(bool value) {
    Live::SetIs3TGActive(*this, value);
}

void PongoGamePlayPanel::SetAutoNumberSelectionActive(bool value) {
    Live::SetAutoNumberSelectionActive(*this, value);
}

void PongoGamePlayPanel::SetGameMarkerId(int id) {
    Live::SetGameMarkerId(*this, id);
}

std::shared_ptr<socketio::Socket> PongoGamePlayPanel::GameSocket() {
    // Asked of the manager on each call and not stored here, so callers get the socket the manager
    // holds at that moment.
    return GameSocketManager::SocketPongo();
}

// ---- Opening and closing -------------------------------------------------------------------

void PongoGamePlayPanel::OpenPanel(std::shared_ptr<GameData> data) {
    // The container opens itself afterwards: while it is closed the activation this opening
    // asks for waits for it, after the subscription has gone out.
    Live::OpenPanel(*this, std::move(data), "PongoGamePlayPanel",
                    &GameSocketManager::SetSocketPongoGameNamespace);
}

void PongoGamePlayPanel::OnEnable() {
    Live::OnEnable(*this);
}

void PongoGamePlayPanel::OnDisable() {
    Live::OnDisable(*this);
}

void PongoGamePlayPanel::Reset() {
    Live::Reset(*this);
}

void PongoGamePlayPanel::HardReset() {
    Live::HardReset(*this);
}

void PongoGamePlayPanel::DestroyTickets() {
    Live::DestroyTickets(*this);
}

void PongoGamePlayPanel::Reconnect() {
    // Broadcasts and chat lines sent while the connection was down did not arrive, so both the
    // room state and the chat history are asked for again.
    CallSubscribeRoom();
    chatPanel->GetChatHistory();
}

// ---- The room ------------------------------------------------------------------------------

void PongoGamePlayPanel::EnableBroadcasts() {
    // The two texts identify this screen and its namespace; the table decides which handlers are
    // connected.
    Live::EnableBroadcasts(*this, BROADCASTS, "PongoGamePlayPanel", "Game Pongo namespace: ");
}

void PongoGamePlayPanel::DisableBroadcasts() {
    Live::DisableBroadcasts(BROADCASTS);
}

void PongoGamePlayPanel::CallSubscribeRoom() {
    LiveGameParts::SubscribeRoom(*this, UnityConstants::GAME_TYPE::pongo);
}

void PongoGamePlayPanel::OnSubscribeRoom(const socketio::Packet& packet,
                                         const nlohmann::json& args) {
    // The check is passed as a function whose empty result means the state is usable, as
    // OnSubscribeDummy shows by calling it directly. The type name passed last comes from the same
    // constant that CallSubscribeRoom subscribes with.
    Live::OnSubscribeRoom(*this, packet, args, &BingoBroadcastCheck::PongoRoomState, true,
                          std::string(UnityConstants::ToString(UnityConstants::GAME_TYPE::pongo)));
}

void PongoGamePlayPanel::OnGameStartWaiting(const socketio::Packet& packet, const nlohmann::json&) {
    // Only logged: this broadcast changes nothing on the pongo screen.
    LogMask::LogJson("OnGameStartWaiting: ", packet.Text());
}

void PongoGamePlayPanel::OnGameStart(const socketio::Packet& packet, const nlohmann::json&) {
    Live::OnGameStart(*this, packet);
}

void PongoGamePlayPanel::OnWithdrawBingoBall(const socketio::Packet& packet,
                                             const nlohmann::json& args) {
    Live::OnWithdrawBingoBall(*this, packet, args);
}

void PongoGamePlayPanel::WithdrawBingoBallAction(const WithdrawNumberData& data) {
    Live::WithdrawBingoBallAction(*this, data);
}

void PongoGamePlayPanel::OnPlayerCountNearToWin(const socketio::Packet& packet,
                                                const nlohmann::json& args) {
    Live::OnPlayerCountNearToWin(*this, packet, args);
}

void PongoGamePlayPanel::OnGameOnlinePlayerCount(const socketio::Packet& packet,
                                                 const nlohmann::json& args) {
    Live::OnGameOnlinePlayerCount(*this, packet, args);
}

void PongoGamePlayPanel::OnPongoWinnings(const socketio::Packet& packet,
                                         const nlohmann::json& args) {
    // The member pointer tells the shared code which winnings list of the history belongs to
    // pongo. OnMyWinningButtonTap passes the same one, so the broadcast and the button work on the
    // same list.
    Live::OnWinnings(*this, "OnPongoWinnings", packet, args,
                     &PongoGameHistory::pongoGamePatternWinnings);
}

void PongoGamePlayPanel::OnPatternCompleted(const socketio::Packet& packet,
                                            const nlohmann::json& args) {
    // A pongo ticket is never claimed: the full house shows the win and leaves the ticket's
    // claim state as it is.
    Live::OnPatternCompleted(*this, packet, args, [](PrefabPongoGameTicket4x4&) {});
}

void PongoGamePlayPanel::OnGameWinnerAnnouncement(const socketio::Packet& packet,
                                                  const nlohmann::json& args) {
    Live::OnGameWinnerAnnouncement(*this, packet, args);
}

void PongoGamePlayPanel::OnGameFinish(const socketio::Packet& packet, const nlohmann::json& args) {
    Live::OnGameFinish(*this, packet, args);
}

void PongoGamePlayPanel::OnGameSessionEnd(const socketio::Packet& packet,
                                          const nlohmann::json& args) {
    Live::OnGameSessionEnd(*this, packet, args);
}

void PongoGamePlayPanel::OnGameNamespaceRefused(const nlohmann::json& args) {
    // A refused namespace leaves the screen the same way as the back button. The UIManager handed
    // in is not used, since OnBackButtonTap looks it up itself.
    Live::OnGameNamespaceRefused(args, "PongoGamePlayPanel",
                                 [this](UIManager&) { OnBackButtonTap(); });
}

// ---- Session end ---------------------------------------------------------------------------

void PongoGamePlayPanel::StartSessionEnd(double timeInterval, std::string title,
                                         std::string message) {
    // Returns at once; the wait happens in the routine, which runs on this component.
    StartRoutine(SessionEndFunctionWithInterval(timeInterval, std::move(title), std::move(message)));
}

// The texts are taken by value because the routine resumes after its caller has returned, when
// references to the caller's strings could be dangling. They stay in the routine's frame during
// the wait and are moved out at the end.
engine::Routine PongoGamePlayPanel::SessionEndFunctionWithInterval(double timeInterval,
                                                                   std::string title,
                                                                   std::string message) {
    Live::SessionEndWaits(*this, timeInterval, false);
    // With an interval of 5, the first step runs now and the second 5 seconds later. With zero or
    // a negative interval, both run one after the other with no suspension between them.
    if (timeInterval > 0) {
        co_await engine::WaitForSeconds(timeInterval);
    }
    Live::SessionEndShows(*this, timeInterval, std::move(title), std::move(message), false);
}

// ---- Buttons -------------------------------------------------------------------------------

void PongoGamePlayPanel::OnBackButtonTap() {
    auto* ui = UIManager::Instance;
    // Without the UI manager there is no plan to go back to, so the screen stays open as it is.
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
    Live::OnMyWinningButtonTap(*this, &PongoGameHistory::pongoGamePatternWinnings);
}

void PongoGamePlayPanel::ChatPanelOpenCloseAction(bool isOpen) {
    Live::ChatPanelOpenCloseAction(*this, isOpen);
}

// ---- The ticket list -----------------------------------------------------------------------

PrefabPongoGameTicket4x4* PongoGamePlayPanel::MakeTicket(engine::Node* parent) {
    // An unset template and a template that returns nothing end the same way: an error is logged
    // and the caller gets null.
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

// The records are taken by value: the build spreads over several frames, and a reference to the
// caller's list might not last that long. The order of the records is the order in which the
// tickets are built.
engine::Routine
PongoGamePlayPanel::GenerateTicketListEnum(std::vector<GameTicketData> ticketDataList) {
    // Both callables are locals of the routine, so they survive its suspensions together with the
    // loop.
    const auto make = [this](engine::Node* parent) { return MakeTicket(parent); };
    // Pongo has nothing to take over from a record onto its ticket at this step, so the shared
    // build gets an empty action.
    const auto restore = [](PrefabPongoGameTicket4x4&, const GameTicketData&) {};
    // The value returned here is held across all the frames of the build and handed back to
    // TicketBuildEnds, so the two calls belong together.
    const auto start = Live::TicketBuildStarts(*this, ticketDataList.size());
    for (const GameTicketData& record : ticketDataList) {
        // The routine gives up the frame only when BuildTicket returns true; records for which it
        // returns false are passed over within the same frame. Three records giving true, false
        // and true therefore cost two waits.
        if (Live::BuildTicket(*this, record, make, restore)) {
            co_await engine::WaitForEndOfFrame();
        }
    }
    // In either marking mode: a pongo ticket shows every drawn number marked.
    Live::TicketBuildEnds(*this, start, true, [] {});
}

void PongoGamePlayPanel::GenerateTicketList(const std::vector<GameTicketData>& ticketDataList) {
    // The build in one go, with no waits, so the list can be taken by reference. It makes tickets
    // through the same MakeTicket as the routine, which gives them the same touch marking.
    Live::GenerateTicketList(*this, ticketDataList,
                             [this](engine::Node* parent) { return MakeTicket(parent); });
}

engine::Node* PongoGamePlayPanel::GetTicketContainerTransform(std::size_t ticketCount) const {
    return Live::GetTicketContainerTransform(*this, prefabPongoGameTicket4X4, ticketCount, false);
}

void PongoGamePlayPanel::ApplyTicketTemplate() {
    Live::ApplyTicketTemplate(*this, prefabPongoGameTicket4X4);
}

PrefabPongoGameTicket4x4* PongoGamePlayPanel::GetTicketById(std::string_view ticketId) const {
    return LiveGameParts::TicketById(ticketList, ticketId);
}

void PongoGamePlayPanel::GenerateWithdrawNumberList(
    const std::vector<WithdrawNumberData>& withdrawNumberList) {
    Live::GenerateWithdrawNumberList(*this, withdrawNumberList);
}

void PongoGamePlayPanel::MarkWithdrawNumbers(const WithdrawNumberData& data, bool playSound) {
    Live::MarkWithdrawNumbers(*this, data, playSound);
}

bool PongoGamePlayPanel::IsNumberWithdrawn(std::int32_t number) const {
    // Answers from the draw history alone, so a number counts as drawn only once it has been
    // appended there. The demonstration appends its own draws for this reason as well.
    return LiveGameParts::WasDrawn(withdrawNumberDataHistoryList, number);
}

void PongoGamePlayPanel::ManualMarkerSelectionAction(const std::string& ticketId,
                                                     std::int32_t number, bool isNumberSelected) {
    Live::ManualMarkerSelectionAction(*this, ticketId, number, isNumberSelected);
}

std::vector<TicketAndNumberData> PongoGamePlayPanel::TicketSelectionNumberList() const {
    // Collected from the tickets at each call, so the tickets themselves remain the one place
    // where marks are held.
    return LiveGameParts::MarksOf(ticketList);
}

// ---- Play options --------------------------------------------------------------------------

// The options of the pongo screen act in every game status.

void PongoGamePlayPanel::OnAutoDaubButtonTap() {
    Live::OnAutoDaubButtonTap(*this);
}

void PongoGamePlayPanel::OnBestCardButtonTap() {
    Live::OnBestCardButtonTap(*this);
}

void PongoGamePlayPanel::RunBestCardFirstAction() {
    Live::RunBestCardFirstAction(*this);
}

void PongoGamePlayPanel::On3TGButtonTap() {
    Live::On3TGButtonTap(*this);
}

void PongoGamePlayPanel::Run3TGAction() {
    Live::Run3TGAction(*this);
}

void PongoGamePlayPanel::NumberSelectionModeDropdownUpdate(int dropdownValue) {
    Live::NumberSelectionModeDropdownUpdate(*this, dropdownValue);
}

void PongoGamePlayPanel::CallChangeGameOptionsEvent(bool autoNumberSelectionModified) {
    Live::CallChangeGameOptionsEvent(*this, autoNumberSelectionModified);
}

void PongoGamePlayPanel::StoreGameOptions(bool bestCardFirstEnable, bool threeToGoEnable,
                                          bool autoModeEnable) {
    Live::StoreGameOptions(*this, bestCardFirstEnable, threeToGoEnable, autoModeEnable);
}

void PongoGamePlayPanel::ApplyGameOptionSettings() {
    // Touch marking is not passed on here: each ticket took it when it was made.
    Live::ApplyGameOptionSettings(*this);
}

// ---- The demonstration ---------------------------------------------------------------------

engine::Routine PongoGamePlayPanel::DummyGamePlay() {
    // A finished run leaves its drawn numbers in this list, so it is emptied before the full range
    // is filled in again.
    dummyBingoNumberList.clear();
    for (int number = 1; number <= DUMMY_HIGHEST_NUMBER; ++number) {
        dummyBingoNumberList.push_back({number, DummyColour(number), 0});
    }
    co_await engine::WaitForSeconds(DUMMY_START_SECONDS);
    // Seeded once per run, before the loop, and then advanced by each draw.
    std::mt19937 random(std::random_device{}());
    std::vector<WithdrawNumberData> drawn;
    // With 90 numbers and 10 to be left over, for example, 80 would be drawn. If the range is no
    // larger than the remainder, the loop does not run at all.
    while (dummyBingoNumberList.size() > DUMMY_NUMBERS_LEFT) {
        // Both ends of the distribution are inclusive, hence the size minus one. The loop
        // condition guarantees at least one number, so the unsigned subtraction cannot wrap. It is
        // rebuilt in each pass because the list shrinks.
        std::uniform_int_distribution<std::size_t> pick(0, dummyBingoNumberList.size() - 1);
        const std::size_t at = pick(random);
        // A copy, because the entry is erased from the list below while the data is still needed.
        WithdrawNumberData data = dummyBingoNumberList[at];
        WithdrawBingoBallAction(data);
        withdrawNumberDataHistoryList.push_back(data);
        // Erasing the drawn entry keeps a number from coming up twice in one run.
        dummyBingoNumberList.erase(dummyBingoNumberList.begin() + static_cast<std::ptrdiff_t>(at));
        // Moved last, since the action and the history above still read it.
        drawn.push_back(std::move(data));
        co_await engine::WaitForSeconds(DUMMY_DRAW_SECONDS);
    }
    // From here on the list holds the drawn numbers in the order of drawing, and no longer the
    // ones left over.
    dummyBingoNumberList = std::move(drawn);
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->messagePopup != nullptr) {
        // The callback may run long after this routine has ended, so it captures nothing and looks
        // the UI manager up again.
        ui->messagePopup->DisplayMessagePopup("", DUMMY_FINISH_MESSAGE, [] {
            if (auto* shell = UIManager::Instance) {
                MyExtension::Open(shell->gameScoreCardPanel);
            }
        });
    }
}

// Loads the screen from the built-in room state instead of a server answer. The state goes through
// the same check as a real one and is stored only after everything has been read.
void PongoGamePlayPanel::OnSubscribeDummy() {
    auto* ui = UIManager::Instance;
    if (ui != nullptr) {
        ui->DisplayLoader(false);
    }
    LogMask::LogJson("OnSubscribeRoom: ", dummySubscribeJSONData);
    // Exceptions are switched off in this call: text that cannot be parsed gives a discarded
    // value, which is tested below.
    const auto json = nlohmann::json::parse(dummySubscribeJSONData, nullptr, false);
    PongoGameHistory history;
    // The order matters: the shape check runs only on JSON that was parsed, and the conversion
    // only on a state that passed the check. A failure in any of them returns before gameHistory
    // is touched.
    if (json.is_discarded() || !BingoBroadcastCheck::PongoRoomState(json).empty() ||
        !FromJson(json, history)) {
        engine::Log::Warning("OnSubscribeDummy: the demonstration room state cannot be read");
        return;
    }
    gameHistory = std::move(history);
    // The steps below still read gameHistory, so Reset has to leave it in place. It comes before
    // the tickets are generated, as it would otherwise act on the new ones.
    Reset();
    SetActivePlayers(gameHistory->activePlayers);
    GenerateTicketList(gameHistory->ticketList);
    GenerateWithdrawNumberList(gameHistory->withdrawNumberList);
    if (ui != nullptr) {
        ui->DisplayLoader(false);
    }
}
