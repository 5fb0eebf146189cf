#include "scene/SocialScreens.h"

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "notify/NotificationDetailPanel.h"
#include "notify/NotificationPanel.h"
#include "notify/PrefabNotificationMessagePanel.h"
#include "scene/Pictures.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/Theme.h"

#include <string>

namespace {

using engine::Alignment;
using engine::Color;
using engine::Vec2;

constexpr float LIST_TOP = 150;
constexpr float LIST_SPACING = 16;
constexpr float ROW_TEXT_LEFT = 40;
constexpr Vec2 VIEW_ICON_SIZE = {120, 48};
constexpr float DETAIL_TEXT_WIDTH = SocialScreens::DETAIL_CARD.x - 96;

engine::Label* Text(engine::Node* parent, const std::string& name, float size, Color color,
                    Vec2 anchor, Vec2 position, Vec2 box, bool bold,
                    Alignment alignment = Alignment::MiddleCenter) {
    engine::Node* node = SceneNodes::Place(parent, name, anchor, position, box);
    return SceneNodes::AddLabel(node, "", size, color, bold, alignment);
}

} // namespace

NotificationPanel* SocialScreens::BuildNotificationPanel(engine::Node* canvas) {
    const auto built = PrefabTitledPanel(canvas, NOTIFICATION_PANEL_NAME, "NOTIFICATIONS", "",
                                         /*belowTopBar=*/true, LIST_CARD);
    engine::Node* card = built.node->FindChild("Card");
    engine::ScrollRect* list =
        PrefabScrollList(card, "List", {NOTIFICATION_ROW_SIZE.x + 40, 0}, LIST_SPACING);
    auto& rect = list->GetNode()->Rect();
    rect.SetAnchors({0.5f, 0}, {0.5f, 1});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({NOTIFICATION_ROW_SIZE.x + 40, -(LIST_TOP + 24)});
    rect.SetAnchoredPosition({0, 24});
    engine::Label* empty = Text(card, RECORD_NOT_FOUND_NAME, Theme::BODY, Theme::TEXT_SECONDARY,
                                {0.5f, 0.5f}, {0, -40}, {NOTIFICATION_ROW_SIZE.x, 60}, false);
    empty->SetText("No notifications yet");
    empty->GetNode()->SetActive(false);

    auto* inbox = built.node->AddComponent<NotificationPanel>();
    inbox->txtRecordNotFound = empty;
    inbox->transformTransactionContainer = list->Content();
    inbox->prefabNotificationDetail = &BuildNotificationRow;
    inbox->notificationDetailPanel = BuildNotificationDetailPanel(built.node);
    built.back->onClick.Add(inbox, [inbox] { inbox->OnBackButtonTap(); });
    return inbox;
}

PrefabNotificationMessagePanel* SocialScreens::BuildNotificationRow(engine::Node* container) {
    // The row wakes when it is activated, so every field is set first.
    engine::Node* row = container->AddChild(NOTIFICATION_ROW_NAME);
    row->SetActive(false);
    row->Rect().SetSizeDelta(NOTIFICATION_ROW_SIZE);
    auto* element = row->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(NOTIFICATION_ROW_SIZE.x);
    element->SetPreferredHeight(NOTIFICATION_ROW_SIZE.y);
    SceneNodes::AddImage(row, Pictures::Get()["panel"], Theme::CARD);
    auto* button = row->AddComponent<engine::Button>();

    auto* panel = row->AddComponent<PrefabNotificationMessagePanel>();
    const float textWidth = NOTIFICATION_ROW_SIZE.x - 2 * ROW_TEXT_LEFT - VIEW_ICON_SIZE.x - 24;
    panel->txtNotificationMessage =
        Text(row, "Text - Message", Theme::BODY, Theme::TEXT, {0, 0.5f},
             {ROW_TEXT_LEFT, 0}, {textWidth, NOTIFICATION_ROW_SIZE.y - 20}, false,
             Alignment::MiddleLeft);
    engine::Image* view = PrefabDecoration(row, "Image - View", Pictures::Get()["pill"],
                                           Theme::ACCENT, {1, 0.5f}, {-ROW_TEXT_LEFT, 0},
                                           VIEW_ICON_SIZE);
    engine::Node* viewText = SceneNodes::Stretch(view->GetNode(), "Text");
    SceneNodes::AddLabel(viewText, "VIEW", Theme::SMALL, Theme::POPUP_TEXT, true)->SetWrap(false);
    panel->imgViewIcon = view;
    button->onClick.Add(panel, [panel] { panel->OnClick(); });
    return panel;
}

NotificationDetailPanel* SocialScreens::BuildNotificationDetailPanel(engine::Node* inbox) {
    engine::Node* node = SceneNodes::Panel(inbox, NOTIFICATION_DETAIL_NAME);
    SceneNodes::AddImage(node, nullptr, Theme::VEIL); // blocks the list below
    engine::Node* card = PrefabPopupCard(node, "Card", DETAIL_CARD);
    auto* detail = node->AddComponent<NotificationDetailPanel>();

    // The ticket layout: the entry's text, the start time and the price.
    detail->txtNotificationTitle =
        Text(card, "Text - Title", Theme::TITLE, Theme::POPUP_TEXT, {0.5f, 1}, {0, -70},
             {DETAIL_TEXT_WIDTH, 56}, true);
    detail->txtNotificationMessage =
        Text(card, "Text - Message", Theme::BODY, Theme::POPUP_TEXT, {0.5f, 0.5f}, {0, 60},
             {DETAIL_TEXT_WIDTH, 200}, false);
    detail->txtNotificationPrice =
        Text(card, "Text - Price", Theme::BODY, Theme::POPUP_TEXT, {0.5f, 0.5f}, {0, -90},
             {DETAIL_TEXT_WIDTH, 48}, true);

    // The long-message layout over the same card.
    engine::Node* scroll = SceneNodes::Stretch(card, SCROLLVIEW_NAME, {48, 48, 40, 130});
    scroll->SetActive(false);
    detail->txtNotificationLongMessage =
        Text(scroll, "Text - Long Title", Theme::TITLE, Theme::POPUP_TEXT, {0.5f, 1}, {0, -28},
             {DETAIL_TEXT_WIDTH, 56}, true);
    engine::ScrollRect* body = PrefabScrollList(scroll, "List", {DETAIL_TEXT_WIDTH, 0}, 0);
    auto& rect = body->GetNode()->Rect();
    rect.SetAnchors({0.5f, 0}, {0.5f, 1});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({DETAIL_TEXT_WIDTH, -72});
    engine::Node* longText = body->Content()->AddChild("Text - Long Message");
    detail->txtLongMessage = SceneNodes::AddLabel(longText, "", Theme::BODY, Theme::POPUP_TEXT,
                                                  false, Alignment::UpperLeft);
    detail->panelScrollview = scroll;

    engine::Button* close =
        PrefabSecondaryButton(card, DETAIL_CLOSE_BUTTON_NAME, "CLOSE", {300, 56}, true);
    auto& closeRect = close->GetNode()->Rect();
    closeRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    closeRect.SetPivot({0.5f, 0});
    closeRect.SetAnchoredPosition({0, 40});
    close->onClick.Add(detail, [detail] { detail->ClosePanel(); });
    return detail;
}
