#pragma once
// The pongo game container: the pongo purchase panel and the live pongo panel, shown for the
// game the plan handed over. It opens itself as the last step of each open operation and
// shows background 0 each time it opens.

#include "engine/Behaviour.h"

#include <memory>
#include <string>

namespace engine {
class Image;
}

struct GameData;
class PongoGameTicketPurchasePanel;
class PongoGamePlayPanel;

class PongoGamePanel : public engine::Behaviour {
public:
    PongoGameTicketPurchasePanel* pongoGameTicketPurchasePanel = nullptr;
    PongoGamePlayPanel* pongoGamePlayPanel = nullptr;
    engine::Image* imgBackground = nullptr;
    std::shared_ptr<GameData> gameData;

    void OpenTicketPurchasePanel(std::shared_ptr<GameData> game);
    void OpenGamePlayPanel(std::shared_ptr<GameData> game);
    void Reset();
    void SetGameBackgroundId(int id);
    std::string GameId() const;

protected:
    void Awake() override;
    void OnEnable() override;
};
