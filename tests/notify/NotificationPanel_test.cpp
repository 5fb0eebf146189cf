/*
 * Drives the notification inbox from both ends: the bar's button opens it, a scripted answer to
 * the PlayerNotifications request fills it, and taps lead into the detail panel and back out.
 * OpenWith opens the panel and hands over to AnswerList, which looks up the request and answers
 * it; the tests then read the outcome through Rows and Detail. The panel must have sent its
 * request before AnswerList runs. A fatal assertion in these helpers ends only the helper, not the
 * test, so tests that index rows check the row count first.
 */
#include "engine/Button.h"
#include "notify/NotificationDetailPanel.h"
#include "notify/NotificationPanel.h"
#include "notify/PrefabNotificationMessagePanel.h"
#include "scene/SocialScreens.h"
#include "support/ScreenFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using screentest::Json;

// The ticket text and price are fixed, so the detail test can expect the same two strings for its
// ticket rows; only kind, message and date vary.
Json Entry(const std::string& type, const std::string& message, const std::string& date = "") {
    return Json{{"notificationType", type},
                {"message", message},
                {"ticketMessage", "3 tickets for game 12"},
                {"price", "15"},
                {"date", date}};
}

class NotificationPanelTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        Build();
        Connect();
        session.IsLoggedIn = true;
        session.SetPlayerId("p-1");
        // The bar shows its notification button with the wallet.
        session.SetEnableWalletFeature(true);
    }
    // Opens the inbox from the lobby and answers its request with these entries.
    void OpenWith(const std::vector<Json>& entries) {
        lobby->OpenGameSelectionPanel();
        topBar->btnNotification->Click();
        ASSERT_TRUE(Shown(notification));
        EXPECT_TRUE(Shown(loader));
        AnswerList(entries);
        EXPECT_FALSE(Shown(loader));
    }
    // Needs a request still waiting for its answer, so it is called again whenever the panel has
    // asked again. An empty list is a successful answer too, and is how the record-not-found text
    // is reached.
    void AnswerList(const std::vector<Json>& entries) {
        const auto sent = Sent("PlayerNotifications");
        ASSERT_TRUE(sent.has_value());
        Answer(*sent, Envelope("success", "", Json(entries)));
        Frame();
    }
    // Reads the container afresh on every call. Call it again after a new answer, because pointers
    // from an earlier call may belong to rows that the answer removed.
    std::vector<PrefabNotificationMessagePanel*> Rows() const {
        return screentest::ChildComponents<PrefabNotificationMessagePanel>(
            notification->transformTransactionContainer);
    }
    NotificationDetailPanel* Detail() const { return notification->notificationDetailPanel; }
    static void Tap(PrefabNotificationMessagePanel* row) {
        row->GetNode()->GetComponent<engine::Button>()->Click();
    }

    // Keeps the start times in the detail test independent of the machine's own time zone.
    testsupport::ScopedZone zone{"UTC"};
};

TEST_F(NotificationPanelTest, RowsFollowTheAnswerAndOnlyTicketsAndWinningsShowTheViewIcon) {
    // "Winning" with a capital gets no icon although "winning" does, so the kind is matched by
    // exact case. An unknown or empty kind still gets its row and its message.
    const std::vector<std::pair<std::string, bool>> kinds = {
        {"purchaseTickets", true},    {"winning", true},  {"refundTickets", false},
        {"gameStartReminder", false}, {"Winning", false}, {"", false}};
    std::vector<Json> entries;
    for (const auto& [kind, icon] : kinds) {
        entries.push_back(Entry(kind, "about " + kind));
    }
    OpenWith(entries);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), kinds.size());
    EXPECT_FALSE(Shown(notification->txtRecordNotFound));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].first);
        EXPECT_TRUE(Shown(rows[i]));
        EXPECT_EQ(rows[i]->txtNotificationMessage->Text(), "about " + kinds[i].first);
        EXPECT_EQ(Shown(rows[i]->imgViewIcon), kinds[i].second);
    }

    // A reconnection asks again; the rows go only when the answer comes.
    GameSocketManager::OnSocketReconnected.Invoke();
    EXPECT_EQ(Rows().size(), kinds.size());
    AnswerList({});
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Shown(notification->txtRecordNotFound));
}

