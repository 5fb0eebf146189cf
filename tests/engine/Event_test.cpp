/*
 * Checks which handlers an event calls as its list changes. Handlers are stored under an owner
 * pointer or, through AddListener, without one, and Invoke calls them in the order they were
 * added. The harder cases destroy the owners, or change the list or destroy the event itself in
 * the middle of a call.
 */
#include "TestEngine.h"
#include "engine/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace enginetest {
namespace {

class Events : public EngineTest {};

TEST_F(Events, HandlersAreAddedAndRemovedByOwner) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Only the addresses of these ints matter, as keys: Remove(&ownerA) drops both of A's
    // handlers, so the second Invoke adds just "B2".
    int ownerA = 0;
    int ownerB = 0;
    event.Add(&ownerA, [&](int v) { calls.push_back("A" + std::to_string(v)); });
    event.Add(&ownerB, [&](int v) { calls.push_back("B" + std::to_string(v)); });
    event.Add(&ownerA, [&](int v) { calls.push_back("A2-" + std::to_string(v)); });
    event.Invoke(1);
    event.Remove(&ownerA);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"A1", "B1", "A2-1", "B2"}));
    EXPECT_EQ(event.Count(), 1U);
    event.AddListener([&](int) { calls.push_back("listener"); });
    event.RemoveAllListeners();
    EXPECT_FALSE(event.HasSubscribers());
    event.Invoke(3);
    EXPECT_EQ(calls.size(), 4U);
}

TEST_F(Events, HandlersMayChangeTheListDuringACall) {
    engine::Event<> event;
    std::vector<std::string> calls;
    int self = 0;
    int later = 0;
    int added = 0;
    // A running call honours removals but takes in no new handlers, so "added" waits for the next
    // Invoke.
    event.Add(&self, [&] {
        calls.push_back("self");
        event.Remove(&self);  // itself
        event.Remove(&later); // one that has not run yet
        event.Add(&added, [&] { calls.push_back("added"); });
    });
    event.Add(&later, [&] { calls.push_back("later"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
}

TEST_F(Events, ADestroyedOwnersHandlersAreGone) {
    engine::Event<bool> event;
    engine::Node* panel = Root()->AddChild("Panel");
    auto* owner = panel->AddComponent<Host>();
    int calls = 0;
    event.Add(owner, [&](bool) { ++calls; });
    event.Add(panel, [&](bool) { ++calls; });
    event.Invoke(true);
    EXPECT_EQ(calls, 2);
    // The component goes with its node, so both subscriptions end inside this call, before any
    // memory is freed.
    engine::Destroy(panel);
    EXPECT_EQ(event.Count(), 0U);
    event.Invoke(true);
    EXPECT_EQ(calls, 2);
    Frame(); // freed: the event must not touch the owners
    event.Invoke(false);
    EXPECT_EQ(calls, 2);
}

TEST_F(Events, AHandlerMayDestroyTheObjectThatHoldsTheEvent) {
    struct Holder {
        engine::Event<> changed;
    };
    auto holder = std::make_unique<Holder>();
    int calls = 0;
    // The reset destroys the event while its Invoke is still running. The second listener must run
    // all the same, so Invoke cannot rely on the event's own storage once a handler has returned.
    holder->changed.AddListener([&] {
        ++calls;
        holder.reset();
    });
    holder->changed.AddListener([&] { ++calls; });
    holder->changed.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(holder, nullptr);
}

} // namespace
} // namespace enginetest
