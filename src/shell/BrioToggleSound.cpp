/*
 * Subscribes to the node's toggle on waking and plays the mouse click sound on a change, silently
 * skipping without a SoundManager.
 */
#include "shell/BrioToggleSound.h"

#include "engine/Toggle.h"
#include "shell/SoundManager.h"

void BrioToggleSound::Awake() {
    toggle = GetComponent<engine::Toggle>();
    if (toggle != nullptr) {
        toggle->onValueChanged.Add(this, [this](bool isOn) { PlaySound(isOn); });
    }
}

void BrioToggleSound::PlaySound(bool) {
    if (SoundManager::Instance != nullptr) {
        SoundManager::Instance->MouseClick1();
    }
}
