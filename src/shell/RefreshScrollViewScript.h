#pragma once
// Scrolls the scroll view below its node to the bottom (or the top) each time it is opened.

#include "engine/Behaviour.h"

namespace engine {
class ScrollRect;
}

class RefreshScrollViewScript : public engine::Behaviour {
public:
    bool scrollToBottom = false;
    engine::ScrollRect* scrollRect = nullptr;

    void RefreshScroll();

protected:
    void Awake() override;
    void OnEnable() override;
};
