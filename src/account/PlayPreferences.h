#pragma once
// The player's own play aids and display choices, kept in the stored settings and held by
// the settings screen: the reality-check interval, colour-blind-safe balls, large ticket
// numbers and the ball caller. Each setter stores its value and tells OnChanged, so that what
// is on screen follows at once. Without stored settings the defaults hold (all off) and a
// change lives for the run only, logged.

#include "engine/Event.h"

#include <array>
#include <cstdint>

class PlayPreferences {
public:
    static constexpr const char* REALITY_CHECK_MINUTES = "REALITY_CHECK_MINUTES";
    static constexpr const char* COLOUR_SAFE_BALLS = "COLOUR_SAFE_BALLS";
    static constexpr const char* LARGE_TICKET_NUMBERS = "LARGE_TICKET_NUMBERS";
    static constexpr const char* BALL_CALLER = "BALL_CALLER";
    // The reality-check choices in minutes, 0 for off, in the order the screen steps through.
    static constexpr std::array<std::int32_t, 4> REALITY_CHECK_CHOICES = {0, 15, 30, 60};

    // A stored interval that is not one of the choices reads as off.
    static std::int32_t RealityCheckMinutes();
    static void SetRealityCheckMinutes(std::int32_t minutes);
    static bool ColourSafeBalls();
    static void SetColourSafeBalls(bool on);
    static bool LargeTicketNumbers();
    static void SetLargeTicketNumbers(bool on);
    static bool BallCaller();
    static void SetBallCaller(bool on);

    // Raised after any preference changed.
    static engine::Event<> OnChanged;
};
