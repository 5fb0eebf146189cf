#include "lobby/BackgroundPanel.h"

#include "engine/Node.h"

void BackgroundPanel::SetEnableTopMenuBackgroundGlow(bool enable) {
    if (objectTopMenuBackgroundGlow != nullptr) {
        objectTopMenuBackgroundGlow->SetActive(enable);
    }
}

void BackgroundPanel::Awake() {
    SetEnableTopMenuBackgroundGlow(false);
}
