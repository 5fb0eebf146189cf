/*
 * Builds the notification inbox with its detail card, the sliding chat and the host video box, and
 * connects them to their panel components. The inbox and the chat get row builders as function
 * pointers, so their rows are made later, one per call, inside the container they pass in. Panels
 * and rows receive direct pointers to their labels, images and containers and need no lookup by
 * name. Several parts start hidden or off screen, and the panel components bring them into view.
 */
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
#include "social/ChatPanel.h"
#include "social/HostVideoPanel.h"
#include "social/PrefabChatHistoryData.h"

#include <string>

namespace {

using engine::Alignment;
using engine::Color;
using engine::Vec2;

// Space kept free above the inbox list, measured from the top of the card.
constexpr float LIST_TOP = 150;
constexpr float LIST_SPACING = 16;
constexpr float ROW_TEXT_LEFT = 40;
constexpr Vec2 VIEW_ICON_SIZE = {120, 48};
// Leaves 48 units on each side of the detail card.
constexpr float DETAIL_TEXT_WIDTH = SocialScreens::DETAIL_CARD.x - 96;

constexpr float CHAT_HEADER = 96;
constexpr float CHAT_INPUT_ROW = 104;
constexpr float CHAT_PADDING = 20;
constexpr float CHAT_PICTURE = 64;
constexpr float EMOJI_CELL = 72;
constexpr int EMOJI_COLUMNS = 5;
// Room for five columns and four rows, that is 20 cells: 5 * (72 + 12) + 24 = 444 wide and 4 * (72
// + 12) + 24 = 360 high. The grid's inset of 12 on each side comes out of the extra 24.
constexpr Vec2 EMOJI_PANEL_SIZE = {EMOJI_COLUMNS * (EMOJI_CELL + 12) + 24,
                                   4 * (EMOJI_CELL + 12) + 24};

// The input row along the chat's bottom edge: the field, the emoji and the send buttons.
void ChatInputRow(engine::Node* chat, ChatPanel& panel, engine::Button** emoji,
                  engine::Button** send) {
    // The row is 72 high in a strip of 104, so the offset of (104 - 72) / 2 = 16 centres it
    // vertically.
    engine::Node* row =
        SceneNodes::Place(chat, "Input Row", {0.5f, 0}, {0, (CHAT_INPUT_ROW - 72) / 2},
                          {SocialScreens::CHAT_WIDTH - 2 * CHAT_PADDING, 72});
    PrefabRow(row, 12);
    // The field goes straight into the panel, which reads it later. The two buttons are returned
    // through the out pointers because the caller only adds listeners to them; both pointers must
    // be valid.
    panel.inputTextMessage = PrefabInputField(row, SocialScreens::CHAT_INPUT_NAME, "Say something",
                                              {280, Theme::FIELD_HEIGHT});
    *emoji = PrefabIconButton(row, SocialScreens::EMOJI_BUTTON_NAME, "icon-plus", {72, 72});
    *send = PrefabPrimaryButton(row, SocialScreens::SEND_BUTTON_NAME, "SEND", {84, 72});
}

// The emoji grid's panel, above the input row; the panel fills the grid when it starts.
void ChatEmojiPanel(engine::Node* chat, ChatPanel& panel) {
    // Its lower edge is at CHAT_INPUT_ROW, the top of the input strip, so the open grid never
    // covers the field or the buttons.
    engine::Node* node =
        SceneNodes::Place(chat, "Panel - Emoji", {0.5f, 0}, {0, CHAT_INPUT_ROW}, EMOJI_PANEL_SIZE);
    SceneNodes::AddImage(node, Pictures::Get()["panel"], Theme::OVERLAY_FACE);
    engine::Node* grid = SceneNodes::Stretch(node, "Grid", {12, 12, 12, 12});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({EMOJI_CELL, EMOJI_CELL});
    layout->SetSpacing({12, 12});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(EMOJI_COLUMNS);
    // Stays closed until the emoji button opens it through the panel.
    node->SetActive(false);
    panel.emojiPanel = node;
    panel.transformEmojiContainer = grid;
}

// Creates a label on a node of its own. The text starts empty: fixed captions are set by the
// caller afterwards, the others are left for the panel to fill.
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
    // Replaces the zero height given above. The anchors stretch from the bottom to the top of the
    // card, so the y of the size is a difference: the list is LIST_TOP + 24 = 174 shorter than the
    // card. Raised by 24, it ends 150 below the card's top.
    auto& rect = list->GetNode()->Rect();
    rect.SetAnchors({0.5f, 0}, {0.5f, 1});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({NOTIFICATION_ROW_SIZE.x + 40, -(LIST_TOP + 24)});
    rect.SetAnchoredPosition({0, 24});
    engine::Label* empty = Text(card, RECORD_NOT_FOUND_NAME, Theme::BODY, Theme::TEXT_SECONDARY,
                                {0.5f, 0.5f}, {0, -40}, {NOTIFICATION_ROW_SIZE.x, 60}, false);
    empty->SetText("No notifications yet");
    // Hidden from the start, so the message does not flash up before the inbox knows whether it
    // has entries.
    empty->GetNode()->SetActive(false);

