/*
 * Converts four enumerations to and from text through one constexpr table each, so both directions
 * share a single spelling. The public overloads only pick a table: NameOf searches it by value and
 * ValueOf by name. When a name is unknown, ValueOf also calls NameOf to describe the value it
 * keeps. The tables are constant and no other state is held.
 */
#include "net/UnityConstants.h"

#include "engine/Log.h"

#include <array>
#include <string>
#include <utility>

namespace UnityConstants {
namespace {

// N is written out at each table and has to grow with it. Too many rows fail to compile, while too
// few leave rows of value 0 with an empty name, which an empty input would then match.
template <class E, std::size_t N> using NameTable = std::array<std::pair<E, std::string_view>, N>;

constexpr NameTable<GAME_STATUS, 3> GAME_STATUS_NAMES{{
    {GAME_STATUS::Waiting, "Waiting"},
    {GAME_STATUS::Running, "Running"},
    {GAME_STATUS::Finished, "Finished"},
}};

constexpr NameTable<GAME_TYPE, 3> GAME_TYPE_NAMES{{
    {GAME_TYPE::na, "na"},
    {GAME_TYPE::bingo, "bingo"},
    {GAME_TYPE::pongo, "pongo"},
}};

constexpr NameTable<TRANSACTION_TYPE, 2> TRANSACTION_TYPE_NAMES{{
    {TRANSACTION_TYPE::gameJoined, "gameJoined"},
    {TRANSACTION_TYPE::gameWon, "gameWon"},
}};

constexpr NameTable<NOTIFICATION_TYPE, 5> NOTIFICATION_TYPE_NAMES{{
    {NOTIFICATION_TYPE::refundTickets, "refundTickets"},
    {NOTIFICATION_TYPE::gameStartReminder, "gameStartReminder"},
    {NOTIFICATION_TYPE::gameStartByAdmin, "gameStartByAdmin"},
    {NOTIFICATION_TYPE::gameDeletedByAdmin, "gameDeletedByAdmin"},
    {NOTIFICATION_TYPE::gameWinner, "gameWinner"},
}};

template <class E, std::size_t N> std::string_view NameOf(const NameTable<E, N>& table, E value) {
    for (const auto& [entry, name] : table) {
        if (entry == value) {
            // The view refers to a string literal in the table, so callers may keep it after the
            // call.
            return name;
        }
    }
    return {};
}

template <class E, std::size_t N>
bool ValueOf(const NameTable<E, N>& table, std::string_view enumName, std::string_view name,
             E& value) {
    for (const auto& [entry, entryName] : table) {
        if (entryName == name) {
            value = entry;
            return true;
        }
    }
    std::string line = "Unknown ";
    line.append(enumName).append(" name \"").append(name).append("\"; kept \"");
    // Reading "Paused" into a GAME_STATUS that holds Waiting logs: Unknown GAME_STATUS name
    // "Paused"; kept "Waiting".
    line.append(NameOf(table, value)).append("\"");
    engine::Log::Warning(line);
    return false;
}

} // namespace

std::string_view ToString(GAME_STATUS value) {
    return NameOf(GAME_STATUS_NAMES, value);
}
std::string_view ToString(GAME_TYPE value) {
    return NameOf(GAME_TYPE_NAMES, value);
}
std::string_view ToString(TRANSACTION_TYPE value) {
    return NameOf(TRANSACTION_TYPE_NAMES, value);
}
std::string_view ToString(NOTIFICATION_TYPE value) {
    return NameOf(NOTIFICATION_TYPE_NAMES, value);
}

bool FromString(std::string_view name, GAME_STATUS& value) {
    return ValueOf(GAME_STATUS_NAMES, "GAME_STATUS", name, value);
}
bool FromString(std::string_view name, GAME_TYPE& value) {
    return ValueOf(GAME_TYPE_NAMES, "GAME_TYPE", name, value);
}
bool FromString(std::string_view name, TRANSACTION_TYPE& value) {
    return ValueOf(TRANSACTION_TYPE_NAMES, "TRANSACTION_TYPE", name, value);
}
bool FromString(std::string_view name, NOTIFICATION_TYPE& value) {
    return ValueOf(NOTIFICATION_TYPE_NAMES, "NOTIFICATION_TYPE", name, value);
}

} // namespace UnityConstants
