#include "scene/ScreenPanels.h"

#include "account/ForgotPasswordPanel.h"
#include "account/LoginPanel.h"
#include "account/ProfilePanel.h"
#include "account/SettingPanel.h"
#include "account/SignupPanel.h"
#include "account/SubSettingPanel.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "lobby/LobbyPanel.h"
#include "lobby/TopBarPanel.h"
#include "notify/NotificationPanel.h"
#include "scene/AccountScreens.h"
#include "scene/LobbyScreens.h"
#include "scene/Pictures.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/Theme.h"
#include "shell/UIManager.h"
#include "wallet/InAppPurchasePanel.h"

void ScreenPanels::Build(engine::Node* canvas, UIManager& registry) {
    // Drawing order: the lobby and the sub-panels shown under the top bar first, so that the
    // top bar's menu drops over them; the login screens; the chip shop over everything; the
    // hall chooser last.
    registry.lobbyPanel = LobbyScreens::BuildLobbyPanel(canvas);
    registry.notificationPanel = LobbyScreens::BuildNotificationPanel(canvas);
    registry.profilePanel = AccountScreens::BuildProfilePanel(canvas);
    registry.settingPanel = AccountScreens::BuildSettingPanel(canvas);
    registry.subSettingPanel = AccountScreens::BuildSubSettingPanel(canvas);
    registry.topBarPanel = LobbyScreens::BuildTopBarPanel(canvas);
    registry.loginPanel = AccountScreens::BuildLoginPanel(canvas);
    registry.signupPanel = AccountScreens::BuildSignupPanel(canvas);
    registry.forgotPasswordPanel = AccountScreens::BuildForgotPasswordPanel(canvas);
    registry.inAppPurchasePanel = LobbyScreens::BuildInAppPurchasePanel(canvas);
    LobbyScreens::BuildSelectHallDropDown(canvas);
}

ScreenPanels::TitledPanel ScreenPanels::BuildTitledPanel(engine::Node* parent,
                                                         const std::string& name,
                                                         const std::string& title,
                                                         const std::string& icon, bool belowTopBar,
                                                         engine::Vec2 cardSize, bool overlay) {
    TitledPanel result;
    const int top = belowTopBar ? static_cast<int>(LobbyScreens::TOP_BAR_HEIGHT) : 0;
    engine::Node* node = SceneNodes::Stretch(parent, name, {0, 0, top, 0});
    node->SetActive(false);
    if (overlay) {
        SceneNodes::AddImage(node, nullptr, Theme::VEIL); // blocks the screens below
    }
    engine::Node* card = PrefabCard(node, "Card", cardSize)->GetNode();
    if (overlay) {
        // Over another screen the card needs a face of its own to stay readable.
        card->GetComponent<engine::Image>()->SetColor(
            engine::Color::FromBytes(0x2A, 0x19, 0x60, 250));
    }
    engine::Node* titleNode =
        SceneNodes::Place(card, "Title", {0.5f, 1}, {0, -36}, {cardSize.x - 240, 72});
    SceneNodes::AddLabel(titleNode, title, Theme::TITLE, Theme::TEXT, true)->SetWrap(false);
    engine::Node* rule =
        SceneNodes::Place(card, "Rule", {0.5f, 1}, {0, -124}, {cardSize.x - 96, 2});
    SceneNodes::AddImage(rule, nullptr, Theme::TEXT_SECONDARY.WithAlpha(0.25f))
        ->SetRaycastTarget(false);

    result.back = PrefabIconButton(card, AccountScreens::BACK_BUTTON_NAME,
                                   overlay ? "icon-close" : "icon-back", {72, 72});
    auto& rect = result.back->GetNode()->Rect();
    const engine::Vec2 corner = overlay ? engine::Vec2{1, 1} : engine::Vec2{0, 1};
    rect.SetAnchors(corner, corner);
    rect.SetPivot(corner);
    rect.SetAnchoredPosition({overlay ? -36.0f : 36.0f, -36});

    if (!icon.empty()) {
        engine::Node* art = SceneNodes::Place(card, "Icon", {0.5f, 0.5f}, {0, -60}, {180, 180});
        SceneNodes::AddImage(art, Pictures::Get()["glow"], Theme::ACCENT.WithAlpha(0.12f))
            ->SetRaycastTarget(false);
        engine::Node* glyph = SceneNodes::Stretch(art, "Glyph", {40, 40, 40, 40});
        auto* image = SceneNodes::AddImage(glyph, Pictures::Get()[icon],
                                           Theme::TEXT_SECONDARY.WithAlpha(0.45f));
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
    }
    result.node = node;
    return result;
}
