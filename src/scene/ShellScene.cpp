/*
 * Creates the shell's node tree in code and fills the fields of the UIManager registry with it.
 * Build makes the canvas, then calls the panel builders one after another; a builder adds its
 * nodes under the canvas, attaches the panel component and hands it the controls it will drive.
 * The order of these calls fixes the order of the canvas children, and so what covers what. The
 * registry sits on a node of its own beside the canvas, which stays inactive until the fields are
 * filled.
 */
#include "scene/ShellScene.h"

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "lobby/BackgroundPanel.h"
#include "platform/DropEffect.h"
#include "scene/DatePickerModal.h"
#include "scene/NotificationTray.h"
#include "scene/Pictures.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/Theme.h"
#include "shell/UIManager.h"
#include "shell/UtilityLoaderPanel.h"
#include "shell/UtilityMessagePanel.h"
#include "startup/SplashScreenPanel.h"

using engine::Alignment;
using engine::Color;

engine::Node* ShellScene::BuildCanvas(engine::Node* root) {
    engine::Node* canvas = root->AddChild("Canvas");
    canvas->Rect().SetSizeDelta({Theme::CANVAS_WIDTH, Theme::CANVAS_HEIGHT});
    return canvas;
}

BackgroundPanel* ShellScene::BuildBackgroundPanel(engine::Node* canvas) {
    engine::Node* node = SceneNodes::Panel(canvas, "BackgroundPanel");
    SceneNodes::AddImage(node, Pictures::Get().Background(1));
    engine::Node* glow =
        SceneNodes::Place(node, "TopMenuBackgroundGlow", {0.5f, 1}, {0, 260}, {1700, 760});
    // The glow is 1700 by 760 units and purely visual; as a raycast target it would take pointer
    // input meant for controls beneath it.
    SceneNodes::AddImage(glow, Pictures::Get()["glow"], Theme::TOP_MENU_GLOW)
        ->SetRaycastTarget(false);
    // Starts hidden; the panel gets the node itself, so it can switch the glow without searching
    // for it.
    glow->SetActive(false);
    auto* panel = node->AddComponent<BackgroundPanel>();
    panel->objectTopMenuBackgroundGlow = glow;
    return panel;
}

SplashScreenPanel* ShellScene::BuildSplashScreenPanel(engine::Node* canvas) {
    engine::Node* node = SceneNodes::Panel(canvas, "SplashScreenPanel");
    PrefabGameLogo(node, "Logo", 170)->Rect().SetAnchoredPosition({0, 120});
    engine::Node* tagline = SceneNodes::Place(node, "Tagline", {0.5f, 0.5f}, {0, -40}, {1000, 50});
    SceneNodes::AddLabel(tagline, "LIVE BINGO", Theme::TITLE, Theme::TEXT_SECONDARY, true);
    engine::Image* bar = PrefabProgressBar(node, "LoaderBar", {1000, 24});
    // PrefabProgressBar returns the fill image, which sits inside the bar's frame. The parent is
    // moved so that frame and fill travel together; moving the image would shift it within the
    // frame.
    bar->GetNode()->Parent()->Rect().SetAnchoredPosition({0, -260});
    engine::Node* version = SceneNodes::Place(node, "Version", {1, 0}, {-48, 36}, {700, 44});
    // The container and not just the label is hidden, and both are handed to the panel: one to
    // fill in the text, the other to show it.
    version->SetActive(false);
    engine::Node* versionText = SceneNodes::Stretch(version, "Text");
    auto* label = SceneNodes::AddLabel(versionText, "", Theme::SMALL, Theme::TEXT_SECONDARY, false,
                                       Alignment::MiddleRight);
    label->SetWrap(false);
    auto* panel = node->AddComponent<SplashScreenPanel>();
    panel->txtVersion = label;
    panel->versionContainer = version;
    panel->imgLoader = bar;
    return panel;
}

