#pragma once
// Moved to tests/support/ScreenFixture.h; this forward keeps tests written against the old
// place building while the screens move over, and goes once none includes it.
#include "support/ScreenFixture.h"
