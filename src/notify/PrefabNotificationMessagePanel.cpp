/*
 * Holds one inbox entry and turns a tap on it into a filled detail view. SetData keeps the whole
 * record, not just the text shown, because OnClick later reads the type, date, ticket text and
 * price from it. The detail panel belongs to the inbox and is reached through UIManager, so the
 * rows share one.
 */
#include "notify/PrefabNotificationMessagePanel.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "notify/NotificationDetailPanel.h"
#include "notify/NotificationPanel.h"
#include "notify/ServerTimeText.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"

#include <utility>

void PrefabNotificationMessagePanel::Awake() {
    engine::RequireWired(
        *this, {{"txtNotificationMessage", txtNotificationMessage}, {"imgViewIcon", imgViewIcon}});
}

void PrefabNotificationMessagePanel::SetData(NotificationsData notificationData) {
    data = std::move(notificationData);
    // Set both ways, so a row given new data also loses a marker it no longer needs.
    imgViewIcon->GetNode()->SetActive(data.notificationType == PURCHASE_TICKETS ||
                                      data.notificationType == WINNING);
    txtNotificationMessage->SetText(data.message.value_or(""));
}

void PrefabNotificationMessagePanel::OnClick() {
    auto* ui = UIManager::Instance;
    if (ui == nullptr || ui->notificationPanel == nullptr) {
        engine::Log::Error("PrefabNotificationMessagePanel: no inbox to show the entry in");
        return;
    }
    NotificationDetailPanel* detail = ui->notificationPanel->notificationDetailPanel;
    MyExtension::Open(detail);
    // Winnings leave here, before the date is read, so gameStartedTime stays unchanged in both the
    // row and the detail panel.
    if (data.notificationType == WINNING) {
        detail->OpenNotificationWithMessag(data.notificationType, data.message.value_or(""));
        return;
    }
    // A date that cannot be read is shown as the server wrote it.
    const std::string date = data.date.value_or("");
    gameStartedTime = ReadServerDate(date, "PrefabNotificationMessagePanel");
    detail->gameStartedTime = gameStartedTime;
    // A date read as 18:05 gives "06:05 PM".
    const std::string startTime = gameStartedTime ? TwelveHourTimeText(*gameStartedTime) : date;
    detail->SetData(data.ticketMessage, startTime, data.price.value_or(""));
}
