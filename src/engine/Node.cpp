/*
 * Keeps the scene tree consistent while hooks run in the middle of changes to it. Parents own
 * children through unique pointers and children point back with a raw `parent_`, so a move or a
 * removal goes through TakeChild and must put both sides right. New state is stored first and then
 * passed to the behaviours through RefreshState, so hooks see the finished change. Destroy
 * detaches first and hands ownership to the scheduler's free queue, which keeps the raw pointers
 * used here valid while the hooks run.
 */
#include "engine/Node.h"

#include "engine/Assert.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

Node::Node(std::string name, Node* parent) : name_(std::move(name)), parent_(parent) {}

Node::~Node() = default;

Node* Node::AddChild(std::string name) {
    ENGINE_ASSERT(!IsDestroyed(),
                  "AddChild on a destroyed node: the child would be freed with it at the end "
                  "of the frame.");
    // The constructor is private, so std::make_unique cannot reach it. It only records the parent;
    // the push_back below is what makes the node a child.
    auto child = std::unique_ptr<Node>(new Node(std::move(name), this));
    Node* raw = child.get();
    children_.push_back(std::move(child));
    return raw;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (!node->activeSelf_ || node->IsDestroyed()) {
            return false;
        }
        // Tested after the flag above, so an inactive root makes the whole scene inactive.
        if (node->isRoot_) {
            return true;
        }
    }
    return false; // detached: only destroyed subtrees are
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshSubtree();
}

void Node::RefreshSubtree() {
    // The hooks may change the tree under us, so walk copies and skip what has left.
    if (!components_.empty()) {
        std::vector<Behaviour*> behaviours;
        for (const auto& component : components_) {
            if (component->behaviour_ != nullptr) {
                behaviours.push_back(component->behaviour_);
            }
        }
        for (Behaviour* behaviour : behaviours) {
            if (!behaviour->IsDestroyed()) {
                behaviour->RefreshState();
            }
        }
    }
    // Copied after this node's own hooks, so children they added are visited and children they
    // removed are not. Pointers in the copy outlive a Destroy made by a sibling's hook, because
    // freeing waits in the scheduler's queue.
    if (!children_.empty()) {
        std::vector<Node*> children;
        children.reserve(children_.size());
        for (const auto& child : children_) {
            children.push_back(child.get());
        }
        for (Node* child : children) {
            if (child->parent_ == this && !child->IsDestroyed()) {
                child->RefreshSubtree();
            }
        }
    }
}

void Node::SetParent(Node* parent) {
    ENGINE_ASSERT(!isRoot_, "The scene root cannot be given a parent.");
    ENGINE_ASSERT(!IsDestroyed(), "SetParent on a destroyed node.");
    ENGINE_ASSERT(parent != nullptr, "SetParent needs a parent; Destroy removes a node.");
    ENGINE_ASSERT(parent == nullptr || !parent->IsDestroyed(),
                  "SetParent to a destroyed node: the node would be freed with it.");
    ENGINE_ASSERT(parent == nullptr || !parent->IsChildOf(this),
                  "SetParent would put a node inside its own subtree.");
    // Repeats the asserted conditions, so a refused move leaves the tree as it was. IsChildOf
    // counts a node as its own child, which rules out parenting a node to itself. Passing the
    // current parent also ends here and does not move the node to the end.
    if (isRoot_ || IsDestroyed() || parent == nullptr || parent->IsDestroyed() ||
        parent->IsChildOf(this) || parent == parent_) {
        return;
    }
    std::unique_ptr<Node> owned = parent_->TakeChild(this);
    parent->children_.push_back(std::move(owned));
    parent_ = parent;
    RefreshSubtree();
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

Node* Node::GetChild(int index) const {
    ENGINE_ASSERT(index >= 0 && index < ChildCount(), "GetChild: index out of range.");
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)].get();
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Takes one name per turn: "Panel/Header" looks up "Panel", leaves "Header", then looks that up
// and empties the path, which ends the loop. Each step follows the first child of that name and
// never goes back to try a second one. An empty path gives null, not this node.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (node != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        node = node->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<Node*>(node);
}

