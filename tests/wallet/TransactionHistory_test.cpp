/*
 * Checks the transaction history list and the winnings panel against answers made up by the tests.
 * Opening or refreshing a panel sends a request; the test answers it, lets frames pass so that the
 * rows get built, and then reads the row's labels and images. Rows are matched to transactions by
 * id, so the tests compare row pointers across refreshes as well as texts. The process's time zone
 * is fixed for each test because the rows show local times.
 */
#include "WalletFixture.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "wallet/PrefabTransactionHistoryDetail.h"

#include <cstdlib>
#include <ctime>

namespace {

using wallettest::Json;

// Date and remark are the same in every transaction, so tests differ only in the fields passed in.
// Without a game the name is sent as an empty string, not left out.
Json Transaction(const std::string& id, const std::string& category, double amount,
                 const std::string& status, const std::string& game = "") {
    return Json{
        {"transactionId", id}, {"category", category},        {"gameName", game},
        {"amount", amount},    {"remark", "ticket purchase"}, {"date", "18-12-2026 14:05:00"},
        {"status", status}};
}

class TransactionHistoryTest : public wallettest::WalletTest {
protected:
    void SetUp() override {
        // Two hours ahead of universal time, all year.
        previousTz = std::getenv("TZ") != nullptr ? std::getenv("TZ") : "";
        // POSIX zone strings count hours west of Greenwich, so -2 means two hours ahead. No
        // daylight rule is given, so the offset is the same all year.
        setenv("TZ", "XYZ-2", 1);
        // Makes the C library take up the new TZ value; it is done before the base fixture builds
        // the screens.
        tzset();
        WalletTest::SetUp();
    }
    void TearDown() override {
        setenv("TZ", previousTz.c_str(), 1);
        tzset();
        WalletTest::TearDown();
    }

    // Opening the panel sends the request that AnswerHistory answers, so the two are called in
    // this order.
    void OpenHistory() {
        Tap(wallet->balancePanel, WalletScreens::HISTORY_BUTTON_NAME);
        history = wallet->transactionHistoryPanel;
        ASSERT_TRUE(Shown(history));
    }
    // Answers the pending history request with these transactions and lets the rows build.
    void AnswerHistory(Json list) {
        auto sent = Sent("TransactionHistory");
        ASSERT_TRUE(sent.has_value());
        Answer(*sent, Envelope("success", "", std::move(list)));
        // Rows are not all there as soon as the answer arrives; several frames have to pass before
        // they can be counted or read.
        Frame(8);
    }
    // Counts from the top of the list. The pointer stays good across a refresh as long as the row
    // is reused, which the refresh test relies on.
    PrefabTransactionHistoryDetail* Row(int index) const {
        engine::Node* node = history->transformTransactionContainer->GetChild(index);
        return node->GetComponent<PrefabTransactionHistoryDetail>();
    }
    int Rows() const { return history->transformTransactionContainer->ChildCount(); }

    std::string previousTz;
    TransactionHistoryPanel* history = nullptr;
};

TEST_F(TransactionHistoryTest, AnEmptyHistoryShowsTheNoticeAndNoRows) {
    OpenHistory();
    // The loader covers the wait for the answer and must be gone even when the answer holds no
    // transactions.
    EXPECT_TRUE(Shown(loader));
    AnswerHistory(Json::array());
    EXPECT_TRUE(Shown(history->txtRecordNotFound));
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(Shown(loader));
}

TEST_F(TransactionHistoryTest, RowsAreKeptByIdAndPutInTheServersOrderOnRefresh) {
    OpenHistory();
    AnswerHistory(Json::array(
        {Transaction("t1", "credit", 10, "success"), Transaction("t2", "debit", 5, "success")}));
    ASSERT_EQ(Rows(), 2);
    // Kept to tell a reused row from a rebuilt one with the same text: after the refresh the very
    // same objects must be found one place lower.
    PrefabTransactionHistoryDetail* first = Row(0);
    PrefabTransactionHistoryDetail* second = Row(1);
    EXPECT_FALSE(Shown(loader));

    // A new transaction at the top: the others keep their rows, one new row is made.
    Tap(history, WalletScreens::REFRESH_BUTTON_NAME);
    AnswerHistory(Json::array({Transaction("t3", "credit", 7, "success"),
                               Transaction("t1", "credit", 10, "success"),
                               Transaction("t2", "debit", 5, "fail")}));
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Row(0)->TransactionId(), "t3");
    EXPECT_EQ(Row(1), first);
    EXPECT_EQ(Row(2), second);
    // A reused row is filled again, not just moved: t2 went from success to fail.
    EXPECT_EQ(second->txtStatus->Text(), "STATUS: <color=#FF1717>FAIL</color>");

    // Two transactions with one id share a row, which shows the later one.
    Tap(history, WalletScreens::REFRESH_BUTTON_NAME);
    AnswerHistory(Json::array(
        {Transaction("t1", "credit", 10, "success"), Transaction("t1", "credit", 99, "success")}));
    // The answer holds only t1, yet the rows of t2 and t3 stay: a refresh adds and updates rows
    // but removes none.
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(first->txtTransactionAmount->Text(), " <color=#6CFF00>+99</color>");

