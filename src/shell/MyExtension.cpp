/*
 * Switches nodes on and off and moves scroll views, with each call first passing Usable, so null
 * and destroyed objects are skipped. The component overloads only find the node and hand over to
 * the node overloads.
 */
#include "shell/MyExtension.h"

#include "engine/Component.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/ScrollRect.h"
#include "shell/TextCase.h"

namespace {
// The null test must come first, since IsDestroyed is called through the pointer.
bool Usable(const engine::Object* object) {
    return object != nullptr && !object->IsDestroyed();
}
} // namespace

void MyExtension::Open(engine::Component* c) {
    if (Usable(c)) {
        Open(c->GetNode());
    }
}

void MyExtension::Close(engine::Component* c) {
    if (Usable(c)) {
        Close(c->GetNode());
    }
}

void MyExtension::Open(engine::Node* n) {
    if (Usable(n)) {
        n->SetActive(true);
    }
}

void MyExtension::Close(engine::Node* n) {
    if (Usable(n)) {
        n->SetActive(false);
    }
}

void MyExtension::ScrollToTop(engine::ScrollRect* scrollRect) {
    if (Usable(scrollRect)) {
        scrollRect->SetNormalizedPosition({0, 1});
    }
}

void MyExtension::ScrollToBottom(engine::ScrollRect* scrollRect) {
    if (Usable(scrollRect)) {
        scrollRect->SetNormalizedPosition({0, 0});
    }
}

// A missing field and an empty one give the same result, so callers can't tell them apart.
std::string MyExtension::GetTextToLower(const engine::InputField* field) {
    if (!Usable(field)) {
        return {};
    }
    return TextCase::ToLower(field->Text());
}
