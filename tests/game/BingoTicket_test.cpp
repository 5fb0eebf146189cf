/*
 * Checks tickets built straight onto the canvas, without opening a game: filling them from number
 * lists, marking drawn numbers, toggling a mark by hand and switching between normal and large
 * numbers. SetData puts a record into the cells and comes before marking or selecting; marks
 * already made outlive a second SetData with the same numbers. The size switch goes through
 * PlayPreferences, and the tickets follow it without being called themselves.
 */
#include "game/bingo/BingoTicket.h"
#include "game/LiveGameFixture.h"

#include "account/PlayPreferences.h"
#include "engine/GridLayoutGroup.h"
#include "engine/RectTransform.h"
#include "game/bingo/PrefabPongoGameTicket4x4.h"

#include <gtest/gtest.h>

namespace {

using namespace livetest;

class BingoTicketTest : public screentest::ScreenTest {
protected:
    void SetUp() override { BuildDesigned(); }

    // The id and the ticket number are the same in each record, so filling a ticket twice stands
    // for a new record of the same ticket. The list is taken by value, which leaves the caller's
    // own vector usable afterwards.
    static GameTicketData Record(std::vector<int> numbers) {
        GameTicketData data;
        data.id = "t1";
        data.ticketNumber = "7";
        data.ticketCellNumberList = std::move(numbers);
        return data;
    }
};

TEST_F(BingoTicketTest, NumberListsLongerOrShorterThanTheTicket) {
    auto* ticket = LiveGameScreens::MakeBingoTicket5x5(canvas);
    std::vector<int> longer = TicketNumbers(0);
    longer.push_back(70);
    longer.push_back(71);
    ticket->SetData(Record(longer), ui->defaultMarker);
    // The free cell at index 12 is not counted, so 25 cells give 24. The two surplus numbers
    // change neither the count nor the last cell.
    EXPECT_EQ(ticket->TotalTicketNumberCount(), 24);
    EXPECT_EQ(ticket->ticketCellList[24]->Number(), longer[24]);

    // The same ticket is filled again, so its last five cells must lose the numbers they had. One
    // of the 20 remaining entries falls on the free cell, which leaves 19.
    std::vector<int> shorter(longer.begin(), longer.begin() + 20);
    ticket->SetData(Record(shorter), ui->defaultMarker);
    // Selection is allowed for the ticket as a whole, yet cells without a number must still refuse
    // a tap.
    ticket->SetManualSelectionAllowed(true);
    EXPECT_EQ(ticket->TotalTicketNumberCount(), 19);
    for (std::size_t i = 20; i < 25; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ticket->ticketCellList[i]->txtNumber->Text().empty());
        EXPECT_FALSE(ticket->ticketCellList[i]->button->IsInteractable());
    }
    EXPECT_TRUE(ticket->ticketCellList[0]->button->IsInteractable());
}

TEST_F(BingoTicketTest, MarksCountAndSurviveANewRecord) {
    auto* ticket = LiveGameScreens::MakeBingoTicket5x5(canvas);
    const auto numbers = TicketNumbers(0);
    ticket->SetData(Record(numbers), ui->defaultMarker);
    // Seven numbers of the ticket, and 0, which is no drawn number and never the free cell.
    ticket->MarkWithdrawNumber({numbers[0], numbers[1], numbers[2], numbers[3], numbers[5],
                                numbers[6], numbers[7], 0});
    // Eight values went in and seven count, because 0 matches nothing.
    EXPECT_EQ(ticket->SelectedNumberCount(), 7);
    EXPECT_FALSE(ticket->ticketCellList[12]->isNumberSelected);
    // The cells are written anew here, and the marks must be carried over instead of being cleared
    // with them.
    ticket->SetData(Record(numbers), ui->defaultMarker);
    EXPECT_EQ(ticket->SelectedNumberCount(), 7);
    EXPECT_EQ(ticket->txtTicketNumber->Text(), "7");
}

