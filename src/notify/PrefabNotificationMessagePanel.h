#pragma once
// One inbox row: the entry's text, with a view marker for the kinds that have a detail of
// their own (tickets bought, winnings). A tap opens the inbox's detail view: winnings as a
// long message, every other kind as a ticket entry with its start time and price.

#include "engine/Behaviour.h"
#include "net/InfoRecords.h"
#include "shell/Utility.h"

#include <optional>

namespace engine {
class Image;
class Label;
} // namespace engine

class PrefabNotificationMessagePanel : public engine::Behaviour {
public:
    static constexpr const char* PURCHASE_TICKETS = "purchaseTickets";
    static constexpr const char* WINNING = "winning";

    engine::Label* txtNotificationMessage = nullptr;
    engine::Image* imgViewIcon = nullptr;
    NotificationsData data;
    std::optional<DateTimeLocal> gameStartedTime;

    void SetData(NotificationsData notificationData);
    void OnClick();

protected:
    void Awake() override;
};
