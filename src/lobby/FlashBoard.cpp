/*
 * Lights drawn numbers by fading their labels to full alpha and sets the whole board faint again
 * on Reset.
 */
#include "lobby/FlashBoard.h"

#include "engine/Label.h"
#include "engine/Wiring.h"
#include "net/GameRecords.h"

void FlashBoard::Awake() {
    // The vector is no pointer that could be checked, so an empty one is reported as a null entry.
    engine::RequireWired(*this,
                         {{"txtFlashboardNumberLit", txtFlashboardNumberLit.empty() ? nullptr : this}});
}

void FlashBoard::AddNumber(const std::vector<WithdrawNumberData>& withdrawNumberDataList) {
    for (const WithdrawNumberData& data : withdrawNumberDataList) {
        AddNumber(data);
    }
}

void FlashBoard::AddNumber(const WithdrawNumberData& withdrawNumberData) {
    const auto number = withdrawNumberData.number;
    // With 75 labels, number 75 lights entry 74, while 0 and 76 stop here before they index
    // outside the vector.
    if (number < 1 || number > static_cast<int>(txtFlashboardNumberLit.size())) {
        return;
    }
    txtFlashboardNumberLit[static_cast<std::size_t>(number - 1)]->CrossFadeAlpha(1, LIGHT_SECONDS,
                                                                                 true);
}

void FlashBoard::Reset() {
    for (engine::Label* label : txtFlashboardNumberLit) {
        label->SetFadeAlpha(blurTextAlphaValue);
    }
}
