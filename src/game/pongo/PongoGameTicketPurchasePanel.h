#pragma once
// The pongo purchase panel: closing it goes back to the lobby's game selection; refused
// terms and an accepted purchase go back to the game plan. The pongo container closes in all
// three, as the bingo one does.

#include "game/bingo/TicketPurchasePanel.h"

class PongoGameTicketPurchasePanel : public TicketPurchasePanel {
public:
    void OnCloseButtonTap() override;

protected:
    void LeavePurchase() override;
    void AfterPurchase() override;
};
