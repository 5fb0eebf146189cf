#pragma once
// The bingo game container: it holds the purchase panel and the live game panel and shows
// one of them for the game the plan handed over, over the game background. The record it
// keeps is the plan card's own.

#include "game/bingo/LiveGameContainer.h"

#include <memory>

struct GameData;
class BingoGameTicketPurchasePanel;
class BingoGamePlayPanel;

class BingoGamePanel : public LiveGameContainer {
public:
    BingoGameTicketPurchasePanel* bingoGameTicketPurchasePanel = nullptr;
    BingoGamePlayPanel* bingoGamePlayPanel = nullptr;

    void OpenTicketBuyPanel(std::shared_ptr<GameData> game);
    void OpenGamePlayPanel(std::shared_ptr<GameData> game);
    // Closes the purchase panel and the play panel.
    void Reset();

protected:
    void Awake() override;
};
