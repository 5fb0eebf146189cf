/*
 * Drives a winner announcement panel through adding a broadcast, replacing the texts after a
 * resubscription, closing and resetting. SetUp builds the panel on the fixture's game before each
 * test. The tests then look at three things that must agree: the child lines of the container, the
 * history count and the list of unused line objects. Hidden lines stay in the container, so the
 * active lines and the number of line objects are measured separately.
 */
#include "game/bingo/WinnerAnnouncementPanel.h"

#include "engine/Label.h"
#include "game/DisplayFixture.h"
#include "game/bingo/PrefabWinnerAnnouncementMessage.h"
#include "scene/GameDisplayScreens.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class AnnouncementTest : public displaytest::DisplayTest {
protected:
    void SetUp() override { panel = GameDisplayScreens::BuildWinnerAnnouncementPanel(game); }

    // The texts of the shown lines, top to bottom.
    Texts ShownTexts() const {
        // Inactive children are skipped because a line no longer needed is hidden and kept for
        // reuse, not removed.
        Texts texts;
        for (int i = 0; i < panel->transformContainer->ChildCount(); ++i) {
            engine::Node* line = panel->transformContainer->GetChild(i);
            if (line->ActiveSelf()) {
                texts.push_back(line->GetComponent<PrefabWinnerAnnouncementMessage>()
                                    ->txtMessage->Text());
            }
        }
        return texts;
    }
    // Counts hidden lines too. If this stays equal while the shown texts change, lines were
    // switched on or off and none was made.
    int LineObjects() const { return panel->transformContainer->ChildCount(); }

    WinnerAnnouncementPanel* panel = nullptr;
};

TEST_F(AnnouncementTest, ABroadcastAddsOneLinePerTextAndCountsOnce) {
    panel->AddNewWinnerAnnouncement({"<b>Ann</b> won Row 1", "Bo won Row 1"});
    EXPECT_TRUE(Shown(panel));
    // Two texts in one call count as one broadcast: 0 becomes 1 here, then 2 after the next call,
    // although three lines are shown by then.
    EXPECT_EQ(panel->historyMessageCount, 1);
    EXPECT_EQ(ShownTexts(), (Texts{"<b>Ann</b> won Row 1", "Bo won Row 1"}));
    panel->AddNewWinnerAnnouncement({"Cy won Full House"});
    EXPECT_EQ(panel->historyMessageCount, 2);
    EXPECT_EQ(ShownTexts().back(), "Cy won Full House");
}

TEST_F(AnnouncementTest, AResubscriptionWithMoreTextsReusesTheLinesAndOpensThePanel) {
    panel->AddNewWinnerAnnouncement({"a"});
    panel->AddNewWinnerAnnouncement({"b"});
    panel->ClosePanel();
    ASSERT_EQ(LineObjects(), 2);

    panel->ReplaceWinnerAnnouncement({"x", "y", "z"});
    EXPECT_EQ(ShownTexts(), (Texts{"x", "y", "z"}));
    EXPECT_EQ(LineObjects(), 3); // two reused, one made
    EXPECT_TRUE(panel->listUnusedWinnerMessageObject.empty());
    EXPECT_EQ(panel->historyMessageCount, 3);
    EXPECT_TRUE(Shown(panel));
}

TEST_F(AnnouncementTest, AResubscriptionWithoutNewTextsLeavesThePanelOpenOrClosed) {
    struct Case {
        bool open;
        Texts server;
    };
    for (const Case& c : {Case{true, {}}, Case{false, {}}, Case{false, {"a", "b"}},
                          Case{true, {"a"}}}) {
        SCOPED_TRACE(std::to_string(c.open) + " " + std::to_string(c.server.size()));
        // The cases share one panel, so each starts from a reset and two broadcasts, which puts
        // the count at 2.
        panel->ResetAndClose();
        panel->AddNewWinnerAnnouncement({"a"});
        panel->AddNewWinnerAnnouncement({"b"});
        if (!c.open) {
            panel->ClosePanel();
        }
        const int objects = LineObjects();
        panel->ReplaceWinnerAnnouncement(c.server);
        EXPECT_EQ(ShownTexts(), c.server);
        EXPECT_EQ(Shown(panel), c.open);
        // The count does not fall to the shorter list: it stays 2 when the server sends no text or
        // one.
        EXPECT_EQ(panel->historyMessageCount, 2);
        EXPECT_EQ(LineObjects(), objects); // nothing made or destroyed
    }
}

TEST_F(AnnouncementTest, ResetAndCloseHidesEveryLineAndStartsTheCountAgain) {
    panel->AddNewWinnerAnnouncement({"a", "b"});
    panel->ResetAndClose();
    EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(panel->historyMessageCount, 0);
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_EQ(panel->listUnusedWinnerMessageObject.size(), 2u);

    panel->ReplaceWinnerAnnouncement({"c"});
    EXPECT_TRUE(Shown(panel)); // 0 < 1
    EXPECT_EQ(ShownTexts(), (Texts{"c"}));
}

} // namespace
