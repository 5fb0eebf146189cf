/*
 * Lays a server ticket record onto a list of cells, marks drawn numbers on them and shows win
 * messages and claim results over the card. SetData writes the numbers into the cells and into
 * cellNumbers_, a parallel list with the same indexes, which MarkNewWithdrawNumber searches so
 * that it touches matching cells alone. Cells report their mark changes back through the owner set
 * in Awake, and that running count is what an unclaimed ticket is sorted by. The message and the
 * result sign are made from UIManager's templates on first use, then shown and hidden again.
 */
#include "game/bingo/BingoTicket.h"

#include "account/PlayPreferences.h"

#include "engine/Button.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Wiring.h"
#include "game/bingo/BingoTicketSingleCellData.h"
#include "shell/SoundManager.h"

#include <algorithm>
#include <string>

void BingoTicket::Awake() {
    // A list has no pointer to check, so a filled list passes this ticket and an empty one passes
    // null.
    engine::RequireWired(*this, {{"ticketCellList", ticketCellList.empty() ? nullptr : this}});
    // The name registered here is the one PatternWinningNotification later hands to Invoke and
    // CancelInvoke.
    SetInvokable(HIDE_PATTERN_MESSAGE, [this] { HidePatternWinningNotification(); });
    // The owner has to be set before the first mark: a cell without one changes its state but
    // reports nothing, and markedCount_ would stay too low.
    for (auto* cell : ticketCellList) {
        cell->SetOwner(this);
    }
    HidePatternWinningNotification();
    PlayPreferences::OnChanged.Add(this, [this] { ApplyTicketSize(); });
    ApplyTicketSize();
}

void BingoTicket::ApplyTicketSize() {
    const TicketSize& size = PlayPreferences::LargeTicketNumbers() ? largeSize : normalSize;
    using Axis = engine::RectTransform::Axis;
    auto& card = GetNode()->Rect();
    // The card is resized only when both sides are given; a single zero leaves its width and
    // height alone.
    if (size.card.x > 0 && size.card.y > 0) {
        card.SetSizeWithCurrentAnchors(Axis::Horizontal, size.card.x);
        card.SetSizeWithCurrentAnchors(Axis::Vertical, size.card.y);
    }
    if (gridTicketCells != nullptr && size.cellSize > 0) {
        gridTicketCells->SetCellSize({size.cellSize, size.cellSize});
        // The grid keeps its cells together: as many columns as its constraint, rows to hold
        // the rest.
        const int columns = gridTicketCells->ConstraintCount();
        const int cells = static_cast<int>(ticketCellList.size());
        // Division rounded up, so a part-filled last row still gets its height: with 9 columns, 27
        // cells give 35 / 9 = 3 rows and 28 cells give 36 / 9 = 4. The column count must be at
        // least 1.
        const int rows = (cells + columns - 1) / columns;
        auto& grid = gridTicketCells->GetNode()->Rect();
        grid.SetSizeWithCurrentAnchors(Axis::Horizontal,
                                       size.cellSize * static_cast<float>(columns));
        grid.SetSizeWithCurrentAnchors(Axis::Vertical, size.cellSize * static_cast<float>(rows));
    }
    if (size.numberFontSize > 0) {
        for (auto* cell : ticketCellList) {
            if (cell->txtNumber != nullptr) {
                cell->txtNumber->SetFontSize(size.numberFontSize);
            }
        }
    }
    if (size.captionFontSize > 0 && txtTicketNumber != nullptr) {
        // The count beside the ticket number may be hidden now and shown later.
        for (auto* caption :
             txtTicketNumber->GetNode()->GetComponentsInChildren<engine::Label>(true)) {
            caption->SetFontSize(size.captionFontSize);
        }
    }
}

