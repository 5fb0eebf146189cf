/*
 * Applies the server choice, sets the session defaults, then hangs the service components and the
 * screens under the root node. ApplyServer goes before MissingServerSetting, which looks at the
 * server chosen by then. PrepareSession and BuildMainScene work on the same renderer and asset
 * data, the first giving them their defaults and drawers, the second the overlay and the screens.
 * Both server functions explain trouble as text for the caller to show: ApplyServer along with
 * false, MissingServerSetting as a non-empty result.
 */
#include "app/ProgramStart.h"

#include "app/Overlays.h"
#include "connection/BackgroundManager.h"
#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Services.h"
#include "engine/SettingsStore.h"
#include "net/AccountRecords.h"
#include "net/ServerDetails.h"
#include "notify/PushManager.h"
#include "platform/InAppStore.h"
#include "platform/LogViewer.h"
#include "render/SceneRenderer.h"
#include "scene/Pictures.h"
#include "scene/ScreenPanels.h"
#include "scene/ShellScene.h"
#include "scene/Theme.h"
#include "shell/ExternalCallClass.h"
#include "shell/GameAssetData.h"
#include "shell/SoundClips.h"
#include "shell/SoundManager.h"
#include "shell/Utility.h"

namespace ProgramStart {

// A refused configuration returns before the run's address or the chosen server is touched.
bool ApplyServer(const AppConfig& config, const std::optional<std::string>& server,
                 const std::string& configName, std::string& error) {
    // The configuration's addresses were checked when it was read.
    if (!UnityConstants::ServerDetails::Configure(config.servers)) {
        error = "the server configuration in " + configName + " was refused";
        return false;
    }
    // The address holds for this run; only the server picker stores one.
    UnityConstants::ServerDetails::SetRunCustomUrl(server.value_or(""));
    // The run's address belongs to the Custom server, so giving one also selects Custom; without
    // one the choice is left alone.
    if (server) {
        UnityConstants::ServerDetails::SetConfiguredServer(UnityConstants::SERVER::Custom);
    }
    return true;
}

std::string MissingServerSetting(const std::string& configName) {
    using UnityConstants::SERVER;
    using UnityConstants::ServerDetails;
    const SERVER server = ServerDetails::ConfiguredServer();
    if (!ServerDetails::BaseUrlFor(server).empty()) {
        return {};
    }
    // These servers take their address from the configuration, so the message can name the key:
    // Staging without one reports that urls.staging is not set. A server not listed, such as
    // Custom, falls through to the stored address below.
    const struct {
        SERVER server;
        const char* name;
        const char* key;
    } named[] = {{SERVER::Live, "Live", "urls.production"},
                 {SERVER::Staging, "Staging", "urls.staging"},
                 {SERVER::Development, "Development", "urls.development"},
                 {SERVER::NGRock, "NGRock", "urls.tunnel"}};
    for (const auto& entry : named) {
        if (entry.server == server) {
            return std::string("no server address: the server is ") + entry.name + " and " +
                   entry.key + " is not set in " + configName;
        }
    }
    const engine::SettingsStore* settings = engine::Services::Get().settings;
    // Without a settings store this counts as no stored address.
    const std::string stored =
        settings != nullptr ? settings->GetString(ServerDetails::CUSTOM_URL) : std::string();
    // A stored address that fails the check gets its own message, with the reason CheckedBaseUrl
    // wrote into `why`; with nothing stored the check is skipped.
    if (std::string why; !stored.empty() && !ServerDetails::CheckedBaseUrl(stored, &why)) {
        return "no server address: the stored custom address is refused: " + why +
               " (choose another with --server-picker, or give --server URL)";
    }
    return "no server address: the server is Custom and no custom address is stored (give "
           "--server URL, choose one with --server-picker, or set \"server\" and its urls.* "
           "entry in " +
           configName + ")";
}

void PrepareSession(const AppConfig& config, render::SceneRenderer& renderer,
                    GameAssetData& gameAssetData) {
    // The resolver asks Pictures for each name when it is called; nothing is looked up here.
    renderer.SetSpriteResolver([](std::string_view name) { return Pictures::Get().Find(name); });
    AddOverlayDrawers(renderer);
    gameAssetData.videoDetails.appId = config.videoAppId;
    // A login answer without its own video application id keeps the configured one.
    LoginRegisterResponse::SetDefaultAgoraAppId(config.videoAppId);
    // The chip shop offers the configured products; the store stand-in sells them.
    InAppStore::SetProducts(InAppStore::ProductsForValues(config.storeProducts));
}

namespace {

void BuildServices(engine::Node* root, const AppConfig& config, bool log,
                   render::SceneRenderer& renderer) {
    engine::Node* services = root->AddChild("Services");
    engine::Node* overlay = root->AddChild("Overlay");
    overlay->Rect().SetSizeDelta({Theme::CANVAS_WIDTH, Theme::CANVAS_HEIGHT});
    // The viewer is made before the utility, which takes a pointer to it as its reporter.
    auto* viewer = overlay->AddComponent<LogViewer>();
    auto* utility = services->AddComponent<Utility>();
    utility->logModeUser = config.logModeUser;
    utility->logModePasswordSha256 = config.logModePasswordSha256;
    utility->TestingDeviceList = config.testingDevices;
    utility->reporter = viewer;
    // Both lists are filled in this one order, so an index means the same colour in each: 0 is
    // blue, 4 is Other. Reordering the colours changes what every index gives.
    for (const auto color :
         {Pictures::BallColor::Blue, Pictures::BallColor::Red, Pictures::BallColor::White,
          Pictures::BallColor::Green, Pictures::BallColor::Other}) {
        utility->spriteListGame2Balls.push_back(Pictures::Get().Ball(color));
        utility->spriteListGame2SafeBalls.push_back(Pictures::Get().Ball(color, true));
    }
    utility->RefreshLogMode();
    // Comes after RefreshLogMode so that the run's own switch has the last word here. It only
    // turns logging on; false leaves the refreshed state as it is.
    if (log) {
        utility->LogEnable = true;
        engine::Log::SetEnabled(true);
        viewer->SetPresent(true);
    }
    // Each service sits on a child node of its own. BackgroundManager leans on two of the others:
    // it listens to an event of GameSocketManager and sends its poll through EventManager.
    services->AddChild("SoundManager")->AddComponent<SoundManager>(SoundClips::DefaultSounds());
    services->AddChild("GameSocketManager")->AddComponent<GameSocketManager>();
    services->AddChild("EventManager")->AddComponent<EventManager>();
    services->AddChild("BackgroundManager")->AddComponent<BackgroundManager>();
    services->AddChild("PushManager")->AddComponent<PushManager>();
    // The hosting page's bridge (a page of the browser build; nothing on the desktop).
    services->AddChild("ExternalCallClass")->AddComponent<ExternalCallClass>();
    renderer.SetOverlay(overlay);
}

} // namespace

Scene BuildMainScene(engine::Node* root, const AppConfig& config, bool log,
                     GameAssetData* gameAssetData, render::SceneRenderer& renderer) {
    // The services are added first and so precede the screens under the root.
    BuildServices(root, config, log, renderer);
    // The screens are built by ScreenPanels::Build, handed over as a function; the caller gets
    // back just the canvas to draw and the UI manager.
    const auto built = ShellScene::Build(root, gameAssetData, &ScreenPanels::Build);
    return {built.canvas, built.uiManager};
}

} // namespace ProgramStart
