#pragma once
// What the bingo and the pongo game containers hold alike: the game the plan handed over, and
// the background picture behind their panels.

#include "engine/Behaviour.h"

#include <memory>
#include <string>

namespace engine {
class Image;
}

struct GameData;

class LiveGameContainer : public engine::Behaviour {
public:
    engine::Image* imgBackground = nullptr;
    std::shared_ptr<GameData> gameData;

    // Shows the registry's background picture for that id.
    void SetGameBackgroundId(int id);
    // The kept game's id while the container is open; empty otherwise.
    std::string GameId() const;
};
