/*
 * Shows balances, caption, logo and sound state, and turns button taps into navigation or server
 * requests. Handlers that lead to a lobby screen close the main panels through UIManager and then
 * ask LobbyPanel for a sub-panel, which reopens the lobby if needed. Profile and logout go through
 * EventManager and finish in a callback once the answer arrives. Awake must have completed the
 * wiring before the setters are used, because they use their labels and nodes unchecked.
 */
#include "lobby/TopBarPanel.h"

#include "account/LoginPanel.h"
#include "account/ProfilePanel.h"
#include "account/SettingPanel.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Weak.h"
#include "engine/Wiring.h"
#include "lobby/BackgroundPanel.h"
#include "lobby/LobbyPanel.h"
#include "shell/Answer.h"
#include "shell/NumberFormat.h"
#include "net/AccountRecords.h"
#include "connection/EventManager.h"
#include "net/EventResponse.h"
#include "notify/NotificationPanel.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityMessagePanel.h"
#include "wallet/InAppPurchasePanel.h"

#include <string_view>

namespace {

void SetShown(engine::Component* component, bool shown) {
    component->GetNode()->SetActive(shown);
}

// A missing panel counts as closed.
bool IsOpen(const engine::Behaviour* panel) {
    return panel != nullptr && panel->IsActiveAndEnabled();
}

// Looked up afresh on each call, so an answer that arrives late sees the manager as it is then, or
// null.
UIManager* Ui() {
    return UIManager::Instance;
}

LobbyPanel* Lobby() {
    return Ui() != nullptr ? Ui()->lobbyPanel : nullptr;
}

} // namespace

void TopBarPanel::SetGameType(const std::string& gameType) {
    engine::Node* group = txtGameType->GetNode()->Parent();
    // Climbs from the label to its parent and on to the grandparent. When there is no grandparent,
    // the parent itself is switched.
    if (group != nullptr && group->Parent() != nullptr) {
        group = group->Parent();
    }
    // Returns before the text is written, so the hidden label keeps its last caption until a new
    // one replaces it.
    if (gameType.empty()) {
        if (group != nullptr) {
            group->SetActive(false);
        }
        return;
    }
    if (group != nullptr) {
        group->SetActive(true);
    }
    txtGameType->SetText(gameType);
}

void TopBarPanel::SetPoints(double points) {
    txtChips->SetText(NumberFormat::Rounded2(points));
}

void TopBarPanel::SetRealMoney(double realMoney) {
    txtCurrency->SetText(NumberFormat::Rounded2(realMoney));
}

// Changes only the two icons, exactly one of which is active; the sound service itself is switched
// in OnSoundButtonTap.
void TopBarPanel::SetSoundStatus(bool soundOn) {
    engine::Log::Info(std::string("SOUND STATUS: ") + (soundOn ? "true" : "false"));
    objectSoundOn->SetActive(soundOn);
    objectSoundOff->SetActive(!soundOn);
}

void TopBarPanel::SetEnableGameLogo(bool enable) {
    SetShown(imgGameLogo, enable);
    SetShown(imgGlow, enable);
}

void TopBarPanel::MoveBalancePanel(bool isBackButtonAvailable) {
    // Both anchors sit on one point, so the offset set next is a plain distance from the left
    // edge, whatever the parent's width. The anchors go first because the anchored position is
    // measured from them.
    rectTransformBalancePanel->SetAnchors({0, 0.5f}, {0, 0.5f});
    rectTransformBalancePanel->SetAnchoredPosition({isBackButtonAvailable
                                                        ? BALANCE_OFFSET_WITH_BACK_BUTTON
                                                        : BALANCE_OFFSET_WITHOUT_BACK_BUTTON,
                                                    0});
}

void TopBarPanel::OnMenuButtonTap() {
    // The menu node's own active flag is the toggle's only state, so closing the menu elsewhere
    // keeps the next tap correct.
    if (panelMenu->ActiveSelf()) {
        MyExtension::Close(panelMenu);
    } else {
        MyExtension::Open(panelMenu);
    }
}

void TopBarPanel::OnCloseMenuButtonTap() {
    MyExtension::Close(panelMenu);
}

// The main panels close first, so that the lobby opened afterwards is what remains on screen. The
// menu is closed even when there is no UI manager or lobby.
void TopBarPanel::OnWalletButtonTap() {
    if (Ui() != nullptr) {
        Ui()->CloseAllPanels();
    }
    if (Lobby() != nullptr) {
        Lobby()->OpenWalletPanel();
    }
    OnCloseMenuButtonTap();
}

