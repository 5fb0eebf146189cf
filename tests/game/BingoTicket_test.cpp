#include "game/bingo/BingoTicket.h"
#include "game/LiveGameFixture.h"

#include "account/PlayPreferences.h"
#include "game/bingo/PrefabPongoGameTicket4x4.h"

#include <gtest/gtest.h>

namespace {

using namespace livetest;

class BingoTicketTest : public screentest::ScreenTest {
protected:
    void SetUp() override { BuildDesigned(); }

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
    EXPECT_EQ(ticket->TotalTicketNumberCount(), 24);
    EXPECT_EQ(ticket->ticketCellList[24]->Number(), longer[24]);

    std::vector<int> shorter(longer.begin(), longer.begin() + 20);
    ticket->SetData(Record(shorter), ui->defaultMarker);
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
    EXPECT_EQ(ticket->SelectedNumberCount(), 7);
    EXPECT_FALSE(ticket->ticketCellList[12]->isNumberSelected);
    ticket->SetData(Record(numbers), ui->defaultMarker);
    EXPECT_EQ(ticket->SelectedNumberCount(), 7);
    EXPECT_EQ(ticket->txtTicketNumber->Text(), "7");
}

TEST_F(BingoTicketTest, ATicketOutsideTheBingoScreenTogglesItsMarkUnchecked) {
    auto* ticket = LiveGameScreens::MakePongoTicket4x4(canvas);
    const auto all = TicketNumbers(0);
    ticket->SetData(Record({all.begin(), all.begin() + 16}), ui->defaultMarker);
    ticket->SetManualSelectionAllowed(true);
    BingoTicketSingleCellData* cell = ticket->ticketCellList[3];
    cell->button->Click();
    EXPECT_TRUE(cell->isNumberSelected);
    cell->button->Click();
    EXPECT_FALSE(cell->isNumberSelected);
    EXPECT_FALSE(Sent("SelectTicketNumber"));
}

TEST_F(BingoTicketTest, TheLargeNumberSettingResizesEveryTicketsNumbersAtOnce) {
    auto* bingo = LiveGameScreens::MakeBingoTicket5x5(canvas);
    auto* pongo = LiveGameScreens::MakePongoTicket4x4(canvas);
    auto size = [](BingoTicket* ticket) { return ticket->ticketCellList[0]->txtNumber->FontSize(); };
    EXPECT_FLOAT_EQ(size(bingo), bingo->numberFontSize);
    ASSERT_GT(bingo->largeNumberFontSize, bingo->numberFontSize);

    PlayPreferences::SetLargeTicketNumbers(true);
    EXPECT_FLOAT_EQ(size(bingo), bingo->largeNumberFontSize);
    EXPECT_FLOAT_EQ(size(pongo), pongo->largeNumberFontSize);
    // A ticket made while the setting is on starts large.
    EXPECT_FLOAT_EQ(size(LiveGameScreens::MakeBingoTicket5x5(canvas)), bingo->largeNumberFontSize);
    EXPECT_EQ(settings.GetInt(PlayPreferences::LARGE_TICKET_NUMBERS), 1);

    PlayPreferences::SetLargeTicketNumbers(false);
    EXPECT_FLOAT_EQ(size(bingo), bingo->numberFontSize);
}

} // namespace
