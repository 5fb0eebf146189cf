/*
 * Checks that RequireWired accepts a screen whose fields are all set and otherwise names the null
 * ones, with a logged error in a release build and by ending the process in a debug build. The
 * screen makes the check in Awake, so Wake has to set the fields while the node is inactive and
 * activate it last.
 */
#include "TestEngine.h"
#include "engine/Log.h"
#include "engine/Wiring.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A screen with two widget fields that its design is meant to set.
class TwoFieldScreen : public engine::Behaviour {
public:
    engine::Node* first = nullptr;
    engine::Node* second = nullptr;
    bool wired = false;

protected:
    void Awake() override {
        // Each field is passed with the name that the message will show, in this order.
        wired = engine::RequireWired(*this, {{"first", first}, {"second", second}});
    }
};

class WiringTest : public enginetest::EngineTest {
protected:
    WiringTest() { engine::Log::SetEnabled(true); }
    ~WiringTest() override {
        engine::Log::RemoveSink(sink);
        engine::Log::SetEnabled(logWasOn);
    }

    // The screen on an inactive node, wired by `wire`, then woken.
    TwoFieldScreen* Wake(bool first, bool second) {
        engine::Node* node = Root()->AddChild("Two Field Screen");
        node->SetActive(false);
        auto* screen = node->AddComponent<TwoFieldScreen>();
        screen->first = first ? node->AddChild("First") : nullptr;
        screen->second = second ? node->AddChild("Second") : nullptr;
        node->SetActive(true);
        return screen;
    }

    // Read before the constructor body switches logging on, so the destructor can put the earlier
    // state back.
    bool logWasOn = engine::Log::Enabled();
    std::vector<std::string> errors;
    // Declared after errors, which the callback writes to; the destructor removes the sink before
    // that list goes away.
    int sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
};

TEST_F(WiringTest, AFullyWiredScreenWakesQuietly) {
    EXPECT_TRUE(Wake(true, true)->wired);
    EXPECT_TRUE(errors.empty());
}

#ifdef NDEBUG
TEST_F(WiringTest, AReleaseBuildLogsTheMissingFieldsOnceAndCarriesOn) {
    EXPECT_FALSE(Wake(false, false)->wired);
    // Both names belong to one entry: a single line for the whole screen, not one for each field.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "the screen design left fields of Two Field Screen unwired: first, "
                          "second"}));
}
#else
TEST_F(WiringTest, ADebugBuildStopsNamingTheScreenAndEveryMissingField) {
    // The statement runs in a child process, so the test itself survives the stop and can try a
    // second screen.
    EXPECT_DEATH(Wake(true, false), "fields of Two Field Screen unwired: second");
    EXPECT_DEATH(Wake(false, false), "fields of Two Field Screen unwired: first, second");
}
#endif

} // namespace
