#pragma once
// The flashboard of the live game: a game with a live host uses a board that slides in from
// the right on request and out again; a game without one uses a board that slides down into
// place when the panel opens and stays (the top bar's logo makes room for it meanwhile).
// Both boards keep their lit numbers until Reset.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <vector>

namespace engine {
class Button;
}

class FlashBoard;
struct WithdrawNumberData;

class FlashBoardPanel : public engine::Behaviour {
public:
    static constexpr double SLIDE_SECONDS = 0.5;
    // Layout units of the design: how far right of the panel the host board waits, and how
    // far below the panel's top it stands.
    static constexpr float HOST_BOARD_OUTSIDE_OFFSET = 300;
    static constexpr float HOST_BOARD_TOP_OFFSET = 322;

    FlashBoard* flashBoardHostGame = nullptr;
    FlashBoard* flashBoardNonHostGame = nullptr;
    engine::Button* btnOpenFlashboard = nullptr;
    bool isVideoHostGame = false;

    void OpenPanel(bool isVideoHostGame);
    void AddNumber(const std::vector<WithdrawNumberData>& withdrawNumberDataList);
    // `ignoreAnimation` changes nothing: a number always lights with its short fade.
    void AddNumber(const WithdrawNumberData& withdrawNumberData, bool ignoreAnimation);
    void Reset();
    void OnFlashboardButtonTap();
    void OnCloseFlashboadButtonTap();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    FlashBoard* BoardInUse() const;
    engine::Vec3 HostBoardOutside() const;
    void ShowGameLogo(bool show) const;
};
