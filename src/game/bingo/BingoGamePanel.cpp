/*
 * Switches the bingo container between buying tickets and live play. Both open methods keep the
 * same order: open the container, store the shared game record, close both inner panels through
 * Reset, then open the wanted one with that record.
 */
#include "game/bingo/BingoGamePanel.h"

#include "engine/Wiring.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "game/bingo/BingoGameTicketPurchasePanel.h"
#include "net/LobbyRecords.h"
#include "shell/MyExtension.h"

#include <utility>

void BingoGamePanel::Awake() {
    engine::RequireWired(*this, {{"bingoGameTicketPurchasePanel", bingoGameTicketPurchasePanel},
                                 {"bingoGamePlayPanel", bingoGamePlayPanel},
                                 {"imgBackground", imgBackground}});
}

void BingoGamePanel::OpenTicketBuyPanel(std::shared_ptr<GameData> game) {
    MyExtension::Open(this);
    gameData = std::move(game);
    Reset();
    bingoGameTicketPurchasePanel->OpenPanel(gameData);
}

void BingoGamePanel::OpenGamePlayPanel(std::shared_ptr<GameData> game) {
    MyExtension::Open(this);
    gameData = std::move(game);
    Reset();
    bingoGamePlayPanel->OpenPanel(gameData);
}

// Closes the panel that is about to open as well, so the caller has to open it after this and not
// before.
void BingoGamePanel::Reset() {
    MyExtension::Close(bingoGameTicketPurchasePanel);
    MyExtension::Close(bingoGamePlayPanel);
}
