#pragma once
// The reality check: once every interval the player chose on the settings screen (15, 30 or
// 60 minutes of a logged-in session), a popup tells how long the session has lasted and its
// net position: the money that came in minus the money that went out since the login, summed
// from the balance updates. "CONTINUE" plays on, "LOG OUT" logs the player out. Off by default.
//
// It lives on an always-active node of the shell. The session starts with the first frame
// that finds the player logged in and ends with the logout; the balance is read every frame,
// so every change that reaches the session state counts, whoever wrote it.

#include "engine/Behaviour.h"

#include <cstdint>
#include <string>

class RealityCheck : public engine::Behaviour {
public:
    static constexpr const char* TITLE = "REALITY CHECK";
    static constexpr const char* CONTINUE_BUTTON = "CONTINUE";
    static constexpr const char* LOG_OUT_BUTTON = "LOG OUT";

    static RealityCheck* Instance;

    bool InSession() const { return inSession_; }
    double SessionSeconds() const { return sessionSeconds_; }
    double MoneyIn() const { return moneyIn_; }
    double MoneyOut() const { return moneyOut_; }
    double NetPosition() const { return moneyIn_ - moneyOut_; }
    // The popup's text for the session so far.
    std::string Message() const;
    // "1 h 05 min", "45 min": whole minutes.
    static std::string DurationText(double seconds);

    // Shows the popup now; the next one comes a full interval later.
    void ShowRealityCheck();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void StartSession(double balance);
    // The interval changed on the settings screen: counted afresh from now.
    void ReadInterval();
    void LogOut();

    bool inSession_ = false;
    double sessionSeconds_ = 0;
    double lastBalance_ = 0;
    double moneyIn_ = 0;
    double moneyOut_ = 0;
    std::int32_t intervalMinutes_ = 0;
    double nextCheckAt_ = 0;
};
