// The window under a virtual display: Xvfb is started by the test on a free display number
// and ended by its id. Pointer and keyboard events enter through SDL's event queue, as the
// window system's would.

#include "ChildProcess.h"
#include "app/App.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "render/SceneRenderer.h"
#include "render/SdlFrontEnd.h"
#include "shell/UIManager.h"
#include "shell/UtilityMessagePanel.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

const std::filesystem::path OUTPUT = BINGO_TEST_OUTPUT;

// Each test gets a virtual display of its own, because GoogleTest builds a new fixture object per
// test.
class Window : public ::testing::Test {
protected:
    // A member and not a local of SetUp, so the display outlives the App, which is a local of the
    // test body and is destroyed first.
    ChildProcess xvfb;

    void SetUp() override {
        // A display number of our own; the socket appears once the server listens.
        for (int attempt = 0; attempt < 5; ++attempt) {
            // Numbers fall in 140..339. Starting from the process id keeps parallel test programs
            // apart: id 1000 tries 140 first, then 147, 154 and so on.
            const int number = 140 + static_cast<int>((getpid() + attempt * 7) % 200);
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            // An existing socket means the number is taken, so the next attempt moves on by seven.
            if (std::filesystem::exists(socket)) {
                continue;
            }
            ASSERT_TRUE(xvfb.Start({"Xvfb", ":" + std::to_string(number), "-screen", "0",
                                    "1280x720x24", "-nolisten", "tcp"}));
            // Waits at most 200 x 25 ms = 5 s. Opening the window before the socket exists would
            // fail to reach the display.
            for (int i = 0; i < 200 && !std::filesystem::exists(socket); ++i) {
                std::this_thread::sleep_for(25ms);
            }
            ASSERT_TRUE(std::filesystem::exists(socket)) << "Xvfb did not come up";
            // Has to be set before the App starts SDL, which reads DISPLAY when it initialises
            // video; the last argument replaces an inherited value.
            setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            return;
        }
        FAIL() << "no free display number";
    }

    static std::unique_ptr<App> Open(bool gallery, const std::string& name) {
        AppOptions options;
        options.gallery = gallery;
        options.dataDir = OUTPUT / "window" / name;
        auto app = std::make_unique<App>(options);
        std::string error;
        // EXPECT and not ASSERT, because a fatal assertion cannot return from a function with a
        // result. The App is handed back even if the start failed, so the caller has to check what
        // it uses.
        EXPECT_TRUE(app->Start(error)) << error;
        return app;
    }

    // Presses and releases the left button over the middle of `node`, in window coordinates.
    static void ClickOn(App& app, engine::Node* node) {
        render::CanvasRect bounds;
        // Prepared first so that the bounds asked for next belong to the canvas as it stands now.
        app.FrontEnd()->Renderer().Prepare(app.Canvas());
        ASSERT_TRUE(app.FrontEnd()->Renderer().BoundsOf(node, bounds));
        int w = 0, h = 0;
        // SDL numbers its windows from 1, so this is the first window opened; the events below
        // carry the same id.
        SDL_GetWindowSize(SDL_GetWindowFromID(1), &w, &h);
        // The 1920x1080 canvas is fitted whole and centred. A 1280x720 window gives scale 2/3 and
        // no margins, so canvas point (960, 540) becomes (640, 360); at 1280x800 the scale is the
        // same and oy is 40.
        const float scale = std::min(w / 1920.0f, h / 1080.0f);
        const float ox = (w - 1920 * scale) / 2;
        const float oy = (h - 1080 * scale) / 2;
        const int x = static_cast<int>(ox + (bounds.x + bounds.width / 2) * scale);
        const int y = static_cast<int>(oy + (bounds.y + bounds.height / 2) * scale);
        // Press and release are both queued before the single frame below, which handles them in
        // that order as one click.
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
            event.button.windowID = 1;
            SDL_PushEvent(&event);
        }
        app.Frame(1.0 / 60);
    }
};

TEST_F(Window, OpensAndAClickOnThePopupButtonClosesIt) {
    auto app = Open(false, "popup");
    ASSERT_TRUE(app->FrontEnd());
    ASSERT_TRUE(app->FrontEnd()->HasWindow());
    UIManager* ui = app->Registry();
    ASSERT_NE(ui, nullptr);
    bool ran = false;
    ui->messagePopup->DisplayMessagePopup("Welcome", "Tap OK to go on", [&] { ran = true; });
    // Gives the popup a few frames to appear before it is photographed and clicked.
    for (int i = 0; i < 3; ++i) {
        app->Frame(1.0 / 60);
    }
    std::string error;
    EXPECT_TRUE(app->FrontEnd()->Screenshot(OUTPUT / "window-popup.png", error)) << error;
    ClickOn(*app, ui->messagePopup->btnOk->GetNode());
    // Two separate effects of one click: the callback handed to the popup runs, and the popup
    // hides itself.
    EXPECT_TRUE(ran);
    EXPECT_FALSE(ui->messagePopup->GetNode()->ActiveSelf());
}

TEST_F(Window, TypingChangesTheFocusedField) {
    auto app = Open(true, "typing");
    engine::Node* fieldNode = app->Canvas()->Find("Gallery/Fields/Empty");
    ASSERT_NE(fieldNode, nullptr);
    auto* field = fieldNode->GetComponent<engine::InputField>();
    app->Frame(1.0 / 60);
    ClickOn(*app, fieldNode);
    ASSERT_TRUE(field->IsFocused());
    // SDL reports typed characters as text events and keys such as Backspace as key events, so the
    // test needs one of each.
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, "0712");
    SDL_PushEvent(&typed);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&key);
    // One frame takes both events in queue order: "0712" is entered, then Backspace removes the 2.
    // The reverse order would leave all four characters.
    app->Frame(1.0 / 60);
    EXPECT_EQ(field->Text(), "071");
}

} // namespace
