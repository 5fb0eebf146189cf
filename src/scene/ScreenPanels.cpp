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
#include "scene/GameDisplayScreens.h"
#include "scene/GameScreens.h"
#include "scene/LobbyScreens.h"
#include "scene/Pictures.h"
#include "scene/PhotoModals.h"
#include "scene/Prefabs.h"
#include "scene/ProfileScreens.h"
#include "shell/GameAssetData.h"
#include "scene/SceneNodes.h"
#include "scene/SocialScreens.h"
#include "scene/Theme.h"
#include "scene/WalletScreens.h"
#include "shell/UIManager.h"
#include "wallet/InAppPurchasePanel.h"

void ScreenPanels::Build(engine::Node* canvas, UIManager& registry) {
    // Drawing order: the lobby, the sub-panels and the game containers shown under the top bar
    // first, so that the top bar's menu drops over them; the login screens; the game overlays
    // (winnings list, bonus panel, score card); the chip shop over everything; the hall chooser
    // last.
    registry.lobbyPanel = LobbyScreens::BuildLobbyPanel(canvas);
    registry.notificationPanel = SocialScreens::BuildNotificationPanel(canvas);
    registry.profilePanel = AccountScreens::BuildProfilePanel(canvas);
    if (registry.gameAssetData != nullptr && !registry.gameAssetData->defaultAvatar) {
        registry.gameAssetData->defaultAvatar = ProfileScreens::DefaultAvatar();
    }
    registry.settingPanel = AccountScreens::BuildSettingPanel(canvas);
    registry.subSettingPanel = AccountScreens::BuildSubSettingPanel(canvas);
    registry.bingoGamePanel = GameScreens::BuildBingoGamePanel(canvas);
    registry.pongoGamePanel = GameScreens::BuildPongoGamePanel(canvas);
    registry.topBarPanel = LobbyScreens::BuildTopBarPanel(canvas);
    registry.loginPanel = AccountScreens::BuildLoginPanel(canvas);
    registry.signupPanel = AccountScreens::BuildSignupPanel(canvas);
    registry.forgotPasswordPanel = AccountScreens::BuildForgotPasswordPanel(canvas);
    GameDisplayScreens::BuildRegistryPanels(canvas, registry);
    registry.inAppPurchasePanel = WalletScreens::BuildInAppPurchasePanel(canvas);
    LobbyScreens::BuildSelectHallDropDown(canvas);
    // The photo picker and cropper of the profile's photo tool.
    BuildPhotoModals(canvas);
}

