#pragma once
// The screens added to the shell's scene: login and the account panels, the lobby with its
// sub-panels, the top bar, the notification inbox, the chip shop and the hall chooser, built
// into the canvas in drawing order and entered into the registry. Build is the PanelBuilder
// that the application hands to ShellScene::Build.

#include "engine/Math.h"

#include <string>

namespace engine {
class Node;
class Button;
} // namespace engine

class UIManager;

struct ScreenPanels {
    static void Build(engine::Node* canvas, UIManager& registry);

    // A panel that later builds fill: a centred card with the panel's title, an icon and a
    // back button. `belowTopBar` leaves the top bar's strip free; an `overlay` opens over
    // whatever is shown, behind a veil, with a close button instead. The node starts inactive;
    // the caller adds the panel's component and binds the button. No icon for an empty name.
    struct TitledPanel {
        engine::Node* node = nullptr;
        engine::Button* back = nullptr;
    };
    static TitledPanel BuildTitledPanel(engine::Node* parent, const std::string& name,
                                        const std::string& title, const std::string& icon,
                                        bool belowTopBar, engine::Vec2 cardSize = {960, 600},
                                        bool overlay = false);
};
