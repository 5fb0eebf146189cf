/*
 * Connects the page's canvas to the scene. Page listeners put each event into a JavaScript queue
 * as kind, x, y and text; PumpEvents reads it through the small accessor functions, turns the
 * entries into InputRouter calls and empties it. Present draws the scene with the node the router
 * holds as pressed. Both need a front end from Create, which builds the painter, scene and router
 * and installs the listeners.
 */
#include "render/web/CanvasFrontEnd.h"

#include "render/InputRouter.h"
#include "render/SceneRenderer.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <optional>
#include <string_view>

// The page's events, in canvas units (1920x1080) whatever size the page shows the canvas at.
// Kinds: 1 press, 2 move, 3 release, 4 wheel (y: steps towards the top), 5 key down, 6 typed
// text, 7 pasted text, 8 key up. Named keys travel as the browser names them.
EM_JS(int, bingo_input_listen, (const char* selector), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return 0;
    const queue = [];
    Module.bingoInput = queue;
    const MAX = 1000;
    const push = (e) => { if (queue.length < MAX) queue.push(e); };
    const at = (e) => {
        const r = canvas.getBoundingClientRect();
        return [(e.clientX - r.left) * 1920 / r.width, (e.clientY - r.top) * 1080 / r.height];
    };
    canvas.tabIndex = 0;
    canvas.addEventListener("pointerdown", (e) => {
        if (e.button !== 0) return;
        canvas.focus();
        canvas.setPointerCapture(e.pointerId);
        push([1, ...at(e), ""]);
        e.preventDefault();
    });
    canvas.addEventListener("pointermove", (e) => push([2, ...at(e), ""]));
    canvas.addEventListener("pointerup", (e) => { if (e.button === 0) push([3, ...at(e), ""]); });
    canvas.addEventListener("wheel", (e) => {
        const lines = e.deltaMode === 0 ? e.deltaY / 100 : (e.deltaMode === 1 ? e.deltaY / 3 : e.deltaY);
        push([4, ...at(e), -lines]);
        e.preventDefault();
    }, {passive: false});
    const named = new Set(["Tab", "Enter", "Escape", "Backspace", "Delete", "ArrowLeft", "ArrowRight",
                           "ArrowUp", "ArrowDown", "Home", "End", "F12"]);
    canvas.addEventListener("keydown", (e) => {
        if (named.has(e.key)) {
            push([5, 0, 0, e.key]);
            e.preventDefault();
            return;
        }
        // Ctrl-V and the like go to the browser, which answers with a paste event.
        if (e.ctrlKey || e.metaKey || e.altKey) return;
        if ([...e.key].length === 1) {
            // These two letters are queued twice, as a key and as text: Shift-P gives key down "p"
            // and then typed text "P".
            const lower = e.key.toLowerCase();
            if (lower === "p" || lower === "u") push([5, 0, 0, lower]);
            push([6, 0, 0, e.key]);
            e.preventDefault();
        }
    });
    canvas.addEventListener("keyup", (e) => {
        if (named.has(e.key)) push([8, 0, 0, e.key]);
        else if (e.key.toLowerCase() === "p" || e.key.toLowerCase() === "u") push([8, 0, 0, e.key.toLowerCase()]);
    });
    document.addEventListener("paste", (e) => {
        const text = e.clipboardData ? e.clipboardData.getData("text/plain") : "";
        if (text) push([7, 0, 0, text]);
        e.preventDefault();
    });
    return 1;
});