// Opens the purchase panel without closing the main panels.
void TopBarPanel::OnAddChipsButtonTap() {
    if (Ui() != nullptr) {
        MyExtension::Open(Ui()->inAppPurchasePanel);
    }
}

void TopBarPanel::OnWithdrawButtonTap() {
    if (Ui() != nullptr) {
        Ui()->CloseAllPanels();
    }
    if (Lobby() != nullptr) {
        Lobby()->OpenWithdrawPanel();
    }
}

// The lobby is asked for a null sub-panel here, so it ends up open and empty.
void TopBarPanel::OnLeaderBoardButtonTap() {
    if (Ui() != nullptr) {
        Ui()->CloseAllPanels();
    }
    if (Lobby() != nullptr) {
        Lobby()->OpenLeaderboardPanel();
    }
}

void TopBarPanel::OnGamesButtonTap() {
    if (Ui() != nullptr) {
        Ui()->CloseAllPanels();
    }
    if (Lobby() != nullptr) {
        Lobby()->OpenGameSelectionPanel();
    }
}

void TopBarPanel::OnSoundButtonTap() {
    if (SoundManager::Instance == nullptr) {
        engine::Log::Warning("TopBarPanel: no sound service to switch");
        return;
    }
    SoundManager::Instance->SetSoundStatus(!SoundManager::Instance->SoundStatus());
    // The status is read back from the service instead of being assumed, so the icons show what
    // the service really holds.
    SetSoundStatus(SoundManager::Instance->SoundStatus());
}

void TopBarPanel::OnNotificationButtonTap() {
    if (Ui() != nullptr) {
        Ui()->CloseAllSubPanels();
        // Tested after the sub-panels were closed, so only a panel that is still open is left
        // alone.
        if (!IsOpen(Ui()->notificationPanel)) {
            MyExtension::Open(Ui()->notificationPanel);
        }
    }
    OnCloseMenuButtonTap();
}

void TopBarPanel::OnSettingButtonTap() {
    if (Ui() != nullptr) {
        Ui()->CloseAllSubPanels();
        // IsOpen is also false for a missing panel, so null is tested separately before
        // RefreshScrollView is called on it. The panel is opened before its scroll view is
        // refreshed.
        if (!IsOpen(Ui()->settingPanel) && Ui()->settingPanel != nullptr) {
            MyExtension::Open(Ui()->settingPanel);
            Ui()->settingPanel->RefreshScrollView();
        }
    }
    OnCloseMenuButtonTap();
}

void TopBarPanel::OnProfileButtonTap() {
    CallPlayerProfileEvents();
}

// Asks the server for the profile and opens the panel only with a successful answer. Until then
// the menu and the sub-panels stay as they were, and a failure shows just the server's message.
void TopBarPanel::CallPlayerProfileEvents() {
    if (EventManager::Instance == nullptr) {
        engine::Log::Error("TopBarPanel: no EventManager for the profile request");
        return;
    }
    if (Ui() != nullptr) {
        Ui()->DisplayLoader(true);
    }
    EventManager::Instance->PlayerProfile(Answer<EventResponse<PlayerProfile>>(
        this, "PlayerProfile", [](TopBarPanel& self, EventResponse<PlayerProfile>& response) {
            if (!response.IsSuccess()) {
                ShowAnswerMessage(response.message);
                return;
            }
            // Two quick taps can send two requests; the answer that comes second finds the profile
            // open and is dropped.
            if (Ui() == nullptr || Ui()->profilePanel == nullptr || IsOpen(Ui()->profilePanel)) {
                return;
            }
            Ui()->CloseAllSubPanels();
            Ui()->profilePanel->Open(response.result);
            self.OnCloseMenuButtonTap();
        }));
}

// Asks for confirmation first; declining changes nothing. The popup may be answered after this bar
// is gone, so the callback holds a weak handle and tests it before sending the request.
void TopBarPanel::OnLogoutButtonTap() {
    if (Ui() == nullptr || Ui()->messagePopup == nullptr) {
        engine::Log::Error("TopBarPanel: no popup to confirm the logout");
        return;
    }
    engine::Weak<TopBarPanel> self(this);
    Ui()->messagePopup->DisplayConfirmationPopup("LOGOUT", "Are you sure you want to logout ?",
                                                 [self](bool confirmed) {
                                                     if (confirmed && self) {
                                                         self->CallLogoutEvent();
                                                     }
                                                 });
}

