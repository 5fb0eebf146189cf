// The ticket list and the play options of the live bingo screen.

#include "engine/Label.h"
#include "engine/Log.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "game/bingo/LiveGameParts.h"
#include "game/bingo/LiveGameScreen.h"
#include "game/bingo/NumbersToGo.h"
#include "game/bingo/PrefabBingoGameTicket5x5.h"

#include <array>
#include <utility>

namespace {

using Live = LiveGameScreen<BingoGamePlayPanel>;
using UnityConstants::GAME_STATUS;

} // namespace

// Takes the records by value so that the coroutine owns them while it is suspended; a reference
// could outlive the caller's list between two frames.
engine::Routine
BingoGamePlayPanel::GenerateTicketListEnum(std::vector<GameTicketData> ticketDataList) {
    // A template with no make function is tested before the call and yields null, just as a make
    // that returns nothing does, so both cases end in the same log entry.
    const auto make = [this](engine::Node* parent) {
        PrefabBingoGameTicket5x5* ticket =
            prefabBingoGameTicket3X9.make ? prefabBingoGameTicket3X9.make(parent) : nullptr;
        if (ticket == nullptr) {
            engine::Log::Error("BingoGamePlayPanel: the ticket template made no ticket");
        }
        return ticket;
    };
    const auto restore = [this](PrefabBingoGameTicket5x5& ticket, const GameTicketData& record) {
        // The marking mode is read when a ticket is restored, not when the build starts, so a
        // switch made between two frames counts for the tickets still to come.
        if (!_isAutoNumberSelectionActive) {
            // The marks the server kept for the player.
            ticket.MarkWithdrawNumber(record.selectedNumber);
        }
    };
    const auto start = Live::TicketBuildStarts(*this, ticketDataList.size());
    for (const GameTicketData& record : ticketDataList) {
        // Only a true result costs a frame; after a false one the loop goes straight on to the
        // next record.
        if (Live::BuildTicket(*this, record, make, restore)) {
            co_await engine::WaitForEndOfFrame();
        }
    }
    // Runs after the last record and takes the value that the start step returned, so the two
    // calls belong together around the loop.
    Live::TicketBuildEnds(*this, start, false, [this] { RefreshNumbersToGo(); });
}

void BingoGamePlayPanel::GenerateTicketList(const std::vector<GameTicketData>& ticketDataList) {
    Live::GenerateTicketList(*this, ticketDataList, [this](engine::Node* parent) {
        return prefabBingoGameTicket3X9.make ? prefabBingoGameTicket3X9.make(parent) : nullptr;
    });
}

engine::Node* BingoGamePlayPanel::GetTicketContainerTransform(std::size_t ticketCount) const {
    return Live::GetTicketContainerTransform(*this, prefabBingoGameTicket3X9, ticketCount, true);
}

void BingoGamePlayPanel::ApplyTicketTemplate() {
    Live::ApplyTicketTemplate(*this, prefabBingoGameTicket3X9);
}

PrefabBingoGameTicket5x5* BingoGamePlayPanel::GetTicketById(std::string_view ticketId) const {
    return LiveGameParts::TicketById(ticketList, ticketId);
}

void BingoGamePlayPanel::GenerateWithdrawNumberList(
    const std::vector<WithdrawNumberData>& withdrawNumberList) {
    Live::GenerateWithdrawNumberList(*this, withdrawNumberList);
}

// The recount goes in as a callback, so the shared step decides when the tickets are counted
// again.
void BingoGamePlayPanel::MarkWithdrawNumbers(const WithdrawNumberData& data, bool playSound) {
    Live::MarkWithdrawNumbers(*this, data, playSound, [this] { RefreshNumbersToGo(); });
}

// Answers from the history of drawn numbers, not from the marks on the tickets, which in manual
// mode depend on the player.
bool BingoGamePlayPanel::IsNumberWithdrawn(std::int32_t number) const {
    return LiveGameParts::WasDrawn(withdrawNumberDataHistoryList, number);
}

