#pragma once
// The start that the desktop program and the browser program share, whatever draws the
// scene and whatever keeps the settings: the server choice, the services of the scene, the
// session defaults from the configuration, and the scene of screens itself.

#include "app/AppConfig.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Node;
}
namespace render {
class SceneRenderer;
}
class GameAssetData;
class UIManager;

namespace ProgramStart {

// The configured servers, and `server` (an address given for this run only) as the custom
// one. False with the reason when the configuration is refused.
bool ApplyServer(const AppConfig& config, const std::optional<std::string>& server,
                 const std::string& configName, std::string& error);

// Why the chosen server has no address, naming the setting that gives it one; empty when it
// has one.
std::string MissingServerSetting(const std::string& configName);

// The picture names of rich text, the overlays, the video id and the shop's products.
void PrepareSession(const AppConfig& config, render::SceneRenderer& renderer,
                    GameAssetData& gameAssetData);

struct Scene {
    engine::Node* canvas = nullptr;
    UIManager* registry = nullptr;
};

// The services under the root (utility, sound, connection, events, background, push, the
// hosting page's bridge, the log viewer's overlay) and the scene of screens; `log` turns log mode on for the run.
Scene BuildMainScene(engine::Node* root, const AppConfig& config, bool log,
                     GameAssetData* gameAssetData, render::SceneRenderer& renderer);

} // namespace ProgramStart
