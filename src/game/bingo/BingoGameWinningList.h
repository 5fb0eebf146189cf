#pragma once
// The winnings list of a live game: one row per winning pattern with its prize, dimmed once
// won. One list serves both game kinds; a pongo game writes thirteen rows and the two rows
// it has no pattern for (fifth column, fifth row) are hidden until a bingo record comes.
// Opening it asks the server for nothing: it shows the values last written.

#include "engine/Behaviour.h"

class PrefabPongoWinningPatternPanel;
struct BingoGamePatternWinnings;
struct PongoGamePatternWinnings;

class BingoGameWinningList : public engine::Behaviour {
public:
    PrefabPongoWinningPatternPanel* firstColumn = nullptr;
    PrefabPongoWinningPatternPanel* secondColumn = nullptr;
    PrefabPongoWinningPatternPanel* thirdColumn = nullptr;
    PrefabPongoWinningPatternPanel* fourthColumn = nullptr;
    PrefabPongoWinningPatternPanel* fifthColumn = nullptr;
    PrefabPongoWinningPatternPanel* firstRow = nullptr;
    PrefabPongoWinningPatternPanel* secondRow = nullptr;
    PrefabPongoWinningPatternPanel* thirdRow = nullptr;
    PrefabPongoWinningPatternPanel* fourthRow = nullptr;
    PrefabPongoWinningPatternPanel* fifthRow = nullptr;
    PrefabPongoWinningPatternPanel* fourCorner = nullptr;
    PrefabPongoWinningPatternPanel* nineCenterSquare = nullptr;
    PrefabPongoWinningPatternPanel* rightDiagonalLine = nullptr;
    PrefabPongoWinningPatternPanel* leftDiagonalLine = nullptr;
    PrefabPongoWinningPatternPanel* fullHouse = nullptr;

    void SetDataAndOpen(const BingoGamePatternWinnings& bingoGamePatternWinnings);
    void SetDataAndOpen(const PongoGamePatternWinnings& pongoGamePatternWinnings);
    void OnCloseButtonTap();

protected:
    void Awake() override;

private:
    void ShowFifthRows(bool show);
};
