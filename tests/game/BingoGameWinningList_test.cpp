/*
 * Checks how records of winning patterns are written into the rows of the list: the prize as text,
 * and a dimmed canvas group for a pattern already won. ROWS and the field table inside Numbered
 * follow the same order, so one index ties a field of the record to its row, and a swapped pair
 * shows up as a wrong number. A record for the smaller ticket fills fewer rows and hides the
 * others, and a later bingo record brings them back.
 */
#include "game/bingo/BingoGameWinningList.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Label.h"
#include "game/DisplayFixture.h"
#include "game/bingo/PrefabBingoWinningPatternPanel.h"
#include "game/bingo/PrefabPongoWinningPatternPanel.h"
#include "scene/Prefabs.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using Row = PrefabPongoWinningPatternPanel* BingoGameWinningList::*;

// The rows of the list in their order.
constexpr std::array<Row, 15> ROWS{
    &BingoGameWinningList::firstColumn,      &BingoGameWinningList::secondColumn,
    &BingoGameWinningList::thirdColumn,      &BingoGameWinningList::fourthColumn,
    &BingoGameWinningList::fifthColumn,      &BingoGameWinningList::firstRow,
    &BingoGameWinningList::secondRow,        &BingoGameWinningList::thirdRow,
    &BingoGameWinningList::fourthRow,        &BingoGameWinningList::fifthRow,
    &BingoGameWinningList::fourCorner,       &BingoGameWinningList::nineCenterSquare,
    &BingoGameWinningList::rightDiagonalLine, &BingoGameWinningList::leftDiagonalLine,
    &BingoGameWinningList::fullHouse};

WinningPatternData Pattern(double prize, bool won = false) {
    return {prize, won};
}

class WinningListTest : public displaytest::DisplayTest {
protected:
    BingoGameWinningList* List() const { return ui->bingoGameWinningList; }
    // The row is a pointer to member, so it is applied to the list first; that yields the panel
    // whose label is read.
    std::string Prize(Row row) const { return (List()->*row)->txtPrize->Text(); }
    float Alpha(Row row) const { return (List()->*row)->canvasGroup->Alpha(); }

    // A bingo record whose pattern i has the prize i + 1; the odd ones are won.
    static BingoGamePatternWinnings Numbered() {
        BingoGamePatternWinnings w;
        // Must keep the order of ROWS, since the tests compare by index: entry 10 is fourCorners
        // here and fourCorner there. The pointers refer to the local record and are used only
        // before it is returned.
        std::array<WinningPatternData*, 15> fields{
            &w.firstColumn, &w.secondColumn, &w.thirdColumn,       &w.fourthColumn,
            &w.fifthColumn, &w.firstRow,     &w.secondRow,         &w.thirdRow,
            &w.fourthRow,   &w.fifthRow,     &w.fourCorners,       &w.nineCenterSquares,
            &w.rightDiagonalLine, &w.leftDiagonalLine, &w.fullHouse};
        // The prize identifies the field: i = 4 gives fifthColumn the prize 5, not won, and i = 9
        // gives fifthRow the prize 10, won.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            *fields[i] = Pattern(static_cast<double>(i + 1), i % 2 == 1);
        }
        return w;
    }
};

TEST_F(WinningListTest, ABingoRecordWritesTheFifteenRowsInOrderAndOpensTheList) {
    ASSERT_NE(List(), nullptr);
    List()->SetDataAndOpen(Numbered());
    EXPECT_TRUE(Shown(List()));
    for (std::size_t i = 0; i < ROWS.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Prize(ROWS[i]), std::to_string(i + 1));
        // A won pattern is dimmed to 0.4 but its row stays visible, as the next check shows.
        EXPECT_FLOAT_EQ(Alpha(ROWS[i]), i % 2 == 1 ? 0.4f : 1.0f);
        EXPECT_TRUE(Shown(List()->*ROWS[i]));
    }
}

