/*
 * Checks which hooks run, and in what order, when nodes open, close, move or go away and when
 * behaviours are enabled or added. Recorder components write their hook calls to a shared journal;
 * a test brings the scene into a state, clears the journal, makes one change or runs frames, and
 * compares the entries. The table test does this for many small cases on a fresh Tree each time,
 * and the later tests cover Start, Update, exceptions and the engine's teardown.
 */
#include "TestEngine.h"
#include "engine/Behaviour.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace enginetest {
namespace {

using Journal = std::vector<std::string>;

// P (inactive at first) with children A (active) and B (inactive). Recorders: "P" on P, "A"
// and the disabled "D" on A, "B" on B.
struct Tree {
    Tree(engine::Node* root, Journal& journal) : journal(journal) {
        p = root->AddChild("P");
        // Closing P comes before any recorder is added. On an active node AddComponent would wake
        // the recorder at once, and the cases that expect the first Awake from opening P would
        // find none.
        p->SetActive(false);
        a = p->AddChild("A");
        b = p->AddChild("B");
        b->SetActive(false);
        rp = p->AddComponent<Recorder>("P", journal);
        ra = a->AddComponent<Recorder>("A", journal);
        rd = a->AddComponent<Recorder>("D", journal);
        // D is disabled while it still sleeps, so opening P gives it Awake but no OnEnable.
        rd->SetEnabled(false);
        rb = b->AddComponent<Recorder>("B", journal);
    }

    Journal& journal;
    engine::Node* p;
    engine::Node* a;
    engine::Node* b;
    Recorder* rp;
    Recorder* ra;
    Recorder* rd;
    Recorder* rb;
};

// One row of the table: setup brings the tree into its starting state and may be null, act must be
// callable, and only the hooks that act causes are compared.
struct LifecycleCase {
    const char* name;
    std::function<void(Tree&)> setup; // its hooks are not compared
    std::function<void(Tree&)> act;
    Journal expected;
};

class LifecycleOrder : public EngineTest {};

TEST_F(LifecycleOrder, HookSequencesMatchTheMainstreamOrder) {
    const auto open = [](Tree& t) { t.p->SetActive(true); };
    // A hook runs only for a behaviour that has reached the matching state. Destroying an open P
    // gives D no OnDisable, as it is disabled, and B no hook at all, as it never woke; the
    // OnDisable calls of the whole subtree come before the first OnDestroy. In the case where A's
    // OnEnable closes P, D.Awake is missing because A is already inactive when D's turn would
    // come.
    const std::vector<LifecycleCase> cases = {
        {"first activation wakes the active subtree; a disabled behaviour only wakes",
         nullptr,
         open,
         {"P.Awake", "P.OnEnable", "A.Awake", "A.OnEnable", "D.Awake"}},
        {"opening an open node runs nothing", open, open, {}},
        {"closing a closed node runs nothing", nullptr, [](Tree& t) { t.p->SetActive(false); }, {}},
        {"closing disables the enabled behaviours top-down",
         open,
         [](Tree& t) { t.p->SetActive(false); },
         {"P.OnDisable", "A.OnDisable"}},
        {"reopening enables again without a second Awake",
         [](Tree& t) {
             // One full open and close uses up the Awake calls, so a second one during act would
             // show.
             t.p->SetActive(true);
             t.p->SetActive(false);
         },
         open,
         {"P.OnEnable", "A.OnEnable"}},
        {"an inactive child wakes when it is itself opened",
         open,
         [](Tree& t) { t.b->SetActive(true); },
         {"B.Awake", "B.OnEnable"}},
        {"opening a child under a closed parent runs nothing",
         nullptr,
         [](Tree& t) { t.b->SetActive(true); },
         {}},
        {"enabling a disabled behaviour runs only its OnEnable",
         open,
         [](Tree& t) { t.rd->SetEnabled(true); },
         {"D.OnEnable"}},
        {"disabling a behaviour runs only its OnDisable",
         open,
         [](Tree& t) { t.ra->SetEnabled(false); },
         {"A.OnDisable"}},
        {"destroying runs OnDisable of the enabled, then OnDestroy of the awake",
         open,
         [](Tree& t) { engine::Destroy(t.p); },
         {"P.OnDisable", "A.OnDisable", "P.OnDestroy", "A.OnDestroy", "D.OnDestroy"}},
        {"a component added to an active node wakes inside AddComponent",
         open,
         [](Tree& t) { t.a->AddComponent<Recorder>("N", t.journal); },
         {"N.Awake", "N.OnEnable"}},
        {"an OnEnable that closes the parent leaves the subtree consistently closed",
         [](Tree& t) { t.ra->onEnable = [&t] { t.p->SetActive(false); }; },
         open,
         {"P.Awake", "P.OnEnable", "A.Awake", "A.OnEnable", "P.OnDisable", "A.OnDisable"}},
        {"moving a node from a closed parent to an open one enables it",
         nullptr,
         [](Tree& t) { t.a->SetParent(t.p->Parent()); },
         {"A.Awake", "A.OnEnable", "D.Awake"}},
    };
    for (const LifecycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a parent of its own, so destroying it clears up everything, including A
        // in the last case, which has moved out of P to stand directly under the holder.
        engine::Node* holder = Root()->AddChild("Holder");
        Tree tree(holder, journal);
        if (c.setup) {
            // A setup may leave a callback that refers to the tree and runs only during act; the
            // tree lives until the end of the iteration, so the reference holds.
            c.setup(tree);
        }
        // Drops the hooks of setup as well as those from destroying the previous holder.
        tree.journal.clear();
        c.act(tree);
        EXPECT_EQ(tree.journal, c.expected);
        engine::Destroy(holder);
        Frame();
    }
}

TEST_F(LifecycleOrder, MovingUnderAClosedParentRunsOnDisable) {
    Tree tree(Root(), journal);
    tree.p->SetActive(true);
    engine::Node* closed = tree.p->AddChild("Closed");
    closed->SetActive(false);
    tree.journal.clear();
    // A keeps its own active flag but now has a closed ancestor, which is enough to disable it. D
    // is silent because it was not enabled.
    tree.a->SetParent(closed);
    EXPECT_EQ(tree.journal, (Journal{"A.OnDisable"}));
    EXPECT_EQ(tree.a->Parent(), closed);
    EXPECT_FALSE(tree.a->ActiveInHierarchy());
}

TEST_F(LifecycleOrder, StartRunsOnceBeforeTheFirstUpdate) {
    Tree tree(Root(), journal);
    tree.p->SetActive(true);
    tree.journal.clear();
    // Each phase goes through the behaviours before the next phase begins: both Starts, then both
    // Updates, then both LateUpdates. D is disabled and B's node is closed, so neither appears.
    Frame(2);
    EXPECT_EQ(tree.journal,
              (Journal{"P.Start", "A.Start", "P.Update", "A.Update", "P.LateUpdate", "A.LateUpdate",
                       "P.Update", "A.Update", "P.LateUpdate", "A.LateUpdate"}));

    // Closing and reopening never runs Start again; a behaviour disabled before its first
    // frame starts when it is first enabled.
    tree.p->SetActive(false);
    tree.p->SetActive(true);
    tree.rd->SetEnabled(true);
    tree.journal.clear();
    Frame();
    EXPECT_EQ(tree.journal, (Journal{"D.Start", "P.Update", "A.Update", "D.Update", "P.LateUpdate",
                                     "A.LateUpdate", "D.LateUpdate"}));
}

TEST_F(LifecycleOrder, BehaviourEnabledDuringUpdateStartsNextFrame) {
    engine::Node* node = Root()->AddChild("N");
    auto* first = node->AddComponent<Recorder>("First", journal);
    Recorder* late = nullptr;
    // The null check adds Late in the first frame only. It wakes and is enabled inside this Update
    // but misses even the LateUpdate of the same frame.
    first->onUpdate = [&] {
        if (late == nullptr) {
            late = node->AddComponent<Recorder>("Late", journal);
        }
    };
    Frame();
    EXPECT_EQ(journal, (Journal{"First.Awake", "First.OnEnable", "First.Start", "First.Update",
                                "Late.Awake", "Late.OnEnable", "First.LateUpdate"}));
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Journal{"Late.Start", "First.Update", "Late.Update", "First.LateUpdate",
                                "Late.LateUpdate"}));
}

