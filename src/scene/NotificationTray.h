#pragma once
// The notification tray's motion: each time the tray is shown it slides down under the top
// bar, stays for a while and slides back up, then hides itself. Showing it again (a new text)
// starts the motion anew.

#include "engine/Behaviour.h"
#include "engine/Math.h"

class NotificationTray : public engine::Behaviour {
public:
    static constexpr double SLIDE_SECONDS = 0.3;
    static constexpr double SHOW_SECONDS = 4;

    // Anchored positions of the tray when hidden above the screen and when shown.
    engine::Vec2 hiddenPosition{0, 120};
    engine::Vec2 shownPosition{0, -130};

protected:
    void OnEnable() override;

private:
    engine::Routine Run();
};
