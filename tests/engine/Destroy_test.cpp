/*
 * Checks that destroying a node or component works in two steps: inside the call its hooks run,
 * its handles go empty and it leaves the tree, while its memory stays until the frame ends. Nodes
 * are built under Root(), Recorder components write their hook calls to the fixture's journal, and
 * Destroy is called from outside a frame or from inside a hook or click listener. Frame()
 * completes the second step, so a raw pointer to a destroyed object may be used only until then.
 */
#include "TestEngine.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Weak.h"

#include <string>
#include <vector>

namespace enginetest {
namespace {

using engine::Weak;

// TEST_F takes its suite name from the fixture class, so an empty subclass is enough; Root(),
// journal and Frame() are inherited.
class Destroying : public EngineTest {};

TEST_F(Destroying, DetachesAtOnceRunsHooksAndFreesAtTheEndOfTheFrame) {
    engine::Node* panel = Root()->AddChild("Panel");
    engine::Node* row = panel->AddChild("Row");
    bool freed = false;
    // The flag turns true when this component's memory goes, which lets the test tell detaching
    // from freeing.
    row->AddComponent<FreeWatch>(freed);
    auto* recorder = row->AddComponent<Recorder>("Row", journal);
    const Weak<engine::Node> rowHandle = row;
    const Weak<Recorder> recorderHandle = recorder;
    const Weak<engine::Behaviour> baseHandle = recorderHandle; // a handle of a base type
    // AddComponent on an active node has already written Row.Awake and Row.OnEnable, which would
    // otherwise lead the list compared below.
    journal.clear();

    engine::Destroy(row);
    EXPECT_EQ(panel->ChildCount(), 0);
    EXPECT_EQ(panel->FindChild("Row"), nullptr);
    EXPECT_EQ(row->Parent(), nullptr);
    EXPECT_TRUE(row->IsDestroyed());
    EXPECT_FALSE(row->ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"Row.OnDisable", "Row.OnDestroy"}));
    EXPECT_FALSE(rowHandle);
    EXPECT_FALSE(recorderHandle);
    EXPECT_FALSE(baseHandle);
    EXPECT_EQ(recorderHandle.Get(), nullptr);
    EXPECT_FALSE(freed) << "memory must stay until the end of the frame";

    engine::Destroy(row); // twice is harmless
    Frame();
    EXPECT_TRUE(freed);
    EXPECT_EQ(journal.size(), 2U);
}

TEST_F(Destroying, AComponentLeavesItsNodeAtOnce) {
    engine::Node* node = Root()->AddChild("Node");
    bool freed = false;
    auto* watch = node->AddComponent<FreeWatch>(freed);
    auto* recorder = node->AddComponent<Recorder>("R", journal);
    journal.clear();
    // The count drops from 2 to 1 at once, and the node itself stays active even after its last
    // component is destroyed too.
    engine::Destroy(recorder);
    EXPECT_EQ(node->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(node->ComponentCount(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"R.OnDisable", "R.OnDestroy"}));
    engine::Destroy(watch);
    Frame();
    EXPECT_TRUE(freed);
    EXPECT_TRUE(node->ActiveInHierarchy());
}

TEST_F(Destroying, FromInsideItsOwnUpdateAndClickHandler) {
    engine::Node* self = Root()->AddChild("Self");
    auto* recorder = self->AddComponent<Recorder>("Self", journal);
    // The closure sits in a component that its own first line destroys. It can go on running
    // because freeing waits for the end of the frame.
    recorder->onUpdate = [&] {
        engine::Destroy(self);
        recorder->SetEnabled(false); // still safe to touch until the frame ends
    };
    engine::Node* buttonNode = Root()->AddChild("Button");
    auto* button = buttonNode->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] {
        engine::Destroy(buttonNode);
        ++clicks;
    });
    button->onClick.AddListener([&] { ++clicks; });
    const Weak<engine::Button> handle = button;
    Frame();
    // Click runs between frames, so the node destroyed by the first listener keeps its memory
    // until the next Frame; the raw pointer is still valid although the handle is empty.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 2) << "listeners present when the click began still run";
    EXPECT_FALSE(handle);
    Frame(2);
    EXPECT_EQ(Root()->ChildCount(), 0);
}

TEST_F(Destroying, TreeChangesDuringTheUpdatePassAreSafe) {
    std::vector<Recorder*> recorders;
    for (const char* tag : {"A", "B", "C"}) {
        recorders.push_back(Root()->AddChild(tag)->AddComponent<Recorder>(tag, journal));
    }
    // A destroys C (later in the pass) and makes a new behaviour: C's Update does not run,
    // the new one starts in the next frame.
    recorders[0]->onUpdate = [&] {
        if (Root()->FindChild("C") != nullptr) {
            engine::Destroy(Root()->FindChild("C"));
            Root()->AddChild("D")->AddComponent<Recorder>("D", journal);
        }
    };
    // B destroys itself and A's node during LateUpdate.
    recorders[1]->onLateUpdate = [&] {
        engine::Destroy(recorders[1]->GetNode());
        engine::Destroy(Root()->FindChild("A"));
    };
    journal.clear();
    Frame();
    // A recorder writes its entry before it runs the callback, hence A.Update stands ahead of
    // C.OnDisable. C.Start is present because the Start calls of all three come before the first
    // Update.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A.Start", "B.Start", "C.Start", "A.Update", "C.OnDisable",
                                        "C.OnDestroy", "D.Awake", "D.OnEnable", "B.Update",
                                        "A.LateUpdate", "B.LateUpdate", "B.OnDisable",
                                        "B.OnDestroy", "A.OnDisable", "A.OnDestroy"}));
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"D.Start", "D.Update", "D.LateUpdate"}));
}

TEST_F(Destroying, ASiblingDestroyedByAHookDuringDeactivationGetsItsHooksOnce) {
    engine::Node* panel = Root()->AddChild("Panel");
    auto* first = panel->AddChild("First")->AddComponent<Recorder>("First", journal);
    engine::Node* second = panel->AddChild("Second");
    second->AddComponent<Recorder>("Second", journal);
    // The panel's deactivation has not reached Second yet. Destroy runs both of its hooks here,
    // and the deactivation must not run OnDisable again afterwards.
    first->onDisable = [&] { engine::Destroy(second); };
    journal.clear();
    panel->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"First.OnDisable", "Second.OnDisable",
                                                 "Second.OnDestroy"}));
    EXPECT_EQ(panel->ChildCount(), 1);
}

// Death tests need a process of their own, which a test run under node cannot start.
#if GTEST_HAS_DEATH_TEST
TEST_F(Destroying, MisuseStopsADebugBuild) {
    // In a debug build the statement runs in a child process, so this process keeps its tree
    // unchanged; with NDEBUG it simply runs here and no death is expected.
    EXPECT_DEBUG_DEATH(engine::Destroy(Root()), "scene root cannot be destroyed");
    engine::Node* gone = Root()->AddChild("Gone");
    engine::Destroy(gone);
    EXPECT_DEBUG_DEATH(gone->AddChild("Orphan"), "destroyed node");
    // A handle taken from a node that is already destroyed is empty from the start, so the arrow
    // is what must stop the program.
    const Weak<engine::Node> empty = gone;
    EXPECT_DEBUG_DEATH((void)empty->Name(), "after its object was destroyed");
}
#endif

} // namespace
} // namespace enginetest
