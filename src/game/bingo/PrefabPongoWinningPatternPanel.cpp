/*
 * Shows a pattern's prize as text and its won state as the row's opacity.
 */
#include "game/bingo/PrefabPongoWinningPatternPanel.h"

#include "engine/CanvasGroup.h"
#include "engine/Label.h"
#include "engine/Wiring.h"
#include "net/GameRecords.h"
#include "shell/NumberFormat.h"

void PrefabPongoWinningPatternPanel::Awake() {
    engine::RequireWired(*this, {{"txtPrize", txtPrize}, {"canvasGroup", canvasGroup}});
}

void PrefabPongoWinningPatternPanel::SetData(const WinningPatternData& data) {
    SetPatternPrize(data.prize);
    // The call is virtual, so a derived row receives the status here too.
    SetPatternCompleted(data.status);
}

void PrefabPongoWinningPatternPanel::SetPatternPrize(double prize) {
    txtPrize->SetText(NumberFormat::Rounded2(prize));
}

void PrefabPongoWinningPatternPanel::SetPatternCompleted(bool completed) {
    // Sets both states, so a row given an unwon pattern returns to full opacity.
    canvasGroup->SetAlpha(completed ? COMPLETED_ALPHA : 1.0f);
}
