/*
 * Checks what the wire records hold when the server leaves keys out, and how the keys are spelled.
 * Most tests read a small JSON object with FromJsonText and compare the missing fields with their
 * expected defaults, which may be a plain value or an unset optional. The default video app id is
 * state shared through static functions, so the test that changes it puts the old value back.
 */
#include "net/JsonRecord.h"
#include "net/JsonText.h"
#include "net/WireRecords.h"

#include <gtest/gtest.h>

namespace {

TEST(WireRecordDefaults, GameHistoryWithoutKeys) {
    BingoGameHistory history;
    ASSERT_TRUE(FromJsonText("{}", history));
    EXPECT_TRUE(history.autoModeEnable);
    EXPECT_EQ(history.gameStatus, "Waiting");
    EXPECT_EQ(history.hostUid, 420u);
    EXPECT_FALSE(history.bestCardFirstEnable);
    EXPECT_FALSE(history.threeToGoEnable);
    EXPECT_FALSE(history.bingoGamePatternWinnings);
    EXPECT_TRUE(history.bonusList.empty());

    PongoGameHistory pongo;
    ASSERT_TRUE(FromJsonText(R"({"gameStatus":"Running"})", pongo));
    EXPECT_EQ(pongo.gameStatus, "Running");
    // Sending one key does not disturb the defaults of the others: gameStatus changes while
    // hostUid stays 420.
    EXPECT_EQ(pongo.hostUid, 420u);
    EXPECT_FALSE(pongo.pongoGamePatternWinnings);
}

TEST(WireRecordDefaults, EndOfGameTexts) {
    GameFinishResponse finish;
    ASSERT_TRUE(
        FromJsonText(R"({"winnerList":[{"rank":1,"playerName":"Ann","wonAmount":5.5}]})", finish));
    // The default message does not depend on the list: it stays even though a winner was sent,
    // because the message key itself was absent.
    EXPECT_EQ(finish.message, "No one won any pattern");
    ASSERT_EQ(finish.winnerList.size(), 1u);
    EXPECT_EQ(finish.winnerList[0].playerName, "Ann");
    EXPECT_EQ(finish.winnerList[0].lineTypeDisplay, "");

    GameSessionEnd end;
    ASSERT_TRUE(FromJsonText("{}", end));
    EXPECT_EQ(end.title, "SESSION END");
    EXPECT_EQ(end.message, "You will be redirect to lobby screen due to session end");
}

// Each missing nested object still has usable limits, and the two ranges have their own copies of
// 10 to 200.
TEST(WireRecordDefaults, LoginAnswerWithoutLimitsOrWalletSwitch) {
    LoginRegisterResponse login;
    ASSERT_TRUE(FromJsonText(R"({"playerId":"p1","points":10})", login));
    EXPECT_EQ(login.playerId, "p1");
    EXPECT_TRUE(login.enableWalletFeature);
    EXPECT_EQ(login.depositRange.min, 10);
    EXPECT_EQ(login.depositRange.max, 200);
    EXPECT_EQ(login.withdrawRange.min, 10);
    EXPECT_EQ(login.withdrawRange.max, 200);
    EXPECT_EQ(login.monthlyLimitData.minMonthlyUsageLimit, 0);
    EXPECT_EQ(login.monthlyLimitData.maxMonthlyUsageLimit, 2000);
    EXPECT_EQ(login.monthlyLimitData.incrementValue, 500);
    EXPECT_TRUE(login.paypalWithdrawOption.emailAllowed);
    EXPECT_FALSE(login.paypalWithdrawOption.phoneAllowed);
    EXPECT_TRUE(login.paypalWithdrawOption.paypalIdAllowed);
}

TEST(WireRecordDefaults, VideoAppIdComesFromTheConfiguredDefault) {
    // The configured default outlives this test, so it is saved here and restored at the end.
    // Otherwise later tests in the same process would see the id set below.
    const std::string before = LoginRegisterResponse::DefaultAgoraAppId();
    // Set before the record is created, so the new default is in place for both its construction
    // and its read.
    LoginRegisterResponse::SetDefaultAgoraAppId("0123456789abcdef0123456789abcdef");
    LoginRegisterResponse absent;
    ASSERT_TRUE(FromJsonText("{}", absent));
    EXPECT_EQ(absent.agoraAppId, "0123456789abcdef0123456789abcdef");
    LoginRegisterResponse sent;
    // An id sent by the server takes precedence over the configured default.
    ASSERT_TRUE(FromJsonText(R"({"agoraAppId":"fromServer"})", sent));
    EXPECT_EQ(sent.agoraAppId, "fromServer");
    LoginRegisterResponse::SetDefaultAgoraAppId(before);
}

TEST(WireRecordDefaults, NoneDefaultsStayUnsetUntilSent) {
    TransactionHistory transaction;
    ASSERT_TRUE(FromJsonText(R"({"category":"debit","amount":2.5})", transaction));
    EXPECT_FALSE(transaction.transactionId);
    EXPECT_EQ(transaction.category, "debit");
    EXPECT_FALSE(transaction.remark);
    EXPECT_FALSE(transaction.date);

    NotificationsData notification;
    ASSERT_TRUE(FromJsonText(R"({"message":"Hi","date":""})", notification));
    EXPECT_EQ(notification.message, "Hi");
    EXPECT_FALSE(notification.price);
    // An empty string that was sent counts as a value. Comparing with "" is true only for a set
    // optional, so this differs from price, which was never sent.
    EXPECT_EQ(notification.date, "");

    PlayerProfile profile;
    ASSERT_TRUE(FromJsonText(R"({"username":"ann"})", profile));
    EXPECT_FALSE(profile.dob);

    ForceLogoutData logout;
    // The unknown reason key is ignored and does not stand in for message.
    ASSERT_TRUE(FromJsonText(R"({"reason":"x"})", logout));
    EXPECT_FALSE(logout.message);
}

// Keys are matched letter for letter. The plain id does not replace _id, and ponoGamesWon takes
// its 3 while the 9 under pongoGamesWon is ignored. Changing a spelling here would cut the field
// off from the server's data.
TEST(WireRecordKeys, SpellingsTravelAsTheServerWritesThem) {
    FaqDetails faq;
    ASSERT_TRUE(FromJsonText(R"({"_id":"f1","id":"other","queId":"q"})", faq));
    EXPECT_EQ(faq._id, "f1");
    EXPECT_EQ(ToJsonText(faq), R"({"_id":"f1","queId":"q","question":"","answer":""})");

    GameStatisticsResponse stats;
    ASSERT_TRUE(
        FromJsonText(R"({"ponoGamesWon":3,"pongoGamesWon":9,"bingoTotalwinning":40})", stats));
    EXPECT_EQ(stats.ponoGamesWon, 3);
    EXPECT_EQ(stats.bingoTotalwinning, 40);
    GameBingoStatistics bingo;
    ASSERT_TRUE(FromJsonText(R"({"bingoGamesLost":2,"ponoGamesLost":5})", bingo));
    EXPECT_EQ(bingo.bingoGamesLost, 2);
}

// No JSON is read here, so these values must come from the records themselves as they are
// constructed.
TEST(WireRecordDefaults, SmallRecordDefaults) {
    GameData game;
    EXPECT_EQ(game.namespaceString, "namespace");
    EXPECT_TRUE(game.videoHostGame);
    GamePlanRoomData room;
    EXPECT_TRUE(room.buyButton);
    EXPECT_FALSE(room.cancelButton);
    EXPECT_FALSE(room.playButton);
    GamePurchaseDataResponse purchase;
    EXPECT_EQ(purchase.minQty, 1);
    EXPECT_EQ(purchase.maxQty, 2);
    GameTicketData ticket;
    EXPECT_EQ(ticket.ticketPrice, "0");
    PlayerCountNearToWin near;
    EXPECT_EQ(near.withdrawNumber, 1);
    WinningPatternData pattern;
    EXPECT_TRUE(pattern.status);
}

} // namespace
