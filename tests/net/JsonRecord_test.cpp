/*
 * Reads JSON into wire records and writes records back as text, checking both directions. The
 * reading tests pass a parsed value to FromJson, or text to FromJsonText, then look at the return
 * value and the fields. Where warnings matter, a RecordTestLog is created before the read, because
 * it collects only lines logged while it is in scope. Several writing tests compare ToJsonText
 * output with exact text, which fixes the key order as well as the values.
 */
#include "RecordTestLog.h"
#include "net/JsonRecord.h"
#include "net/JsonText.h"
#include "net/WireRecords.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using nlohmann::json;

// Reads value under key into a fresh T and returns the record's text, to compare with the
// text of a default T.
template <class T> std::string ReadOne(const char* key, const json& value) {
    T record;
    // A value of the wrong kind does not make the read fail: FromJson still returns true and the
    // field falls back to its default. False is for input that is not an object at all.
    EXPECT_TRUE(FromJson(json{{key, value}}, record));
    return ToJsonText(record);
}

// One row of the wrong-kind table. The value is JSON source text, so a string needs its own quotes
// inside the literal. The read function hides the record type, which lets one table mix several
// records, and defaults holds the text that an untouched record of that type gives.
struct WrongKindCase {
    const char* record;
    const char* key;
    const char* value;
    std::function<std::string(const char*, const json&)> read;
    std::string defaults;
};

// Comparing the text of the whole record, not just the one field, also shows that a refused value
// changes no other written field. An optional that was wrongly set would appear as an additional
// key.
TEST(JsonRecordRead, WrongKindKeepsDefaultAndNamesRecordAndKey) {
    const auto history = [](const char* k, const json& v) { return ReadOne<GameHistory>(k, v); };
    const auto login = [](const char* k, const json& v) {
        return ReadOne<LoginRegisterResponse>(k, v);
    };
    const auto transaction = [](const char* k, const json& v) {
        return ReadOne<TransactionHistory>(k, v);
    };
    const std::string historyDefaults = ToJsonText(GameHistory{});
    const std::string loginDefaults = ToJsonText(LoginRegisterResponse{});
    const std::string transactionDefaults = ToJsonText(TransactionHistory{});
    // Numbers outside a field's range count as the wrong kind and are neither wrapped nor clamped.
    // 3000000000 is above the 32-bit signed maximum of 2147483647, -2147483649 is one below the
    // minimum, 4294967296 is one past the unsigned maximum, and 1e300 does not fit a float.
    // Booleans and numbers do not stand in for each other either.
    const WrongKindCase cases[] = {
        {"GameHistory", "activePlayers", R"("5")", history, historyDefaults},
        {"GameHistory", "activePlayers", "2.5", history, historyDefaults},
        {"GameHistory", "activePlayers", "3000000000", history, historyDefaults},
        {"GameHistory", "activePlayers", "-2147483649", history, historyDefaults},
        {"GameHistory", "activePlayers", "true", history, historyDefaults},
        {"GameHistory", "hostUid", "-1", history, historyDefaults},
        {"GameHistory", "hostUid", "4294967296", history, historyDefaults},
        {"GameHistory", "autoModeEnable", "0", history, historyDefaults},
        {"GameHistory", "autoModeEnable", R"("false")", history, historyDefaults},
        {"GameHistory", "gameStatus", "1", history, historyDefaults},
        {"GameHistory", "gameStatus", "{}", history, historyDefaults},
        {"GameHistory", "withdrawNumberList", R"({"number":5})", history, historyDefaults},
        {"GameHistory", "winnerAnnouncementList", R"("a")", history, historyDefaults},
        {"LoginRegisterResponse", "points", R"("12.5")", login, loginDefaults},
        {"LoginRegisterResponse", "monthlyLimitData", "[]", login, loginDefaults},
        {"LoginRegisterResponse", "depositRange", "5", login, loginDefaults},
        {"TransactionHistory", "amount", "1e300", transaction, transactionDefaults},
        {"TransactionHistory", "transactionId", "7", transaction, transactionDefaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.record) + "." + c.key + " = " + c.value);
        // A new log for each row, so a warning from an earlier row cannot satisfy this one.
        RecordTestLog log;
        EXPECT_EQ(c.read(c.key, json::parse(c.value)), c.defaults);
        // The key is searched with its quotes, so a longer key that merely contains it does not
        // match.
        EXPECT_TRUE(log.HasWarning({c.record, std::string("\"") + c.key + "\""}));
    }
}

