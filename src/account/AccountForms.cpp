/*
 * Implements the helpers that account panels call for field checks, date entry and leaving a
 * screen. Dates pass between text, DateTimeLocal and the picker's own type with the time of day
 * set to zero. The closing helpers work through the UIManager singleton and check it for null, so
 * the given panel closes even without one.
 */
#include "account/AccountForms.h"

#include "account/LoginPanel.h"
#include "engine/Engine.h"
#include "game/bingo/BingoGamePanel.h"
#include "lobby/LobbyPanel.h"
#include "lobby/TopBarPanel.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/TextCase.h"
#include "shell/UIManager.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/DatePicker.h"

#include <charconv>

namespace accountforms {

bool AtLeast(const engine::InputField* field, int minimum) {
    return TextCase::Utf16Length(field->Text()) >= static_cast<std::size_t>(minimum);
}

void ModifyPasswordText(engine::InputField* input, bool show) {
    std::string text = input->Text();
    // The quiet setter is used both times, so listeners do not take the brief empty text for an
    // edit by the player.
    input->SetTextWithoutNotify("");
    input->SetContentType(show ? engine::InputField::ContentType::Standard
                               : engine::InputField::ContentType::Password);
    input->SetTextWithoutNotify(std::move(text));
}

namespace {

// Reads exactly count characters or gives nothing. from_chars stops at the first character it
// cannot use, so "1/" ends one short and is refused by the end check.
std::optional<int> Digits(const std::string& text, std::size_t from, std::size_t count) {
    if (text.size() < from + count) {
        return std::nullopt;
    }
    int value = 0;
    const char* first = text.data() + from;
    const auto [end, error] = std::from_chars(first, first + count, value);
    if (error != std::errc() || end != first + count) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// "05/11/1990" gives day 5, month 11 and year 1990; the characters at offsets 2 and 5 are skipped
// unread.
std::optional<DateTimeLocal> ReadDayMonthYear(const std::string& text) {
    const auto day = Digits(text, 0, 2);
    const auto month = Digits(text, 3, 2);
    const auto year = Digits(text, 6, 4);
    if (!day || !month || !year) {
        return std::nullopt;
    }
    return DateTimeLocal{*year, *month, *day, 0, 0, 0};
}

void OpenDatePicker(const DateTimeLocal& start, std::function<void(const DateTimeLocal&)> chosen) {
    DatePicker* picker = DatePicker::Current();
    if (picker == nullptr) {
        engine::Log::Warning("OpenDatePicker: no date picker on this platform");
        return;
    }
    picker->Open(PickedDate{start.year, start.month, start.day},
                 [chosen = std::move(chosen)](std::optional<PickedDate> date) {
                     if (date && chosen) {
                         chosen(DateTimeLocal{date->year, date->month, date->day, 0, 0, 0});
                     }
                     // The answer comes through a callback, so the engine's existence is checked
                     // before its tree is searched.
                     if (engine::Engine::HasInstance()) {
                         engine::Destroy(engine::Engine::Instance().Root()->FindDescendant(
                             Utility::DATE_PICKER_OBJECT));
                     }
                 });
}

} // namespace accountforms

namespace accountforms {

void CloseToLobbyUnlessInGame(engine::Component* panel) {
    auto* ui = UIManager::Instance;
    // Read before the panel closes, so the answer describes the screen as the player left it.
    const bool inGame = ui != nullptr && ui->bingoGamePanel != nullptr &&
                        ui->bingoGamePanel->GetNode()->ActiveInHierarchy();
    MyExtension::Close(panel);
    if (!inGame && ui != nullptr && ui->lobbyPanel != nullptr) {
        ui->lobbyPanel->OpenGameSelectionPanel();
    }
}

void EndLogin(engine::Component* panel) {
    MyExtension::Close(panel);
    auto* ui = UIManager::Instance;
    if (ui == nullptr) {
        return;
    }
    MyExtension::Close(ui->topBarPanel);
    // Has to come before the login panel opens, or it would close that panel as well.
    ui->CloseAllPanels();
    MyExtension::Open(ui->loginPanel);
    if (Utility::Instance != nullptr) {
        Utility::Instance->ClearPlayerCredentials();
    }
    if (ui->gameAssetData != nullptr) {
        ui->gameAssetData->IsLoggedIn = false;
    }
}

} // namespace accountforms
