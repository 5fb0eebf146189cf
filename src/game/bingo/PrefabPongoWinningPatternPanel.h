#pragma once
// One pattern row of the winnings list: its prize, dimmed once the pattern has been won.

#include "engine/Behaviour.h"

namespace engine {
class CanvasGroup;
class Label;
} // namespace engine

struct WinningPatternData;

class PrefabPongoWinningPatternPanel : public engine::Behaviour {
public:
    static constexpr float COMPLETED_ALPHA = 0.4f;

    engine::Label* txtPrize = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    void SetData(const WinningPatternData& data);
    // Rounded to 2 decimals, no trailing zeros.
    void SetPatternPrize(double prize);
    virtual void SetPatternCompleted(bool completed);

protected:
    void Awake() override;
};
