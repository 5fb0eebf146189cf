/*
 * Fills the inbox's detail view in one of two layouts that share five labels and one scroll panel.
 * Both SetData and OpenNotificationWithMessag begin with Reset, so text from the entry shown
 * before cannot remain in labels that the new layout leaves unset. The labels and the scroll node
 * are used without null checks, so they must be wired before either is called.
 */
#include "notify/NotificationDetailPanel.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "shell/MyExtension.h"
#include "shell/TextCase.h"

void NotificationDetailPanel::Awake() {
    engine::RequireWired(*this, {{"txtNotificationMessage", txtNotificationMessage},
                                 {"txtLongMessage", txtLongMessage},
                                 {"txtNotificationPrice", txtNotificationPrice},
                                 {"txtNotificationTitle", txtNotificationTitle},
                                 {"txtNotificationLongMessage", txtNotificationLongMessage},
                                 {"panelScrollview", panelScrollview}});
}

void NotificationDetailPanel::SetData(const std::string& msg, const std::string& title,
                                      const std::string& price) {
    // Reset also hides the scroll panel, which this layout leaves hidden.
    Reset();
    txtNotificationMessage->SetText(msg);
    // The title argument is the start time: "06:05 PM" is shown as "START TIME 06:05 PM".
    txtNotificationTitle->SetText(START_TIME_PREFIX + title);
    txtNotificationPrice->SetText(PRICE_PREFIX + price);
}

void NotificationDetailPanel::OpenNotificationWithMessag(const std::string& title,
                                                         const std::string& message) {
    Reset();
    panelScrollview->SetActive(true);
    txtNotificationLongMessage->SetText(TextCase::ToUpper(title));
    txtLongMessage->SetText(message);
}

void NotificationDetailPanel::Reset() {
    panelScrollview->SetActive(false);
    for (engine::Label* label : {txtNotificationMessage, txtLongMessage, txtNotificationPrice,
                                 txtNotificationTitle, txtNotificationLongMessage}) {
        label->SetText("");
    }
}

void NotificationDetailPanel::ClosePanel() {
    MyExtension::Close(this);
}