TEST_F(LifecycleOrder, HookExceptionIsLoggedAndTheFrameGoesOn) {
    engine::Node* node = Root()->AddChild("N");
    auto* thrower = node->AddComponent<Recorder>("T", journal);
    node->AddComponent<Recorder>("Next", journal);
    // The recorder writes T.Update before the callback throws. The exception costs neither Next
    // its Update nor T its own LateUpdate.
    thrower->onUpdate = [] { throw std::runtime_error("bad packet"); };
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Journal{"T.Start", "Next.Start", "T.Update", "Next.Update", "T.LateUpdate",
                                "Next.LateUpdate"}));
}

TEST(EngineTeardown, RunsTheLastHooksOfEverythingStillInTheScene) {
    Journal journal;
    {
        // The inner scope destroys the engine before the checks, while the journal, declared
        // outside, can still take the last entries.
        engine::Engine engine(std::make_shared<engine::ManualClock>());
        engine::Node* panel = engine.Root()->AddChild("Panel");
        panel->AddComponent<Recorder>("R", journal);
        panel->AddChild("Closed")->SetActive(false);
        // Sleeping sits on a closed node and never wakes, so teardown owes it neither OnDisable
        // nor OnDestroy.
        panel->FindChild("Closed")->AddComponent<Recorder>("Sleeping", journal);
        journal.clear();
    }
    EXPECT_EQ(journal, (Journal{"R.OnDisable", "R.OnDestroy"}));
    EXPECT_FALSE(engine::Engine::HasInstance());
}

} // namespace
} // namespace enginetest