TEST_F(WinningListTest, APongoRecordLeavesTheFifthColumnAndRowAlone) {
    // The full record comes first so that every row holds a known text; a row the second record
    // skips can then be told by its old number.
    List()->SetDataAndOpen(Numbered());
    PongoGamePatternWinnings pongo;
    pongo.firstColumn = Pattern(100);
    pongo.fourthRow = Pattern(44);
    pongo.fourCenterSquares = Pattern(12.5, true);
    pongo.fullHouse = Pattern(500);
    List()->SetDataAndOpen(pongo);
    EXPECT_EQ(Prize(&BingoGameWinningList::firstColumn), "100");
    EXPECT_EQ(Prize(&BingoGameWinningList::fourthRow), "44");
    // The four centre squares have no row of their own: they go into the one a bingo record uses
    // for its nine centre squares, replacing the 12 written there before.
    EXPECT_EQ(Prize(&BingoGameWinningList::nineCenterSquare), "12.5");
    EXPECT_FLOAT_EQ(Alpha(&BingoGameWinningList::nineCenterSquare), 0.4f);
    EXPECT_EQ(Prize(&BingoGameWinningList::fullHouse), "500");
    // Not written, and hidden: a 4x4 ticket has no such patterns.
    EXPECT_EQ(Prize(&BingoGameWinningList::fifthColumn), "5");
    EXPECT_EQ(Prize(&BingoGameWinningList::fifthRow), "10");
    EXPECT_FALSE(Shown(List()->fifthColumn));
    EXPECT_FALSE(Shown(List()->fifthRow));
    // A bingo record shows them again.
    List()->SetDataAndOpen(Numbered());
    EXPECT_TRUE(Shown(List()->fifthColumn));
}

TEST_F(WinningListTest, PrizesAreRoundedToTwoDecimalsWithoutTrailingZeros) {
    struct Case {
        double prize;
        const char* shown;
    };
    // 0.125 is exact in binary, a true tie, and goes to the even digit, giving 0.12. 2.675 is
    // stored slightly below its decimal value, so it becomes 2.67. Whole prizes lose the decimal
    // point together with the zeros.
    for (const Case c : {Case{12.5, "12.5"}, Case{100, "100"}, Case{0.125, "0.12"},
                         Case{2.675, "2.67"}, Case{0, "0"}}) {
        SCOPED_TRACE(c.prize);
        BingoGamePatternWinnings w;
        w.fullHouse = Pattern(c.prize);
        List()->SetDataAndOpen(w);
        EXPECT_EQ(Prize(&BingoGameWinningList::fullHouse), c.shown);
    }
}

TEST_F(WinningListTest, TheCloseButtonClosesTheList) {
    List()->SetDataAndOpen(Numbered());
    auto* close = List()->GetNode()->FindDescendant(PREFAB_BACK_BUTTON_NAME);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->GetComponent<engine::Button>()->Click());
    EXPECT_FALSE(Shown(List()));
}

TEST_F(WinningListTest, ABingoPatternBoxKeepsItsCompletedFlag) {
    engine::Node* node = game->AddChild("Box");
    // The node stays inactive until the label and the canvas group are assigned, so the box has
    // both before it is switched on.
    node->SetActive(false);
    auto* box = node->AddComponent<PrefabBingoWinningPatternPanel>();
    box->txtPrize = node->AddChild("Prize")->AddComponent<engine::Label>();
    box->canvasGroup = node->AddComponent<engine::CanvasGroup>();
    node->SetActive(true);
    box->SetData(Pattern(25, true));
    EXPECT_TRUE(box->PatternCompleted());
    EXPECT_FLOAT_EQ(box->canvasGroup->Alpha(), 0.4f);
    // The same box is filled again: flag and alpha must follow the new record in both directions,
    // not just when a pattern becomes won.
    box->SetData(Pattern(25, false));
    EXPECT_FALSE(box->PatternCompleted());
    EXPECT_FLOAT_EQ(box->canvasGroup->Alpha(), 1);
}

} // namespace