// Builds one popup for two kinds of message: a single OK in the middle, or a positive and a
// negative answer on either side of it. The three buttons share one row and none is hidden here,
// so the choice is left to UtilityMessagePanel.
UtilityMessagePanel* ShellScene::BuildMessagePopup(engine::Node* canvas) {
    engine::Node* node = SceneNodes::Panel(canvas, "MessagePopup");
    SceneNodes::AddImage(node, nullptr, Theme::VEIL); // blocks the screens below
    engine::Node* card = PrefabPopupCard(node, "Card", {Theme::POPUP_WIDTH, 400});
    PrefabColumn(card, 0, {}, true);
    // The shadow and the face follow the card's size, not the column.
    for (const char* part : {"Shadow", "Face"}) {
        // PrefabPopupCard has to create children with exactly these two names, as the lookup
        // result is used unchecked. Left in the layout, both pictures would be stacked as rows
        // along with the title, body and buttons.
        card->FindChild(part)->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    }

    const PrefabPopupTitleBarParts titleBar = PrefabPopupTitleBar(card, "");

    engine::Node* body = card->AddChild("Body");
    body->Rect().SetSizeDelta({Theme::POPUP_WIDTH, 160});
    PrefabColumn(body, 0, {64, 64, 48, 36});
    engine::Node* messageNode = body->AddChild("Message");
    messageNode->Rect().SetSizeDelta({772, 80});
    auto* message = SceneNodes::AddLabel(messageNode, "", Theme::BODY, Theme::POPUP_TEXT);
    message->SetWrap(true);
    // The minimum keeps the body from collapsing when the message is empty or a single line;
    // longer text wraps and needs more height.
    messageNode->AddComponent<engine::LayoutElement>()->SetMinHeight(72);

    engine::Node* buttons = card->AddChild("Buttons");
    buttons->Rect().SetSizeDelta({Theme::POPUP_WIDTH, Theme::POPUP_BUTTON_ROW_HEIGHT});
    // The buttons are placed by hand and the row has no layout group to work out a height from, so
    // the card's column is told the height explicitly.
    buttons->AddComponent<engine::LayoutElement>()->SetPreferredHeight(
        Theme::POPUP_BUTTON_ROW_HEIGHT);
    constexpr engine::Vec2 answer{Theme::POPUP_ANSWER_WIDTH, Theme::BUTTON_HEIGHT};
    engine::Button* ok = PrefabPrimaryButton(buttons, "BtnOk", "OK");
    ok->GetNode()->Rect().SetAnchoredPosition({0, 16});
    engine::Button* positive = PrefabPrimaryButton(buttons, "BtnPositive", "YES", answer);
    // The answers mirror each other around the centre: positive at plus POPUP_ANSWER_OFFSET on the
    // right, negative at minus the same offset on the left.
    positive->GetNode()->Rect().SetAnchoredPosition({Theme::POPUP_ANSWER_OFFSET, 16});
    engine::Button* negative = PrefabSecondaryButton(buttons, "BtnNegative", "NO", answer, true);
    negative->GetNode()->Rect().SetAnchoredPosition({-Theme::POPUP_ANSWER_OFFSET, 16});

    auto* panel = node->AddComponent<UtilityMessagePanel>();
    panel->btnOk = ok;
    panel->btnPositiveAction = positive;
    panel->btnNegativeAction = negative;
    panel->txtTitle = titleBar.title;
    panel->titleContainer = titleBar.node;
    panel->txtMessage = message;
    // The captions are handed over as labels beside their buttons, so the panel can replace the
    // OK, YES and NO set above.
    panel->txtOkButton = ok->GetNode()->FindChild("Text")->GetComponent<engine::Label>();
    panel->txtPositiveButton =
        positive->GetNode()->FindChild("Text")->GetComponent<engine::Label>();
    panel->txtNegativeButton =
        negative->GetNode()->FindChild("Text")->GetComponent<engine::Label>();
    return panel;
}

UtilityLoaderPanel* ShellScene::BuildLoaderPanel(engine::Node* canvas) {
    engine::Node* node = SceneNodes::Panel(canvas, "LoaderPanel");
    SceneNodes::AddImage(node, nullptr, Theme::VEIL); // input under the loader is blocked
    PrefabDecoration(node, "Halo", Pictures::Get()["glow"], Theme::ACCENT.WithAlpha(0.18f),
                     {0.5f, 0.5f}, {0, 20}, {260, 260});
    engine::Image* ring = PrefabLoaderRing(node, "RotationIcon", 96);
    ring->GetNode()->Rect().SetAnchoredPosition({0, 20});
    engine::Node* text =
        SceneNodes::Place(node, "LoadingMessage", {0.5f, 0.5f}, {0, -100}, {1200, 120});
    auto* label =
        SceneNodes::AddLabel(text, "", Theme::BODY, Theme::TEXT, false, Alignment::UpperCenter);
    auto* panel = node->AddComponent<UtilityLoaderPanel>();
    panel->txtLoadingMessage = label;
    // The panel gets the ring's node alone. Halo and text are its siblings, not its children, so
    // turning the ring leaves them still; the halo shares the ring's centre at {0, 20}.
    panel->transformRotationIcon = ring->GetNode();
    return panel;
}

