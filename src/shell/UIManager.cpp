/*
 * Holds the panels of the client and decides which are visible, with MyExtension doing the actual
 * opening and closing. Awake brings the screen to its starting state: everything under the canvas
 * closed, then background and splash opened. Other code reaches the manager through Instance to
 * show the loader, the notification tray or the winning effect, and to look up shared pictures and
 * markers.
 */
#include "shell/UIManager.h"

#include "account/ForgotPasswordPanel.h"
#include "account/LoginPanel.h"
#include "account/ProfilePanel.h"
#include "account/SettingPanel.h"
#include "account/SignupPanel.h"
#include "account/SubSettingPanel.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "game/bingo/BingoGamePanel.h"
#include "game/pongo/PongoGamePanel.h"
#include "lobby/BackgroundPanel.h"
#include "lobby/LobbyPanel.h"
#include "notify/NotificationPanel.h"
#include "platform/DropEffect.h"
#include "shell/ExternalCallClass.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "startup/SplashScreenPanel.h"
#include "shell/UtilityLoaderPanel.h"
#include "shell/UtilityMessagePanel.h"
#include "wallet/InAppPurchasePanel.h"

#include <utility>

UIManager* UIManager::Instance = nullptr;

void UIManager::Awake() {
    Instance = this;
    // Must come before the two Open calls, or it would close those panels again if they lie
    // directly under the canvas.
    CloseAllCanvasChildPanels();
    MyExtension::Open(backgroundPanel);
    MyExtension::Open(splashScreenPanel);
}

void UIManager::OnDisable() {
    // The login flag lives in the asset data, outside this object, so it has to be reset
    // explicitly when the manager goes off.
    if (gameAssetData != nullptr) {
        gameAssetData->IsLoggedIn = false;
    }
}