// The session ends on this side only after the server's answer; a refused logout leaves the
// panels, the stored credentials and the login flag untouched.
void TopBarPanel::CallLogoutEvent() {
    if (EventManager::Instance == nullptr) {
        engine::Log::Error("TopBarPanel: no EventManager for the logout");
        return;
    }
    if (Ui() != nullptr) {
        Ui()->DisplayLoader(true);
    }
    EventManager::Instance->Logout(
        Answer<EventResponse<>>(this, "Logout", [](TopBarPanel& self, EventResponse<>& response) {
            // An answer that cannot be read keeps the player logged in, like "fail".
            if (!response.IsNotFail()) {
                ShowAnswerMessage(response.message);
                return;
            }
            self.OnCloseMenuButtonTap();
            MyExtension::Close(&self);
            // Closing the bar has already run OnDisable, which closes the main panels too. The
            // login panel opens after both closings, so neither can take it down again.
            if (auto* ui = Ui()) {
                ui->CloseAllPanels();
                MyExtension::Open(ui->loginPanel);
            }
            // Cleared along with the login flag below, so that neither the stored credentials nor
            // the shared state still describes a logged-in player.
            if (Utility::Instance != nullptr) {
                Utility::Instance->ClearPlayerCredentials();
            }
            if (Ui() != nullptr && Ui()->gameAssetData != nullptr) {
                Ui()->gameAssetData->IsLoggedIn = false;
            }
        }));
}

// Completes the wiring, then puts the bar into its starting state: no caption, menu closed, and
// sound shown as on when there is no sound service to ask.
void TopBarPanel::Awake() {
    // The lookup runs before the wiring check so that the nodes it finds count as wired. It is
    // skipped when the menu is already wired, so in that case both sound objects must be wired as
    // well.
    if (panelMenu == nullptr) {
        FindMenuObjects();
    }
    engine::RequireWired(*this, {{"txtGameType", txtGameType},
                                 {"txtChips", txtChips},
                                 {"txtCurrency", txtCurrency},
                                 {"panelMenu", panelMenu},
                                 {"rectTransformBalancePanel", rectTransformBalancePanel},
                                 {"btnMyWallet", btnMyWallet},
                                 {"btnAddChips", btnAddChips},
                                 {"btnNotification", btnNotification},
                                 {"objectSoundOn", objectSoundOn},
                                 {"objectSoundOff", objectSoundOff},
                                 {"imgGameLogo", imgGameLogo},
                                 {"imgGlow", imgGlow}});
    SetGameType("");
    OnCloseMenuButtonTap();
    SetSoundStatus(SoundManager::Instance != nullptr ? SoundManager::Instance->SoundStatus()
                                                     : true);
}

// Searches below this node by scene name, so renaming those nodes breaks the lookup. Sound objects
// that are already wired are kept.
void TopBarPanel::FindMenuObjects() {
    engine::Node* top = GetNode();
    panelMenu = top->FindDescendant(MENU_PANEL_NAME);
    if (objectSoundOn == nullptr) {
        objectSoundOn = top->FindDescendant(SOUND_ON_BUTTON_NAME);
    }
    if (objectSoundOff == nullptr) {
        objectSoundOff = top->FindDescendant(SOUND_OFF_BUTTON_NAME);
    }
}

// The wallet feature decides between two sets of buttons: on shows wallet and notifications, off
// shows add chips. A missing UI manager or asset data counts as off. The setting is read on each
// enabling, so a change appears the next time the bar is shown.
void TopBarPanel::OnEnable() {
    const bool wallet = Ui() != nullptr && Ui()->gameAssetData != nullptr &&
                        Ui()->gameAssetData->EnableWalletFeature();
    SetShown(btnAddChips, !wallet);
    SetShown(btnMyWallet, wallet);
    SetShown(btnNotification, wallet);
    OnCloseMenuButtonTap();
    if (Ui() != nullptr && Ui()->backgroundPanel != nullptr) {
        Ui()->backgroundPanel->SetEnableTopMenuBackgroundGlow(true);
    }
}

// Undoes the glow from OnEnable and closes the main panels. This also runs during logout, when the
// bar closes itself.
void TopBarPanel::OnDisable() {
    if (Ui() == nullptr) {
        return;
    }
    if (Ui()->backgroundPanel != nullptr) {
        Ui()->backgroundPanel->SetEnableTopMenuBackgroundGlow(false);
    }
    Ui()->CloseAllPanels();
}
