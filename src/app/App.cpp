/*
 * Runs the program from its command line to its exit code. RunApp parses the arguments, Start
 * builds the services and the first scene in dependency order, and Run drives Frame until the
 * window closes, the engine asks to quit, a signal arrives or the time limit is reached. Start
 * reports a fatal problem through its error text and returns false, while missing sound or a
 * missing display only gives a warning. Screenshots wait in pending_, sorted by time, and a failed
 * one turns the exit code into a failure.
 */
#include "app/App.h"

#include "app/AutoPlayer.h"

#include "app/MixerAudioOutput.h"
#include "app/ProgramStart.h"
#include "engine/AppInfo.h"
#include "engine/Engine.h"
#include "engine/HttpFetch.h"
#include "engine/LibsecretStore.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "net/ServerDetails.h"
#include "platform/Audio.h"
#include "render/SceneRenderer.h"
#include "render/SdlFrontEnd.h"
#include "scene/AccountScreens.h"
#include "startup/CustomURLScene.h"
#include "scene/Gallery.h"
#include "scene/ShellScene.h"
#include "shell/GameAssetData.h"
#include "engine/Services.h"
#include "shell/UIManager.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <iostream>
#include <string_view>

namespace {

// Set by the signal handler and polled by the frame loop. The handler does nothing else, because
// very little may be called from inside a signal handler; the shutdown itself happens in normal
// code.
std::atomic<bool> signalled{false};

void OnSignal(int) {
    signalled = true;
}

} // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

// The audio output is withdrawn before anything is destroyed, so no later call can reach audio_
// through it. After a failed Start some of these pointers are still empty, and resetting them does
// nothing.
App::~App() {
    // The scene goes first: its players and panels still reach the services below.
    AudioOutput::SetCurrent(nullptr);
    engine_.reset();
    engine::Services::Reset();
    front_.reset();
    audio_.reset();
}

bool App::ApplyServer(std::string& error) {
    return ProgramStart::ApplyServer(config_, options_.server, configFile_.string(), error);
}

// Called straight from Start, or later from the server picker once an address is chosen. Both ways
// need engine_, front_ and gameAssetData_ to exist already.
void App::BuildMainScene() {
    engine::Node* root = engine_->Root();
    const auto built = ProgramStart::BuildMainScene(root, config_, options_.log,
                                                    gameAssetData_.get(), front_->Renderer());
    canvas_ = built.canvas;
    registry_ = built.registry;
    if (options_.autoplay) {
        AutoPlayerSteps::SetScreenshot([this](const std::filesystem::path& file) {
            std::string error;
            const bool taken = front_->Screenshot(file, error);
            if (!taken) {
                std::cerr << "bingo: screenshot " << file.string() << ": " << error << '\n';
            }
            return taken;
        });
        AutoPlayer::Attach(root)->SetGame(options_.autoplayGame);
    }
    front_->SetCanvas(canvas_);
    if (const std::string missing = ProgramStart::MissingServerSetting(configFile_.string());
        !missing.empty()) {
        // The splash waits as for a server that does not answer; the reason is said once.
        std::cerr << "bingo: " << missing << '\n';
        engine::Log::Warning("App: " + missing);
    }
    engine::Log::Info("App: running the startup screen on the background, the connection to the "
                      "server, the popup and the loader, and the account and lobby screens that "
                      "this build has; the game screens are not in it yet");
}

