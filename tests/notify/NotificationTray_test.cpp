/*
 * Checks the tray that slides a short text in from its hidden position, holds it and slides it out
 * again. DisplayNotificationUpperTray starts the motion, and Run moves time on by amounts built
 * from the tray's own constants, so the tests hold when those durations change.
 */
#include "engine/Label.h"
#include "scene/NotificationTray.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

namespace {

class NotificationTrayTest : public screentest::ScreenTest {
protected:
    void SetUp() override { Build(); }

    engine::Node* Tray() const { return ui->notificationUpperTray; }
    engine::Vec2 Position() const { return Tray()->Rect().AnchoredPosition(); }
    NotificationTray& Motion() const { return *Tray()->GetComponent<NotificationTray>(); }
};

TEST_F(NotificationTrayTest, AnEmptyTextShowsNoTrayAndATextSlidesDownStaysAndGoesUp) {
    ui->DisplayNotificationUpperTray("");
    Frame();
    EXPECT_FALSE(Shown(Tray()));

    ui->DisplayNotificationUpperTray("Game 12 starts in 5 minutes");
    EXPECT_TRUE(Shown(Tray()));
    EXPECT_EQ(ui->txtNotificationUpperTray->Text(), "Game 12 starts in 5 minutes");
    EXPECT_EQ(Position(), Motion().hiddenPosition);
    // The extra 0.05 seconds puts the check just past the end of the slide, where the position
    // must equal the shown one exactly.
    Run(NotificationTray::SLIDE_SECONDS + 0.05);
    EXPECT_EQ(Position(), Motion().shownPosition);
    Run(NotificationTray::SHOW_SECONDS + NotificationTray::SLIDE_SECONDS);
    EXPECT_FALSE(Shown(Tray()));
}

TEST_F(NotificationTrayTest, ANewTextRestartsTheTrayFromTheTopWithTheWholeStay) {
    ui->DisplayNotificationUpperTray("first");
    // Stops half a second before the first text's stay ends, so a timer that was not restarted
    // would run out during the next Run.
    Run(NotificationTray::SLIDE_SECONDS + NotificationTray::SHOW_SECONDS - 0.5);
    ui->DisplayNotificationUpperTray("second");
    EXPECT_EQ(ui->txtNotificationUpperTray->Text(), "second");
    EXPECT_EQ(Position(), Motion().hiddenPosition);
    // The first text's time would have ended here; the second one stays its full time.
    Run(NotificationTray::SLIDE_SECONDS + NotificationTray::SHOW_SECONDS - 0.5);
    EXPECT_TRUE(Shown(Tray()));
    EXPECT_EQ(Position(), Motion().shownPosition);
    Run(1 + NotificationTray::SLIDE_SECONDS);
    EXPECT_FALSE(Shown(Tray()));
}

} // namespace
