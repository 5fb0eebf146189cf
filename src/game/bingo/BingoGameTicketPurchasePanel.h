#pragma once
// The bingo purchase panel: closing it, refused terms and an accepted purchase all close the
// bingo container and go back to the game plan.

#include "game/bingo/TicketPurchasePanel.h"

class BingoGameTicketPurchasePanel : public TicketPurchasePanel {
public:
    void OnCloseButtonTap() override;

protected:
    void LeavePurchase() override;
    void AfterPurchase() override;
};