// Searches each child's subtree before the next sibling, so a match deep under the first child
// wins over a direct child that comes later.
Node* Node::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
        if (Node* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

int Node::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const int from = GetSiblingIndex();
    // The list holds at least this node, so the upper bound is never below zero.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) {
        return;
    }
    // Rotating only the span between the two places keeps the order of the others. In A B C D,
    // moving A from 0 to 2 gives B C A D; moving D from 3 to 1 gives A D B C.
    const auto begin = siblings.begin();
    if (from < to) {
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    } else {
        std::rotate(begin + to, begin + from, begin + from + 1);
    }
}

void Node::SetAsLastSibling() {
    if (parent_ != nullptr) {
        SetSiblingIndex(parent_->ChildCount() - 1);
    }
}

Component* Node::GetComponentAt(int index) const {
    ENGINE_ASSERT(index >= 0 && index < ComponentCount(), "GetComponentAt: index out of range.");
    if (index < 0 || index >= ComponentCount()) {
        return nullptr;
    }
    return components_[static_cast<std::size_t>(index)].get();
}

void Node::AttachComponent(std::unique_ptr<Component> owned, Component* component) {
    ENGINE_ASSERT(!IsDestroyed(), "AddComponent on a destroyed node.");
    component->node_ = this;
    components_.push_back(std::move(owned));
    // The component is already listed and knows its node, so hooks run from here can find it and
    // its siblings.
    if (component->behaviour_ != nullptr && !IsDestroyed()) {
        component->behaviour_->RefreshState();
    }
}

// Gives up ownership but leaves the child's `parent_` as it was; the caller must set it. The
// pointer is moved out before the erase, which would otherwise free the node.
std::unique_ptr<Node> Node::TakeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& owned) { return owned.get() == child; });
    ENGINE_ASSERT(it != children_.end(), "TakeChild: not a child of this node.");
    if (it == children_.end()) {
        return nullptr;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void Node::CollectSubtree(std::vector<Node*>& out) {
    out.push_back(this);
    for (const auto& child : children_) {
        child->CollectSubtree(out);
    }
}

// Works in passes over the whole subtree: mark everything, then refresh, then OnDestroy, then
// expire. Marking first means no hook sees a half-destroyed subtree, and a nested Destroy on any
// part of it returns at once. Expiring last keeps handles that already exist readable during the
// hooks.
void Node::RunDestroy(Node* top) {
    std::vector<Node*> subtree;
    top->CollectSubtree(subtree);
    std::vector<Component*> components;
    std::vector<Behaviour*> behaviours;
    for (Node* node : subtree) {
        node->destroyed_ = true;
        for (const auto& component : node->components_) {
            component->destroyed_ = true;
            components.push_back(component.get());
            if (component->behaviour_ != nullptr) {
                behaviours.push_back(component->behaviour_);
            }
        }
    }
    for (Behaviour* behaviour : behaviours) {
        behaviour->RefreshState(); // OnDisable where it was enabled
    }
    for (Behaviour* behaviour : behaviours) {
        behaviour->RunOnDestroy();
    }
    for (Node* node : subtree) {
        node->Expire();
    }
    for (Component* component : components) {
        component->Expire();
    }
}

void Destroy(Node* node) {
    if (node == nullptr || node->IsDestroyed()) {
        return;
    }
    ENGINE_ASSERT(!node->isRoot_, "The scene root cannot be destroyed; destroy its children.");
    if (node->isRoot_) {
        return;
    }
    if (node->parent_ != nullptr) {
        // The queue owns the node from here on, so RunDestroy below can still use it.
        detail::CurrentScheduler().QueueFree(node->parent_->TakeChild(node));
        node->parent_ = nullptr;
    }
    Node::RunDestroy(node);
}

// Removes the component from its node before the hooks run, so GetComponent no longer finds it,
// while `node_` stays set and still leads them to the node.
void Destroy(Component* component) {
    if (component == nullptr || component->IsDestroyed()) {
        return;
    }
    Node* node = component->node_;
    auto& owned = node->components_;
    auto it = std::find_if(owned.begin(), owned.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it != owned.end()) {
        detail::CurrentScheduler().QueueFree(std::move(*it));
        owned.erase(it);
    }
    component->destroyed_ = true;
    if (Behaviour* behaviour = component->behaviour_) {
        behaviour->RefreshState();
        behaviour->RunOnDestroy();
    }
    component->Expire();
}

} // namespace engine
