#pragma once
// The game plan: the list of scheduled games of one kind.

#include "engine/Behaviour.h"

class GamePlanPanel : public engine::Behaviour {
public:
    // Opens the plan (when closed) for the bingo games.
    void OnBingoGameButtonTap();
};