    // A reconnection reloads too; the next opening starts from no rows.
    GameSocketManager::OnSocketReconnected.Invoke();
    EXPECT_TRUE(Sent("TransactionHistory").has_value());
    MyExtension::Close(history);
    MyExtension::Open(history);
    Frame();
    EXPECT_EQ(Rows(), 0);
}

TEST_F(TransactionHistoryTest, AmountStatusAndTimeFollowTheColourAndClockRules) {
    OpenHistory();
    // The one transaction here with a game name; the other two rows must hide that label.
    Json pending = Transaction("t3", "credit", 12.5, "pending", "Evening Bingo");
    AnswerHistory(Json::array({Transaction("t1", "debit", 10, "success"),
                               Transaction("t2", "Debit", 10, "Decline"), pending}));
    ASSERT_EQ(Rows(), 3);
    struct Case {
        const char* amount;
        const char* status;
        bool shadow;
    };
    // Rows in the order of the answer. The status is matched without regard to case and shown in
    // capitals, so "Decline" becomes a red DECLINE, whereas the category "Debit" is not taken for
    // "debit" and counts as money coming in.
    const Case cases[] = {
        {" <color=#FF1717>-10</color>", "STATUS: <color=#6CFF00>SUCCESS</color>", true},
        // Only "debit" exactly is money going out.
        {" <color=#6CFF00>+10</color>", "STATUS: <color=#FF1717>DECLINE</color>", false},
        {" <color=#6CFF00>+12.5</color>", "STATUS: <color=#FFE800>PENDING</color>", false},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i)->txtTransactionAmount->Text(), cases[i].amount);
        EXPECT_EQ(Row(i)->txtStatus->Text(), cases[i].status);
        EXPECT_EQ(Shown(Row(i)->imgShadow), cases[i].shadow);
        // Shadow and background go together: the row with the shadow has the transparent panel,
        // the others the green one.
        EXPECT_EQ(Row(i)->imgMainPanel->Sprite(),
                  cases[i].shadow ? Row(i)->spriteTransparentPanel : Row(i)->spriteGreenPanel);
    }
    EXPECT_EQ(Row(2)->txtTransactionType->Text(), "TICKET PURCHASE");
    EXPECT_EQ(Row(2)->localizationTextTransactionId->Text(), "ID: t3");
    EXPECT_EQ(Row(2)->txtGameName->Text(), "GAME NAME: Evening Bingo");
    EXPECT_TRUE(Shown(Row(2)->txtGameName));
    EXPECT_FALSE(Shown(Row(0)->txtGameName));
    // 14:05 universal time on a device two hours ahead.
    EXPECT_EQ(Row(0)->localizationTextTransactionDateTime->Text(), "18/12/2026 04:05 PM");

    // An empty status leaves the line as it was.
    Tap(history, WalletScreens::REFRESH_BUTTON_NAME);
    // The id is again t1, so the first row is reused and its earlier status text can still be
    // there to keep.
    AnswerHistory(Json::array({Transaction("t1", "debit", 10, "")}));
    EXPECT_EQ(Row(0)->txtStatus->Text(), "STATUS: <color=#6CFF00>SUCCESS</color>");
}

TEST_F(TransactionHistoryTest, WinningsShowTheBingoFiguresAndKeepThemWhenRefused) {
    Tap(wallet->balancePanel, WalletScreens::WINNINGS_BUTTON_NAME);
    MyWinningsPanel* winnings = wallet->myWinningsPanel;
    ASSERT_TRUE(Shown(winnings));
    auto sent = Sent("GameStatistics");
    ASSERT_TRUE(sent.has_value());
    // The answer also carries a figure for another game; 77 must not turn up in any of the four
    // labels.
    Answer(*sent, Envelope("success", "",
                           Json{{"bingoTotalPlayedGames", 12},
                                {"bingoGamesWon", 3},
                                {"bingoGamesLost", 9},
                                {"bingoTotalwinning", 450},
                                {"ponoTotalPlayedGames", 77}}));
    // Reads the labels anew at each call, so the same check serves before and after the refused
    // request.
    const auto figures = [winnings] {
        return std::vector<std::string>{
            winnings->txtTotalNumberOfGamePlayed->Text(), winnings->txtTotalNumberOfGameWon->Text(),
            winnings->txtTotalNumberOfGameLost->Text(), winnings->txtTotalWinnings->Text()};
    };
    EXPECT_EQ(figures(), (std::vector<std::string>{"12", "3", "9", "450"}));

    // Opening the panel a second time sends a new request, which the refusal below answers.
    Tap(winnings, PREFAB_BACK_BUTTON_NAME);
    Tap(wallet->balancePanel, WalletScreens::WINNINGS_BUTTON_NAME);
    Answer(*Sent("GameStatistics"), Envelope("fail", "Statistics are resting"));
    EXPECT_TRUE(PopupSays("Statistics are resting"));
    // A refusal brings up its message but must not blank or reset the figures from the last good
    // answer.
    EXPECT_EQ(figures(), (std::vector<std::string>{"12", "3", "9", "450"}));
}

} // namespace
