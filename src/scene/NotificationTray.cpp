/*
 * Drives the tray with one coroutine, restarted on every enable, that ends by switching off its
 * own node.
 */
#include "scene/NotificationTray.h"

#include "engine/Node.h"
#include "engine/Time.h"

void NotificationTray::OnEnable() {
    // Without this, a run from an earlier showing would go on moving the tray and could hide it
    // too soon.
    StopAllRoutines();
    Rect().SetAnchoredPosition(hiddenPosition);
    StartRoutine(Run());
}

engine::Routine NotificationTray::Run() {
    for (int leg = 0; leg < 2; ++leg) {
        const engine::Vec2 from = leg == 0 ? hiddenPosition : shownPosition;
        const engine::Vec2 to = leg == 0 ? shownPosition : hiddenPosition;
        double elapsed = 0;
        while (elapsed < SLIDE_SECONDS) {
            co_await engine::NextFrame();
            elapsed += engine::Time::DeltaTime();
            Rect().SetAnchoredPosition(
                engine::Lerp(from, to, static_cast<float>(elapsed / SLIDE_SECONDS)));
        }
        if (leg == 0) {
            co_await engine::WaitForSeconds(SHOW_SECONDS);
        }
    }
    GetNode()->SetActive(false);
}
