#pragma once
// A component is a piece of a node: state (widgets) or behaviour (see Behaviour.h). It is
// owned by its node, added with Node::AddComponent<T>() and removed with Destroy().

#include "engine/Object.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Node;
class RectTransform;
class Behaviour;
class Component;

// A small number per component type, given on the first use of the type. Looking a component
// up compares these instead of asking the run-time type information, which is the costly part
// of a per-frame walk over many nodes.
using ComponentTypeId = std::uint32_t;
namespace detail {
ComponentTypeId NextComponentTypeId();
// Per wanted type: for each concrete type id, whether it is that type (1), is not (0) or was
// not asked yet (-1). Used on the main thread only, as the whole scene is.
std::vector<std::int8_t>& GrowKindTable(std::vector<std::int8_t>& table, ComponentTypeId id);
} // namespace detail
template <class T> ComponentTypeId ComponentTypeIdOf() {
    static const ComponentTypeId id = detail::NextComponentTypeId();
    return id;
}

// The component as a T (or a type derived from T), or null: what dynamic_cast would give,
// answered by the concrete type's id after the first question per pair of types.
template <class T> T* ComponentCast(Component* component);
template <class T> const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

class Component : public Object {
public:
    // The node this component belongs to; valid for as long as the component's memory is.
    Node* GetNode() const { return node_; }
    const std::string& Name() const;
    RectTransform& Rect() const;

    // Shorthands for the same calls on the node.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;

    // The id of this component's own (most derived) type.
    ComponentTypeId TypeId() const { return typeId_; }

protected:
    Component() = default;

private:
    friend class Node;
    friend class Engine;
    friend class Behaviour;
    friend void Destroy(Node* node);
    friend void Destroy(Component* component);

    Node* node_ = nullptr;
    Behaviour* behaviour_ = nullptr; // this, when the component is a Behaviour
    ComponentTypeId typeId_ = 0;     // set by Node::AddComponent; 0 is no type
};

template <class T> T* ComponentCast(Component* component) {
    using Want = std::remove_const_t<T>;
    if (component == nullptr) {
        return nullptr;
    }
    if constexpr (!std::is_base_of_v<Component, Want>) {
        // An interface beside Component: a cross cast only run-time type information can do.
        return dynamic_cast<T*>(component);
    } else {
        const ComponentTypeId have = component->TypeId();
        if (have == ComponentTypeIdOf<Want>()) {
            return static_cast<T*>(component);
        }
        if constexpr (std::is_final_v<Want>) {
            return nullptr;
        } else {
            static std::vector<std::int8_t> kinds;
            std::int8_t& known = detail::GrowKindTable(kinds, have)[have];
            if (known < 0 || have == 0) {
                const bool match = dynamic_cast<T*>(component) != nullptr;
                if (have == 0) {
                    return match ? static_cast<T*>(component) : nullptr;
                }
                known = match ? 1 : 0;
            }
            return known != 0 ? static_cast<T*>(component) : nullptr;
        }
    }
}

} // namespace engine

#include "engine/Node.h" // bodies of the shorthand templates
