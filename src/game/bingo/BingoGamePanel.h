#pragma once
// The bingo game container: it holds the purchase panel and the live game panel and shows
// one of them for the game the plan handed over, over the game background. The record it
// keeps is the plan card's own.

#include "engine/Behaviour.h"

#include <memory>
#include <string>

namespace engine {
class Image;
}

struct GameData;
class BingoGameTicketPurchasePanel;
class BingoGamePlayPanel;

class BingoGamePanel : public engine::Behaviour {
public:
    BingoGameTicketPurchasePanel* bingoGameTicketPurchasePanel = nullptr;
    BingoGamePlayPanel* bingoGamePlayPanel = nullptr;
    engine::Image* imgBackground = nullptr;
    std::shared_ptr<GameData> gameData;

    void OpenTicketBuyPanel(std::shared_ptr<GameData> game);
    void OpenGamePlayPanel(std::shared_ptr<GameData> game);
    // Closes the purchase panel and the play panel.
    void Reset();
    // Shows the registry's background picture for that id.
    void SetGameBackgroundId(int id);
    // The kept game's id while the container is open; empty otherwise.
    std::string GameId() const;

protected:
    void Awake() override;
};
