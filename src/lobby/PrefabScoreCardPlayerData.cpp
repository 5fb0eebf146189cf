/*
 * Fills one winner row and stretches it when its winning type needs more height. SetData writes
 * the labels, and each enabling starts a routine that measures after a delay, so the text must be
 * in place before that delay runs out.
 */
#include "lobby/PrefabScoreCardPlayerData.h"

#include "engine/Label.h"
#include "engine/LayoutElement.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "net/GameRecords.h"
#include "shell/NumberFormat.h"

#include <string>

void PrefabScoreCardPlayerData::Awake() {
    engine::RequireWired(*this, {{"txtRank", txtRank},
                                 {"txtPlayerName", txtPlayerName},
                                 {"txtWinningType", txtWinningType},
                                 {"txtTotalWinnings", txtTotalWinnings}});
}

void PrefabScoreCardPlayerData::OnEnable() {
    StartRoutine(FitHeight());
}

engine::Routine PrefabScoreCardPlayerData::FitHeight() {
    co_await engine::WaitForSeconds(MEASURE_DELAY_SECONDS);
    const float labelHeight = txtWinningType->Rect().Height();
    // An equal height counts as fitting. A row of 60 with a label of 90 grows to 90 + 28 = 118;
    // when it is enabled again, 90 is below 118 and it stays as it is.
    if (labelHeight <= Rect().Height()) {
        co_return;
    }
    const float height = labelHeight + EXTRA_ROW_HEIGHT;
    Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    // Inside a column layout the row's own element is what the column reads.
    if (auto* element = GetComponent<engine::LayoutElement>()) {
        element->SetPreferredHeight(height);
        element->SetMinHeight(height);
    }
}

void PrefabScoreCardPlayerData::SetData(const WinnerPlayerData& data) {
    txtPlayerName->SetText(data.playerName);
    txtWinningType->SetText(data.lineTypeDisplay);
    txtTotalWinnings->SetText(NumberFormat::Rounded2(data.wonAmount));
    // The badge is the rank label's parent node. Other ranks hide it, so their label text is never
    // written; winners who share rank 1 each show it.
    const bool first = data.rank == 1;
    if (first) {
        txtRank->SetText("1");
    }
    txtRank->GetNode()->Parent()->SetActive(first);
}