    auto* inbox = built.node->AddComponent<NotificationPanel>();
    inbox->txtRecordNotFound = empty;
    inbox->transformTransactionContainer = list->Content();
    // The address of the builder, not a finished row: the inbox calls it with its container for a
    // new row.
    inbox->prefabNotificationDetail = &BuildNotificationRow;
    // The detail panel becomes a child of the inbox node, added after the card. It therefore
    // covers the list and disappears whenever the inbox is closed.
    inbox->notificationDetailPanel = BuildNotificationDetailPanel(built.node);
    built.back->onClick.Add(inbox, [inbox] { inbox->OnBackButtonTap(); });
    return inbox;
}

// Returns the row still inactive, unlike BuildChatRow. The caller has to fill it in and activate
// it, otherwise it stays invisible.
PrefabNotificationMessagePanel* SocialScreens::BuildNotificationRow(engine::Node* container) {
    // The row wakes when it is activated, so every field is set first.
    engine::Node* row = container->AddChild(NOTIFICATION_ROW_NAME);
    row->SetActive(false);
    row->Rect().SetSizeDelta(NOTIFICATION_ROW_SIZE);
    auto* element = row->AddComponent<engine::LayoutElement>();
    // The size is given twice on purpose: a layout group takes its sizes from the layout element
    // and may overwrite the rect.
    element->SetPreferredWidth(NOTIFICATION_ROW_SIZE.x);
    element->SetPreferredHeight(NOTIFICATION_ROW_SIZE.y);
    SceneNodes::AddImage(row, Pictures::Get()["panel"], Theme::CARD);
    auto* button = row->AddComponent<engine::Button>();

    auto* panel = row->AddComponent<PrefabNotificationMessagePanel>();
    // What is left beside the VIEW pill: the row's width less two margins of 40, the pill's 120
    // and a gap of 24, together 224 units.
    const float textWidth = NOTIFICATION_ROW_SIZE.x - 2 * ROW_TEXT_LEFT - VIEW_ICON_SIZE.x - 24;
    panel->txtNotificationMessage =
        Text(row, "Text - Message", Theme::BODY, Theme::TEXT, {0, 0.5f}, {ROW_TEXT_LEFT, 0},
             {textWidth, NOTIFICATION_ROW_SIZE.y - 20}, false, Alignment::MiddleLeft);
    engine::Image* view =
        PrefabDecoration(row, "Image - View", Pictures::Get()["pill"], Theme::ACCENT, {1, 0.5f},
                         {-ROW_TEXT_LEFT, 0}, VIEW_ICON_SIZE);
    engine::Node* viewText = SceneNodes::Stretch(view->GetNode(), "Text");
    SceneNodes::AddLabel(viewText, "VIEW", Theme::SMALL, Theme::POPUP_TEXT, true)->SetWrap(false);
    panel->imgViewIcon = view;
    // The whole row is the button; the VIEW pill is a picture without a listener of its own.
    button->onClick.Add(panel, [panel] { panel->OnClick(); });
    return panel;
}

