/*
 * Copies the prizes of one winnings record into a fixed set of pattern rows and then opens the
 * list. There is one overload for each game kind, and both write to the same row objects, so what
 * a row shows depends on the last record that wrote it. Each overload first sets whether the fifth
 * column and fifth row are visible, then fills its rows, and opens the panel last.
 */
#include "game/bingo/BingoGameWinningList.h"

#include "engine/Node.h"
#include "engine/Wiring.h"
#include "game/bingo/PrefabPongoWinningPatternPanel.h"
#include "net/GameRecords.h"
#include "shell/MyExtension.h"

// Lists every row by name because the methods below dereference these pointers without a null
// check.
void BingoGameWinningList::Awake() {
    engine::RequireWired(*this, {{"firstColumn", firstColumn},
                                 {"secondColumn", secondColumn},
                                 {"thirdColumn", thirdColumn},
                                 {"fourthColumn", fourthColumn},
                                 {"fifthColumn", fifthColumn},
                                 {"firstRow", firstRow},
                                 {"secondRow", secondRow},
                                 {"thirdRow", thirdRow},
                                 {"fourthRow", fourthRow},
                                 {"fifthRow", fifthRow},
                                 {"fourCorner", fourCorner},
                                 {"nineCenterSquare", nineCenterSquare},
                                 {"rightDiagonalLine", rightDiagonalLine},
                                 {"leftDiagonalLine", leftDiagonalLine},
                                 {"fullHouse", fullHouse}});
}

void BingoGameWinningList::SetDataAndOpen(const BingoGamePatternWinnings& winnings) {
    // An earlier pongo record may have hidden these two rows, so they are switched on again each
    // time.
    ShowFifthRows(true);
    firstColumn->SetData(winnings.firstColumn);
    secondColumn->SetData(winnings.secondColumn);
    thirdColumn->SetData(winnings.thirdColumn);
    fourthColumn->SetData(winnings.fourthColumn);
    fifthColumn->SetData(winnings.fifthColumn);
    firstRow->SetData(winnings.firstRow);
    secondRow->SetData(winnings.secondRow);
    thirdRow->SetData(winnings.thirdRow);
    fourthRow->SetData(winnings.fourthRow);
    fifthRow->SetData(winnings.fifthRow);
    fourCorner->SetData(winnings.fourCorners);
    nineCenterSquare->SetData(winnings.nineCenterSquares);
    rightDiagonalLine->SetData(winnings.rightDiagonalLine);
    leftDiagonalLine->SetData(winnings.leftDiagonalLine);
    fullHouse->SetData(winnings.fullHouse);
    // Opened only after all fifteen rows are written, so the list does not appear with the values
    // of an earlier record.
    MyExtension::Open(this);
}

void BingoGameWinningList::SetDataAndOpen(const PongoGamePatternWinnings& winnings) {
    // A 4x4 ticket has no fifth column or row: those rows keep what they showed, hidden.
    ShowFifthRows(false);
    firstColumn->SetData(winnings.firstColumn);
    secondColumn->SetData(winnings.secondColumn);
    thirdColumn->SetData(winnings.thirdColumn);
    fourthColumn->SetData(winnings.fourthColumn);
    firstRow->SetData(winnings.firstRow);
    secondRow->SetData(winnings.secondRow);
    thirdRow->SetData(winnings.thirdRow);
    fourthRow->SetData(winnings.fourthRow);
    fourCorner->SetData(winnings.fourCorners);
    // The row for the centre squares is shared: a 5x5 game puts its nine-square prize here, a 4x4
    // game its four-square prize.
    nineCenterSquare->SetData(winnings.fourCenterSquares);
    rightDiagonalLine->SetData(winnings.rightDiagonalLine);
    leftDiagonalLine->SetData(winnings.leftDiagonalLine);
    fullHouse->SetData(winnings.fullHouse);
    MyExtension::Open(this);
}

void BingoGameWinningList::OnCloseButtonTap() {
    MyExtension::Close(this);
}

// Switches the nodes of the rows, not the row objects, so both pointers stay valid while hidden.
void BingoGameWinningList::ShowFifthRows(bool show) {
    fifthColumn->GetNode()->SetActive(show);
    fifthRow->GetNode()->SetActive(show);
}
