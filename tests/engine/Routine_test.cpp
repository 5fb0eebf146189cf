/*
 * Checks coroutine routines and named delayed calls against exact frame numbers. A frame moves the
 * manual clock by 1/60 s and then ticks the engine once, so a wait of known length has to end at a
 * known value of Time::FrameCount(). The routine bodies write to locals of the test by reference,
 * and the assertions read those locals between frames. A body's first step runs inside
 * StartRoutine, before any frame, and many of the expected values below depend on that.
 */
#include "TestEngine.h"
#include "engine/Routine.h"
#include "engine/Time.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace enginetest {
namespace {

using engine::Routine;
using engine::Time;

// Sets a flag when the routine's frame is destroyed, to tell "never resumed" from "leaked".
struct FrameGuard {
    explicit FrameGuard(bool& destroyed) : destroyed(destroyed) {}
    ~FrameGuard() { destroyed = true; }
    bool& destroyed;
};

// resumedAt stays a reference inside the coroutine, so the caller's variable must outlive the
// routine. It is written only after the wait, which lets a start value of -1 stand for "still
// waiting".
Routine ResumeAfter(double seconds, std::int64_t& resumedAt) {
    co_await engine::WaitForSeconds(seconds);
    resumedAt = Time::FrameCount();
}

class Routines : public EngineTest {
protected:
    // The base fixture is built first, so the engine and its root exist by the time this
    // initialiser calls Root().
    Host* host = Root()->AddChild("Host")->AddComponent<Host>();
};

TEST(RoutineTiming, GameTimeWaitsEndAfterTheExactNumberOfFrames) {
    struct Case {
        double seconds;
        int startFrame;
        std::int64_t expectedFrame;
    };
    // At 60 frames per second 0.5 s is 30 frames, whenever the wait begins; even a zero wait
    // lasts until the next frame.
    for (const Case& c :
         {Case{0.5, 0, 30}, Case{0.5, 7, 37}, Case{1.0, 3, 63}, Case{0.1, 0, 6}, Case{0.0, 2, 3}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s from frame " << c.startFrame);
        // A new clock and engine for each case, so that the frame count starts at 0 again and one
        // case does not shift the next.
        auto clock = std::make_shared<engine::ManualClock>();
        engine::Engine engine(clock);
        const auto frame = [&] {
            clock->Advance(FRAME);
            engine.Tick(FRAME);
        };
        Host* host = engine.Root()->AddChild("Host")->AddComponent<Host>();
        for (int i = 0; i < c.startFrame; ++i) {
            frame();
        }
        std::int64_t resumedAt = -1;
        host->StartRoutine(ResumeAfter(c.seconds, resumedAt));
        // Stops one frame short. For 0.5 s from frame 7 the loop ends at frame 36, where nothing
        // may have resumed yet, and the single frame after it has to bring 37. For a zero wait
        // from frame 2 the loop does not run at all.
        while (Time::FrameCount() < c.expectedFrame - 1) {
            frame();
        }
        EXPECT_EQ(resumedAt, -1);
        frame();
        EXPECT_EQ(resumedAt, c.expectedFrame);
    }
}

TEST_F(Routines, FirstStepRunsInsideStartRoutineAndItsWaitsFollowTheFrameOrder) {
    std::vector<std::string> steps;
    auto routine = [&]() -> Routine {
        steps.push_back("first step");
        co_await engine::NextFrame{};
        steps.push_back("after update, frame " + std::to_string(Time::FrameCount()));
        co_await engine::WaitForEndOfFrame{};
        steps.push_back("end of frame " + std::to_string(Time::FrameCount()));
        co_await engine::WaitForEndOfFrame{};
        steps.push_back("end of frame " + std::to_string(Time::FrameCount()));
    };
    engine::Node* node = Root()->AddChild("Node");
    // The node stays inactive while the hooks are set, so that OnEnable cannot run before onEnable
    // holds its action.
    node->SetActive(false);
    auto* recorder = node->AddComponent<Recorder>("R", journal);
    recorder->onEnable = [&] { recorder->StartRoutine(routine()); };
    recorder->onUpdate = [&] { steps.push_back("Update"); };
    recorder->onLateUpdate = [&] { steps.push_back("LateUpdate"); };
    node->SetActive(true);
    ASSERT_EQ(steps, (std::vector<std::string>{"first step"}));
    // In frame 1 the routine passes NextFrame between Update and LateUpdate, then its first
    // end-of-frame wait after LateUpdate. It reaches the second end-of-frame wait while frame 1 is
    // already ending, so that one must last until the end of frame 2.
    Frame(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"first step", "Update", "after update, frame 1",
                                               "LateUpdate", "end of frame 1", "Update",
                                               "LateUpdate", "end of frame 2"}));
}

