#include "game/bingo/BingoGamePlayPanel.h"

#include "net/LobbyRecords.h"
#include "shell/MyExtension.h"

void BingoGamePlayPanel::OpenPanel(std::shared_ptr<GameData> gameData) {
    gameData_ = std::move(gameData);
    MyExtension::Open(this);
}
