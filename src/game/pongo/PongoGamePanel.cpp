/*
 * Switches the pongo container between its purchase panel and its live panel, closing both before
 * it opens the one asked for with the game handed over.
 */
#include "game/pongo/PongoGamePanel.h"

#include "engine/Wiring.h"
#include "game/pongo/PongoGamePlayPanel.h"
#include "game/pongo/PongoGameTicketPurchasePanel.h"
#include "net/LobbyRecords.h"
#include "shell/MyExtension.h"

#include <utility>

void PongoGamePanel::Awake() {
    engine::RequireWired(*this, {{"pongoGameTicketPurchasePanel", pongoGameTicketPurchasePanel},
                                 {"pongoGamePlayPanel", pongoGamePlayPanel},
                                 {"imgBackground", imgBackground}});
}

void PongoGamePanel::OnEnable() {
    SetGameBackgroundId(0);
}

void PongoGamePanel::OpenTicketPurchasePanel(std::shared_ptr<GameData> game) {
    gameData = std::move(game);
    // Without this, a panel left open from the previous game would stay visible beside the new
    // one.
    Reset();
    pongoGameTicketPurchasePanel->OpenPanel(gameData);
    MyExtension::Open(this);
}

void PongoGamePanel::OpenGamePlayPanel(std::shared_ptr<GameData> game) {
    gameData = std::move(game);
    Reset();
    pongoGamePlayPanel->OpenPanel(gameData);
    MyExtension::Open(this);
}

void PongoGamePanel::Reset() {
    // Closes the two child panels only; the container stays as it is and gameData is kept.
    MyExtension::Close(pongoGameTicketPurchasePanel);
    MyExtension::Close(pongoGamePlayPanel);
}
