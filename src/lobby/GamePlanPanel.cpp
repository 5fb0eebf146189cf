#include "lobby/GamePlanPanel.h"

#include "engine/Log.h"
#include "shell/MyExtension.h"

void GamePlanPanel::OnBingoGameButtonTap() {
    if (!IsActiveAndEnabled()) {
        MyExtension::Open(this);
    }
    engine::Log::Info("GamePlanPanel: the list of bingo games comes with the game plan screen");
}