// An integer field takes a number written with a decimal point as long as its fraction is zero:
// 7.0 reads as 7 and -0.0 as 0, whereas 2.5 is refused in the table above. The limits of the
// 32-bit ranges are themselves accepted.
TEST(JsonRecordRead, NumbersOfTheRightKindAreTaken) {
    GameHistory history;
    ASSERT_TRUE(FromJson(json::parse(R"({"activePlayers":7.0,"totalWithdrawCount":-0.0,
        "maxWithdrawCount":-2147483648,"hostUid":4294967295,"playerUid":12})"),
                         history));
    EXPECT_EQ(history.activePlayers, 7);
    EXPECT_EQ(history.totalWithdrawCount, 0);
    EXPECT_EQ(history.maxWithdrawCount, -2147483648);
    EXPECT_EQ(history.hostUid, 4294967295u);
    EXPECT_EQ(history.playerUid, 12u);

    // 9007199254740993 is 2^53 + 1, which a double cannot hold. A read that went through double
    // would give 9007199254740992, so this requires 64-bit integers to stay integers.
    MonthlyLimitData limit;
    ASSERT_TRUE(FromJson(json::parse(R"({"monthlyUsageLimit":9007199254740993,
        "minMonthlyUsageLimit":-9223372036854775808})"),
                         limit));
    EXPECT_EQ(limit.monthlyUsageLimit, 9007199254740993LL);
    EXPECT_EQ(limit.minMonthlyUsageLimit, INT64_MIN);

    PlayerDataResponse balance;
    ASSERT_TRUE(FromJson(json::parse(R"({"points":3,"realMoney":25.5})"), balance));
    EXPECT_EQ(balance.points, 3.0);
    EXPECT_EQ(balance.realMoney, 25.5);

    TransactionHistory transaction;
    ASSERT_TRUE(FromJson(json::parse(R"({"amount":0.1})"), transaction));
    // The f suffix matters: the field is a float, and 0.1f widened to double is not equal to 0.1.
    EXPECT_EQ(transaction.amount, 0.1f);
}

// Null is treated like an absent key, and unlike a wrong kind it logs nothing. The namespaceString
// inside the unknown nested object must not reach the field of the same name in the outer record.
TEST(JsonRecordRead, AbsentNullAndExtraKeysKeepDefaultsQuietly) {
    RecordTestLog log;
    GameData game;
    ASSERT_TRUE(FromJson(json::parse(R"({"gameId":"g1","gameStatus":null,"unknown":1,
        "nested":{"namespaceString":"x"}})"),
                         game));
    EXPECT_EQ(game.gameId, "g1");
    EXPECT_EQ(game.gameStatus, "");
    EXPECT_EQ(game.namespaceString, "namespace");
    EXPECT_TRUE(game.videoHostGame);
    EXPECT_TRUE(log.warnings.empty());
}

TEST(JsonRecordRead, NotAnObjectLeavesTheRecordAlone) {
    for (const char* text : {"[]", "\"x\"", "3", "null", "true"}) {
        SCOPED_TRACE(text);
        GameSessionEnd end;
        // A title other than the default shows that a refused read neither fills nor resets the
        // record.
        end.title = "kept";
        EXPECT_FALSE(FromJson(json::parse(text), end));
        EXPECT_EQ(end.title, "kept");
    }
    // Text that does not parse is reported by the return value, not by an exception, and the same
    // record can be read into again afterwards.
    GameData game;
    EXPECT_FALSE(FromJsonText("{not json", game));
    EXPECT_TRUE(FromJsonText(R"({"gameNumber":"12"})", game));
    EXPECT_EQ(game.gameNumber, "12");
}