TEST_F(BingoTicketTest, ATicketOutsideTheBingoScreenTogglesItsMarkUnchecked) {
    auto* ticket = LiveGameScreens::MakePongoTicket4x4(canvas);
    const auto all = TicketNumbers(0);
    // The first 16 numbers fill the 4 by 4 grid.
    ticket->SetData(Record({all.begin(), all.begin() + 16}), ui->defaultMarker);
    ticket->SetManualSelectionAllowed(true);
    BingoTicketSingleCellData* cell = ticket->ticketCellList[3];
    // No number has been marked as drawn on this ticket, and the cell takes the mark all the same.
    cell->button->Click();
    EXPECT_TRUE(cell->isNumberSelected);
    cell->button->Click();
    EXPECT_FALSE(cell->isNumberSelected);
    // Neither click may send a request: the toggle stays local to the ticket.
    EXPECT_FALSE(Sent("SelectTicketNumber"));
}

// The switch takes effect at once on the tickets shown: the card, its cells and their
// numbers, and the captions above the grid; a ticket made meanwhile starts in the mode.
TEST_F(BingoTicketTest, TheLargeNumberSettingResizesEveryTicketsNumbersAtOnce) {
    auto* bingo = LiveGameScreens::MakeBingoTicket5x5(canvas);
    auto* pongo = LiveGameScreens::MakePongoTicket4x4(canvas);
    // With equal measures in both modes the checks below would pass without any resizing, so the
    // test stops here in that case.
    ASSERT_GT(bingo->largeSize.cellSize, bingo->normalSize.cellSize);
    ASSERT_GT(bingo->largeSize.numberFontSize, bingo->normalSize.numberFontSize);
    // What the ticket shows against the mode's measures; `side` cells a row.
    auto expectMode = [](BingoTicket* ticket, int side, const BingoTicket::TicketSize& size) {
        const engine::Vec2 card = ticket->GetNode()->Rect().Size();
        const engine::Vec2 grid = ticket->gridTicketCells->GetNode()->Rect().Size();
        EXPECT_FLOAT_EQ(card.x, size.card.x);
        EXPECT_FLOAT_EQ(card.y, size.card.y);
        EXPECT_FLOAT_EQ(ticket->gridTicketCells->CellSize().x, size.cellSize);
        // The grid's own size has to change along with its cells: five cell sizes a side for
        // bingo, four for pongo.
        EXPECT_FLOAT_EQ(grid.x, size.cellSize * static_cast<float>(side));
        EXPECT_FLOAT_EQ(grid.y, size.cellSize * static_cast<float>(side));
        // The last cell speaks for the rest: a resize that stopped partway through the list would
        // leave it at the old font size.
        EXPECT_FLOAT_EQ(ticket->ticketCellList.back()->txtNumber->FontSize(), size.numberFontSize);
        EXPECT_FLOAT_EQ(ticket->txtTicketNumber->FontSize(), size.captionFontSize);
    };
    {
        SCOPED_TRACE("normal");
        expectMode(bingo, 5, bingo->normalSize);
        expectMode(pongo, 4, pongo->normalSize);
        EXPECT_FLOAT_EQ(bingo->normalSize.card.x, LiveGameScreens::TICKET_WIDTH);
    }

    // Nothing is called on the tickets and no frame runs between the switch and the checks, so the
    // change must reach them within this call.
    PlayPreferences::SetLargeTicketNumbers(true);
    {
        SCOPED_TRACE("large");
        expectMode(bingo, 5, bingo->largeSize);
        expectMode(pongo, 4, pongo->largeSize);
        EXPECT_FLOAT_EQ(bingo->largeSize.card.x, LiveGameScreens::LARGE_TICKET_WIDTH);
        // The count beside the ticket number, hidden until the first refresh, grows too.
        EXPECT_FLOAT_EQ(bingo->txtNumberToGo->FontSize(), bingo->largeSize.captionFontSize);
        expectMode(LiveGameScreens::MakeBingoTicket5x5(canvas), 5, bingo->largeSize);
    }
    // The switch also stores the choice in the settings, as the integer 1.
    EXPECT_EQ(settings.GetInt(PlayPreferences::LARGE_TICKET_NUMBERS), 1);

    // Switching back must restore the first measures exactly, and it leaves the preference off
    // when the test ends.
    PlayPreferences::SetLargeTicketNumbers(false);
    {
        SCOPED_TRACE("normal again");
        expectMode(bingo, 5, bingo->normalSize);
        expectMode(pongo, 4, pongo->normalSize);
    }
}

} // namespace