void BingoGamePlayPanel::ManualMarkerSelectionAction(const std::string& ticketId,
                                                     std::int32_t number, bool isNumberSelected) {
    Live::ManualMarkerSelectionAction(*this, ticketId, number, isNumberSelected,
                                      [this] { RefreshNumbersToGo(); });
}

std::vector<TicketAndNumberData> BingoGamePlayPanel::TicketSelectionNumberList() const {
    return LiveGameParts::MarksOf(ticketList);
}

// ---- Play options --------------------------------------------------------------------------

// The options of the bingo screen act only while the game runs.

void BingoGamePlayPanel::OnAutoDaubButtonTap() {
    if (_gameStatus == GAME_STATUS::Running) {
        Live::OnAutoDaubButtonTap(*this);
    }
}

void BingoGamePlayPanel::OnBestCardButtonTap() {
    if (_gameStatus == GAME_STATUS::Running) {
        Live::OnBestCardButtonTap(*this);
    }
}

// Has no status check of its own, unlike the button handler, so a caller can apply the option
// outside a running game.
void BingoGamePlayPanel::RunBestCardFirstAction() {
    Live::RunBestCardFirstAction(*this);
}

void BingoGamePlayPanel::On3TGButtonTap() {
    if (_gameStatus == GAME_STATUS::Running) {
        Live::On3TGButtonTap(*this);
    }
}

void BingoGamePlayPanel::Run3TGAction() {
    Live::Run3TGAction(*this);
}

void BingoGamePlayPanel::NumberSelectionModeDropdownUpdate(int dropdownValue) {
    if (_gameStatus == GAME_STATUS::Running) {
        Live::NumberSelectionModeDropdownUpdate(*this, dropdownValue);
    }
}

void BingoGamePlayPanel::CallChangeGameOptionsEvent(bool autoNumberSelectionModified) {
    Live::CallChangeGameOptionsEvent(*this, autoNumberSelectionModified);
}

void BingoGamePlayPanel::StoreGameOptions(bool bestCardFirstEnable, bool threeToGoEnable,
                                          bool autoModeEnable) {
    Live::StoreGameOptions(*this, bestCardFirstEnable, threeToGoEnable, autoModeEnable);
}

// The setter receives the value its field already holds, purely for its effect on the tickets; an
// early return there on an equal value would defeat this call.
void BingoGamePlayPanel::ApplyGameOptionSettings() {
    Live::ApplyGameOptionSettings(*this);
    // The tickets built since take the marking mode in force.
    SetAutoNumberSelectionActive(_isAutoNumberSelectionActive);
}

// Works out the open patterns once and gives every ticket the same mask. With no game history, the
// mask is computed from an empty optional.
void BingoGamePlayPanel::RefreshNumbersToGo() {
    const NumbersToGo::PatternMask open = NumbersToGo::OpenPatterns(
        gameHistory ? gameHistory->bingoGamePatternWinnings : std::nullopt);
    for (auto* ticket : ticketList) {
        // The mask has to be set before the recount, which would otherwise use the patterns of the
        // previous refresh.
        ticket->SetOpenPatterns(open);
        ticket->RefreshNumberToGo();
    }
    // Comes last because it reads the numbers that the loop has just renewed.
    RefreshNTGData();
}

// Counts tickets by how many numbers they still need, using the values stored by the last refresh.
// Tickets needing 1, 3, 3, 7 and 0 numbers give the counts 1, 0, 2, 0, 0, so the third label reads
// "3TG: 2"; the 7 and the 0 fall outside the range and are left out.
void BingoGamePlayPanel::RefreshNTGData() {
    std::array<int, 5> counts{};
    for (const auto* ticket : ticketList) {
        const std::int32_t toGo = ticket->NumberToGo();
        if (toGo >= 1 && toGo <= 5) {
            ++counts[static_cast<std::size_t>(toGo - 1)];
        }
    }
    // The order must match the counts, since index 0 stands for one number to go; a label that is
    // not set is skipped.
    engine::Label* labels[] = {txt1TGValue, txt2TGValue, txt3TGValue, txt4TGValue, txt5TGValue};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (labels[i] != nullptr) {
            labels[i]->SetText(std::to_string(i + 1) + "TG: " + std::to_string(counts[i]));
        }
    }
}
