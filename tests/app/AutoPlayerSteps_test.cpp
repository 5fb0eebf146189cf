#include "app/AutoPlayerSteps.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(AutoPlayerSteps, OnlyTapShotAndQuitAreSteps) {
    struct Case {
        const char* text;
        bool loads;
        bool empty;
    };
    const Case cases[] = {
        {"tap:Button - Wallet;shot:/tmp/wallet.png;quit", true, false},
        {"tap:Button - A;;tap:Button - B;", true, false}, // empty steps are skipped
        {"", true, true},
        {"tap:", false, true},  // a tap needs a name
        {"shot:", false, true}, // a shot needs a file
        {"jump:Button - A", false, true},
        {"quit:now", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AutoPlayerSteps steps;
        EXPECT_EQ(steps.Load(c.text), c.loads);
        EXPECT_EQ(steps.Empty(), c.empty);
    }
}

} // namespace
