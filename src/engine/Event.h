#pragma once
// Event<Args...>: a list of handlers, each kept under an owner key so that the owner can take
// exactly its own handlers off again.
//
//     socketManager.OnSocketReconnected.Add(this, [this] { Reload(); });   // in OnEnable
//     socketManager.OnSocketReconnected.Remove(this);                      // in OnDisable
//
// An owner that is an engine object (node or component) is watched: once it is destroyed its
// handlers are never called again and are dropped. Any other owner is a plain `const void*`
// key and must remove itself before it goes away. Invoke calls the handlers present when it
// began, in the order they were added; a handler may add or remove handlers (itself included)
// or destroy the event's owner during the call. Handlers added during a call run from the next
// call on. Widgets' listener lists are events too: AddListener / RemoveAllListeners.

#include "engine/Object.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // A moved-from event is empty and usable.
    Event(Event&& other) noexcept
        : state_(std::exchange(other.state_, std::make_shared<State>())) {}
    Event& operator=(Event&& other) noexcept {
        state_ = std::exchange(other.state_, std::make_shared<State>());
        return *this;
    }

    void Add(const Object* owner, Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->key = static_cast<const void*>(owner);
        if (owner != nullptr) {
            entry->life = owner->GetLifeline();
        }
        entry->handler = std::move(handler);
        state_->entries.push_back(std::move(entry));
    }
    void Add(const void* owner, Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->key = owner;
        entry->handler = std::move(handler);
        state_->entries.push_back(std::move(entry));
    }
    // A handler without an owner; it leaves with RemoveAllListeners.
    void AddListener(Handler handler) {
        Add(static_cast<const void*>(nullptr), std::move(handler));
    }

    // Removes every handler this owner added.
    void Remove(const Object* owner) { RemoveKey(static_cast<const void*>(owner)); }
    void Remove(const void* owner) { RemoveKey(owner); }
    void RemoveAllListeners() {
        for (auto& entry : state_->entries) {
            entry->removed = true;
        }
        state_->entries.clear();
    }

    // Handlers whose owners still exist.
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(state_->entries.begin(), state_->entries.end(),
                          [](const auto& entry) { return entry->Live(); }));
    }
    bool HasSubscribers() const { return Count() > 0; }

    void Invoke(Args... args) const {
        // Local copies keep the list and each handler alive through the calls, whatever the
        // handlers do to this event or to the object that holds it.
        const std::shared_ptr<State> state = state_;
        if (state->entries.empty()) {
            return;
        }
        const std::vector<std::shared_ptr<Entry>> snapshot = state->entries;
        bool sawDead = false;
        for (const auto& entry : snapshot) {
            if (entry->removed) {
                continue;
            }
            if (!entry->Live()) {
                entry->removed = true;
                sawDead = true;
                continue;
            }
            entry->handler(args...);
        }
        if (sawDead) {
            std::erase_if(state->entries, [](const auto& entry) { return entry->removed; });
        }
    }

private:
    struct Entry {
        const void* key = nullptr;
        std::shared_ptr<const detail::Lifeline> life; // set when the owner is an engine object
        Handler handler;
        bool removed = false;

        bool Live() const { return !removed && (!life || life->alive); }
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
    };

    void RemoveKey(const void* key) {
        for (auto& entry : state_->entries) {
            if (entry->key == key) {
                entry->removed = true;
            }
        }
        std::erase_if(state_->entries, [](const auto& entry) { return entry->removed; });
    }

    std::shared_ptr<State> state_;
};

} // namespace engine