engine::Label* ShellScene::BuildNotificationTray(engine::Node* canvas, engine::Node** tray) {
    // The resting place is outside the canvas: the offset is 120 above the top edge and the tray
    // is 90 high, so even when hung from its top side it ends 30 units above the edge.
    engine::Node* node =
        SceneNodes::Place(canvas, "NotificationUpperTray", {0.5f, 1}, {0, 120}, {1200, 90});
    node->SetActive(false);
    SceneNodes::AddImage(node, Pictures::Get()["panel"], Theme::OVERLAY_FACE);
    PrefabDecoration(node, "Outline", Pictures::Get()["field-outline"],
                     Theme::ACCENT.WithAlpha(0.8f));
    PrefabDecoration(node, "Icon", Pictures::Get()["icon-bell"], Theme::ACCENT, {0, 0.5f}, {28, 0},
                     {48, 48});
    engine::Node* text = SceneNodes::Stretch(node, "Text", {100, 40, 0, 0});
    auto* label =
        SceneNodes::AddLabel(text, "", Theme::BODY, Theme::TEXT, false, Alignment::MiddleLeft);
    node->AddComponent<NotificationTray>();
    // The out pointer is optional; a caller that needs only the label may pass null.
    if (tray != nullptr) {
        *tray = node;
    }
    return label;
}

DropEffect* ShellScene::BuildEffectLayer(engine::Node* canvas) {
    engine::Node* node = SceneNodes::Stretch(canvas, "WinningEffect");
    return node->AddComponent<DropEffect>();
}

ShellScene::Result ShellScene::Build(engine::Node* root, GameAssetData* gameAssetData,
                                     PanelBuilder extraPanels) {
    Result result;
    engine::Node* canvas = BuildCanvas(root);
    result.canvas = canvas;
    engine::Node* registryNode = root->AddChild("UIManager");
    // Deactivated before UIManager is added, so that adding the component does not run its
    // start-up while the fields are still empty.
    registryNode->SetActive(false);
    auto* ui = registryNode->AddComponent<UIManager>();
    ui->canvas = canvas;
    ui->gameAssetData = gameAssetData;
    ui->backgroundPanel = BuildBackgroundPanel(canvas);
    ui->splashScreenPanel = BuildSplashScreenPanel(canvas);
    // At this point the registry already has its background and splash, but the tray, effect
    // layer, loader and popup are not set yet, so the callback must not use them.
    if (extraPanels != nullptr) {
        extraPanels(canvas, *ui);
    }
    ui->txtNotificationUpperTray = BuildNotificationTray(canvas, &ui->notificationUpperTray);
    ui->Animations = BuildEffectLayer(canvas);
    ui->loaderPanel = BuildLoaderPanel(canvas);
    ui->messagePopup = BuildMessagePopup(canvas);
    // On the canvas itself, which no panel switch closes; its modal opens just below the popup.
    auto* datePicker = canvas->AddComponent<DatePickerModal>();
    datePicker->canvas = canvas;
    // The modal needs the popup's node, which is why it is set up after BuildMessagePopup.
    datePicker->popup = ui->messagePopup->GetNode();
    DatePicker::SetCurrent(datePicker);

    Pictures& pictures = Pictures::Get();
    ui->spriteBackground1 = pictures.Background(1);
    ui->spriteBackground2 = pictures.Background(2);
    ui->spriteBackground3 = pictures.Background(3);
    ui->spriteBackground4 = pictures.Background(4);
    ui->spriteBackground5 = pictures.Background(5);
    ui->defaultMarker = {pictures["marker-dot"], Theme::PRIMARY_FROM, Color::White()};
    ui->defaultHighlightMarker = {pictures["marker-ring"], Theme::ACCENT, Theme::POPUP_TEXT};
    ui->emojiSpriteList = pictures.Emojis();
    ui->Model = pictures["gold-ball"];
    // The builders themselves are stored, not their results: no marker or ticket object is created
    // here, only when one of these is called.
    ui->prefabTicketMarker = PrefabTicketMarker;
    ui->prefabTicketHighlightedMarker = PrefabTicketHighlightedMarker;
    ui->prefabTicketWinningPopupAnimation = PrefabTicketWinningPopupAnimation;
    ui->prefabTicketResultObject = PrefabTicketResultObject;

    // Has to come before the effect layer is switched on below; in the reverse order the start-up
    // would close that layer again.
    registryNode->SetActive(true);
    // The registry's start-up closes every canvas child; the effect layer is not a panel and
    // stays on, drawing nothing until a throw starts.
    ui->Animations->GetNode()->SetActive(true);
    result.uiManager = ui;
    return result;
}
