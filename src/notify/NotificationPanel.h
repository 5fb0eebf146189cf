#pragma once
// The notification inbox: the player's notifications, fetched anew at every opening and after
// a reconnection while open, one row each; an empty list says so. The back button returns to
// the running game when one is open and to the lobby's game selection otherwise.

#include "engine/Behaviour.h"
#include "net/EventResponse.h"
#include "net/InfoRecords.h"

#include <functional>

namespace engine {
class Label;
class Node;
} // namespace engine

class NotificationDetailPanel;
class PrefabNotificationMessagePanel;

class NotificationPanel : public engine::Behaviour {
public:
    // A row template: makes a row as the last child of the container.
    using RowPrefab = std::function<PrefabNotificationMessagePanel*(engine::Node* container)>;

    NotificationDetailPanel* notificationDetailPanel = nullptr;
    engine::Label* txtRecordNotFound = nullptr;
    engine::Node* transformTransactionContainer = nullptr;
    RowPrefab prefabNotificationDetail;

    void NotificationsCall();
    void Reconnect();
    void Reset();
    void OnBackButtonTap();
    void NotificationsResponse(EventResponseList<NotificationsData>& response);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
