/*
 * Chooses between two flashboards by isVideoHostGame and slides them in and out of view. OpenPanel
 * stores the flag before it opens the panel, because OnEnable reads it for the open button and the
 * logo. Added numbers and Reset go only to the board in use, so the other one keeps the state it
 * had.
 */
#include "lobby/FlashBoardPanel.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "lobby/FlashBoard.h"
#include "lobby/TopBarPanel.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"

void FlashBoardPanel::Awake() {
    engine::RequireWired(*this, {{"flashBoardHostGame", flashBoardHostGame},
                                 {"flashBoardNonHostGame", flashBoardNonHostGame},
                                 {"btnOpenFlashboard", btnOpenFlashboard}});
}

void FlashBoardPanel::OnEnable() {
    btnOpenFlashboard->GetNode()->SetActive(isVideoHostGame);
    if (!isVideoHostGame) {
        ShowGameLogo(false);
    }
}

// Restores the logo under the same flag that hid it in OnEnable, so the two stay paired while the
// flag keeps its value.
void FlashBoardPanel::OnDisable() {
    btnOpenFlashboard->GetNode()->SetActive(isVideoHostGame);
    if (!isVideoHostGame) {
        ShowGameLogo(true);
    }
}

void FlashBoardPanel::ShowGameLogo(bool show) const {
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->topBarPanel != nullptr) {
        ui->topBarPanel->SetEnableGameLogo(show);
    }
}

FlashBoard* FlashBoardPanel::BoardInUse() const {
    return isVideoHostGame ? flashBoardHostGame : flashBoardNonHostGame;
}

// Measured from the panel's centre: a panel of 1000 by 800 and a board 400 wide give x = 400 + 500
// + 300 = 1200 and y = 400 - 322 = 78.
engine::Vec3 FlashBoardPanel::HostBoardOutside() const {
    const engine::Vec2 panel = Rect().Size();
    return {flashBoardHostGame->Rect().Width() + panel.x * 0.5f + HOST_BOARD_OUTSIDE_OFFSET,
            panel.y * 0.5f - HOST_BOARD_TOP_OFFSET, 0};
}

void FlashBoardPanel::OpenPanel(bool isVideoHost) {
    isVideoHostGame = isVideoHost;
    flashBoardHostGame->GetNode()->SetActive(isVideoHostGame);
    flashBoardNonHostGame->GetNode()->SetActive(!isVideoHostGame);
    MyExtension::Open(this);

    if (isVideoHostGame) {
        flashBoardHostGame->Rect().SetLocalPosition(HostBoardOutside());
        return;
    }
    // The board starts one board height above its resting place: with a panel 800 high and a board
    // 200 high, y runs from 600 to 400. Without a Utility it is put at 400 at once.
    const float top = Rect().Height() * 0.5f;
    const engine::Vec3 from{0, top + flashBoardNonHostGame->Rect().Height(), 0};
    const engine::Vec3 to{0, top, 0};
    if (auto* utility = Utility::Instance) {
        utility->MoveObject(flashBoardNonHostGame->GetNode(), from, to, SLIDE_SECONDS);
    } else {
        flashBoardNonHostGame->Rect().SetLocalPosition(to);
    }
}

void FlashBoardPanel::AddNumber(const std::vector<WithdrawNumberData>& withdrawNumberDataList) {
    BoardInUse()->AddNumber(withdrawNumberDataList);
}

void FlashBoardPanel::AddNumber(const WithdrawNumberData& withdrawNumberData, bool) {
    BoardInUse()->AddNumber(withdrawNumberData);
}

void FlashBoardPanel::Reset() {
    BoardInUse()->Reset();
}

void FlashBoardPanel::OnFlashboardButtonTap() {
    const engine::Vec3 outside = HostBoardOutside();
    // Inside shares its y with outside, so the slide is purely horizontal.
    const engine::Vec3 inside{Rect().Width() * 0.5f, outside.y, 0};
    if (auto* utility = Utility::Instance) {
        utility->MoveObject(flashBoardHostGame->GetNode(), outside, inside, SLIDE_SECONDS);
    }
}

void FlashBoardPanel::OnCloseFlashboadButtonTap() {
    if (auto* utility = Utility::Instance) {
        utility->MoveObject(flashBoardHostGame->GetNode(), HostBoardOutside(), SLIDE_SECONDS);
    }
}
