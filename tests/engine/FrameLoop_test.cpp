/*
 * Checks the order of work within a frame, the clock and key state that frames advance, and the
 * real loop that runs them. The fixture tests step frames by hand with Frame(), where each step is
 * worth FRAME seconds. The FrameLoopRun tests own an Engine and call Run on the system clock, so
 * they need a stop condition that also ends the loop when the awaited event never comes.
 */
#include "TestEngine.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace enginetest {
namespace {

using engine::Time;

class FrameLoop : public EngineTest {};

TEST_F(FrameLoop, OneTickRunsThePhasesInOrder) {
    std::vector<std::string> order;
    engine::Node* node = Root()->AddChild("Node");
    auto* recorder = node->AddComponent<Recorder>("R", journal);
    // A coroutine lambda reads its captures through the closure object, not from its own frame.
    // The closure therefore has a name and outlives both routines made from it; a temporary would
    // leave them with dangling captures after the first suspension.
    const auto routineBody = [&]() -> engine::Routine {
        co_await engine::NextFrame{};
        order.push_back("routine");
        co_await engine::WaitForEndOfFrame{};
        order.push_back("end of frame");
    };
    recorder->StartRoutine(routineBody());
    recorder->onStart = [&] { order.push_back("Start"); };
    recorder->onUpdate = [&] {
        order.push_back("Update");
        engine::Destroy(node);
    };
    recorder->onLateUpdate = [&] { order.push_back("LateUpdate"); };
    bool freed = false;
    node->AddComponent<FreeWatch>(freed);
    // Here engine is the fixture's member, while engine:: still means the namespace, since lookup
    // before :: ignores variables.
    boost::asio::post(engine.IoContext(), [&] { order.push_back("io"); });
    // The flag is read when the call runs, so a call made too late would show up under a different
    // text.
    recorder->Invoke("call", 0, [&] { order.push_back(freed ? "call after free" : "call"); });
    Frame();
    // Destroying the node stopped its routine before its turn; run the same frame without it.
    EXPECT_EQ(order, (std::vector<std::string>{"io", "Start", "Update"}));
    EXPECT_TRUE(freed);

    order.clear();
    engine::Node* second = Root()->AddChild("Second");
    auto* other = second->AddComponent<Recorder>("S", journal);
    other->onUpdate = [&] { order.push_back("Update"); };
    other->onLateUpdate = [&] { order.push_back("LateUpdate"); };
    other->StartRoutine(routineBody());
    other->Invoke("call", 0, [&] { order.push_back("call"); });
    boost::asio::post(engine.IoContext(), [&] { order.push_back("io"); });
    Frame();
    // No "Start" appears because this recorder has no onStart callback, and "end of frame" comes
    // in the same frame as "routine" because the second wait ends after LateUpdate.
    EXPECT_EQ(order, (std::vector<std::string>{"io", "Update", "call", "routine", "LateUpdate",
                                               "end of frame"}));
}

TEST_F(FrameLoop, TimeAdvancesPerFrame) {
    EXPECT_EQ(Time::FrameCount(), 0);
    Frame(3);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), FRAME);
    EXPECT_NEAR(Time::GameTime(), 3 * FRAME, 1e-12);
    // The new scale counts from the next frame: game time becomes 3 + 0.5 = 3.5 frames, unscaled
    // time 4.
    Time::SetTimeScale(0.5);
    Frame();
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), FRAME / 2);
    EXPECT_DOUBLE_EQ(Time::UnscaledDeltaTime(), FRAME);
    EXPECT_NEAR(Time::GameTime(), 3.5 * FRAME, 1e-12);
    EXPECT_NEAR(Time::UnscaledTime(), 4 * FRAME, 1e-12);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 4 * FRAME, 1e-12);
}

TEST_F(FrameLoop, KeyPressesLastOneFrame) {
    engine::Input::PressKey(engine::Key::Tab);
    std::vector<bool> seen;
    auto* recorder = Root()->AddChild("N")->AddComponent<Recorder>("R", journal);
    // Each frame adds a pair, pressed now and held: {true, true} in the first frame, {false, true}
    // in the second.
    recorder->onUpdate = [&] {
        seen.push_back(engine::Input::GetKeyDown(engine::Key::Tab));
        seen.push_back(engine::Input::GetKey(engine::Key::Tab));
    };
    Frame(2);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, true}));
    engine::Input::ReleaseKey(engine::Key::Tab);
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::Key::Tab));
    Frame();
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::Tab));
}

// The real loop with the system clock: a timer that fires between frames is handled while
// the loop waits, not at the next frame. The frame period is long and the timer short, so
// the order holds on a slow machine; the loop ends by itself after a few frames at worst.
TEST(FrameLoopRun, HandlesIoWhileWaitingForTheNextFrame) {
    engine::Engine engine;
    // Destroying a timer cancels its wait, so it must outlive the callback that arms it. Declared
    // after the engine, it is also destroyed before the io context it uses.
    std::optional<boost::asio::steady_timer> timer;
    bool handled = false;
    // Starts with the failing value, so only a handler that really ran outside a frame can clear
    // it.
    bool handledInsideAFrame = true;
    std::int64_t frameAtHandling = -1;
    auto* host = engine.Root()->AddChild("Host")->AddComponent<Host>();
    host->Invoke("arm", 0, [&] {
        timer.emplace(engine.IoContext(), std::chrono::milliseconds(5));
        timer->async_wait([&](const boost::system::error_code& error) {
            if (error) {
                return;
            }
            handled = true;
            handledInsideAFrame = engine.InTick();
            frameAtHandling = Time::FrameCount();
        });
    });
    // The timer is armed during frame 1 and should fire in the wait that follows; the limit of 4
    // frames only ends a failed run.
    engine.Run(2, [&] { return handled || Time::FrameCount() >= 4; });
    ASSERT_TRUE(handled);
    EXPECT_FALSE(handledInsideAFrame);
    EXPECT_EQ(frameAtHandling, 1);
    EXPECT_EQ(Time::FrameCount(), 1) << "the loop noticed the quit without another frame";
}

TEST(FrameLoopRun, QuitFromAHandlerEndsTheLoop) {
    engine::Engine engine;
    int frames = 0;
    auto* recorderHost = engine.Root()->AddChild("Host")->AddComponent<Host>();
    recorderHost->InvokeRepeating("count", 0, 0.001, [&] {
        if (++frames == 3) {
            engine.Quit();
        }
    });
    // The frame limit is a fallback. The count must stay at 3, so no further repeat may run once
    // Quit has been called.
    engine.Run(200, [&] { return Time::FrameCount() >= 1000; });
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(frames, 3);
}

} // namespace
} // namespace enginetest
