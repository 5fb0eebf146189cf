/*
 * Records the won flag, then has the base class dim the row.
 */
#include "game/bingo/PrefabBingoWinningPatternPanel.h"

void PrefabBingoWinningPatternPanel::SetPatternCompleted(bool completed) {
    _patternCompleted = completed;
    PrefabPongoWinningPatternPanel::SetPatternCompleted(completed);
}