TEST_F(NotificationPanelTest, ARefusedListKeepsTheRowsAndShowsTheServerMessage) {
    OpenWith({Entry("winning", "You won")});
    GameSocketManager::OnSocketReconnected.Invoke();
    // The refusal answers the second request, when one row from the first answer is already on
    // screen. Clearing the rows on asking, or on a failed answer, would leave 0 here instead of 1.
    const auto sent = Sent("PlayerNotifications");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("fail", "Try later"));
    Frame();
    EXPECT_TRUE(PopupShows("Try later"));
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(NotificationPanelTest, ATapOpensTheDetailInTheLayoutOfTheEntrysKind) {
    // The rows cover the two layouts and three forms of date: with slashes, with dashes, and
    // unreadable. The winning row is tapped first so that its long texts are already filled in
    // when the ticket layout has to replace them.
    OpenWith({Entry("winning", "You won 40 on game 12"),
              Entry("purchaseTickets", "Tickets bought", "24/12/2026 18:05:00"),
              Entry("refundTickets", "Refund", "24-12-2026 09:30:00"),
              Entry("purchaseTickets", "Odd date", "tomorrow at six")});
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(Shown(Detail()));

    Tap(rows[0]);
    ASSERT_TRUE(Shown(Detail()));
    EXPECT_TRUE(Shown(Detail()->panelScrollview));
    EXPECT_EQ(Detail()->txtNotificationLongMessage->Text(), "WINNING");
    EXPECT_EQ(Detail()->txtLongMessage->Text(), "You won 40 on game 12");
    EXPECT_EQ(Detail()->txtNotificationPrice->Text(), "");
    EXPECT_EQ(Detail()->txtNotificationTitle->Text(), "");

    struct Case {
        int row;
        std::string title;
    };
    // A date that cannot be read shows the server's text as it came.
    for (const Case& c : std::vector<Case>{{1, "START TIME 06:05 PM"},
                                           {2, "START TIME 09:30 AM"},
                                           {3, "START TIME tomorrow at six"}}) {
        SCOPED_TRACE(c.title);
        // Closed before the next tap, so that the panel being shown afterwards is the work of that
        // tap. For row 1, "24/12/2026 18:05:00" is read day first and shown as 06:05 PM.
        Detail()->ClosePanel();
        Tap(rows[c.row]);
        ASSERT_TRUE(Shown(Detail()));
        EXPECT_FALSE(Shown(Detail()->panelScrollview));
        EXPECT_EQ(Detail()->txtNotificationTitle->Text(), c.title);
        EXPECT_EQ(Detail()->txtNotificationMessage->Text(), "3 tickets for game 12");
        EXPECT_EQ(Detail()->txtNotificationPrice->Text(),
                  "Price: <sprite name=\"icon-dollar\"> 15");
        // The heading "WINNING" from the first tap must not survive into the ticket layout.
        EXPECT_EQ(Detail()->txtNotificationLongMessage->Text(), "");
    }
    // An unreadable date leaves the row's time empty instead of holding some default time; the
    // detail then falls back to the raw text.
    EXPECT_FALSE(rows[3]->gameStartedTime.has_value());
    EXPECT_TRUE(rows[1]->gameStartedTime.has_value());

    canvas->FindDescendant(SocialScreens::DETAIL_CLOSE_BUTTON_NAME)
        ->GetComponent<engine::Button>()
        ->Click();
    EXPECT_FALSE(Shown(Detail()));
}

TEST_F(NotificationPanelTest, BackReturnsToTheRunningGameOrToTheGameSelection) {
    OpenWith({});
    notification->OnBackButtonTap();
    EXPECT_FALSE(Shown(notification));
    EXPECT_TRUE(Shown(gameSelection));

    // Second round with a game running: the lobby is closed first, so that going back has to pick
    // the game panel and must not bring the lobby up again.
    MyExtension::Close(lobby);
    MyExtension::Open(ui->bingoGamePanel);
    topBar->btnNotification->Click();
    AnswerList({});
    notification->OnBackButtonTap();
    EXPECT_FALSE(Shown(notification));
    EXPECT_TRUE(Shown(ui->bingoGamePanel));
    EXPECT_FALSE(Shown(lobby));
}

} // namespace
