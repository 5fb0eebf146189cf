#pragma once
// The detail of one inbox entry, in one of two layouts: a ticket entry shows its text, the
// game's start time and the price; any other long message shows its kind as the title over
// the full text in a scrolling panel.

#include "engine/Behaviour.h"
#include "shell/Utility.h"

#include <optional>
#include <string>

namespace engine {
class Label;
class Node;
} // namespace engine

class NotificationDetailPanel : public engine::Behaviour {
public:
    static constexpr const char* START_TIME_PREFIX = "START TIME ";
    static constexpr const char* PRICE_PREFIX = "Price: <sprite name=\"icon-dollar\"> ";

    engine::Label* txtNotificationMessage = nullptr;
    engine::Label* txtLongMessage = nullptr;
    engine::Label* txtNotificationPrice = nullptr;
    engine::Label* txtNotificationTitle = nullptr;
    engine::Label* txtNotificationLongMessage = nullptr;
    engine::Node* panelScrollview = nullptr;
    std::optional<DateTimeLocal> gameStartedTime;

    // The ticket layout.
    void SetData(const std::string& msg, const std::string& title, const std::string& price);
    // The long-message layout: the title in upper case over the message.
    void OpenNotificationWithMessag(const std::string& title, const std::string& message);
    void Reset();
    void ClosePanel();

protected:
    void Awake() override;
};
