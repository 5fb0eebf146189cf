/*
 * Puts a bonus sentence on its label with an icon tag for each dollar sign, and shows or hides the
 * separator.
 */
#include "game/bingo/PrefabGameBonusData.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Wiring.h"

void PrefabGameBonusData::Awake() {
    engine::RequireWired(*this, {{"txtBonusMessage", txtBonusMessage},
                                 {"imgPartitionLine", imgPartitionLine}});
}

void PrefabGameBonusData::SetData(const std::string& bonusMessage, bool showPartitionLine) {
    std::string text;
    // A lower bound only: each dollar sign grows into a longer tag, so the text may still
    // reallocate.
    text.reserve(bonusMessage.size());
    for (const char c : bonusMessage) {
        if (c == '$') {
            text += DOLLAR_ICON_TAG;
        } else {
            text += c;
        }
    }
    txtBonusMessage->SetText(std::move(text));
    imgPartitionLine->GetNode()->SetActive(showPartitionLine);
}
