/*
 * Subscribes to its own label's link clicks and passes each non-empty link id on to
 * Utility::OpenLink; a node without a label stays idle.
 */
#include "shell/LinkOpener.h"

#include "engine/Label.h"
#include "shell/Utility.h"

void LinkOpener::Awake() {
    if (auto* label = GetComponent<engine::Label>()) {
        label->onLinkClicked.Add(this,
                                 [this](const std::string& linkId) { OnPointerClick(linkId); });
    }
}

void LinkOpener::OnPointerClick(const std::string& linkId) {
    if (linkId.empty()) {
        return;
    }
    Utility::OpenLink(linkId);
}
