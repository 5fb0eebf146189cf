/*
 * Checks the reconnect delays of Backoff with a random source that returns a fixed number, which
 * makes each delay exact. The delay doubles from 100 ms, is moved by the jitter and is capped at
 * 1000 ms. Duration counts an attempt each time it is called, and Reset starts the series again.
 */
#include "net/socketio/Backoff.h"

#include <gtest/gtest.h>

namespace socketio {
namespace {

using std::chrono::milliseconds;

TEST(Backoff, FollowsTheReferenceFormula) {
    // r = 0.3: floor(3) is odd, so the deviation is added; r = 0.25: floor(2.5) even, taken off.
    struct Case {
        double r;
        std::vector<std::int64_t> delays;
    };
    // The deviation is r * 0.5 * delay, rounded down before use. For r = 0.25 that is 12.5, so 100
    // - 12 = 88, and for r = 0.99 it is 49.5, so 100 + 49 = 149.
    const std::vector<Case> cases = {
        {0.0, {100, 200, 400, 800, 1000, 1000}},
        {0.3, {115, 230, 460, 920, 1000, 1000}},
        {0.25, {88, 175, 350, 700, 1000, 1000}},
        {0.99, {149, 299, 598, 1000, 1000, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        Backoff backoff(milliseconds(100), milliseconds(1000), 0.5, [&] { return c.r; });
        for (std::size_t i = 0; i < c.delays.size(); ++i) {
            EXPECT_EQ(backoff.Duration().count(), c.delays[i]) << "attempt " << i + 1;
        }
        EXPECT_EQ(backoff.Attempts(), static_cast<int>(c.delays.size()));
        backoff.Reset();
        EXPECT_EQ(backoff.Attempts(), 0);
        EXPECT_EQ(backoff.Duration().count(), c.delays[0]);
    }
}

TEST(Backoff, StaysWithinBoundsForTenThousandAttempts) {
    for (const double r : {0.0, 0.1, 0.5, 0.95, 0.999999}) {
        Backoff backoff(milliseconds(100), milliseconds(1000), 0.5, [&] { return r; });
        for (int attempt = 1; attempt <= 10000; ++attempt) {
            const auto delay = backoff.Duration().count();
            // Attempt 5 is 1600 before jitter and cap. The values of r used here add to that or
            // leave it alone. One such as 0.85 would take 680 off and give 920, so it does not
            // belong in this list.
            if (attempt >= 5) {
                ASSERT_EQ(delay, 1000) << "attempt " << attempt << " r " << r;
            }
            // Unchecked doubling would overflow 64 bits after some sixty attempts and could give a
            // zero or negative delay.
            ASSERT_GT(delay, 0) << "attempt " << attempt << " r " << r;
        }
    }
}

TEST(Backoff, IgnoresAFactorOutsideTheRangeAndBadRandomValues) {
    // With a valid factor of 0.5 this r would give 115, so 100 shows that the jitter is off.
    Backoff noJitter(milliseconds(100), milliseconds(1000), 1.5, [] { return 0.3; });
    EXPECT_EQ(noJitter.Duration().count(), 100);
    Backoff badRandom(milliseconds(100), milliseconds(1000), 0.5, [] { return 7.0; });
    EXPECT_EQ(badRandom.Duration().count(), 100);
}

} // namespace
} // namespace socketio
