/*
 * Submits the ticket's marks as a claim and keeps the count of numbers it still lacks. The answer
 * to OnBingoButtonTap arrives later in SubmitTicketAnswer, which records the outcome on the ticket
 * before it has the screen refresh its counts. RefreshNumberToGo works from the cells and the
 * stored open patterns, so new patterns show only once it runs after SetOpenPatterns.
 */
#include "game/bingo/PrefabBingoGameTicket5x5.h"

#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "game/bingo/BingoTicketSingleCellData.h"
#include "net/LobbyRecords.h"
#include "shell/Answer.h"
#include "shell/SoundManager.h"

#include <algorithm>
#include <string>

void PrefabBingoGameTicket5x5::OnBingoButtonTap() {
    auto* screen = GetNode()->GetComponentInParent<BingoGamePlayPanel>();
    if (screen == nullptr || !screen->CurrentGame() ||
        screen->GameStatus() != UnityConstants::GAME_STATUS::Running) {
        return;
    }
    if (auto* sound = SoundManager::Instance) {
        sound->TicketSubmitClick();
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    if (EventManager::Instance == nullptr) {
        return;
    }
    EventManager::Instance->SubmitTicket(
        GameSocketManager::SocketBingo(), screen->CurrentGame()->gameId, TicketId(),
        GetListOfMarkedNumbers(),
        Answer<EventResponse<::SubmitTicketResponse>>(
            this, AnswerOpening{.logLine = "SubmitTicketResponse: "},
            [](PrefabBingoGameTicket5x5& self, EventResponse<::SubmitTicketResponse>& response) {
                self.SubmitTicketAnswer(response);
            }));
}

void PrefabBingoGameTicket5x5::SubmitTicketAnswer(
    const EventResponse<::SubmitTicketResponse>& response) {
    if (!response.IsSuccess()) {
        ShowAnswerMessage(response.message);
        return;
    }
    const bool valid = response.result.ticketResult;
    // A successful response can still refuse the claim: ticketResult false passes (false, true,
    // false).
    TicketSubmitAction(valid, !valid, false);
    if (auto* screen = GetNode()->GetComponentInParent<BingoGamePlayPanel>()) {
        // A refused ticket leaves the counters.
        screen->RefreshNumbersToGo();
        screen->RunBestCardFirstAction();
    }
}

bool PrefabBingoGameTicket5x5::SortBySelectedNumber(const PrefabBingoGameTicket5x5* b1,
                                                    const PrefabBingoGameTicket5x5* b2) {
    // Strict less-than, as standard sorting needs: tickets with equal counts compare false both
    // ways.
    return b1->NumberToGo() < b2->NumberToGo();
}

void PrefabBingoGameTicket5x5::RefreshNumberToGo() {
    if (gameTicketData.ticketSubmitted) {
        // A claim, valid or refused, ends the ticket's play.
        _numberToGo = NumbersToGo::NO_OPEN_PATTERN;
    } else {
        NumbersToGo::CellMask covered = 0;
        // The bound of 32 is the mask's width; shifting by 32 or more would be undefined.
        for (std::size_t i = 0; i < ticketCellList.size() && i < 32; ++i) {
            const BingoTicketSingleCellData* cell = ticketCellList[i];
            // A cell whose number is below 1 counts as covered without a mark.
            if (cell->isNumberSelected || cell->Number() < 1) {
                covered |= NumbersToGo::CellMask{1} << i;
            }
        }
        _numberToGo = NumbersToGo::Fewest(covered, openPatterns_);
    }
    // Most refreshes change few tickets; the label is written only when its count moved.
    if (_numberToGo != shownNumberToGo_) {
        // The shown count starts at -2, which no count from Fewest equals, so the first refresh
        // gets through even when the result is -1.
        shownNumberToGo_ = _numberToGo;
        ShowNumberToGo();
    }
}

void PrefabBingoGameTicket5x5::ShowNumberToGo() {
    if (txtNumberToGo == nullptr) {
        return;
    }
    // A finished pattern waits for its claim; nothing to count down.
    const bool shown = _numberToGo >= 1;
    txtNumberToGo->GetNode()->SetActive(shown);
    if (!shown) {
        return;
    }
    txtNumberToGo->SetText(std::to_string(_numberToGo) + NUMBER_TO_GO_SUFFIX);
    // Counts above 5 share the last colour: 1 gives index 0, while 5 and 9 both give 4. The return
    // above keeps 0 and -1 from producing a negative index.
    const auto index = static_cast<std::size_t>(std::min(_numberToGo, SHOWN_NUMBER_TO_GO) - 1);
    txtNumberToGo->SetColor(colorNumberToGo[index]);
}
