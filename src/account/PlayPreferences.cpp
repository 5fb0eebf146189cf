/*
 * Keeps four play preferences as integers under fixed keys and announces each write through
 * OnChanged. Reads and writes pass through one pair of helpers, which put a map living for the run
 * in front of the settings store.
 */
#include "account/PlayPreferences.h"

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/SettingsStore.h"

#include <algorithm>
#include <map>
#include <string>

engine::Event<> PlayPreferences::OnChanged;

namespace {

// What a run without stored settings keeps instead.
std::map<std::string, std::int32_t>& RunOnly() {
    static std::map<std::string, std::int32_t> values;
    return values;
}

std::int32_t Read(const char* key) {
    // The run's value is looked up first, because after a failed write the store may still hold
    // the older one.
    if (const auto found = RunOnly().find(key); found != RunOnly().end()) {
        return found->second;
    }
    engine::SettingsStore* settings = engine::Services::Get().settings;
    return settings != nullptr ? settings->GetInt(key, 0) : 0;
}

void Write(const char* key, std::int32_t value) {
    engine::SettingsStore* settings = engine::Services::Get().settings;
    if (settings == nullptr || !settings->SetInt(key, value)) {
        engine::Log::Error(std::string("PlayPreferences: not stored, kept for this run: ") + key);
        RunOnly()[key] = value;
    } else {
        // A successful write drops the run's copy, which would otherwise hide the stored value
        // from every later read.
        RunOnly().erase(key);
    }
    PlayPreferences::OnChanged.Invoke();
}

} // namespace

std::int32_t PlayPreferences::RealityCheckMinutes() {
    const std::int32_t minutes = Read(REALITY_CHECK_MINUTES);
    const auto& choices = REALITY_CHECK_CHOICES;
    // A stored 45 is not in the list and gives 0, while 30 is returned as it is.
    return std::find(choices.begin(), choices.end(), minutes) != choices.end() ? minutes : 0;
}

void PlayPreferences::SetRealityCheckMinutes(std::int32_t minutes) {
    Write(REALITY_CHECK_MINUTES, minutes);
}

bool PlayPreferences::ColourSafeBalls() {
    return Read(COLOUR_SAFE_BALLS) == 1;
}

void PlayPreferences::SetColourSafeBalls(bool on) {
    Write(COLOUR_SAFE_BALLS, on ? 1 : 0);
}

bool PlayPreferences::LargeTicketNumbers() {
    return Read(LARGE_TICKET_NUMBERS) == 1;
}

void PlayPreferences::SetLargeTicketNumbers(bool on) {
    Write(LARGE_TICKET_NUMBERS, on ? 1 : 0);
}

bool PlayPreferences::BallCaller() {
    return Read(BALL_CALLER) == 1;
}

void PlayPreferences::SetBallCaller(bool on) {
    Write(BALL_CALLER, on ? 1 : 0);
}
