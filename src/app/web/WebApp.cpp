// The browser program: the same start as the desktop's (configuration, server, services,
// the scene of screens) on the page's pieces: the canvas front end, the page's WebSocket and
// timeouts (the connection's defaults in this build), the page's local storage for the settings, the
// page's fetch() for pictures, its Web Audio for the sounds, and the hosting page's functions.
// No password is kept in the browser: without a secret store, remembering keeps the e-mail
// only. The frame loop runs on the page's animation frames. Compiled only into the web build.

#include "app/AppConfig.h"
#include "app/AutoPlayer.h"
#include "app/ProgramStart.h"
#include "app/web/WebAudioOutput.h"
#include "engine/AppInfo.h"
#include "engine/Engine.h"
#include "engine/HttpFetch.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Services.h"
#include "engine/SettingsStore.h"
#include "net/ServerDetails.h"
#include "platform/web/BrowserHostPage.h"
#include "render/web/CanvasFrontEnd.h"
#include "shell/GameAssetData.h"
#include "shell/UIManager.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

// A text the page set for the module (Module.bingo[name]); empty when it set none.
EM_JS(char*, bingo_page_text, (const char* name), {
    const texts = Module.bingo || {};
    const value = texts[UTF8ToString(name)];
    const text = typeof value === "string" ? value : "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Tells the page the program is running (its first frame is drawn) or could not start.
EM_JS(void, bingo_page_started, (int ok, const char* message), {
    if (Module.bingoStarted) Module.bingoStarted(ok !== 0, UTF8ToString(message));
});

namespace {

std::string PageText(const char* name) {
    char* raw = bingo_page_text(name);
    std::string text(raw);
    std::free(raw);
    return text;
}

// The device id lives in the page's storage: the module's own files go with each reload.
constexpr const char* DEVICE_ID_KEY = "bingo.device-id";

EM_JS(char*, bingo_page_stored, (const char* key), {
    let text = "";
    try { text = window.localStorage.getItem(UTF8ToString(key)) || ""; } catch (e) {}
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, bingo_page_store, (const char* key, const char* value), {
    try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); } catch (e) {}
});

std::string StableDeviceId() {
    char* raw = bingo_page_stored(DEVICE_ID_KEY);
    std::string id(raw);
    std::free(raw);
    if (!engine::AppInfo::IsUuidV4(id)) {
        id = engine::AppInfo::NewUuidV4();
        bingo_page_store(DEVICE_ID_KEY, id.c_str());
    }
    return id;
}

class WebApp {
public:
    bool Start(std::string& error);
    void Frame();

private:
    AppConfig config_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HttpFetch> http_;
    std::unique_ptr<WebAudioOutput> audio_;
    std::unique_ptr<GameAssetData> gameAssetData_;
    std::unique_ptr<render::CanvasFrontEnd> front_;
    BrowserHostPage hostPage_;
    double lastFrameMs_ = 0;
    bool started_ = false;
};

bool WebApp::Start(std::string& error) {
    const bool log = PageText("log") == "1";
    engine::Log::SetEnabled(log);
    // The module's files (the device id among them) are in memory and go with the page.
    const std::filesystem::path dataDir = "/bingo";
    std::error_code code;
    engine::Paths::CreatePrivateDir(dataDir, code);
    engine::Paths::SetDataDir(dataDir);
    if (std::FILE* file = std::fopen((dataDir / engine::AppInfo::DEVICE_ID_FILE).c_str(), "w")) {
        const std::string id = StableDeviceId();
        std::fputs(id.c_str(), file);
        std::fclose(file);
    }

    const std::string configName = "the page's configuration";
    if (const std::string text = PageText("config"); !text.empty()) {
        std::vector<std::string> warnings;
        if (!config_.Parse(text, warnings, error)) {
            error = configName + ": " + error;
            return false;
        }
        for (const auto& warning : warnings) {
            std::cerr << "bingo: configuration: " << warning << '\n';
        }
    }
    engine::AppInfo::SetProductName(config_.productName);

    settings_ = std::make_unique<engine::SettingsStore>();
    if (auto opened = settings_->Open("bingo"); !opened) {
        error = "cannot open the stored settings: " + opened.error;
        return false;
    }
    // The page names the server that served it, unless the configuration chose one.
    std::optional<std::string> server;
    if (const std::string address = PageText("server"); !address.empty()) {
        server = address;
    }
    if (!ProgramStart::ApplyServer(config_, server, configName, error)) {
        return false;
    }

    front_ = render::CanvasFrontEnd::Create("#canvas", error);
    if (!front_) {
        return false;
    }
    HostPage::SetCurrent(&hostPage_);
    // Before the screens: the sounds are made for an output that is heard.
    audio_ = std::make_unique<WebAudioOutput>();
    AudioOutput::SetCurrent(audio_.get());

    engine_ = std::make_unique<engine::Engine>();
    engine::Services& services = engine::Services::Get();
    services.settings = settings_.get();
    // No secret store: the browser keeps no password.
    services.secrets = nullptr;
    http_ = std::make_unique<engine::HttpFetch>();
    services.http = http_.get();
    services.baseUrl = [] { return UnityConstants::ServerDetails::BaseUrl(); };
    gameAssetData_ = std::make_unique<GameAssetData>();
    ProgramStart::PrepareSession(config_, front_->Renderer(), *gameAssetData_);
    const auto built = ProgramStart::BuildMainScene(engine_->Root(), config_, log,
                                                    gameAssetData_.get(), front_->Renderer());
    front_->SetCanvas(built.canvas);
    // The automatic player, as the desktop's --autoplay; its lines reach the console. With no
    // credentials in the module's environment it leaves the login to the player.
    if (PageText("autoplay") == "1") {
        AutoPlayer::Attach(engine_->Root());
    }
    if (const std::string missing = ProgramStart::MissingServerSetting(configName);
        !missing.empty()) {
        std::cerr << "bingo: " << missing << '\n';
        engine::Log::Warning("App: " + missing);
    }
    lastFrameMs_ = emscripten_get_now();
    return true;
}

void WebApp::Frame() {
    const double now = emscripten_get_now();
    const double delta =
        std::clamp((now - lastFrameMs_) / 1000.0, 0.0, engine::Engine::MAX_FRAME_SECONDS);
    lastFrameMs_ = now;
    front_->PumpEvents();
    engine_->Tick(delta);
    front_->Present();
    if (!started_) {
        started_ = true;
        bingo_page_started(1, "");
    }
}

WebApp* app = nullptr;

} // namespace

// The page hands over the picture the player chose (base64 of a PNG, no data prefix).
extern "C" EMSCRIPTEN_KEEPALIVE void bingo_receive_profile_base64(const char* data) {
    if (UIManager::Instance == nullptr) {
        engine::Log::Warning("App: a picture from the page arrived before the screens exist");
        return;
    }
    UIManager::Instance->ReceiveProfileBase64Data(data != nullptr ? data : "");
}

int main() {
    app = new WebApp();
    std::string error;
    if (!app->Start(error)) {
        std::cerr << "bingo: " << error << '\n';
        bingo_page_started(0, error.c_str());
        return 1;
    }
    // Zero frames per second: one frame per animation frame of the page.
    emscripten_set_main_loop([] { app->Frame(); }, 0, 0);
    return 0;
}
