#pragma once
// The lobby's first screen: the game buttons, bingo and pongo. While it is shown the screen has no back
// button, so the top bar's balance sits further left.

#include "engine/Behaviour.h"

class GamePlanPanel;

class LobbyGameSelection : public engine::Behaviour {
public:
    // Closes the game selection and hands over to the game plan with the bingo games.
    void OnBingoGameButtonTap();
    // The same with the pongo games.
    void OnPongoGameButtonTap();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Closes the selection and opens the plan with the kind that `open` chooses.
    void HandOver(void (GamePlanPanel::*open)());
};
