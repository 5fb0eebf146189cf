/*
 * Checks the shape of a broadcast's JSON and returns the first fault as text, or an empty string.
 * The public checks describe their keys in a table that Keys walks through; the room state, drawn
 * number, pattern and finish checks then go on to nested entries or number ranges. Keys that are
 * not in a table are ignored. Keys has to pass before a value is indexed or iterated, since the
 * later steps rely on the kinds it has proved.
 */
#include "game/bingo/BingoBroadcastCheck.h"

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

namespace BingoBroadcastCheck {
namespace {

using Json = nlohmann::json;

// Integer must fit a signed 32-bit value and Unsigned an unsigned one; Number also takes
// fractions. TextList looks at its elements, while Array and Object leave their contents to the
// caller.
enum class Kind { Integer, Unsigned, Number, Flag, Text, TextList, Object, Array };

struct Key {
    const char* name;
    Kind kind;
    bool required = false;
};

bool IsInteger(const Json& value) {
    // The library keeps non-negative parsed integers as unsigned. They are compared as uint64 so
    // that a value beyond the int64 range cannot wrap to a negative one and pass. 2147483647 is
    // accepted, 2147483648 is not, and 3.0 fails because it is a floating-point value.
    if (value.is_number_integer()) {
        return value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT32_MAX
                                          : value.get<std::int64_t>() >= INT32_MIN &&
                                                value.get<std::int64_t>() <= INT32_MAX;
    }
    return false;
}

bool HasKind(const Json& value, Kind kind) {
    switch (kind) {
    case Kind::Integer:
        return IsInteger(value);
    case Kind::Unsigned:
        // A parsed negative integer is stored as signed and so fails the first test; the highest
        // value accepted is 4294967295.
        return value.is_number_unsigned() && value.get<std::uint64_t>() <= UINT32_MAX;
    case Kind::Number:
        return value.is_number();
    case Kind::Flag:
        return value.is_boolean();
    case Kind::Text:
        return value.is_string();
    case Kind::TextList:
        if (!value.is_array()) {
            return false;
        }
        // An empty array passes, since there is no element to object to.
        for (const auto& element : value) {
            if (!element.is_string()) {
                return false;
            }
        }
        return true;
    case Kind::Object:
        return value.is_object();
    case Kind::Array:
        return value.is_array();
    }
    return false;
}

// A missing or null key passes unless it is required; a present one must have its kind.
std::string Keys(const Json& data, std::string_view what, std::initializer_list<Key> keys) {
    // Needed for tables without required keys: find on a non-object returns end(), so text or a
    // number would otherwise count as an object with its keys missing.
    if (!data.is_object()) {
        return std::string(what) + " is not an object";
    }
    for (const Key& key : keys) {
        const auto it = data.find(key.name);
        if (it == data.end() || it->is_null()) {
            if (key.required) {
                return std::string(what) + " has no \"" + key.name + "\"";
            }
            continue;
        }
        if (!HasKind(*it, key.kind)) {
            return std::string(what) + ": \"" + key.name + "\" has the wrong kind";
        }
    }
    return {};
}

// The upper limit is fixed at 75; `low` decides whether 0 is accepted, as it is for ticket cells
// but not for drawn or marked numbers. The integer test comes first because get would throw on
// text and cut 7.5 down to 7.
bool InRange(const Json& value, int low) {
    if (!IsInteger(value)) {
        return false;
    }
    const auto n = value.get<std::int64_t>();
    return n >= low && n <= HIGHEST_NUMBER;
}

std::string DrawnNumber(const Json& data, std::string_view what) {
    std::string wrong = Keys(data, what,
                             {{"number", Kind::Integer, true},
                              {"color", Kind::Text},
                              {"totalWithdrawCount", Kind::Integer}});
    // The const operator[] must not be used with a missing key. `number` is required in the table,
    // and the test of `wrong` keeps this from running when that failed.
    if (wrong.empty() && !InRange(data["number"], LOWEST_NUMBER)) {
        wrong = std::string(what) + ": the number " + data["number"].dump() + " is outside 1-75";
    }
    return wrong;
}

// `index` serves only the fault text and counts from 0, so the first ticket is "ticket 0".
std::string Ticket(const Json& ticket, std::size_t index, std::size_t cellCount) {
    const std::string what = "ticket " + std::to_string(index);
    std::string wrong = Keys(ticket, what,
                             {{"id", Kind::Text, true},
                              {"ticketNumber", Kind::Text},
                              {"ticketSubmitted", Kind::Flag},
                              {"ticketResult", Kind::Text},
                              {"ticketCellNumberList", Kind::Array, true},
                              {"selectedNumber", Kind::Array}});
    if (!wrong.empty()) {
        return wrong;
    }
    const Json& cells = ticket["ticketCellNumberList"];
    // The count must match exactly: a 5x5 ticket with 24 cells gives "ticket 0 has 24 numbers
    // instead of 25".
    if (cells.size() != cellCount) {
        return what + " has " + std::to_string(cells.size()) + " numbers instead of " +
               std::to_string(cellCount);
    }
    for (const auto& cell : cells) {
        // 0 is the free cell.
        if (!InRange(cell, 0)) {
            return what + ": the cell number " + cell.dump() + " is outside 0-75";
        }
    }
    // A null list needs no test of its own, because iterating a null JSON value yields no
    // elements. The free cell's 0 is not accepted as a mark.
    if (const auto selected = ticket.find("selectedNumber"); selected != ticket.end()) {
        for (const auto& number : *selected) {
            if (!InRange(number, LOWEST_NUMBER)) {
                return what + ": the marked number " + number.dump() + " is outside 1-75";
            }
        }
    }
    return {};
}

// The room state of either game kind: its tickets have `cellCount` numbers and its pattern
// winnings come under `winningsKey`.
std::string RoomStateOf(const Json& data, std::size_t cellCount, const char* winningsKey,
                        bool withBonus) {
    // No key is required, so an empty object passes; what is present must have the right kind.
    // With withBonus the bonusList must hold texts, otherwise it may be an array of anything.
    std::string wrong = Keys(data, "the room state",
                             {{"activePlayers", Kind::Integer},
                              {"totalWithdrawCount", Kind::Integer},
                              {"maxWithdrawCount", Kind::Integer},
                              {"withdrawNumberList", Kind::Array},
                              {"ticketList", Kind::Array},
                              {"winnerAnnouncementList", Kind::TextList},
                              {"bestCardFirstEnable", Kind::Flag},
                              {"threeToGoEnable", Kind::Flag},
                              {"autoModeEnable", Kind::Flag},
                              {"gameStatus", Kind::Text},
                              {"playerCountNearToWin", Kind::Integer},
                              {"agoraToken", Kind::Text},
                              {"hostUid", Kind::Unsigned},
                              {"playerUid", Kind::Unsigned},
                              {winningsKey, Kind::Object},
                              {"bonusList", withBonus ? Kind::TextList : Kind::Array}});
    if (!wrong.empty()) {
        return wrong;
    }
    // Keys has shown the list to be an array or null, not what it holds, so each entry is checked
    // and named by its index.
    if (const auto list = data.find("withdrawNumberList"); list != data.end() && !list->is_null()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            wrong = DrawnNumber((*list)[i], "drawn number " + std::to_string(i));
            if (!wrong.empty()) {
                return wrong;
            }
        }
    }
    if (const auto list = data.find("ticketList"); list != data.end() && !list->is_null()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            wrong = Ticket((*list)[i], i, cellCount);
            if (!wrong.empty()) {
                return wrong;
            }
        }
    }
    // PatternWinnings is defined further down but declared in the header, so it can be called from
    // here. It is the last check, and its result becomes the result for the whole state.
    if (const auto winnings = data.find(winningsKey);
        winnings != data.end() && !winnings->is_null()) {
        return PatternWinnings(*winnings);
    }
    return {};
}

} // namespace

