#pragma once
// The lobby's withdrawal sub-panel, opened from the top bar's menu: it presents the same
// withdrawal form as the wallet, with a back button of its own that returns to the game
// selection.

#include "engine/Behaviour.h"

class WithdrawPanel : public engine::Behaviour {
public:
    void OnBackButtonTap();
};
