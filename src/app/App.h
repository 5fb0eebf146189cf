#pragma once
// The `bingo` program: reads the options and the configuration, opens the settings store and
// the secret store in the data folder, builds the scene (services, registry, panels), and runs
// the frame loop at 60 frames per second with a window or headless, taking the screenshots
// that were asked for. main() only hands the command line to App.

#include "app/AppConfig.h"
#include "app/AppOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Node;
class SettingsStore;
class SecretStore;
class HttpFetch;
} // namespace engine
namespace render {
class SdlFrontEnd;
}
class GameAssetData;
class MixerAudioOutput;
class UIManager;

class App {
public:
    static constexpr double FRAMES_PER_SECOND = 60;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Everything up to the first frame. False with a message for the player.
    bool Start(std::string& error);
    // The frame loop until the window closes, the time is up or a signal arrives.
    int Run();
    // One frame of `deltaSeconds`: events, engine tick, drawing, due screenshots. False once
    // the program should end.
    bool Frame(double deltaSeconds);

    engine::Engine& GetEngine() { return *engine_; }
    render::SdlFrontEnd* FrontEnd() { return front_.get(); }
    engine::Node* Canvas() { return canvas_; }
    UIManager* Registry() { return registry_; }
    const AppConfig& Config() const { return config_; }
    // Screenshots that failed (each with its reason).
    const std::vector<std::string>& Failures() const { return failures_; }

private:
    bool ApplyServer(std::string& error);
    void BuildMainScene();
    void TakeDueScreenshots();

    AppOptions options_;
    AppConfig config_;
    std::filesystem::path configFile_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<engine::SecretStore> secrets_;
    std::unique_ptr<engine::HttpFetch> http_;
    std::unique_ptr<GameAssetData> gameAssetData_;
    std::unique_ptr<render::SdlFrontEnd> front_;
    std::unique_ptr<MixerAudioOutput> audio_;
    engine::Node* canvas_ = nullptr;
    UIManager* registry_ = nullptr;
    std::vector<ScreenshotRequest> pending_;
    std::vector<std::string> failures_;
    double elapsed_ = 0;
};

// The whole program: options, start, loop; returns the exit code.
int RunApp(const std::vector<std::string>& arguments);
