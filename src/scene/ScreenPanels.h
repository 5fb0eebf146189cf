#pragma once
// The screens added to the shell's scene: login and the account panels, the lobby with its
// sub-panels, the top bar, the notification inbox, the chip shop and the hall chooser, built
// into the canvas in drawing order and entered into the registry. Build is the PanelBuilder
// that the application hands to ShellScene::Build.

namespace engine {
class Node;
}

class UIManager;

struct ScreenPanels {
    static void Build(engine::Node* canvas, UIManager& registry);
};
