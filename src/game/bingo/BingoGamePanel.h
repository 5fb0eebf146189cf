#pragma once
// The bingo game container: ticket purchase and the live game screen.

#include "engine/Behaviour.h"

#include <string>

class BingoGamePanel : public engine::Behaviour {
public:
    // The id of the game shown; empty while no game is open.
    std::string GameId() const { return {}; }
};
