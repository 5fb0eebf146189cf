#include "game/pongo/PongoGamePlayPanel.h"

#include "net/LobbyRecords.h"
#include "shell/MyExtension.h"

void PongoGamePlayPanel::OpenPanel(std::shared_ptr<GameData> gameData) {
    gameData_ = std::move(gameData);
    MyExtension::Open(this);
}
