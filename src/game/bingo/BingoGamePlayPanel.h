#pragma once
// The live bingo game screen and the controller of one game session.

#include "engine/Behaviour.h"

#include <memory>

struct GameData;

class BingoGamePlayPanel : public engine::Behaviour {
public:
    // Opened by the bingo game container when the player presses Play.
    void OpenPanel(std::shared_ptr<GameData> gameData);

    const std::shared_ptr<GameData>& CurrentGame() const { return gameData_; }

private:
    std::shared_ptr<GameData> gameData_;
};
