// The ticket list and the play options of the live bingo screen.

#include "account/PlayPreferences.h"
#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/Dropdown.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "game/bingo/BingoBallPanelManager.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "game/bingo/LiveGameParts.h"
#include "game/bingo/NumbersToGo.h"
#include "game/bingo/PrefabBingoGameTicket5x5.h"
#include "net/LobbyRecords.h"
#include "net/socketio/Socket.h"
#include "shell/Answer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace {

using UnityConstants::GAME_STATUS;
using Steady = std::chrono::steady_clock;

double SecondsSince(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

} // namespace

engine::Routine
BingoGamePlayPanel::GenerateTicketListEnum(std::vector<GameTicketData> ticketDataList) {
    Steady::time_point start = Steady::now();
    ticketRowCount_ = ticketDataList.size();
    // A member: a change of the large-number setting during the build moves the row.
    ticketRowContainer_ = GetTicketContainerTransform(ticketRowCount_);
    for (const GameTicketData& record : ticketDataList) {
        PrefabBingoGameTicket5x5* ticket = GetTicketById(record.id);
        if (ticket == nullptr) {
            ticket = prefabBingoGameTicket3X9.make
                         ? prefabBingoGameTicket3X9.make(ticketRowContainer_)
                         : nullptr;
            if (ticket == nullptr) {
                engine::Log::Error("BingoGamePlayPanel: the ticket template made no ticket");
                continue;
            }
            ticketList.push_back(ticket);
        }
        ticket->SetData(record, markerData);
        if (!_isAutoNumberSelectionActive) {
            // The marks the server kept for the player.
            ticket->MarkWithdrawNumber(record.selectedNumber);
        }
        co_await engine::WaitForEndOfFrame();
    }
    engine::Log::Info("Ticket init total time(sec): " + std::to_string(SecondsSince(start)));

    start = Steady::now();
    std::vector<std::int32_t> drawn;
    drawn.reserve(withdrawNumberDataHistoryList.size());
    for (const auto& entry : withdrawNumberDataHistoryList) {
        drawn.push_back(entry.number);
    }
    for (auto* ticket : ticketList) {
        if (_isAutoNumberSelectionActive) {
            ticket->MarkWithdrawNumber(drawn);
        }
    }
    RefreshNumbersToGo();
    engine::Log::Info("Ticket extra function(sec): " + std::to_string(SecondsSince(start)));
    ApplyGameOptionSettings();
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(false);
    }
}

void BingoGamePlayPanel::GenerateTicketList(const std::vector<GameTicketData>& ticketDataList) {
    DestroyTickets();
    ticketRowCount_ = ticketDataList.size();
    ticketRowContainer_ = GetTicketContainerTransform(ticketRowCount_);
    for (const GameTicketData& record : ticketDataList) {
        PrefabBingoGameTicket5x5* ticket = prefabBingoGameTicket3X9.make
                                               ? prefabBingoGameTicket3X9.make(ticketRowContainer_)
                                               : nullptr;
        if (ticket == nullptr) {
            continue;
        }
        ticket->SetData(record, markerData);
        ticketList.push_back(ticket);
    }
}

engine::Node* BingoGamePlayPanel::GetTicketContainerTransform(std::size_t ticketCount) const {
    const auto fit = LiveGameParts::FitTicketRow(
        rectTransform != nullptr ? rectTransform->Width() : 0, ticketCount,
        LiveGameParts::InForce(prefabBingoGameTicket3X9.width, prefabBingoGameTicket3X9.largeWidth),
        TICKET_SPACING, SCREEN_MARGIN);
    engine::Log::Info("requiredSize: " + std::to_string(fit.requiredSize) +
                      " & screenWidthSafe: " + std::to_string(fit.screenWidthSafe));
    return fit.fits ? transformNormalTicketContainer : transformTicketContainer;
}

void BingoGamePlayPanel::ApplyTicketTemplate() {
    largeTickets_ = PlayPreferences::LargeTicketNumbers();
    if (engine::Node* container = LiveGameParts::FollowTicketTemplate(
            *this, prefabBingoGameTicket3X9, std::max(ticketRowCount_, ticketList.size()))) {
        ticketRowContainer_ = container;
    }
}

PrefabBingoGameTicket5x5* BingoGamePlayPanel::GetTicketById(std::string_view ticketId) const {
    return LiveGameParts::TicketById(ticketList, ticketId);
}

void BingoGamePlayPanel::GenerateWithdrawNumberList(
    const std::vector<WithdrawNumberData>& withdrawNumberList) {
    for (const auto& entry : withdrawNumberList) {
        withdrawNumberDataHistoryList.push_back(entry);
        if (_isAutoNumberSelectionActive) {
            MarkWithdrawNumbers(entry, false);
        }
    }
    bingoBallPanelManager->WithdrawList(withdrawNumberList);
}

