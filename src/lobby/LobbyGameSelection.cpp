/*
 * Swaps the selection for the game plan and shifts the top bar's balance as the screen comes and
 * goes. Both taps go through HandOver and differ only in the GamePlanPanel method they pass.
 */
#include "lobby/LobbyGameSelection.h"

#include "engine/Log.h"
#include "lobby/GamePlanPanel.h"
#include "lobby/LobbyPanel.h"
#include "lobby/TopBarPanel.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"

namespace {

TopBarPanel* TopBar() {
    return UIManager::Instance != nullptr ? UIManager::Instance->topBarPanel : nullptr;
}

} // namespace

void LobbyGameSelection::OnBingoGameButtonTap() {
    HandOver(&GamePlanPanel::OnBingoGameButtonTap);
}

void LobbyGameSelection::OnPongoGameButtonTap() {
    HandOver(&GamePlanPanel::OnPongoGameButtonTap);
}

// The selection closes before the lobby is looked up, so with no lobby it stays closed and only an
// error is logged.
void LobbyGameSelection::HandOver(void (GamePlanPanel::*open)()) {
    MyExtension::Close(this);
    auto* lobby = UIManager::Instance != nullptr ? UIManager::Instance->lobbyPanel : nullptr;
    if (lobby == nullptr) {
        engine::Log::Error("LobbyGameSelection: no lobby to open the game plan in");
        return;
    }
    (lobby->gamePlanPanel->*open)();
}

void LobbyGameSelection::OnEnable() {
    if (TopBar() != nullptr) {
        TopBar()->MoveBalancePanel(false);
    }
}

// Runs however the selection is closed, not just through HandOver, so the balance also goes back
// from 50 to 168 when the lobby closes it.
void LobbyGameSelection::OnDisable() {
    if (TopBar() != nullptr) {
        TopBar()->MoveBalancePanel(true);
    }
}
