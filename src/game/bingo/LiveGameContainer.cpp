/*
 * Without a UIManager the background keeps its picture, and without game data the id is an empty
 * text.
 */
#include "game/bingo/LiveGameContainer.h"

#include "engine/Image.h"
#include "net/LobbyRecords.h"
#include "shell/UIManager.h"

void LiveGameContainer::SetGameBackgroundId(int id) {
    if (auto* ui = UIManager::Instance) {
        imgBackground->SetSprite(ui->GetBackgroundSprite(id));
    }
}

std::string LiveGameContainer::GameId() const {
    return IsActiveAndEnabled() && gameData ? gameData->gameId : std::string();
}