void BingoGamePlayPanel::MarkWithdrawNumbers(const WithdrawNumberData& data, bool playSound) {
    for (auto* ticket : ticketList) {
        ticket->MarkNewWithdrawNumber(data.number, playSound, false);
    }
    RefreshNumbersToGo();
    Run3TGAction();
    RunBestCardFirstAction();
}

bool BingoGamePlayPanel::IsNumberWithdrawn(std::int32_t number) const {
    return LiveGameParts::WasDrawn(withdrawNumberDataHistoryList, number);
}

void BingoGamePlayPanel::ManualMarkerSelectionAction(const std::string& ticketId,
                                                     std::int32_t number, bool isNumberSelected) {
    RefreshNumbersToGo();
    Run3TGAction();
    RunBestCardFirstAction();
    if (gameData) {
        LiveGameParts::SendTicketNumber(GameSocket(), gameData->gameId, ticketId, number,
                                        isNumberSelected);
    }
}

std::vector<TicketAndNumberData> BingoGamePlayPanel::TicketSelectionNumberList() const {
    return LiveGameParts::MarksOf(ticketList);
}

// ---- Play options --------------------------------------------------------------------------

void BingoGamePlayPanel::OnAutoDaubButtonTap() {
    if (_gameStatus != GAME_STATUS::Running) {
        return;
    }
    for (const auto& entry : withdrawNumberDataHistoryList) {
        MarkWithdrawNumbers(entry, false);
    }
    if (gameData) {
        LiveGameParts::SendAutoDaub(GameSocket(), gameData->gameId);
    }
}

void BingoGamePlayPanel::OnBestCardButtonTap() {
    if (_gameStatus != GAME_STATUS::Running) {
        return;
    }
    SetIsBestCardFirstActive(!_isBestCardFirstActive);
    RunBestCardFirstAction();
    CallChangeGameOptionsEvent(false);
}

void BingoGamePlayPanel::RunBestCardFirstAction() {
    if (_isBestCardFirstActive) {
        LiveGameParts::OrderBySelectedNumber(ticketList);
    }
}

void BingoGamePlayPanel::On3TGButtonTap() {
    if (_gameStatus != GAME_STATUS::Running) {
        return;
    }
    SetIs3TGActive(true);
    Run3TGAction();
    CallChangeGameOptionsEvent(false);
}

void BingoGamePlayPanel::Run3TGAction() {
    if (_is3TGSelectionActive && _gameStatus == GAME_STATUS::Running) {
        LiveGameParts::HighlightNearlyComplete(ticketList);
    }
}

void BingoGamePlayPanel::NumberSelectionModeDropdownUpdate(int dropdownValue) {
    if (_gameStatus != GAME_STATUS::Running) {
        return;
    }
    SetAutoNumberSelectionActive(dropdownValue == AUTOMATIC_MARKING);
    CallChangeGameOptionsEvent(true);
}

void BingoGamePlayPanel::CallChangeGameOptionsEvent(bool autoNumberSelectionModified) {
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

void BingoGamePlayPanel::StoreGameOptions(bool bestCardFirstEnable, bool threeToGoEnable,
                                          bool autoModeEnable) {
    SetIsBestCardFirstActive(bestCardFirstEnable);
    SetIs3TGActive(threeToGoEnable);
    SetAutoNumberSelectionActive(autoModeEnable);
    // Shown without running the change handler, which would send the options back.
    if (dropdownNumberSelectionMode != nullptr) {
        dropdownNumberSelectionMode->SetValueWithoutNotify(autoModeEnable ? AUTOMATIC_MARKING
                                                                          : MANUAL_MARKING);
    }
}

void BingoGamePlayPanel::ApplyGameOptionSettings() {
    if (_isBestCardFirstActive) {
        RunBestCardFirstAction();
    }
    if (_is3TGSelectionActive) {
        Run3TGAction();
    }
    SetAutoNumberSelectionActive(_isAutoNumberSelectionActive);
}

void BingoGamePlayPanel::RefreshNumbersToGo() {
    const NumbersToGo::PatternMask open = NumbersToGo::OpenPatterns(
        gameHistory ? gameHistory->bingoGamePatternWinnings : std::nullopt);
    for (auto* ticket : ticketList) {
        ticket->SetOpenPatterns(open);
        ticket->RefreshNumberToGo();
    }
    RefreshNTGData();
}

void BingoGamePlayPanel::RefreshNTGData() {
    std::array<int, 5> counts{};
    for (const auto* ticket : ticketList) {
        const std::int32_t toGo = ticket->NumberToGo();
        if (toGo >= 1 && toGo <= 5) {
            ++counts[static_cast<std::size_t>(toGo - 1)];
        }
    }
    engine::Label* labels[] = {txt1TGValue, txt2TGValue, txt3TGValue, txt4TGValue, txt5TGValue};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (labels[i] != nullptr) {
            labels[i]->SetText(std::to_string(i + 1) + "TG: " + std::to_string(counts[i]));
        }
    }
}
