#pragma once
// A node is a screen object: a name, its own active flag, a parent, ordered children, a
// rectangle and components. A node owns its children and its components. It is active in
// the hierarchy when its own flag and the flag of every ancestor are set.
//
// Nodes are made under a parent (Engine::Root() at the top) with AddChild and removed with
// Destroy(). Activating or deactivating a node runs the lifecycle hooks of its whole subtree
// inside that call; setting the flag it already has runs nothing.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Node final : public Object {
public:
    ~Node() override;

    // A new active child, placed last among this node's children and owned by this node.
    Node* AddChild(std::string name = "Node");

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Null for the scene root and for a destroyed node.
    Node* Parent() const { return parent_; }
    // Moves the node, with its subtree, to the end of `parent`'s children. Local values of the
    // rectangle are kept. Hooks run where the move changes the subtree's activity.
    void SetParent(Node* parent);
    bool IsChildOf(const Node* ancestor) const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int index) const;
    // The first direct child with this name, or null.
    Node* FindChild(std::string_view name) const;
    // A descendant by a path of names separated by "/" ("Panel/Header/Title"), or null.
    Node* Find(std::string_view path) const;
    // The first descendant with this name at any depth (children before their own children,
    // in sibling order; inactive ones included), or null.
    Node* FindDescendant(std::string_view name) const;

    int GetSiblingIndex() const;
    // Clamped to the valid range, as the order of drawing is all it changes.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }

    // Adds a component made from `args`. When the node is active in the hierarchy its Awake
    // (and OnEnable, when enabled) run before this returns; otherwise at its first activation.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        component->typeId_ = ComponentTypeIdOf<T>();
        AttachComponent(std::move(owned), component);
        return component;
    }

    // The first component of type T (or derived from it), or null.
    template <class T> T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = ComponentCast<T>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = ComponentCast<T>(component.get())) {
                found.push_back(match);
            }
        }
        return found;
    }
    // This node first, then its descendants depth-first; inactive nodes are skipped unless
    // `includeInactive`.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* match = GetComponent<T>()) {
            return match;
        }
        for (const auto& child : children_) {
            if (T* match = child->GetComponentInChildren<T>(includeInactive)) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This node first, then its ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const Node* node = this; node != nullptr; node = node->parent_) {
            if (T* match = node->GetComponent<T>()) {
                return match;
            }
        }
        return nullptr;
    }

    // Components in the order they were added (for the renderer's walk).
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const;

private:
    friend class Engine;
    friend void Destroy(Node* node);
    friend void Destroy(Component* component);

    Node(std::string name, Node* parent);

    void AttachComponent(std::unique_ptr<Component> owned, Component* component);
    std::unique_ptr<Node> TakeChild(Node* child);
    // Brings every behaviour of the subtree in line with its current activity.
    void RefreshSubtree();
    void CollectSubtree(std::vector<Node*>& out);
    // Marks a detached subtree destroyed, runs its OnDisable and OnDestroy hooks top-down and
    // expires every handle to it.
    static void RunDestroy(Node* top);

    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& component : components_) {
            if (auto* match = ComponentCast<T>(component.get())) {
                found.push_back(match);
            }
        }
        for (const auto& child : children_) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    std::string name_;
    bool activeSelf_ = true;
    bool isRoot_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_{*this};
};

template <class T> T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return node_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return node_->GetComponents<T>();
}

} // namespace engine