bool App::Start(std::string& error) {
    engine::Log::SetEnabled(options_.log);
    if (options_.dataDir) {
        std::error_code code;
        engine::Paths::CreatePrivateDir(*options_.dataDir, code);
        if (code) {
            error =
                "cannot use the data folder " + options_.dataDir->string() + ": " + code.message();
            return false;
        }
        // Has to come before the log file, the default configuration path and settings.db are
        // worked out below, since they are taken from engine::Paths.
        engine::Paths::SetDataDir(*options_.dataDir);
    }
    // Lines reach the file only while the log is on (log mode).
    engine::Log::SetFile(engine::Paths::LogFile());
    configFile_ =
        options_.config ? *options_.config : engine::Paths::DataDir() / AppConfig::DEFAULT_FILE;
    // Only a file named on the command line must exist; the default path goes to Load without this
    // check.
    if (options_.config && !std::filesystem::exists(*options_.config)) {
        error = "the configuration file " + options_.config->string() + " does not exist";
        return false;
    }
    std::vector<std::string> warnings;
    if (!config_.Load(configFile_, warnings, error)) {
        return false;
    }
    for (const auto& warning : warnings) {
        std::cerr << "bingo: configuration: " << warning << '\n';
    }
    engine::AppInfo::SetProductName(config_.productName);

    settings_ = std::make_unique<engine::SettingsStore>();
    if (auto opened = settings_->Open(engine::Paths::DataDir() / "settings.db"); !opened) {
        error = "cannot open the stored settings: " + opened.error;
        return false;
    }
    if (!ApplyServer(error)) {
        return false;
    }

    render::FrontEndOptions frontOptions;
    frontOptions.headless = options_.headless;
    frontOptions.fonts.regular =
        options_.font ? *options_.font : std::filesystem::path(config_.fontRegular);
    frontOptions.fonts.bold =
        options_.boldFont ? *options_.boldFont : std::filesystem::path(config_.fontBold);
    frontOptions.title = config_.productName;
    std::string frontError;
    front_ = render::SdlFrontEnd::Create(frontOptions, frontError);
    if (!front_) {
        error = frontError + (options_.headless ? "" : " (without a display, use --headless)");
        return false;
    }
    if (!options_.headless) {
        // SDL falls back to drawing off-screen when it finds no display; a window the player
        // cannot see would otherwise look like a hang.
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string_view name = driver != nullptr ? driver : "";
        if (name == "offscreen" || name == "dummy" || name.empty()) {
            std::cerr << "bingo: no display found; drawing off-screen (use --headless to run "
                         "without a window)\n";
        }
    }
    if (!options_.headless) {
        std::string audioError;
        // A failed open leaves audio_ empty and the start goes on, with a null output set as the
        // current one.
        audio_ = MixerAudioOutput::Open(audioError);
        if (!audio_) {
            engine::Log::Warning("App: " + audioError + "; the game plays silently");
        }
        AudioOutput::SetCurrent(audio_.get());
    }

    engine_ = std::make_unique<engine::Engine>();
    secrets_ = std::make_unique<engine::LibsecretStore>();
    http_ = std::make_unique<engine::HttpFetch>(engine_->IoContext());
    // The services are filled in before any scene is built, so that panels find them from their
    // first call.
    engine::Services& services = engine::Services::Get();
    services.settings = settings_.get();
    services.secrets = secrets_.get();
    services.http = http_.get();
    // Asks for the address at each call instead of storing it, so a server chosen later in the
    // picker takes effect.
    services.baseUrl = [] { return UnityConstants::ServerDetails::BaseUrl(); };

    gameAssetData_ = std::make_unique<GameAssetData>();
    ProgramStart::PrepareSession(config_, front_->Renderer(), *gameAssetData_);

    engine::Node* root = engine_->Root();
    if (options_.gallery) {
        canvas_ = ShellScene::BuildCanvas(root);
        BuildGallery(canvas_);
        front_->SetCanvas(canvas_);
        engine::Log::Info("App: showing the gallery of widgets and pictures");
    } else if (options_.serverPicker) {
        // The picker stores the chosen address as the custom one; the main scene then
        // connects to it.
        CustomURLScene* picker = AccountScreens::BuildCustomURLScene(root, [this, root] {
            // Counts down so that removing a child does not shift the ones still to be visited.
            for (int i = root->ChildCount() - 1; i >= 0; --i) {
                engine::Destroy(root->GetChild(i));
            }
            // The picked address is the one to use, whatever the command line said.
            UnityConstants::ServerDetails::SetRunCustomUrl("");
            UnityConstants::ServerDetails::SetConfiguredServer(UnityConstants::SERVER::Custom);
            BuildMainScene();
        });
        canvas_ = picker->GetNode()->Parent();
        front_->SetCanvas(canvas_);
    } else {
        BuildMainScene();
    }
    // TakeDueScreenshots looks only at the front and Run takes the latest time from the back, so
    // both rely on this order.
    pending_ = options_.screenshots;
    std::sort(pending_.begin(), pending_.end(),
              [](const auto& a, const auto& b) { return a.atSeconds < b.atSeconds; });
    return true;
}

void App::TakeDueScreenshots() {
    // The small margin absorbs rounding in the summed frame times: ten steps of 0.1 add up to
    // slightly less than 1.0, and a shot due at 1.0 would otherwise slip to the next frame. The
    // loop takes several shots if they fall due together.
    while (!pending_.empty() && pending_.front().atSeconds <= elapsed_ + 1e-9) {
        // Copied, because the erase below destroys the element at the front.
        const ScreenshotRequest shot = pending_.front();
        pending_.erase(pending_.begin());
        std::string error;
        if (front_->Screenshot(shot.file, error)) {
            engine::Log::Info("App: screenshot " + shot.file.string());
        } else {
            failures_.push_back(shot.file.string() + ": " + error);
            std::cerr << "bingo: screenshot " << shot.file.string() << ": " << error << '\n';
        }
    }
}

// Screenshots come after Present, so they show the frame just drawn. The checks for stopping come
// last, so even the final frame is ticked, drawn and captured; false ends the loop.
bool App::Frame(double deltaSeconds) {
    const bool open = front_->PumpEvents();
    engine_->Tick(deltaSeconds);
    elapsed_ += deltaSeconds;
    front_->Present();
    TakeDueScreenshots();
    if (!open || engine_->QuitRequested() || signalled) {
        return false;
    }
    return !(options_.quitAfter && elapsed_ >= *options_.quitAfter - 1e-9);
}

int App::Run() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine_->RunFrames(
        FRAMES_PER_SECOND, [this](double deltaSeconds) { return Frame(deltaSeconds); },
        [] { return signalled.load(); });
    // Screenshots asked for later than the end are taken of the last frame.
    elapsed_ = std::max(elapsed_, pending_.empty() ? 0.0 : pending_.back().atSeconds);
    // Raising elapsed_ to the latest request makes all the remaining ones due: after a stop at 5
    // seconds with shots pending at 8 and 12, it becomes 12 and both are taken.
    TakeDueScreenshots();
    return failures_.empty() ? ExitCode::OK : ExitCode::FAILURE;
}

// Usage goes to the error stream after a bad argument but to standard output when help was asked
// for. Both return before an App is made, so neither opens a window or touches the data folder.
int RunApp(const std::vector<std::string>& arguments) {
    const std::string program = "bingo";
    const ParsedOptions parsed = ParseAppOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << program << ": " << parsed.error << "\n" << AppUsage(program);
        return ExitCode::USAGE;
    }
    if (parsed.options.help) {
        std::cout << AppUsage(program);
        return ExitCode::OK;
    }
    App app(parsed.options);
    std::string error;
    if (!app.Start(error)) {
        std::cerr << program << ": " << error << '\n';
        return ExitCode::FAILURE;
    }
    return app.Run();
}
