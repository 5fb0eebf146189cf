/*
 * Hooks the node's button on waking, so a click plays the shared click sound while a SoundManager
 * exists.
 */
#include "shell/BrioButtonSound.h"

#include "engine/Button.h"
#include "shell/SoundManager.h"

void BrioButtonSound::Awake() {
    button = GetComponent<engine::Button>();
    if (button != nullptr) {
        button->onClick.Add(this, [this] { PlaySound(); });
    }
}

void BrioButtonSound::PlaySound() {
    if (SoundManager::Instance != nullptr) {
        SoundManager::Instance->MouseClick1();
    }
}