// Gives 0 before the queue exists. The accessors below index the queue directly, so i must be
// below this count.
EM_JS(int, bingo_input_count, (), { return Module.bingoInput ? Module.bingoInput.length : 0; });
EM_JS(int, bingo_input_kind, (int i), { return Module.bingoInput[i][0]; });
EM_JS(float, bingo_input_x, (int i), { return Module.bingoInput[i][1]; });
EM_JS(float, bingo_input_y, (int i), { return Module.bingoInput[i][2]; });
// The caller owns the returned buffer and must free it. String() is there because a wheel entry
// holds a number, and the extra byte is for the terminator, which lengthBytesUTF8 does not count.
EM_JS(char*, bingo_input_text, (int i), {
    const text = String(Module.bingoInput[i][3]);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// Empties the array in place: the listeners keep pushing to this same array, so a new one would
// not receive their events.
EM_JS(void, bingo_input_clear, (), { if (Module.bingoInput) Module.bingoInput.length = 0; });

namespace render {
namespace {

// The match is exact and case-sensitive, so the names must agree with those the page's key
// listeners push; others give nullopt.
std::optional<engine::Key> KeyNamed(std::string_view name) {
    using engine::Key;
    static constexpr std::pair<std::string_view, Key> keys[] = {
        {"Tab", Key::Tab},         {"Enter", Key::Enter},         {"Escape", Key::Escape},
        {"Backspace", Key::Backspace}, {"Delete", Key::Delete},   {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},         {"ArrowDown", Key::Down},
        {"Home", Key::Home},       {"End", Key::End},             {"F12", Key::F12},
        {"p", Key::P},             {"u", Key::U}};
    for (const auto& [n, key] : keys) {
        if (n == name) {
            return key;
        }
    }
    return std::nullopt;
}

} // namespace

std::unique_ptr<CanvasFrontEnd> CanvasFrontEnd::Create(const std::string& selector,
                                                       std::string& error) {
    std::unique_ptr<CanvasFrontEnd> front(new CanvasFrontEnd());
    front->painter_ = std::make_unique<CanvasPainter>(selector);
    // The painter is tested first, so no listener is installed when it is not usable.
    if (!front->painter_->Usable() || bingo_input_listen(selector.c_str()) == 0) {
        error = "the page has no canvas " + selector + " with a 2D context";
        return nullptr;
    }
    // Each object is built on the one before it. Members are destroyed in reverse order of
    // declaration, so the router goes first and the painter last.
    front->scene_ = std::make_unique<SceneRenderer>(*front->painter_);
    front->input_ = std::make_unique<InputRouter>(*front->scene_);
    return front;
}

// Defined here because the header only forward-declares SceneRenderer and InputRouter, and
// unique_ptr needs their full types to delete them.
CanvasFrontEnd::~CanvasFrontEnd() = default;

// Entries are handled in the order they arrived. The page drops new events while 1000 are waiting,
// so this has to run regularly.
void CanvasFrontEnd::PumpEvents() {
    const int count = bingo_input_count();
    for (int i = 0; i < count; ++i) {
        const int kind = bingo_input_kind(i);
        const engine::Vec2 point{bingo_input_x(i), bingo_input_y(i)};
        switch (kind) {
        case 1:
            input_->PointerDown(point);
            break;
        case 2:
            input_->PointerMove(point);
            break;
        case 3:
            input_->PointerUp(point);
            break;
        default: {
            char* raw = bingo_input_text(i);
            const std::string text(raw);
            std::free(raw);
            if (kind == 4) {
                // The wheel amount travels in the text field, as x and y hold the pointer: a pixel
                // deltaY of 100 is queued as -1 and parsed back here.
                input_->Wheel(point, std::strtof(text.c_str(), nullptr));
            } else if (kind == 5 || kind == 8) {
                if (auto key = KeyNamed(text)) {
                    kind == 5 ? input_->KeyDown(*key) : input_->KeyUp(*key);
                }
            } else if (kind == 6) {
                input_->TextInput(text);
            } else if (kind == 7) {
                input_->Paste(text);
            }
            break;
        }
        }
    }
    bingo_input_clear();
}

void CanvasFrontEnd::Present() {
    painter_->BeginFrame();
    // Set before Render, so that a press handled by PumpEvents can show in the same frame.
    scene_->SetPressed(input_->PressedNode());
    scene_->Render(canvas_, *painter_);
    painter_->EndFrame();
}

} // namespace render
