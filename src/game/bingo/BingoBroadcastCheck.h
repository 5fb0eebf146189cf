#pragma once
// The shape checks that the live bingo screen runs on a broadcast's data before it reads the
// record: the record readers keep defaults for whatever they cannot read, which would let a
// damaged room state wipe the screen or mark a number that was never drawn. Each check returns
// what is wrong, or an empty text when the data can be used.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace BingoBroadcastCheck {

inline constexpr int LOWEST_NUMBER = 1;
inline constexpr int HIGHEST_NUMBER = 75;
inline constexpr std::size_t TICKET_CELLS = 25;
inline constexpr std::size_t PONGO_TICKET_CELLS = 16;

std::string RoomState(const nlohmann::json& data);
// The room state of a pongo game: 4x4 tickets, pongo winnings, no bonus list.
std::string PongoRoomState(const nlohmann::json& data);
std::string WithdrawNumber(const nlohmann::json& data);
std::string PlayerCountNearToWin(const nlohmann::json& data);
std::string ActivePlayers(const nlohmann::json& data);
std::string PatternWinnings(const nlohmann::json& data);
std::string PatternCompleted(const nlohmann::json& data);
std::string WinnerAnnouncement(const nlohmann::json& data);
std::string GameFinish(const nlohmann::json& data);
std::string SessionEnd(const nlohmann::json& data);

} // namespace BingoBroadcastCheck
