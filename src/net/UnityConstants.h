#pragma once
// Constants shared by the whole client: the status words of an acknowledgement, the names of
// the server's broadcasts, the enumerations whose names travel as text, and the fixed values
// of forms and play. UnityConstants is a namespace so that the connection layer can add its
// own constants (the server choice and its addresses) in a header of its own.
//
// Enumerations are read and written by the names the server uses. Reading an unknown name
// keeps the value the caller passed in (its default) and logs a warning.

#include <cstdint>
#include <string_view>

namespace UnityConstants {

// The `status` words of an acknowledgement envelope.
namespace EventStatus {
inline constexpr std::string_view SUCCESS = "success";
inline constexpr std::string_view FAIL = "fail";
inline constexpr std::string_view LOGOUT = "logout";
} // namespace EventStatus

// The event names of the server's broadcasts.
namespace BroadcastName {
inline constexpr std::string_view ForceLogout = "forceLogOut";
inline constexpr std::string_view NotificationBroadcast = "NotificationBroadcast";
inline constexpr std::string_view GameListRefresh = "GameListRefresh";
inline constexpr std::string_view SubscribeRoom = "SubscribeRoom";
inline constexpr std::string_view GameStartWaiting = "GameStartWaiting";
inline constexpr std::string_view GameStart = "GameStart";
inline constexpr std::string_view WithdrawBingoBall = "WithdrawBingoBall";
inline constexpr std::string_view PlayerCountNearToWin = "PlayerCountNearToWin";
inline constexpr std::string_view GameOnlinePlayerCount = "GameOnlinePlayerCount";
inline constexpr std::string_view BingoWinnings = "BingoWinnings";
inline constexpr std::string_view PongoWinnings = "PongoWinnings";
inline constexpr std::string_view PatternCompleted = "PatternCompleted";
inline constexpr std::string_view GameWinnerAnnouncement = "GameWinnerAnnouncement";
inline constexpr std::string_view GameFinish = "GameFinish";
inline constexpr std::string_view GameSessionEnd = "GameSessionEnd";
inline constexpr std::string_view GameChat = "GameChat";
inline constexpr std::string_view JackpotList = "JackpotList";
inline constexpr std::string_view RefreshGame2TicketStatus = "RefreshGame2TicketStatus";
} // namespace BroadcastName

enum class GAME_STATUS : std::int32_t { Waiting = 0, Running = 1, Finished = 2 };
enum class GAME_TYPE : std::int32_t { na = 0, bingo = 1, pongo = 2 };
enum class TRANSACTION_TYPE : std::int32_t { gameJoined = 0, gameWon = 1 };
enum class NOTIFICATION_TYPE : std::int32_t {
    refundTickets = 0,
    gameStartReminder = 1,
    gameStartByAdmin = 2,
    gameDeletedByAdmin = 3,
    gameWinner = 4
};

// The name of a value as the server spells it; empty for a value outside the enumeration.
std::string_view ToString(GAME_STATUS value);
std::string_view ToString(GAME_TYPE value);
std::string_view ToString(TRANSACTION_TYPE value);
std::string_view ToString(NOTIFICATION_TYPE value);

// Sets value from its exact (case-sensitive) name and returns true. An unknown name leaves
// value unchanged, logs a warning and returns false.
bool FromString(std::string_view name, GAME_STATUS& value);
bool FromString(std::string_view name, GAME_TYPE& value);
bool FromString(std::string_view name, TRANSACTION_TYPE& value);
bool FromString(std::string_view name, NOTIFICATION_TYPE& value);

// The password recovery's message for a missing or malformed address.
inline constexpr const char* EMAIL_REQUIRED = "The email is empty or invalid";

// Length rules of the account forms, in characters.
namespace InputData {
inline constexpr int minimumUsernameLength = 3;
inline constexpr int mobileNumberLength = 10;
inline constexpr int name = 3;
inline constexpr int minimumPasswordLength = 6;
} // namespace InputData

namespace GameValues {
// A ticket this many numbers or fewer from completion is highlighted by three to go.
inline constexpr int threeTGRemainingNumberValue = 3;
} // namespace GameValues

namespace StringClass {
// Written before money amounts; empty in this build.
inline constexpr std::string_view currencySymbol = "";
} // namespace StringClass

} // namespace UnityConstants