// Puts two layouts on one card, the ticket labels and a scrolling view for long messages. They
// occupy the same area, so only one may be visible at a time; it starts with the ticket layout.
NotificationDetailPanel* SocialScreens::BuildNotificationDetailPanel(engine::Node* inbox) {
    engine::Node* node = SceneNodes::Panel(inbox, NOTIFICATION_DETAIL_NAME);
    SceneNodes::AddImage(node, nullptr, Theme::VEIL); // blocks the list below
    engine::Node* card = PrefabPopupCard(node, "Card", DETAIL_CARD);
    auto* detail = node->AddComponent<NotificationDetailPanel>();

    // The ticket layout: the entry's text, the start time and the price.
    detail->txtNotificationTitle = Text(card, "Text - Title", Theme::TITLE, Theme::POPUP_TEXT,
                                        {0.5f, 1}, {0, -70}, {DETAIL_TEXT_WIDTH, 56}, true);
    detail->txtNotificationMessage = Text(card, "Text - Message", Theme::BODY, Theme::POPUP_TEXT,
                                          {0.5f, 0.5f}, {0, 60}, {DETAIL_TEXT_WIDTH, 200}, false);
    detail->txtNotificationPrice = Text(card, "Text - Price", Theme::BODY, Theme::POPUP_TEXT,
                                        {0.5f, 0.5f}, {0, -90}, {DETAIL_TEXT_WIDTH, 48}, true);

    // The long-message layout over the same card.
    engine::Node* scroll = SceneNodes::Stretch(card, SCROLLVIEW_NAME, {48, 48, 40, 130});
    scroll->SetActive(false);
    // The names are easy to mix up: txtNotificationLongMessage is the heading of the long layout,
    // and txtLongMessage further down is its body text.
    detail->txtNotificationLongMessage =
        Text(scroll, "Text - Long Title", Theme::TITLE, Theme::POPUP_TEXT, {0.5f, 1}, {0, -28},
             {DETAIL_TEXT_WIDTH, 56}, true);
    engine::ScrollRect* body = PrefabScrollList(scroll, "List", {DETAIL_TEXT_WIDTH, 0}, 0);
    auto& rect = body->GetNode()->Rect();
    rect.SetAnchors({0.5f, 0}, {0.5f, 1});
    rect.SetPivot({0.5f, 0});
    // The anchors stretch vertically, so -72 makes the list 72 units shorter than the area around
    // it, to leave space for the heading.
    rect.SetSizeDelta({DETAIL_TEXT_WIDTH, -72});
    // The label goes into the list's content node and not the list itself, since the content is
    // what scrolls.
    engine::Node* longText = body->Content()->AddChild("Text - Long Message");
    detail->txtLongMessage = SceneNodes::AddLabel(longText, "", Theme::BODY, Theme::POPUP_TEXT,
                                                  false, Alignment::UpperLeft);
    detail->panelScrollview = scroll;

    engine::Button* close =
        PrefabSecondaryButton(card, DETAIL_CLOSE_BUTTON_NAME, "CLOSE", {300, 56}, true);
    auto& closeRect = close->GetNode()->Rect();
    closeRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    closeRect.SetPivot({0.5f, 0});
    // The button takes up the strip from 40 to 96 units above the card's lower edge, which both
    // layouts have to leave free.
    closeRect.SetAnchoredPosition({0, 40});
    close->onClick.Add(detail, [detail] { detail->ClosePanel(); });
    return detail;
}

