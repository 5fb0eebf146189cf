/*
 * Rebuilds the rows from the given sentences at each opening, so nothing of an earlier list
 * remains, and opens the panel once they are filled.
 */
#include "game/bingo/GameBonusDetailPanel.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "game/bingo/PrefabGameBonusData.h"
#include "shell/MyExtension.h"

void GameBonusDetailPanel::Awake() {
    engine::RequireWired(*this, {{"txtNoRecordFound", txtNoRecordFound},
                                 {"prefabGameBonusData", prefabGameBonusData ? this : nullptr},
                                 {"transformContainer", transformContainer}});
}

void GameBonusDetailPanel::OpenPanel(const std::vector<std::string>& bonusStringList) {
    Reset();
    txtNoRecordFound->GetNode()->SetActive(bonusStringList.empty());
    for (std::size_t i = 0; i < bonusStringList.size(); ++i) {
        PrefabGameBonusData* row = prefabGameBonusData(transformContainer);
        row->GetNode()->SetActive(true);
        // The flag is true for all rows but the last: three sentences give true, true, false.
        row->SetData(bonusStringList[i], i + 1 < bonusStringList.size());
    }
    MyExtension::Open(this);
}

void GameBonusDetailPanel::OnCloseButtonTap() {
    MyExtension::Close(this);
}

void GameBonusDetailPanel::Reset() {
    // Ends only when the count reaches zero, so it relies on engine::Destroy taking the child out
    // at once.
    while (transformContainer->ChildCount() > 0) {
        engine::Destroy(transformContainer->GetChild(0));
    }
}
