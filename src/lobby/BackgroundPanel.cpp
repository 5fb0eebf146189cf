/*
 * Switches the glow node behind the top bar; Awake checks its wiring before it turns the glow off.
 */
#include "lobby/BackgroundPanel.h"

#include "engine/Node.h"
#include "engine/Wiring.h"

void BackgroundPanel::SetEnableTopMenuBackgroundGlow(bool enable) {
    objectTopMenuBackgroundGlow->SetActive(enable);
}

void BackgroundPanel::Awake() {
    engine::RequireWired(*this, {{"objectTopMenuBackgroundGlow", objectTopMenuBackgroundGlow}});
    SetEnableTopMenuBackgroundGlow(false);
}