std::string RoomState(const Json& data) {
    return RoomStateOf(data, TICKET_CELLS, "bingoGamePatternWinnings", true);
}

// Passing false for withBonus does not forbid a bonusList; it only leaves the elements unchecked.
std::string PongoRoomState(const Json& data) {
    return RoomStateOf(data, PONGO_TICKET_CELLS, "pongoGamePatternWinnings", false);
}

std::string WithdrawNumber(const Json& data) {
    return DrawnNumber(data, "the drawn number");
}

// The remaining count must be there, while withdrawNumber may be missing and is held to the 32-bit
// range only, not to 1-75.
std::string PlayerCountNearToWin(const Json& data) {
    return Keys(data, "the near-to-win count",
                {{"withdrawNumber", Kind::Integer}, {"remainingPlayerCount", Kind::Integer, true}});
}

std::string ActivePlayers(const Json& data) {
    return Keys(data, "the online count", {{"activePlayers", Kind::Integer, true}});
}

// Also called directly with a broadcast's data, hence its own object test: items() would walk an
// array too. Pattern names are not compared with a known set, and a null pattern is skipped.
std::string PatternWinnings(const Json& data) {
    if (!data.is_object()) {
        return "the pattern winnings are not an object";
    }
    for (const auto& [name, pattern] : data.items()) {
        if (pattern.is_null()) {
            continue;
        }
        std::string wrong = Keys(pattern, "pattern " + name,
                                 {{"prize", Kind::Number}, {"status", Kind::Flag}});
        if (!wrong.empty()) {
            return wrong;
        }
    }
    return {};
}

// The two ids are required; a message without fullHouse or patternName still passes.
std::string PatternCompleted(const Json& data) {
    return Keys(data, "the completed pattern",
                {{"gameId", Kind::Text, true},
                 {"ticketId", Kind::Text, true},
                 {"fullHouse", Kind::Flag},
                 {"patternName", Kind::Text}});
}

// The list has to be present, but it may be empty.
std::string WinnerAnnouncement(const Json& data) {
    return Keys(data, "the winner announcement",
                {{"gameId", Kind::Text, true}, {"winnerAnnouncementList", Kind::TextList, true}});
}

std::string GameFinish(const Json& data) {
    std::string wrong =
        Keys(data, "the game finish", {{"winnerList", Kind::Array}, {"message", Kind::Text}});
    if (!wrong.empty()) {
        return wrong;
    }
    if (const auto list = data.find("winnerList"); list != data.end() && !list->is_null()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            // A null entry fails here because it is not an object, unlike a null pattern in
            // PatternWinnings. None of the four keys is required.
            wrong = Keys((*list)[i], "winner " + std::to_string(i),
                         {{"rank", Kind::Integer},
                          {"playerName", Kind::Text},
                          {"lineTypeDisplay", Kind::Text},
                          {"wonAmount", Kind::Number}});
            if (!wrong.empty()) {
                return wrong;
            }
        }
    }
    return {};
}

// Both texts may be missing, so an empty object passes, but null data does not.
std::string SessionEnd(const Json& data) {
    return Keys(data, "the session end", {{"title", Kind::Text}, {"message", Kind::Text}});
}

} // namespace BingoBroadcastCheck
