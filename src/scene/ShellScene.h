#pragma once
// The design of the shell's panels and the scene they live in: the canvas, the background
// with its top-menu glow, the splash screen, the message popup, the loader, the notification
// tray and the layer of the winning effect, all wired into the UIManager registry. Canvas
// children in drawing order: background, splash, (the screens of later builders), tray,
// effect, loader, popup; the popup moves to the front whenever it opens.

#include <string>

namespace engine {
class Node;
class Label;
} // namespace engine

class GameAssetData;
class UIManager;
class BackgroundPanel;
class SplashScreenPanel;
class UtilityMessagePanel;
class UtilityLoaderPanel;
class DropEffect;

struct ShellScene {
    // The canvas under `root`: 1920x1080 layout units.
    static engine::Node* BuildCanvas(engine::Node* root);

    static BackgroundPanel* BuildBackgroundPanel(engine::Node* canvas);
    static SplashScreenPanel* BuildSplashScreenPanel(engine::Node* canvas);
    static UtilityMessagePanel* BuildMessagePopup(engine::Node* canvas);
    static UtilityLoaderPanel* BuildLoaderPanel(engine::Node* canvas);
    // The tray's label; `tray` receives the tray node.
    static engine::Label* BuildNotificationTray(engine::Node* canvas, engine::Node** tray);
    static DropEffect* BuildEffectLayer(engine::Node* canvas);

    // The whole shell: canvas, panels and the registry with its theme assets and templates.
    // The registry's node is activated last, so its start-up (background and splash shown)
    // runs with every field set. `extraPanels` runs before that, for later screens to add
    // their panels between the splash and the tray.
    struct Result {
        engine::Node* canvas = nullptr;
        UIManager* uiManager = nullptr;
    };
    using PanelBuilder = void (*)(engine::Node* canvas, UIManager& registry);
    static Result Build(engine::Node* root, GameAssetData* gameAssetData,
                        PanelBuilder extraPanels = nullptr);
};
