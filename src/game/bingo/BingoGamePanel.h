#pragma once
// The bingo game container: ticket purchase and the live game screen.

#include "engine/Behaviour.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "net/LobbyRecords.h"

#include <string>

class BingoGamePanel : public engine::Behaviour {
public:
    BingoGamePlayPanel* bingoGamePlayPanel = nullptr;

    // The id of the game on screen while the container is open; empty otherwise.
    std::string GameId() const {
        if (!IsActiveAndEnabled() || bingoGamePlayPanel == nullptr ||
            !bingoGamePlayPanel->CurrentGame()) {
            return {};
        }
        return bingoGamePlayPanel->CurrentGame()->gameId;
    }
};
