#pragma once
// Opens the link of its node's label that the player clicks: the front end finds the link
// tag under the pointer and raises the label's onLinkClicked with its id.

#include "engine/Behaviour.h"

#include <string>

namespace engine {
class Label;
}

class LinkOpener : public engine::Behaviour {
public:
    // A click on the label: `linkId` is the id of the link under the pointer, empty when the
    // pointer was on plain text.
    void OnPointerClick(const std::string& linkId);

protected:
    void Awake() override;
};
