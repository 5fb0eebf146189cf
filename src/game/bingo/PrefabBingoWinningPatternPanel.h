#pragma once
// A pattern prize box of the bingo game screen: a winnings row that also keeps whether its
// pattern has been won.

#include "game/bingo/PrefabPongoWinningPatternPanel.h"

class PrefabBingoWinningPatternPanel : public PrefabPongoWinningPatternPanel {
public:
    bool PatternCompleted() const { return _patternCompleted; }
    void SetPatternCompleted(bool completed) override;

private:
    bool _patternCompleted = false;
};