TEST_F(Routines, EndOfFrameRunsAfterEveryUpdateAndLateUpdateOfTheFrame) {
    std::vector<std::string> order;
    std::vector<Recorder*> recorders;
    // A coroutine lambda's captures live in the lambda object, so it must outlive the routine.
    const auto atEnd = [&]() -> Routine {
        co_await engine::WaitForEndOfFrame{};
        order.push_back("end of frame");
    };
    for (const char* tag : {"A", "B", "C"}) {
        auto* r = Root()->AddChild(tag)->AddComponent<Recorder>(tag, journal);
        // tag is captured by value because the loop variable is gone by the time the hook runs;
        // order outlives the hooks and can be a reference.
        r->onUpdate = [&order, tag] { order.push_back(std::string(tag) + ".Update"); };
        r->onLateUpdate = [&order, tag] { order.push_back(std::string(tag) + ".LateUpdate"); };
        recorders.push_back(r);
    }
    // Started by the first behaviour's Update: it still waits for all the others.
    recorders[0]->onUpdate = [&] {
        order.push_back("A.Update");
        if (Time::FrameCount() == 1) {
            recorders[0]->StartRoutine(atEnd());
        }
    };
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"A.Update", "B.Update", "C.Update", "A.LateUpdate",
                                               "B.LateUpdate", "C.LateUpdate", "end of frame"}));
}

TEST_F(Routines, StoppedRoutinesAreDestroyedAndNeverResume) {
    // stop ends the routine in one particular way. restore, where there is one, switches the
    // behaviour or node back on, to show that the old routine is not picked up again.
    struct Case {
        const char* name;
        std::function<void(Host*, const engine::RoutineHandle&)> stop;
        std::function<void(Host*)> restore;
    };
    const std::vector<Case> cases = {
        {"behaviour disabled", [](Host* h, auto&) { h->SetEnabled(false); },
         [](Host* h) { h->SetEnabled(true); }},
        {"node closed", [](Host* h, auto&) { h->GetNode()->SetActive(false); },
         [](Host* h) { h->GetNode()->SetActive(true); }},
        {"StopAllRoutines", [](Host* h, auto&) { h->StopAllRoutines(); }, nullptr},
        {"StopRoutine", [](Host* h, const auto& handle) { h->StopRoutine(handle); }, nullptr},
        {"behaviour destroyed", [](Host* h, auto&) { engine::Destroy(h); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host* h = Root()->AddChild(c.name)->AddComponent<Host>();
        bool resumed = false;
        bool frameDestroyed = false;
        const auto body = [&]() -> Routine {
            // The guard is a local of the coroutine, so it lives in the coroutine frame and sets
            // the flag when that frame is destroyed, even if the body never gets past its wait.
            FrameGuard guard(frameDestroyed);
            co_await engine::WaitForSeconds(0.1);
            resumed = true;
        };
        const engine::RoutineHandle handle = h->StartRoutine(body());
        ASSERT_TRUE(handle.IsRunning());
        // A wait of 0.1 s takes 6 frames. The stop comes after 2 of them, and the 20 frames run
        // later go well past the point where a live routine would have resumed.
        Frame(2);
        c.stop(h, handle);
        // The coroutine frame must be gone as soon as the stop call returns, with no tick in
        // between. The handle outlives it and still has to answer.
        EXPECT_TRUE(frameDestroyed);
        EXPECT_FALSE(handle.IsRunning());
        if (c.restore) {
            c.restore(h);
        }
        Frame(20);
        EXPECT_FALSE(resumed);
    }
}

TEST_F(Routines, ARoutineThatStopsItsOwnerEndsAtItsNextAwait) {
    bool pastStop = false;
    bool resumed = false;
    const auto body = [&]() -> Routine {
        co_await engine::NextFrame{};
        host->SetEnabled(false); // ends this very routine, once it suspends
        // A coroutine cannot be destroyed while it is running, so the lines up to the next await
        // are still carried out after the host is disabled.
        pastStop = true;
        co_await engine::NextFrame{};
        resumed = true;
    };
    host->StartRoutine(body());
    // Frame 1 resumes the body, which disables its host and runs on to the second await. Frames 2
    // and 3 would set resumed if the routine were still alive.
    Frame(3);
    EXPECT_TRUE(pastStop);
    EXPECT_FALSE(resumed);
}

TEST_F(Routines, WaitUntilAndWaitWhile) {
    bool ready = true;
    int steps = 0;
    const auto body = [&]() -> Routine {
        co_await engine::WaitUntil([&] { return ready; }); // already true: no pause
        steps = 1;
        // Cleared inside the body, so that the second WaitUntil starts with a false condition and
        // really pauses.
        ready = false;
        co_await engine::WaitUntil([&] { return ready; });
        steps = 2;
        // Reached while ready is still true, so it holds through the three frames below and ends
        // in the first frame after the test clears the flag.
        co_await engine::WaitWhile([&] { return ready; });
        steps = 3;
    };
    host->StartRoutine(body());
    EXPECT_EQ(steps, 1);
    Frame(5);
    EXPECT_EQ(steps, 1);
    ready = true;
    Frame();
    EXPECT_EQ(steps, 2);
    Frame(3);
    EXPECT_EQ(steps, 2);
    ready = false;
    Frame();
    EXPECT_EQ(steps, 3);
}

TEST_F(Routines, RealTimeWaitsGoOnWhenGameTimeIsPaused) {
    std::int64_t gameResumed = -1;
    std::int64_t realResumed = -1;
    // At scale 0 game time stands still while frames and real time go on, which separates the two
    // kinds of wait.
    Time::SetTimeScale(0);
    host->StartRoutine(ResumeAfter(0.5, gameResumed));
    const auto realWait = [&]() -> Routine {
        co_await engine::WaitForSecondsRealtime(0.5);
        realResumed = Time::FrameCount();
    };
    host->StartRoutine(realWait());
    // 60 frames are 1 s of real time. The real-time wait of 0.5 s ends at frame 30, while the
    // game-time wait has used up none of its 0.5 s.
    Frame(60);
    EXPECT_EQ(realResumed, 30);
    EXPECT_EQ(gameResumed, -1);
    EXPECT_EQ(Time::DeltaTime(), 0);
    EXPECT_EQ(Time::GameTime(), 0);
    // Sixty steps of 1/60 need not add up to exactly 1.0 in floating point, hence the tolerance.
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-9);
    Time::SetTimeScale(1);
    // The game-time wait still has its full 0.5 s to go, so it ends 30 frames after frame 60, at
    // frame 90.
    Frame(30);
    EXPECT_EQ(gameResumed, 90);
}

TEST_F(Routines, AwaitingAnotherRoutineResumesWhenItEnds) {
    std::vector<std::string> steps;
    const auto childBody = [&]() -> Routine {
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        steps.push_back("child done at " + std::to_string(Time::FrameCount()));
    };
    const auto parentBody = [&]() -> Routine {
        // The child runs to its first await inside this call, so its two waits end at frames 1 and
        // 2. The parent has to go on in that same frame 2, not one frame later.
        engine::RoutineHandle child = host->StartRoutine(childBody());
        co_await child;
        steps.push_back("parent on at " + std::to_string(Time::FrameCount()));
        // A routine that is already over does not pause its waiter.
        co_await child;
        steps.push_back("parent past the ended child");
    };
    host->StartRoutine(parentBody());
    Frame(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"child done at 2", "parent on at 2",
                                               "parent past the ended child"}));
}