// The open button and the sliding panel are siblings under one stretched node. The button can
// therefore stay in place while the panel is off screen, and hiding the outer node removes both.
ChatPanel* SocialScreens::BuildChatPanel(engine::Node* parent) {
    engine::Node* node = SceneNodes::Stretch(parent, CHAT_PANEL_NAME);
    node->SetActive(false);
    engine::Button* open =
        PrefabPrimaryButton(node, OPEN_CHAT_BUTTON_NAME, "CHAT", {140, Theme::BUTTON_HEIGHT});
    auto& openRect = open->GetNode()->Rect();
    openRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    openRect.SetPivot({1, 0.5f});
    openRect.SetAnchoredPosition({-CHAT_PADDING, 0});

    // The sliding panel: anchored at the right edge, stretched vertically.
    engine::Node* chat = node->AddChild("Panel - Chat");
    auto& chatRect = chat->Rect();
    chatRect.SetAnchors({1, 0}, {1, 1});
    chatRect.SetPivot({1, 0.5f});
    chatRect.SetSizeDelta({CHAT_WIDTH, 0});
    // The pivot is on the right side, so an x of CHAT_WIDTH puts the panel's left edge on the
    // parent's right edge: fully out of view. An x of 0 would show it completely.
    chatRect.SetAnchoredPosition({CHAT_WIDTH, 0});
    SceneNodes::AddImage(chat, Pictures::Get()["panel"], Theme::OVERLAY_FACE);
    Text(chat, "Title", Theme::TITLE, Theme::TEXT, {0.5f, 1}, {0, -20}, {CHAT_WIDTH - 200, 56},
         true)
        ->SetText("CHAT");
    engine::Button* close = PrefabIconButton(chat, CLOSE_CHAT_BUTTON_NAME, "icon-close",
                                             {Theme::BACK_BUTTON, Theme::BACK_BUTTON});
    auto& closeRect = close->GetNode()->Rect();
    closeRect.SetAnchors({0, 1}, {0, 1});
    closeRect.SetPivot({0, 1});
    closeRect.SetAnchoredPosition({CHAT_PADDING, -12});

    engine::ScrollRect* list = PrefabScrollList(chat, "List", {CHAT_ROW_SIZE.x, 0}, 12);
    auto& listRect = list->GetNode()->Rect();
    listRect.SetAnchors({0.5f, 0}, {0.5f, 1});
    listRect.SetPivot({0.5f, 0});
    // Header and input strip take 96 + 104 = 200 units off the panel's height, and the list starts
    // 104 above the bottom. It follows the panel's height because of the stretched anchors.
    listRect.SetSizeDelta({CHAT_ROW_SIZE.x, -(CHAT_HEADER + CHAT_INPUT_ROW)});
    listRect.SetAnchoredPosition({0, CHAT_INPUT_ROW});

    // The component has to exist before the two helpers below run, because they write the input
    // field, the emoji panel and the grid into it.
    auto* panel = node->AddComponent<ChatPanel>();
    engine::Button* emoji = nullptr;
    engine::Button* send = nullptr;
    ChatInputRow(chat, *panel, &emoji, &send);
    ChatEmojiPanel(chat, *panel);
    panel->openChatButton = open->GetNode();
    panel->closeChatButton = close->GetNode();
    panel->prefabChatHistoryData = &BuildChatRow;
    panel->transformTextMessageContainer = list->Content();
    // Keeps the address of the rect inside the chat node, so the pointer is valid only as long as
    // that node lives.
    panel->rectTransformChatPanel = &chatRect;
    panel->scrollRectChatPanel = list;
    // Relies on PrefabScrollList having put a ContentSizeFitter on the content node.
    panel->contentSizeFitterChat = list->Content()->GetComponent<engine::ContentSizeFitter>();

    // Both buttons call the same method, so the panel itself must know whether it is open and
    // which way to slide.
    open->onClick.Add(panel, [panel] { panel->OpenCloseChatPanel(); });
    close->onClick.Add(panel, [panel] { panel->OpenCloseChatPanel(); });
    emoji->onClick.Add(panel, [panel] {
        // The grid's own active flag is the state of this toggle. Closing it in some other way
        // keeps the button right, as no second flag has to follow.
        if (panel->emojiPanel->ActiveSelf()) {
            panel->CloseEmojiPanel();
        } else {
            panel->OpenEmojiPanel();
        }
    });
    send->onClick.Add(panel, [panel] { panel->SendTextMessage(); });
    // The end of editing has its own handler and is not wired to SendTextMessage directly. The
    // text passed in is dropped; the panel has the input field itself.
    panel->inputTextMessage->onEndEdit.Add(
        panel, [panel](const std::string&) { panel->OnEndEditTextMessage(); });
    return panel;
}