TEST(JsonRecordRead, NestedRecordsAndListsAreFilled) {
    RecordTestLog log;
    GameHistory history;
    ASSERT_TRUE(FromJson(json::parse(R"({
        "withdrawNumberList":[{"number":5,"color":"red","totalWithdrawCount":1}, 7,
                              {"number":"x","totalWithdrawCount":2}],
        "ticketList":[{"id":"t1","ticketCellNumberList":[1,"2",3.0,3.5,null],
                       "selectedNumber":[]}],
        "winnerAnnouncementList":["a",1,"b"]})"),
                         history));
    // The bare 7 is dropped from the list instead of leaving a default element, so index 1 here is
    // the third element of the input.
    ASSERT_EQ(history.withdrawNumberList.size(), 2u);
    EXPECT_EQ(history.withdrawNumberList[0].number, 5);
    EXPECT_EQ(history.withdrawNumberList[0].color, "red");
    // An element that is an object is kept; only its wrong-kind key falls back.
    EXPECT_EQ(history.withdrawNumberList[1].number, 0);
    EXPECT_EQ(history.withdrawNumberList[1].totalWithdrawCount, 2);
    ASSERT_EQ(history.ticketList.size(), 1u);
    EXPECT_EQ(history.ticketList[0].id, "t1");
    EXPECT_EQ(history.ticketList[0].ticketPrice, "0");
    // From [1,"2",3.0,3.5,null] only 1 and 3.0 are usable integers. The others are skipped and the
    // rest of the list is kept.
    EXPECT_EQ(history.ticketList[0].ticketCellNumberList, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(history.winnerAnnouncementList, (std::vector<std::string>{"a", "b"}));
    // The element number in a warning is the zero-based position in the input, not in the
    // shortened result.
    EXPECT_TRUE(log.HasWarning({"GameHistory", "\"withdrawNumberList\"", "element 1"}));
    EXPECT_TRUE(log.HasWarning({"WithdrawNumberData", "\"number\""}));
    EXPECT_TRUE(log.HasWarning({"GameTicketData", "\"ticketCellNumberList\"", "element 1"}));
    EXPECT_TRUE(log.HasWarning({"GameTicketData", "\"ticketCellNumberList\"", "element 3"}));

    // A partial nested object keeps the nested record's own defaults.
    LoginRegisterResponse login;
    ASSERT_TRUE(FromJson(json::parse(R"({"monthlyLimitData":{"maxMonthlyUsageLimit":5000},
        "depositRange":{"list":[10,20],"max":100}})"),
                         login));
    EXPECT_EQ(login.monthlyLimitData.maxMonthlyUsageLimit, 5000);
    EXPECT_EQ(login.monthlyLimitData.incrementValue, 500);
    EXPECT_EQ(login.depositRange.list, (std::vector<std::int64_t>{10, 20}));
    // Only list and max were sent, so min keeps the 10 that the range starts with. The
    // withdrawRange key is absent and keeps its own maximum of 200.
    EXPECT_EQ(login.depositRange.min, 10);
    EXPECT_EQ(login.depositRange.max, 100);
    EXPECT_EQ(login.withdrawRange.max, 200);
}

// The reads go into the same record one after another, so each check of an unset optional also
// shows that the reads before it left the optional empty.
TEST(JsonRecordRead, OptionalsAreSetOnlyByAReadableValue) {
    BingoGameHistory bingo;
    ASSERT_TRUE(FromJson(json::parse(R"({"bingoGamePatternWinnings":null})"), bingo));
    EXPECT_FALSE(bingo.bingoGamePatternWinnings);
    ASSERT_TRUE(
        FromJson(json::parse(R"({"bingoGamePatternWinnings":{"fullHouse":{"prize":50}}})"), bingo));
    ASSERT_TRUE(bingo.bingoGamePatternWinnings);
    // Only the prize of fullHouse was sent. Its status and the whole firstRow come from the
    // defaults of the newly created nested record.
    EXPECT_EQ(bingo.bingoGamePatternWinnings->fullHouse.prize, 50.0);
    EXPECT_TRUE(bingo.bingoGamePatternWinnings->fullHouse.status);
    EXPECT_EQ(bingo.bingoGamePatternWinnings->firstRow.prize, 0.0);

    GameWinnerAnnouncement winners;
    ASSERT_TRUE(FromJson(json::parse(R"({"gameId":"g"})"), winners));
    EXPECT_FALSE(winners.winnerAnnouncementList);
    ASSERT_TRUE(FromJson(json::parse(R"({"winnerAnnouncementList":"x"})"), winners));
    EXPECT_FALSE(winners.winnerAnnouncementList);
    // One readable element is enough to set the optional, and the 2 is dropped. The plain string
    // before it was not a list, so it left the optional unset.
    ASSERT_TRUE(FromJson(json::parse(R"({"winnerAnnouncementList":["a",2]})"), winners));
    EXPECT_EQ(winners.winnerAnnouncementList, (std::vector<std::string>{"a"}));
}