void BingoTicket::SetData(const GameTicketData& data, const TicketMarkerCellData& marker) {
    markerData = marker;
    gameTicketData = data;
    if (gameTicketData.ticketSubmitted && !gameTicketData.ticketResult.empty()) {
        TicketSubmitAction(gameTicketData.ticketResult == "success", false, false);
        // TicketSubmitAction does not hide the button for the arguments passed above, so a ticket
        // that arrives with its claim already decided hides it here.
        if (btnTicketSubmit != nullptr) {
            btnTicketSubmit->GetNode()->SetActive(false);
        }
    }
    if (txtTicketNumber != nullptr) {
        txtTicketNumber->SetText(gameTicketData.ticketNumber);
    }
    const auto& numbers = gameTicketData.ticketCellNumberList;
    if (numbers.size() > ticketCellList.size()) {
        engine::Log::Warning("ticket " + gameTicketData.id + ": " +
                             std::to_string(numbers.size() - ticketCellList.size()) +
                             " numbers beyond its cells are not shown");
    }
    _totalTicketNumberCount = 0;
    // Sized by the cells and not by the record, so that an index found in cellNumbers_ is valid in
    // ticketCellList too.
    cellNumbers_.assign(ticketCellList.size(), 0);
    for (std::size_t i = 0; i < ticketCellList.size(); ++i) {
        // A short list leaves the remaining cells blank, like the free cell.
        const std::int32_t number = i < numbers.size() ? numbers[i] : 0;
        ticketCellList[i]->CellNumber(std::to_string(number), colorNormalText, colorMarkerText,
                                      markerData.colorMarker, markerData.colorMarker,
                                      gameTicketData.id);
        cellNumbers_[i] = ticketCellList[i]->Number();
        // Blank cells stay out of the total: 25 cells with one 0 among them count as 24.
        if (number >= 1) {
            ++_totalTicketNumberCount;
        }
    }
    // A cell enables its button only if its label has text, so the kept permission is applied
    // again now that the texts are set.
    SetManualSelectionAllowed(_manualSelectionAllowed);
}

void BingoTicket::MarkNewWithdrawNumber(std::int32_t newWithdrawNumber, bool playSound, bool) {
    // Blank cells are stored as 0, so a drawn 0 would mark all of them.
    if (newWithdrawNumber < 1) {
        return;
    }
    // The search goes on after a match, so a number that stands on the ticket twice is marked in
    // both places.
    for (std::size_t i = 0; i < cellNumbers_.size(); ++i) {
        if (cellNumbers_[i] != newWithdrawNumber) {
            continue;
        }
        BingoTicketSingleCellData* cell = ticketCellList[i];
        cell->HighlightNormalNumber(true, markerData);
        // A cell that is already marked ignores this, so drawing or replaying a number again
        // leaves the count as it was.
        cell->SetNumberSelected(true);
        if (playSound) {
            if (auto* sound = SoundManager::Instance) {
                sound->TicketNumberSelection();
            }
        }
    }
}

// Replays a list of numbers without sound. Since repeated marks are not counted again, the list
// may overlap with what is already marked.
void BingoTicket::MarkWithdrawNumber(const std::vector<std::int32_t>& numberList) {
    for (const std::int32_t number : numberList) {
        MarkNewWithdrawNumber(number, false, false);
    }
}

void BingoTicket::ModifyMarkerDesign(const TicketMarkerCellData& marker) {
    markerData = marker;
    for (auto* cell : ticketCellList) {
        // Applying the theme switches a cell's marker on, so unmarked cells must be passed over.
        // They get the new design from markerData when their number is drawn.
        if (cell->isNumberSelected) {
            cell->ApplyNormalMarkerTheme(markerData);
        }
    }
}

void BingoTicket::SetHighlightTicket(bool value) {
    // The rings are shown only from here: a ticket without any stays so without a walk.
    if (!value && !highlightShown_) {
        return;
    }
    highlightShown_ = value;
    // Marked and blank cells ignore the call themselves, so the ring appears only around numbers
    // still missing.
    for (auto* cell : ticketCellList) {
        cell->HighlightUnMarkedNumber(value);
    }
}

void BingoTicket::SetManualSelectionAllowed(bool value) {
    _manualSelectionAllowed = value;
    for (auto* cell : ticketCellList) {
        cell->SetManualSelectionAllowed(value);
    }
}

engine::Node* BingoTicket::PatternMessageContainer() const {
    return patternMessage_;
}

