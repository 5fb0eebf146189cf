#pragma once
// A board of every ball number: a drawn number lights up, the others stay faint. The label
// of number n is entry n - 1; numbers outside the board are ignored.

#include "engine/Behaviour.h"

#include <vector>

namespace engine {
class Label;
}

struct WithdrawNumberData;

class FlashBoard : public engine::Behaviour {
public:
    static constexpr double LIGHT_SECONDS = 0.2;

    std::vector<engine::Label*> txtFlashboardNumberLit;
    float blurTextAlphaValue = 0.2f;

    void AddNumber(const std::vector<WithdrawNumberData>& withdrawNumberDataList);
    // On real time, so a paused game clock does not hold the light back.
    void AddNumber(const WithdrawNumberData& withdrawNumberData);
    void Reset();

protected:
    void Awake() override;
};
