#pragma once
// One winner row of the score card. A winning type that wraps makes the row taller: a short
// while after the row is shown it measures the label (once the layout has sized it) and
// grows to fit; a row never shrinks.

#include "engine/Behaviour.h"

namespace engine {
class Label;
}

struct WinnerPlayerData;

class PrefabScoreCardPlayerData : public engine::Behaviour {
public:
    static constexpr double MEASURE_DELAY_SECONDS = 0.2;
    // Room kept around a taller winning type, in layout units of the design.
    static constexpr float EXTRA_ROW_HEIGHT = 28;

    engine::Label* txtRank = nullptr;
    engine::Label* txtPlayerName = nullptr;
    engine::Label* txtWinningType = nullptr;
    engine::Label* txtTotalWinnings = nullptr;

    // Only the first rank wears the badge.
    void SetData(const WinnerPlayerData& data);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine FitHeight();
};
