#pragma once
// The application shell: the registry through which any part of the client reaches the
// top-level panels, the one message popup, the one loader and the shared theme assets.
// There is no navigation stack: panels are the direct children of `canvas` and are opened
// and closed with MyExtension. The screen design fills every field.
//
// Files of this layer: UIManager and MyExtension (panels), UtilityMessagePanel and
// UtilityLoaderPanel (popup and loader), GameAssetData (session state), Utility (settings,
// credentials, identity, log mode, dates, validation, motion, pictures, purchase queue),
// SoundManager (sounds), ExternalCallClass and LinkOpener (web host bridge, links).
//
// UIManager uses its fields in Awake (it closes every canvas child and opens the background
// and the splash screen), so the screen design adds it to an inactive node, fills the fields
// and then activates the node.

#include "engine/Behaviour.h"
#include "engine/Color.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
struct Sprite;
} // namespace engine

class GameAssetData;
class BackgroundPanel;
class SplashScreenPanel;
class LoginPanel;
class SignupPanel;
class ForgotPasswordPanel;
class TopBarPanel;
class LobbyPanel;
class NotificationPanel;
class ProfilePanel;
class SettingPanel;
class SubSettingPanel;
class UtilityMessagePanel;
class UtilityLoaderPanel;
class InAppPurchasePanel;
class BingoGamePanel;
class PongoGamePanel;
class BingoGameWinningList;
class GameBonusDetailPanel;
class GameScoreCardPanel;
class DropEffect;

// The look of a marker on a ticket cell.
struct TicketMarkerCellData {
    std::shared_ptr<const engine::Sprite> spriteTicketMarker;
    engine::Color colorMarker;
    engine::Color colorMarkerText;
};

// A template: makes its subtree under `parent` and returns the top node of it.
using Prefab = std::function<engine::Node*(engine::Node* parent)>;

class UIManager : public engine::Behaviour {
public:
    static UIManager* Instance;

    // Copies of the winning drop effect and how it starts.
    static constexpr int WINNING_EFFECT_COPIES = 100;
    static constexpr float WINNING_EFFECT_START_SPEED = 1;
    static constexpr double WINNING_EFFECT_SECONDS = 3;

    engine::Node* canvas = nullptr;
    GameAssetData* gameAssetData = nullptr;
    BackgroundPanel* backgroundPanel = nullptr;
    SplashScreenPanel* splashScreenPanel = nullptr;
    LoginPanel* loginPanel = nullptr;
    SignupPanel* signupPanel = nullptr;
    ForgotPasswordPanel* forgotPasswordPanel = nullptr;
    TopBarPanel* topBarPanel = nullptr;
    LobbyPanel* lobbyPanel = nullptr;
    NotificationPanel* notificationPanel = nullptr;
    ProfilePanel* profilePanel = nullptr;
    SettingPanel* settingPanel = nullptr;
    SubSettingPanel* subSettingPanel = nullptr;
    UtilityMessagePanel* messagePopup = nullptr;
    UtilityLoaderPanel* loaderPanel = nullptr;
    InAppPurchasePanel* inAppPurchasePanel = nullptr;
    BingoGamePanel* bingoGamePanel = nullptr;
    // The pongo container, reached from the pongo tile through the game plan.
    PongoGamePanel* pongoGamePanel = nullptr;
    BingoGameWinningList* bingoGameWinningList = nullptr;
    GameBonusDetailPanel* gameBonusDetailPanel = nullptr;
    GameScoreCardPanel* gameScoreCardPanel = nullptr;

    std::shared_ptr<const engine::Sprite> spriteBackground1, spriteBackground2, spriteBackground3,
        spriteBackground4, spriteBackground5;
    TicketMarkerCellData defaultMarker;
    TicketMarkerCellData defaultHighlightMarker;
    std::vector<std::shared_ptr<const engine::Sprite>> emojiSpriteList;

    engine::Label* txtNotificationUpperTray = nullptr;
    // The tray object switched off and on around a new text; the label's parent when null.
    engine::Node* notificationUpperTray = nullptr;

    // The winning drop effect and the picture of the object it drops.
    DropEffect* Animations = nullptr;
    std::shared_ptr<const engine::Sprite> Model;

    Prefab prefabTicketMarker;
    Prefab prefabTicketHighlightedMarker;
    Prefab prefabTicketWinningPopupAnimation;
    Prefab prefabTicketResultObject;

    void CloseAllPanels();
    void CloseAllSubPanels();
    void CloseAllCanvasChildPanels();

    void DisplayLoader(bool showLoader);
    void DisplayNotificationUpperTray(const std::string& message);
    void LaunchWinningAnimation(const std::string& message, double waitingTime);
    // Entry point for the hosting web page.
    void ReceiveProfileBase64Data(const std::string& data);

    const std::shared_ptr<const engine::Sprite>& GetBackgroundSprite(int id) const;
    const TicketMarkerCellData& GetMarkerData(int id) const;
    const TicketMarkerCellData& GetHighlightMarkerData(int id) const;
    // The first emoji for an id out of range; null when there are none.
    std::shared_ptr<const engine::Sprite> GetEmoji(int id) const;
    int EmojiCount() const;
    const Prefab& GetTicketMarker() const { return prefabTicketMarker; }
    const Prefab& GetTicketHighlightedMarker() const { return prefabTicketHighlightedMarker; }
    const Prefab& GetTicketWinningPopupAnimation() const {
        return prefabTicketWinningPopupAnimation;
    }
    const Prefab& GetTicketResultObject() const { return prefabTicketResultObject; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ShowMessageAfter(std::string message, double waitingTime);
};
