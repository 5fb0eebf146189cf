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
#include "startup/SplashScreenPanel.h"
#include "shell/UIManager.h"
#include "shell/UtilityLoaderPanel.h"
#include "shell/UtilityMessagePanel.h"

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
    SceneNodes::AddImage(glow, Pictures::Get()["glow"], Color::FromBytes(0xC8, 0x9B, 0xFF, 110))
        ->SetRaycastTarget(false);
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
    bar->GetNode()->Parent()->Rect().SetAnchoredPosition({0, -260});
    engine::Node* version = SceneNodes::Place(node, "Version", {1, 0}, {-48, 36}, {700, 44});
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

UtilityMessagePanel* ShellScene::BuildMessagePopup(engine::Node* canvas) {
    engine::Node* node = SceneNodes::Panel(canvas, "MessagePopup");
    SceneNodes::AddImage(node, nullptr, Theme::VEIL); // blocks the screens below
    engine::Node* card = PrefabPopupCard(node, "Card", {900, 400});
    auto* column = card->AddComponent<engine::VerticalLayoutGroup>();
    column->SetChildControlHeight(true);
    column->SetChildForceExpandHeight(false);
    column->SetChildControlWidth(true);
    column->SetChildForceExpandWidth(true);
    auto* fitter = card->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    // The shadow and the face follow the card's size, not the column.
    for (const char* part : {"Shadow", "Face"}) {
        card->FindChild(part)->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    }

    engine::Node* titleBar = card->AddChild("TitleBar");
    titleBar->Rect().SetSizeDelta({900, 96});
    titleBar->AddComponent<engine::LayoutElement>()->SetPreferredHeight(96);
    SceneNodes::AddImage(titleBar, Pictures::Get()["panel"], Theme::ACCENT);
    engine::Node* square = titleBar->AddChild("SquareEdge");
    square->Rect().SetAnchors({0, 0}, {1, 0.5f});
    square->Rect().SetSizeDelta({0, 0});
    SceneNodes::AddImage(square, nullptr, Theme::ACCENT);
    engine::Node* titleText = SceneNodes::Stretch(titleBar, "Title", {48, 48, 0, 0});
    auto* title = SceneNodes::AddLabel(titleText, "", Theme::TITLE, Theme::POPUP_TEXT, true);
    title->SetWrap(false);

    engine::Node* body = card->AddChild("Body");
    body->Rect().SetSizeDelta({900, 160});
    auto* bodyColumn = body->AddComponent<engine::VerticalLayoutGroup>();
    bodyColumn->SetPadding({64, 64, 48, 36});
    bodyColumn->SetChildForceExpandHeight(false);
    engine::Node* messageNode = body->AddChild("Message");
    messageNode->Rect().SetSizeDelta({772, 80});
    auto* message = SceneNodes::AddLabel(messageNode, "", Theme::BODY, Theme::POPUP_TEXT);
    message->SetWrap(true);
    messageNode->AddComponent<engine::LayoutElement>()->SetMinHeight(72);

    engine::Node* buttons = card->AddChild("Buttons");
    buttons->Rect().SetSizeDelta({900, 128});
    buttons->AddComponent<engine::LayoutElement>()->SetPreferredHeight(128);
    engine::Button* ok = PrefabPrimaryButton(buttons, "BtnOk", "OK", {360, 56});
    ok->GetNode()->Rect().SetAnchoredPosition({0, 16});
    engine::Button* positive = PrefabPrimaryButton(buttons, "BtnPositive", "YES", {340, 56});
    positive->GetNode()->Rect().SetAnchoredPosition({200, 16});
    engine::Button* negative = PrefabSecondaryButton(buttons, "BtnNegative", "NO", {340, 56}, true);
    negative->GetNode()->Rect().SetAnchoredPosition({-200, 16});

    auto* panel = node->AddComponent<UtilityMessagePanel>();
    panel->btnOk = ok;
    panel->btnPositiveAction = positive;
    panel->btnNegativeAction = negative;
    panel->txtTitle = title;
    panel->titleContainer = titleBar;
    panel->txtMessage = message;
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
    engine::Node* halo = SceneNodes::Place(node, "Halo", {0.5f, 0.5f}, {0, 20}, {260, 260});
    SceneNodes::AddImage(halo, Pictures::Get()["glow"], Theme::ACCENT.WithAlpha(0.18f))
        ->SetRaycastTarget(false);
    engine::Image* ring = PrefabLoaderRing(node, "RotationIcon", 96);
    ring->GetNode()->Rect().SetAnchoredPosition({0, 20});
    engine::Node* text =
        SceneNodes::Place(node, "LoadingMessage", {0.5f, 0.5f}, {0, -100}, {1200, 120});
    auto* label =
        SceneNodes::AddLabel(text, "", Theme::BODY, Theme::TEXT, false, Alignment::UpperCenter);
    auto* panel = node->AddComponent<UtilityLoaderPanel>();
    panel->txtLoadingMessage = label;
    panel->transformRotationIcon = ring->GetNode();
    return panel;
}

engine::Label* ShellScene::BuildNotificationTray(engine::Node* canvas, engine::Node** tray) {
    engine::Node* node =
        SceneNodes::Place(canvas, "NotificationUpperTray", {0.5f, 1}, {0, 120}, {1200, 90});
    node->SetActive(false);
    SceneNodes::AddImage(node, Pictures::Get()["panel"], Color::FromBytes(0x2A, 0x19, 0x60, 245));
    engine::Node* outline = SceneNodes::Stretch(node, "Outline");
    SceneNodes::AddImage(outline, Pictures::Get()["field-outline"], Theme::ACCENT.WithAlpha(0.8f))
        ->SetRaycastTarget(false);
    engine::Node* icon = SceneNodes::Place(node, "Icon", {0, 0.5f}, {28, 0}, {48, 48});
    SceneNodes::AddImage(icon, Pictures::Get()["icon-bell"], Theme::ACCENT)
        ->SetRaycastTarget(false);
    engine::Node* text = SceneNodes::Stretch(node, "Text", {100, 40, 0, 0});
    auto* label =
        SceneNodes::AddLabel(text, "", Theme::BODY, Theme::TEXT, false, Alignment::MiddleLeft);
    node->AddComponent<NotificationTray>();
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
    registryNode->SetActive(false);
    auto* ui = registryNode->AddComponent<UIManager>();
    ui->canvas = canvas;
    ui->gameAssetData = gameAssetData;
    ui->backgroundPanel = BuildBackgroundPanel(canvas);
    ui->splashScreenPanel = BuildSplashScreenPanel(canvas);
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
    ui->prefabTicketMarker = PrefabTicketMarker;
    ui->prefabTicketHighlightedMarker = PrefabTicketHighlightedMarker;
    ui->prefabTicketWinningPopupAnimation = PrefabTicketWinningPopupAnimation;
    ui->prefabTicketResultObject = PrefabTicketResultObject;

    registryNode->SetActive(true);
    // The registry's start-up closes every canvas child; the effect layer is not a panel and
    // stays on, drawing nothing until a throw starts.
    ui->Animations->GetNode()->SetActive(true);
    result.uiManager = ui;
    return result;
}
