#pragma once
// The one rule by which panels are shown and hidden: a panel is open while its node is
// active, and its OnEnable/OnDisable are its set-up and tear-down. Opening an open panel or
// closing a closed one runs nothing; a missing or destroyed panel is left alone.

#include <string>

namespace engine {
class Component;
class Node;
class ScrollRect;
class InputField;
} // namespace engine

struct MyExtension {
    static void Open(engine::Component* c);
    static void Close(engine::Component* c);
    static void Open(engine::Node* n);
    static void Close(engine::Node* n);

    // Normalised position (0, 1) and (0, 0).
    static void ScrollToTop(engine::ScrollRect* scrollRect);
    static void ScrollToBottom(engine::ScrollRect* scrollRect);

    // The field's text in lower case (empty for a missing field).
    static std::string GetTextToLower(const engine::InputField* field);
};
