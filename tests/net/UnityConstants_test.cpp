/*
 * Checks the conversion between enum values and their names through ToString and FromString. Known
 * names go through a shared helper in both directions. Unknown names must return false, keep the
 * caller's value and, for GAME_STATUS, log a warning that a RecordTestLog picks up.
 */
#include "RecordTestLog.h"
#include "net/UnityConstants.h"

#include <gtest/gtest.h>

namespace {

using namespace UnityConstants;

// E cannot be deduced from the nested braces at the calls, so each call names the enum explicitly.
template <class E>
void ExpectNamesBothWays(std::initializer_list<std::pair<E, const char*>> table) {
    for (const auto& [value, name] : table) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ToString(value), name);
        E read{};
        // Start from another value so a read that does nothing is caught.
        read = static_cast<E>(static_cast<int>(value) == 0 ? 1 : 0);
        EXPECT_TRUE(FromString(name, read));
        EXPECT_EQ(read, value);
    }
}

TEST(UnityConstantsEnums, NamesReadAndWriteBothWays) {
    ExpectNamesBothWays<GAME_STATUS>({{GAME_STATUS::Waiting, "Waiting"},
                                      {GAME_STATUS::Running, "Running"},
                                      {GAME_STATUS::Finished, "Finished"}});
    ExpectNamesBothWays<GAME_TYPE>(
        {{GAME_TYPE::na, "na"}, {GAME_TYPE::bingo, "bingo"}, {GAME_TYPE::pongo, "pongo"}});
    ExpectNamesBothWays<TRANSACTION_TYPE>(
        {{TRANSACTION_TYPE::gameJoined, "gameJoined"}, {TRANSACTION_TYPE::gameWon, "gameWon"}});
    ExpectNamesBothWays<NOTIFICATION_TYPE>(
        {{NOTIFICATION_TYPE::refundTickets, "refundTickets"},
         {NOTIFICATION_TYPE::gameStartReminder, "gameStartReminder"},
         {NOTIFICATION_TYPE::gameStartByAdmin, "gameStartByAdmin"},
         {NOTIFICATION_TYPE::gameDeletedByAdmin, "gameDeletedByAdmin"},
         {NOTIFICATION_TYPE::gameWinner, "gameWinner"}});
    // The numeric values are fixed too, so inserting or reordering enumerators before these two
    // fails here even if the names still match.
    EXPECT_EQ(static_cast<int>(NOTIFICATION_TYPE::gameWinner), 4);
    EXPECT_EQ(static_cast<int>(GAME_TYPE::pongo), 2);
}

// Names match exactly: a different case, a trailing space or an empty string is unknown.
TEST(UnityConstantsEnums, UnknownNameKeepsTheDefaultAndLogs) {
    for (const char* name : {"running", "Paused", "", "Running "}) {
        SCOPED_TRACE(name);
        RecordTestLog log;
        GAME_STATUS status = GAME_STATUS::Waiting;
        EXPECT_FALSE(FromString(name, status));
        EXPECT_EQ(status, GAME_STATUS::Waiting);
        EXPECT_TRUE(log.HasWarning({"GAME_STATUS", "Waiting"}));
    }
    // gameWinner has the value 4, so a failed read that reset the variable to zero would show up
    // here.
    NOTIFICATION_TYPE type = NOTIFICATION_TYPE::gameWinner;
    EXPECT_FALSE(FromString("gamewinner", type));
    EXPECT_EQ(type, NOTIFICATION_TYPE::gameWinner);
}

} // namespace
