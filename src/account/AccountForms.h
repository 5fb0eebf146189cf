#pragma once
// What the account forms share: the length rule of their checks, the eye control of a
// password field, and the date-of-birth field that opens the platform's date picker.

#include "shell/Utility.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Component;
class InputField;
} // namespace engine

namespace accountforms {

// Length rules count UTF-16 code units, as the server does (TextCase::Utf16Length). Nothing
// is trimmed.
bool AtLeast(const engine::InputField* field, int minimum);

// Keeps the text, empties the field, switches it between readable and masked and puts the
// text back, so that the field redraws in its new kind.
void ModifyPasswordText(engine::InputField* input, bool show);

// Day, month and year of a "dd/MM/yyyy" text (characters 1-2, 4-5 and 7-10); nothing when
// the text does not hold them.
std::optional<DateTimeLocal> ReadDayMonthYear(const std::string& text);

// Opens the platform's date picker at `start`; `chosen` runs only when the player confirms.
// The picker's leftover screen object is removed however it closes.
void OpenDatePicker(const DateTimeLocal& start, std::function<void(const DateTimeLocal&)> chosen);

// Closes `panel`; unless the bingo game screen was on, the lobby's game selection opens, so a
// screen opened over a running game closes back to the game.
void CloseToLobbyUnlessInGame(engine::Component* panel);

// After a logout or a deleted account: `panel` and the top bar close, every panel closes,
// the login panel opens, the stored credentials go and the session is logged out.
void EndLogin(engine::Component* panel);

} // namespace accountforms
