/*
 * Measures how long the player has been logged in and how the real-money balance moves, and
 * interrupts with a summary at the chosen interval. Update drives it frame by frame: the first
 * logged-in frame opens a session, later frames add time and balance changes, and a due check
 * opens a popup to play on or log out. A change of preference moves the next check through
 * ReadInterval.
 */
#include "account/RealityCheck.h"

#include "account/AccountForms.h"
#include "account/PlayPreferences.h"
#include "account/SettingPanel.h"
#include "connection/EventManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Weak.h"
#include "shell/Answer.h"
#include "shell/GameAssetData.h"
#include "shell/NumberFormat.h"
#include "shell/UIManager.h"
#include "shell/UtilityMessagePanel.h"

#include <cmath>
#include <cstdio>

RealityCheck* RealityCheck::Instance = nullptr;

void RealityCheck::Awake() {
    Instance = this;
    PlayPreferences::OnChanged.Add(this, [this] { ReadInterval(); });
    ReadInterval();
}

void RealityCheck::OnDestroy() {
    // Cleared only when it still points here, so a newer instance is not lost when an older one is
    // destroyed.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void RealityCheck::ReadInterval() {
    const std::int32_t minutes = PlayPreferences::RealityCheckMinutes();
    // OnChanged is raised for the other preferences too; without this return, switching the ball
    // colours would push the next check back.
    if (minutes == intervalMinutes_) {
        return;
    }
    intervalMinutes_ = minutes;
    // A new interval counts from now, not from the session's start: choosing 30 at 1000 seconds
    // sets the next check at 2800.
    nextCheckAt_ = sessionSeconds_ + intervalMinutes_ * 60.0;
}

void RealityCheck::StartSession(double balance) {
    inSession_ = true;
    sessionSeconds_ = 0;
    // The opening balance is only the baseline, so money already there at login is not counted as
    // money in.
    lastBalance_ = balance;
    moneyIn_ = 0;
    moneyOut_ = 0;
    nextCheckAt_ = intervalMinutes_ * 60.0;
}

void RealityCheck::Update() {
    auto* ui = UIManager::Instance;
    const GameAssetData* session = ui != nullptr ? ui->gameAssetData : nullptr;
    if (session == nullptr || !session->IsLoggedIn) {
        inSession_ = false;
        return;
    }
    const double balance = session->RealMoney();
    if (!inSession_) {
        StartSession(balance);
        return;
    }
    if (balance != lastBalance_) {
        // A fall from 100 to 80 adds 20 to moneyOut_, and a rise back to 100 adds 20 to moneyIn_.
        // Both totals only grow within a session.
        const double delta = balance - lastBalance_;
        (delta > 0 ? moneyIn_ : moneyOut_) += std::abs(delta);
        lastBalance_ = balance;
    }
    // Unscaled time keeps the count true to real time when the game's time is slowed or paused.
    sessionSeconds_ += engine::Time::UnscaledDeltaTime();
    if (intervalMinutes_ > 0 && sessionSeconds_ >= nextCheckAt_) {
        ShowRealityCheck();
    }
}

// Whole minutes, rounded down: 3599 seconds give "59 min", and 3900 give 65 minutes, shown as "1 h
// 05 min".
std::string RealityCheck::DurationText(double seconds) {
    const auto minutes = static_cast<long>(seconds / 60);
    if (minutes < 60) {
        return std::to_string(minutes) + " min";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%ld h %02ld min", minutes / 60, minutes % 60);
    return text;
}

std::string RealityCheck::Message() const {
    const double net = NetPosition();
    // Only a gain needs a sign added; a negative number brings its own minus.
    const std::string sign = net > 0 ? "+" : "";
    return "You have been playing for " + DurationText(sessionSeconds_) + ".\n" +
           "Money in: " + NumberFormat::Rounded2(moneyIn_) +
           "   Money out: " + NumberFormat::Rounded2(moneyOut_) + "\n" +
           "Net position: " + sign + NumberFormat::Rounded2(net);
}

void RealityCheck::ShowRealityCheck() {
    // Set before the popup is looked up, so a missing popup is logged once per interval and not
    // every frame. The minimum of 1 keeps the next check at least 60 seconds away even with the
    // interval off.
    nextCheckAt_ = sessionSeconds_ + std::max(intervalMinutes_, 1) * 60.0;
    auto* ui = UIManager::Instance;
    if (ui == nullptr || ui->messagePopup == nullptr) {
        engine::Log::Error("RealityCheck: no popup to show the reality check");
        return;
    }
    engine::Log::Info("RealityCheck: " + DurationText(sessionSeconds_) + ", net " +
                      NumberFormat::Rounded2(NetPosition()));
    engine::Weak<RealityCheck> self(this);
    // Playing on is the main button; logging out the other.
    ui->messagePopup->DisplayConfirmationPopup(TITLE, Message(), CONTINUE_BUTTON, LOG_OUT_BUTTON,
                                               [] {}, [self] {
                                                   // A negative action closes the popup itself.
                                                   if (auto* registry = UIManager::Instance) {
                                                       registry->messagePopup->HidePopup();
                                                   }
                                                   if (self) {
                                                       self->LogOut();
                                                   }
                                               });
}

void RealityCheck::LogOut() {
    if (EventManager::Instance == nullptr) {
        engine::Log::Error("RealityCheck: no EventManager for the logout");
        return;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    EventManager::Instance->Logout(
        Answer<EventResponse<>>(this, "Logout", [](RealityCheck&, EventResponse<>& response) {
            // A refused logout shows its message and leaves the login as it is, and the session
            // goes on counting.
            if (!response.IsNotFail()) {
                ShowAnswerMessage(response.message);
                return;
            }
            auto* ui = UIManager::Instance;
            accountforms::EndLogin(ui != nullptr ? ui->settingPanel : nullptr);
        }));
}