TEST_F(Routines, AnErrorEndsOnlyTheRoutineThatRaisedIt) {
    bool otherFinished = false;
    const auto failingBody = []() -> Routine {
        // The wait makes the exception leave the body during a tick and not during StartRoutine.
        co_await engine::NextFrame{};
        throw std::runtime_error("bad date text");
    };
    const auto otherBody = [&]() -> Routine {
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        otherFinished = true;
    };
    const engine::RoutineHandle failing = host->StartRoutine(failingBody());
    host->StartRoutine(otherBody());
    // The exception must not escape from Frame(), and the other routine still has to reach its end
    // at frame 2.
    Frame(3);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(otherFinished);
}

TEST_F(Routines, AnInactiveBehaviourRefusesToStartARoutine) {
    host->SetEnabled(false);
    bool ran = false;
    const auto body = [&]() -> Routine {
        ran = true;
        // With no await in the body, it is co_return that makes this lambda a coroutine.
        co_return;
    };
    const engine::RoutineHandle handle = host->StartRoutine(body());
    EXPECT_FALSE(handle.IsRunning());
    Frame();
    EXPECT_FALSE(ran);
}

TEST_F(Routines, DelayedCallsByName) {
    std::vector<std::string> calls;
    host->Invoke("Hide", 1.0,
                 [&] { calls.push_back("Hide@" + std::to_string(Time::FrameCount())); });
    host->Invoke("Cancelled", 0.5, [&] { calls.push_back("Cancelled"); });
    // Ties an action to the name without scheduling it; the Invoke below gives only the name and
    // the delay.
    host->SetInvokable("Poll",
                       [&] { calls.push_back("Poll@" + std::to_string(Time::FrameCount())); });
    host->Invoke("Poll", 0.25);
    EXPECT_TRUE(host->IsInvoking("Hide"));
    EXPECT_FALSE(host->IsInvoking("Other"));
    host->CancelInvoke("Cancelled");
    EXPECT_FALSE(host->IsInvoking("Cancelled"));
    // Delayed calls go on while the behaviour is disabled.
    host->SetEnabled(false);
    Frame(60);
    // 0.25 s is 15 frames and 1 s is 60, so the calls come in order of their due time and not in
    // the order they were set up.
    EXPECT_EQ(calls, (std::vector<std::string>{"Poll@15", "Hide@60"}));
    EXPECT_FALSE(host->IsInvoking());

    calls.clear();
    host->InvokeRepeating("Tick", 0.5, 0.5,
                          [&] { calls.push_back(std::to_string(Time::FrameCount())); });
    // The count stands at 60 here. The first call is due 30 frames later at 90, then 120 and 150;
    // the next would be 180, past the frame 160 where this run ends.
    Frame(100);
    EXPECT_EQ(calls, (std::vector<std::string>{"90", "120", "150"}));
    // Without the destroy, the 60 frames up to 220 would add calls at 180 and 210.
    engine::Destroy(host);
    Frame(60);
    EXPECT_EQ(calls.size(), 3U);
}

} // namespace
} // namespace enginetest
