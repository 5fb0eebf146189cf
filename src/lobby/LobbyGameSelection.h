#pragma once
// The lobby's first screen: one game button, bingo. While it is shown the screen has no back
// button, so the top bar's balance sits further left.

#include "engine/Behaviour.h"

class LobbyGameSelection : public engine::Behaviour {
public:
    // Closes the game selection and hands over to the game plan with the bingo games.
    void OnBingoGameButtonTap();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
