#pragma once
// The full-screen background behind every panel, with the glow that lights up behind the top
// bar while the top bar is shown.

#include "engine/Behaviour.h"

namespace engine {
class Node;
}

class BackgroundPanel : public engine::Behaviour {
public:
    engine::Node* objectTopMenuBackgroundGlow = nullptr;

    void SetEnableTopMenuBackgroundGlow(bool enable);

protected:
    void Awake() override;
};