void BingoTicket::PatternWinningNotification(const std::string& patternName) {
    // Drops the hiding still pending from an earlier win. Otherwise a second win 3 seconds after
    // the first would vanish after 2 seconds instead of 5.
    CancelInvoke(HIDE_PATTERN_MESSAGE);
    HidePatternWinningNotification();
    if (auto* sound = SoundManager::Instance) {
        sound->PatternWinSound();
    }
    if (txtPatternWinningNotification == nullptr) {
        auto* ui = UIManager::Instance;
        engine::Node* made = ui != nullptr && ui->GetTicketWinningPopupAnimation()
                                 ? ui->GetTicketWinningPopupAnimation()(GetNode())
                                 : nullptr;
        if (made == nullptr) {
            engine::Log::Warning("ticket " + TicketId() + ": no pattern-win template");
            return;
        }
        // Over the numbers, so that the message reads on a full ticket.
        made->SetAsLastSibling();
        // The template must have this shape: its first child is a box, and the first child of that
        // box carries the label.
        engine::Node* box = made->GetChild(0);
        engine::Node* text = box != nullptr ? box->GetChild(0) : nullptr;
        txtPatternWinningNotification =
            text != nullptr ? text->GetComponent<engine::Label>() : nullptr;
        if (txtPatternWinningNotification == nullptr) {
            engine::Log::Warning("ticket " + TicketId() + ": the pattern-win template has no label");
            return;
        }
        patternMessage_ = made;
    }
    txtPatternWinningNotification->SetText("Congratulations! You have won <color=\"yellow\">" +
                                           patternName + "</color>");
    patternMessage_->SetActive(true);
    Invoke(HIDE_PATTERN_MESSAGE, PATTERN_MESSAGE_SECONDS);
}

void BingoTicket::HidePatternWinningNotification() {
    // Awake and the first win call this before the message has been made, so both pointers may
    // still be null.
    if (txtPatternWinningNotification != nullptr && patternMessage_ != nullptr) {
        patternMessage_->SetActive(false);
    }
}

// Records a claim's outcome and shows its sign. A full house hides the submit button and so does a
// failed submission with a negative result; a negative result alone leaves the button.
void BingoTicket::TicketSubmitAction(bool ticketResult, bool ticketSubmitFail, bool fullHouse) {
    // A success that is neither a failed submission nor a full house ends here: this call stores
    // no result and shows no sign.
    if (ticketResult && !ticketSubmitFail && !fullHouse) {
        return;
    }
    if ((fullHouse || (ticketSubmitFail && !ticketResult)) && btnTicketSubmit != nullptr) {
        btnTicketSubmit->GetNode()->SetActive(false);
    }
    // Stored before the template is looked up, so SelectedNumberCount reports the claim even when
    // no sign can be made.
    gameTicketData.ticketResult = ticketResult ? "success" : "fail";
    gameTicketData.ticketSubmitted = true;
    SetHighlightTicket(false);
    if (gameObjectTicketResult == nullptr) {
        auto* ui = UIManager::Instance;
        gameObjectTicketResult = ui != nullptr && ui->GetTicketResultObject()
                                     ? ui->GetTicketResultObject()(GetNode())
                                     : nullptr;
        if (gameObjectTicketResult == nullptr) {
            engine::Log::Warning("ticket " + TicketId() + ": no claim result template");
            return;
        }
        // The order of the template's children matters: the first is the sign of success, the
        // second that of refusal. One is switched on and the other off below.
        gameObjectTicketSumbitPositive = gameObjectTicketResult->GetChild(0);
        gameObjectTicketSumbitNegative = gameObjectTicketResult->GetChild(1);
    }
    gameObjectTicketResult->SetActive(true);
    if (gameObjectTicketSumbitPositive != nullptr) {
        gameObjectTicketSumbitPositive->SetActive(ticketResult);
    }
    if (gameObjectTicketSumbitNegative != nullptr) {
        gameObjectTicketSumbitNegative->SetActive(!ticketResult);
    }
}

std::int32_t BingoTicket::SelectedNumberCount() const {
    if (gameTicketData.ticketSubmitted) {
        if (gameTicketData.ticketResult == "fail") {
            return REFUSED_COUNT;
        }
        if (gameTicketData.ticketResult == "success") {
            return CLAIMED_COUNT;
        }
    }
    // Also reached by a submitted ticket whose result is neither of the two words; it is then
    // ranked by its marks like an open one.
    return markedCount_;
}

// Collects the numbers in the order of the cells, not in the order they were drawn.
std::vector<std::int32_t> BingoTicket::GetListOfMarkedNumbers() const {
    std::vector<std::int32_t> marked;
    for (const auto* cell : ticketCellList) {
        if (cell->isNumberSelected) {
            marked.push_back(cell->Number());
        }
    }
    return marked;
}

bool BingoTicket::ReverseSortBySelectedNumber(const BingoTicket* b1, const BingoTicket* b2) {
    // Strictly greater, so two tickets with equal counts give false both ways, as a standard sort
    // requires of its comparison.
    return b1->SelectedNumberCount() > b2->SelectedNumberCount();
}
