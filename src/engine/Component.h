#pragma once
// A component is a piece of a node: state (widgets) or behaviour (see Behaviour.h). It is
// owned by its node, added with Node::AddComponent<T>() and removed with Destroy().

#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {

class Node;
class RectTransform;
class Behaviour;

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
};

} // namespace engine

#include "engine/Node.h" // bodies of the shorthand templates
