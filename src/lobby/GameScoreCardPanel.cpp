/*
 * Rebuilds the list of winner rows, opens the panel and then refreshes its layout once the rows
 * have had time to grow. Rows come from the template function and stretch themselves 0.2 s after
 * they are shown, so the refresh waits 0.3 s to measure their final heights.
 */
#include "lobby/GameScoreCardPanel.h"

#include "engine/ContentSizeFitter.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "lobby/PrefabScoreCardPlayerData.h"
#include "net/GameRecords.h"
#include "shell/MyExtension.h"
#include "shell/Utility.h"

// The row template is a function, not a pointer, so `this` serves as its non-null mark when one is
// set.
void GameScoreCardPanel::Awake() {
    engine::RequireWired(*this,
                         {{"transformContainer", transformContainer},
                          {"contentSizeFitter", contentSizeFitter},
                          {"prefabScoreCardPlayerData", prefabScoreCardPlayerData ? this : nullptr}});
}

void GameScoreCardPanel::SetDataAndOpenPanel(const std::vector<WinnerPlayerData>& winnerPlayerList) {
    Reset();
    for (const WinnerPlayerData& winner : winnerPlayerList) {
        PrefabScoreCardPlayerData* row = prefabScoreCardPlayerData(transformContainer);
        row->SetData(winner);
        row->GetNode()->SetActive(true);
    }
    MyExtension::Open(this);
    StartRoutine(RefreshAfterOpening());
}

engine::Routine GameScoreCardPanel::RefreshAfterOpening() {
    co_await engine::WaitForSeconds(REFRESH_DELAY_SECONDS);
    RefreshContentSizeFitter();
}

void GameScoreCardPanel::OnCloseButtonTap() {
    MyExtension::Close(this);
}

// The loop relies on Destroy lowering the child count at once; a deferred removal would keep it
// running forever.
void GameScoreCardPanel::Reset() {
    while (transformContainer->ChildCount() > 0) {
        engine::Destroy(transformContainer->GetChild(0));
    }
}

void GameScoreCardPanel::RefreshContentSizeFitter() {
    if (auto* utility = Utility::Instance) {
        utility->RefreshContentSizeFitter(contentSizeFitter);
    }
}
