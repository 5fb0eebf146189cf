#pragma once
// The design of the social screens: the notification inbox (a titled list under the top bar,
// its row template and its detail view over the list), the game chat sliding in from the
// right edge with its message row template and emoji grid, and the host video panel in the
// dealer area of a live game.
//
// The inbox's tree: NotificationPanel > Card > List (scroll list of rows) and
// "Text - Record Not Found"; NotificationDetailPanel (a veil over the inbox) > Card with the
// ticket layout's labels and the scrolling long message ("Panel - Scrollview").
//
// The chat's tree: ChatPanel (over its parent, taking no clicks itself) > "Button - Open Chat"
// and "Panel - Chat" (500 wide, anchored at the right edge) > "Button - Close Chat", List
// (the rows), "Panel - Emoji" (the grid) and the input row: "Input - Message",
// "Button - Emoji", "Button - Send".
//
// The host video's tree: HostVideoPanel > "Image - Host Icon" and "Host View" (the node that
// carries the picture surface, hidden until the host's picture arrives).

#include "engine/Math.h"

namespace engine {
class Node;
}

class NotificationPanel;
class NotificationDetailPanel;
class PrefabNotificationMessagePanel;
class ChatPanel;
class PrefabChatHistoryData;
class HostVideoPanel;

struct SocialScreens {
    // Scene names of the controls.
    static constexpr const char* NOTIFICATION_PANEL_NAME = "NotificationPanel";
    static constexpr const char* NOTIFICATION_DETAIL_NAME = "NotificationDetailPanel";
    static constexpr const char* NOTIFICATION_ROW_NAME = "PrefabNotificationMessagePanel";
    static constexpr const char* RECORD_NOT_FOUND_NAME = "Text - Record Not Found";
    static constexpr const char* DETAIL_CLOSE_BUTTON_NAME = "Button - Close";
    static constexpr const char* SCROLLVIEW_NAME = "Panel - Scrollview";

    static constexpr const char* CHAT_PANEL_NAME = "ChatPanel";
    static constexpr const char* OPEN_CHAT_BUTTON_NAME = "Button - Open Chat";
    static constexpr const char* CLOSE_CHAT_BUTTON_NAME = "Button - Close Chat";
    static constexpr const char* CHAT_INPUT_NAME = "Input - Message";
    static constexpr const char* EMOJI_BUTTON_NAME = "Button - Emoji";
    static constexpr const char* SEND_BUTTON_NAME = "Button - Send";
    static constexpr const char* CHAT_ROW_NAME = "PrefabChatHistoryData";
    static constexpr const char* HOST_VIDEO_PANEL_NAME = "HostVideoPanel";
    static constexpr const char* HOST_VIEW_NAME = "Host View";
    static constexpr const char* HOST_ICON_NAME = "Image - Host Icon";

    // The live games make room for the open chat by this width.
    static constexpr float CHAT_WIDTH = 500;
    static constexpr engine::Vec2 CHAT_ROW_SIZE = {460, 120};
    static constexpr engine::Vec2 LIST_CARD = {1400, 820};
    static constexpr engine::Vec2 NOTIFICATION_ROW_SIZE = {1300, 110};
    static constexpr engine::Vec2 DETAIL_CARD = {900, 620};

    static NotificationPanel* BuildNotificationPanel(engine::Node* canvas);
    static PrefabNotificationMessagePanel* BuildNotificationRow(engine::Node* container);
    static NotificationDetailPanel* BuildNotificationDetailPanel(engine::Node* inbox);

    // The chat of a live game, over `parent` (the game's play panel).
    static ChatPanel* BuildChatPanel(engine::Node* parent);
    static PrefabChatHistoryData* BuildChatRow(engine::Node* container);

    // The host video at the left of `parent` (the game's dealer area), moved by `position`:
    // the host's picture over the host icon.
    static HostVideoPanel* BuildHostVideoPanel(engine::Node* parent, engine::Vec2 position,
                                               engine::Vec2 size);
};