TEST(JsonRecordWrite, KeysLeaveInFieldOrderWithTheBaseFirst) {
    GamePlanRoomData room;
    room.gameId = "g7";
    room.playButton = true;
    EXPECT_EQ(ToJsonText(room),
              R"({"gameNumber":"","gameId":"g7","namespaceString":"namespace","startingTime":"",)"
              R"("gameStatus":"","videoHostGame":true,"buyButton":true,"cancelButton":false,)"
              R"("playButton":true})");

    PongoGameHistory pongo;
    // An unset optional is not written, so it has to be given a value before its key can appear as
    // the last one.
    pongo.pongoGamePatternWinnings.emplace();
    // The ordered variant keeps the keys as they stand in the text. Plain nlohmann::json sorts
    // them, which would make the first and last key say nothing about the writer.
    const auto written = nlohmann::ordered_json::parse(ToJsonText(pongo));
    EXPECT_EQ(written.begin().key(), "activePlayers");
    EXPECT_EQ((--written.end()).key(), "pongoGamePatternWinnings");
}

TEST(JsonRecordWrite, UnsetOptionalsAreLeftOutAndFloatsKeepTheirDigits) {
    PlayerProfile profile;
    profile.playerId = "p1";
    EXPECT_EQ(ToJsonText(profile), R"({"playerId":"p1","email":"","username":"","nickname":"",)"
                                   R"("phone":"","profilePic":""})");
    // Once set, dob appears at its place between phone and profilePic, not at the end.
    profile.dob = "01-02-1990";
    EXPECT_NE(ToJsonText(profile).find(R"("phone":"","dob":"01-02-1990","profilePic")"),
              std::string::npos);

    TransactionHistory transaction;
    // Widened to double, 0.1f would print as 0.10000000149011612. The writer has to give the short
    // form that still identifies the float.
    transaction.amount = 0.1f;
    EXPECT_EQ(ToJsonText(transaction), R"({"gameName":"","amount":0.1,"status":""})");
}

TEST(JsonRecordWrite, TextThatIsNotUtf8DoesNotThrow) {
    ChatData chat;
    // The byte 0xff never occurs in valid UTF-8, and dump() of nlohmann throws on it by default.
    // The space after it also ends the hex escape, which would otherwise swallow the b of "byte".
    chat.message = "bad \xff byte";
    std::string text;
    EXPECT_NO_THROW(text = ToJsonText(chat));
    EXPECT_NE(text.find("\"message\":\"bad "), std::string::npos);
}

// Values such as "Running" and host 7 differ from the defaults "Waiting" and 420, so a key lost on
// the way back would change the second text instead of being hidden by a default.
TEST(JsonRecordWrite, WrittenRecordsReadBackTheSame) {
    BingoGameHistory history;
    history.activePlayers = 12;
    history.gameStatus = "Running";
    history.hostUid = 7;
    history.withdrawNumberList = {{5, "red", 1}, {61, "green", 2}};
    GameTicketData ticket;
    ticket.id = "t1";
    ticket.ticketCellNumberList = {1, 16, 31, 46, 61};
    ticket.selectedNumber = {16};
    history.ticketList = {ticket};
    history.bonusList = {"bonus"};
    history.bingoGamePatternWinnings.emplace();
    history.bingoGamePatternWinnings->fourCorners = {12.5, false};

    const std::string text = ToJsonText(history);
    BingoGameHistory readBack;
    ASSERT_TRUE(FromJsonText(text, readBack));
    EXPECT_EQ(ToJsonText(readBack), text);
}

} // namespace