PrefabChatHistoryData* SocialScreens::BuildChatRow(engine::Node* container) {
    // The row wakes when it is activated, so every field is set first.
    engine::Node* row = container->AddChild(CHAT_ROW_NAME);
    row->SetActive(false);
    row->Rect().SetSizeDelta(CHAT_ROW_SIZE);
    auto* element = row->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(CHAT_ROW_SIZE.x);
    element->SetPreferredHeight(CHAT_ROW_SIZE.y);
    auto* panel = row->AddComponent<PrefabChatHistoryData>();
    panel->imgPanelImage =
        PrefabDecoration(row, "Background", Pictures::Get()["panel"], Theme::CARD);

    engine::Image* border =
        PrefabDecoration(row, "Picture Border", Pictures::Get()["circle"], Theme::ACCENT, {0, 1},
                         {16, -16}, {CHAT_PICTURE, CHAT_PICTURE});
    panel->imgProfilePictureBorder = border;
    // An inset of 3 on each side makes the picture 58 wide inside the 64 wide circle, and the rim
    // left over is the visible border.
    panel->imgProfilePicture = PrefabDecoration(
        border->GetNode(), "Picture", Pictures::Get()["circle"], Theme::TILE_FACE, {3, 3, 3, 3});
    panel->imgProfilePicture->SetPreserveAspect(true);

    // The text starts at 16 + 64 + 16 = 96, to the right of the picture, and ends 16 before the
    // row's right edge, so it is 112 narrower than the row.
    const float left = 16 + CHAT_PICTURE + 16;
    const float textWidth = CHAT_ROW_SIZE.x - left - 16;
    // The name gives up 120 units to the time label on the same line. Neither of them wraps, as a
    // second line would run into the message.
    panel->txtName = Text(row, "Text - Name", Theme::SMALL, Theme::ACCENT, {0, 1}, {left, -16},
                          {textWidth - 120, 32}, true, Alignment::MiddleLeft);
    panel->txtName->SetWrap(false);
    panel->txtTime = Text(row, "Text - Time", Theme::SMALL, Theme::TEXT_SECONDARY, {1, 1},
                          {-16, -16}, {120, 32}, false, Alignment::MiddleRight);
    panel->txtTime->SetWrap(false);
    panel->txtMessage = Text(row, "Text - Message", Theme::SMALL, Theme::TEXT, {0, 0}, {left, 12},
                             {textWidth, 64}, false, Alignment::UpperLeft);
    // Shares its corner at {left, 12} with the message text, so a row is meant to show one or the
    // other. It starts without a sprite and hidden.
    panel->imgEmoji = PrefabDecoration(row, "Image - Emoji", nullptr, Color::White(), {0, 0},
                                       {left, 12}, {64, 64});
    panel->imgEmoji->SetPreserveAspect(true);
    panel->imgEmoji->GetNode()->SetActive(false);
    // Wakes the row with its pointers set but its texts still empty; the caller fills them in
    // after this returns.
    row->SetActive(true);
    return panel;
}

// Builds a box on the parent's left side, centred vertically around the given position. It starts
// inactive and has two layers, an icon and a view for the video.
HostVideoPanel* SocialScreens::BuildHostVideoPanel(engine::Node* parent, engine::Vec2 position,
                                                   engine::Vec2 size) {
    engine::Node* node =
        SceneNodes::Place(parent, HOST_VIDEO_PANEL_NAME, {0, 0.5f}, position, size);
    node->SetActive(false);
    PrefabCard(node, "Card", {0, 0});
    engine::Image* icon = PrefabDecoration(node, HOST_ICON_NAME, Pictures::Get()["icon-host"],
                                           Theme::TEXT_SECONDARY, {48, 48, 48, 48});
    icon->SetPreserveAspect(true);
    engine::Node* view = SceneNodes::Stretch(node, HOST_VIEW_NAME, {8, 8, 8, 8});
    // The view comes after the icon among the children, so once it is shown it is drawn over the
    // icon. Until then the icon is what the box displays.
    view->SetActive(false);
    auto* panel = node->AddComponent<HostVideoPanel>();
    panel->imgHostIcon = icon;
    panel->gameObjectHostView = view;
    return panel;
}
