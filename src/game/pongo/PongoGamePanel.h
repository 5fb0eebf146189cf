#pragma once
// The pongo game container: the pongo purchase panel and the live pongo panel, shown for the
// game the plan handed over. It opens itself as the last step of each open operation and
// shows background 0 each time it opens.

#include "game/bingo/LiveGameContainer.h"

#include <memory>

struct GameData;
class PongoGameTicketPurchasePanel;
class PongoGamePlayPanel;

class PongoGamePanel : public LiveGameContainer {
public:
    PongoGameTicketPurchasePanel* pongoGameTicketPurchasePanel = nullptr;
    PongoGamePlayPanel* pongoGamePlayPanel = nullptr;

    void OpenTicketPurchasePanel(std::shared_ptr<GameData> game);
    void OpenGamePlayPanel(std::shared_ptr<GameData> game);
    void Reset();

protected:
    void Awake() override;
    void OnEnable() override;
};