void UIManager::OnDestroy() {
    // Clears the pointer only if it is still ours; a manager that woke later has already replaced
    // it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Works on a fixed list, so a new panel has to be added here by hand. The background, the loader
// and the message popup are not in the list and keep their state.
void UIManager::CloseAllPanels() {
    MyExtension::Close(splashScreenPanel);
    MyExtension::Close(loginPanel);
    MyExtension::Close(signupPanel);
    MyExtension::Close(forgotPasswordPanel);
    MyExtension::Close(lobbyPanel);
    MyExtension::Close(notificationPanel);
    MyExtension::Close(profilePanel);
    MyExtension::Close(settingPanel);
    MyExtension::Close(subSettingPanel);
    MyExtension::Close(inAppPurchasePanel);
    MyExtension::Close(bingoGamePanel);
    MyExtension::Close(pongoGamePanel);
}

// The lobby is closed along with the panels above it, while the login, wallet and game panels are
// left as they are.
void UIManager::CloseAllSubPanels() {
    MyExtension::Close(notificationPanel);
    MyExtension::Close(profilePanel);
    MyExtension::Close(settingPanel);
    MyExtension::Close(subSettingPanel);
    MyExtension::Close(lobbyPanel);
}

void UIManager::CloseAllCanvasChildPanels() {
    if (canvas == nullptr || canvas->IsDestroyed()) {
        return;
    }
    // A panel's tear-down may change the canvas, so walk a copy.
    std::vector<engine::Weak<engine::Node>> children;
    for (int i = 0; i < canvas->ChildCount(); ++i) {
        children.emplace_back(canvas->GetChild(i));
    }
    for (const auto& child : children) {
        // A child destroyed by an earlier panel's tear-down comes out of its weak handle as null,
        // which Close ignores.
        MyExtension::Close(child.Get());
    }
}

void UIManager::DisplayLoader(bool showLoader) {
    if (loaderPanel == nullptr) {
        engine::Log::Warning("UIManager: no loader panel");
        return;
    }
    if (showLoader) {
        loaderPanel->ShowLoader("");
    } else {
        loaderPanel->HideLoader();
    }
}

void UIManager::DisplayNotificationUpperTray(const std::string& message) {
    if (message.empty() || txtNotificationUpperTray == nullptr) {
        return;
    }
    engine::Node* tray = notificationUpperTray;
    // With no tray assigned, the label's parent node is taken to be the tray.
    if (tray == nullptr) {
        tray = txtNotificationUpperTray->GetNode()->Parent();
    }
    // Off and on again, so the tray's showing starts anew with the new text.
    MyExtension::Close(tray);
    // Set while the tray is closed, so whatever runs on opening already finds the new text.
    txtNotificationUpperTray->SetText(message);
    MyExtension::Open(tray);
}

// Message and effect are independent: the effect starts at once, the message follows after
// `waitingTime` seconds, and either can be absent without stopping the other.
void UIManager::LaunchWinningAnimation(const std::string& message, double waitingTime) {
    if (!message.empty()) {
        StartRoutine(ShowMessageAfter(message, waitingTime));
    }
    // The effect's node is opened before the launch, as it may have been closed with the other
    // canvas children.
    if (Animations != nullptr && !Animations->IsDestroyed()) {
        // The effect's layer is a canvas child, so closing every canvas child hides it too.
        MyExtension::Open(Animations->GetNode());
        Animations->Launch(Model, WINNING_EFFECT_COPIES, WINNING_EFFECT_START_SPEED,
                           WINNING_EFFECT_SECONDS);
    } else {
        engine::Log::Warning("UIManager: no winning drop effect");
    }
}

// Takes the message by value, because the routine goes on after the caller's string may be gone.
engine::Routine UIManager::ShowMessageAfter(std::string message, double waitingTime) {
    co_await engine::WaitForSeconds(waitingTime);
    // Tested after the wait, so it is the popup present at that moment that counts.
    if (messagePopup != nullptr) {
        messagePopup->DisplayMessagePopup("", message);
    }
}

void UIManager::ReceiveProfileBase64Data(const std::string& data) {
    // Logs only the size; the picture data itself is long and stays out of the log.
    engine::Log::Info("UIManager.ReceiveProfileBase64Data: " + std::to_string(data.size()) +
                      " characters");
    if (ExternalCallClass::Instance == nullptr) {
        engine::Log::Warning("UIManager.ReceiveProfileBase64Data: no web host bridge");
        return;
    }
    ExternalCallClass::Instance->ReceiveProfileBase64Data(data);
}

// Any id outside 2 to 5, such as 0 or 9, gives the first background. The result refers to a
// member, so it must not outlive the manager.
const std::shared_ptr<const engine::Sprite>& UIManager::GetBackgroundSprite(int id) const {
    switch (id) {
    case 2:
        return spriteBackground2;
    case 3:
        return spriteBackground3;
    case 4:
        return spriteBackground4;
    case 5:
        return spriteBackground5;
    default:
        return spriteBackground1;
    }
}

// The id is ignored: every id gets the same marker, and likewise for the highlight below.
const TicketMarkerCellData& UIManager::GetMarkerData(int) const {
    return defaultMarker;
}

const TicketMarkerCellData& UIManager::GetHighlightMarkerData(int) const {
    return defaultHighlightMarker;
}

std::shared_ptr<const engine::Sprite> UIManager::GetEmoji(int id) const {
    if (emojiSpriteList.empty()) {
        return nullptr;
    }
    // An id out of range falls back to the first emoji: with 5 in the list, both -1 and 5 give
    // entry 0. Only an empty list gives null.
    if (id >= 0 && id < EmojiCount()) {
        return emojiSpriteList[static_cast<std::size_t>(id)];
    }
    return emojiSpriteList.front();
}

int UIManager::EmojiCount() const {
    // Converted to int so that GetEmoji compares signed numbers; against an unsigned size, a
    // negative id would turn into a huge one.
    return static_cast<int>(emojiSpriteList.size());
}
