#pragma once
// The base of everything that lives in the scene (nodes and components). It carries the
// destroyed flag and the lifeline that weak handles and event subscriptions watch, so code
// that does not own an object can tell that it is gone.

#include <memory>

namespace engine {

class Node;
class Component;

namespace detail {
// Shared between an object and every handle to it; `alive` turns false once the object has
// been destroyed (its hooks have run) or freed.
struct Lifeline {
    bool alive = true;
};
} // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // True from the moment Destroy() was called on the object or on a node above it.
    bool IsDestroyed() const { return destroyed_; }

    // The lifeline of this object (made on first use). Weak and Event hold it.
    std::shared_ptr<const detail::Lifeline> GetLifeline() const;

protected:
    Object() = default;

private:
    friend class Node;
    friend class Engine;
    friend void Destroy(Node* node);
    friend void Destroy(Component* component);

    void Expire();

    bool destroyed_ = false;
    mutable std::shared_ptr<detail::Lifeline> lifeline_;
};

// Destroying is deferred: the object is detached at once (no longer a child, no longer found
// by GetComponent), its OnDisable and OnDestroy run inside this call, weak handles read empty
// when it returns, and its memory is freed at the end of the frame, so callers still on the
// stack (its own Update or click handler included) never touch freed memory.
// Destroying null or an already destroyed object does nothing.
void Destroy(Node* node);
void Destroy(Component* component);

} // namespace engine
