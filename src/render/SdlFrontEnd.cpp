/*
 * Ties SDL to the scene: events go through HandleEvent to the input router, and frames go from the
 * scene through a painter into the window or into an in-memory screenshot surface. Both outputs
 * share one scene and one router, but each has its own painter and frame memory, so a capture does
 * not upset what the window remembers. Window frames are drawn into a texture that keeps its
 * pixels and is then copied to the screen; captures are drawn in software and read back from the
 * surface. Pump events before presenting, because drawing shows the pressed control the router
 * holds at that moment.
 */
#include "render/SdlFrontEnd.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "render/InputRouter.h"
#include "render/SceneRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstring>

namespace render {
namespace {

// Keys outside this list give nullopt and do not reach the router as keys; typed characters arrive
// separately as SDL_TEXTINPUT.
std::optional<engine::Key> KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_TAB:
        return engine::Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return engine::Key::Enter;
    case SDLK_ESCAPE:
        return engine::Key::Escape;
    case SDLK_BACKSPACE:
        return engine::Key::Backspace;
    case SDLK_DELETE:
        return engine::Key::Delete;
    case SDLK_LEFT:
        return engine::Key::Left;
    case SDLK_RIGHT:
        return engine::Key::Right;
    case SDLK_UP:
        return engine::Key::Up;
    case SDLK_DOWN:
        return engine::Key::Down;
    case SDLK_HOME:
        return engine::Key::Home;
    case SDLK_END:
        return engine::Key::End;
    case SDLK_F12:
        return engine::Key::F12;
    case SDLK_p:
        return engine::Key::P;
    case SDLK_u:
        return engine::Key::U;
    default:
        return std::nullopt;
    }
}

} // namespace

// Each failure returns early and destroys the half-built object, so the destructor must cope with
// stopping after any of these steps. That is why handles start null and the started flags are set
// only once their library is up.
std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Create(const FrontEndOptions& options,
                                                 std::string& error) {
    std::unique_ptr<SdlFrontEnd> front(new SdlFrontEnd());
    // Headless starts no SDL subsystem and so needs no display; the software renderer below draws
    // into a plain surface.
    const Uint32 systems = options.headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_Init(systems) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return nullptr;
    }
    front->sdlStarted_ = true;
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    front->ttfStarted_ = true;
    // Checked before a painter opens them, so that the message can name the missing file.
    for (const auto& file : {options.fonts.regular, options.fonts.bold}) {
        if (!std::filesystem::is_regular_file(file)) {
            error = "the font file " + file.string() + " does not exist";
            return nullptr;
        }
    }
    // RGBA32 puts the bytes in R, G, B, A order in memory on either endianness, which lets Capture
    // copy rows without reordering channels.
    front->captureSurface_ = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(Painter::CANVAS_WIDTH), static_cast<int>(Painter::CANVAS_HEIGHT), 32,
        SDL_PIXELFORMAT_RGBA32);
    if (front->captureSurface_ == nullptr) {
        error = std::string("cannot make the screenshot surface: ") + SDL_GetError();
        return nullptr;
    }
    front->captureRenderer_ = SDL_CreateSoftwareRenderer(front->captureSurface_);
    if (front->captureRenderer_ == nullptr) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    front->capturePainter_ = std::make_unique<SdlPainter>(front->captureRenderer_, options.fonts);
    if (!front->capturePainter_->FontsUsable()) {
        error = "the fonts cannot be opened";
        return nullptr;
    }
    // The capture painter also measures the text, even when there is a window, so the layout does
    // not depend on the window's size.
    front->scene_ = std::make_unique<SceneRenderer>(*front->capturePainter_);
    front->input_ = std::make_unique<InputRouter>(*front->scene_);
    if (!options.headless) {
        front->window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.windowWidth, options.windowHeight,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (front->window_ == nullptr) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        front->windowRenderer_ = SDL_CreateRenderer(
            front->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // No accelerated renderer with vsync is available, so fall back to SDL's software one
        // before giving up.
        if (front->windowRenderer_ == nullptr) {
            front->windowRenderer_ = SDL_CreateRenderer(front->window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (front->windowRenderer_ == nullptr) {
            error = std::string("cannot draw into the window: ") + SDL_GetError();
            return nullptr;
        }
        front->windowPainter_ = std::make_unique<SdlPainter>(front->windowRenderer_, options.fonts);
        SDL_StartTextInput();
    }
    return front;
}

// The order matters. Painters own textures of their renderer and open fonts, so they go before the
// renderers and before TTF_Quit; a renderer goes before the window or surface it draws into; the
// libraries stop last.
SdlFrontEnd::~SdlFrontEnd() {
    windowPainter_.reset();
    if (windowTarget_ != nullptr) {
        SDL_DestroyTexture(windowTarget_);
    }
    capturePainter_.reset();
    if (windowRenderer_ != nullptr) {
        SDL_DestroyRenderer(windowRenderer_);
    }
    if (window_ != nullptr) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    if (captureRenderer_ != nullptr) {
        SDL_DestroyRenderer(captureRenderer_);
    }
    if (captureSurface_ != nullptr) {
        SDL_FreeSurface(captureSurface_);
    }
    if (ttfStarted_) {
        TTF_Quit();
    }
    if (sdlStarted_) {
        SDL_Quit();
    }
}

// Example: in a 1280x720 window with a 2560x1440 output, x = 640 becomes pixel 1280, and the
// painter's scale of 4/3 turns that into canvas 960. Without a window the point is taken as canvas
// units already. The painter's mapping is the one set by its last BeginFrame.
engine::Vec2 SdlFrontEnd::WindowToCanvas(int x, int y) const {
    if (window_ == nullptr || windowPainter_ == nullptr) {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    // Window points to renderer pixels (they differ on high-density displays).
    int windowW = 1, windowH = 1, outputW = 1, outputH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(windowRenderer_, &outputW, &outputH);
    const float px =
        static_cast<float>(x) * static_cast<float>(outputW) / static_cast<float>(windowW);
    const float py =
        static_cast<float>(y) * static_cast<float>(outputH) / static_cast<float>(windowH);
    return windowPainter_->ToCanvas(px, py);
}

void SdlFrontEnd::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        // The texture still holds the frame, so uncovering only asks Present to copy it again; a
        // new size makes the remembered frame useless.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            exposed_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            windowMemory_.Forget();
        }
        break;
    // The pixels kept in the frame texture are lost here, so the memory describing them must go
    // too, or the next frame would redraw only parts.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        windowMemory_.Forget();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            input_->PointerDown(WindowToCanvas(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            input_->PointerUp(WindowToCanvas(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        input_->PointerMove(WindowToCanvas(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The pointer position comes from SDL's mouse state, in window coordinates like those of
        // the button events.
        SDL_GetMouseState(&x, &y);
        input_->Wheel(WindowToCanvas(x, y), event.wheel.preciseY);
        break;
    }
    case SDL_TEXTINPUT:
        input_->TextInput(event.text.text);
        break;
    case SDL_KEYDOWN:
        // Tested before KeyOf, which has no entry for V. The clipboard string belongs to the
        // caller and must be released with SDL_free, after Paste has used it.
        if (event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL) != 0) {
            if (SDL_HasClipboardText() == SDL_TRUE) {
                char* text = SDL_GetClipboardText();
                input_->Paste(text != nullptr ? text : "");
                SDL_free(text);
            }
        } else if (auto key = KeyOf(event.key.keysym.sym)) {
            // Auto-repeat is dropped for the other keys, so holding an arrow or Enter acts once
            // per press.
            if (event.key.repeat == 0) {
                input_->KeyDown(*key);
            } else if (*key == engine::Key::Backspace) {
                input_->KeyDown(*key); // held backspace keeps deleting
            }
        }
        break;
    case SDL_KEYUP:
        if (auto key = KeyOf(event.key.keysym.sym)) {
            input_->KeyUp(*key);
        }
        break;
    default:
        break;
    }
}

bool SdlFrontEnd::PumpEvents() {
    // Headless never started SDL's event system, so there is nothing to poll; HandleEvent can
    // still be called directly. The quit flag is never cleared, so once false the answer stays
    // false.
    if (window_ != nullptr) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            HandleEvent(event);
        }
    }
    return !quit_;
}

// Makes the frame texture match the output size. False means there is no texture and the caller
// must draw straight to the window; as the pointer is then null, the next call tries again.
bool SdlFrontEnd::EnsureWindowTarget(int width, int height) {
    if (windowTarget_ != nullptr && width == targetWidth_ && height == targetHeight_) {
        return true;
    }
    if (windowTarget_ != nullptr) {
        SDL_DestroyTexture(windowTarget_);
    }
    windowTarget_ = SDL_CreateTexture(windowRenderer_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_TARGET, width, height);
    targetWidth_ = width;
    targetHeight_ = height;
    // A new texture has undefined content, so the first frame into it must be drawn whole.
    windowMemory_.Forget();
    if (windowTarget_ == nullptr) {
        engine::Log::Warning(std::string("Renderer: no frame texture (") + SDL_GetError() +
                             "); every frame is drawn whole");
    }
    return windowTarget_ != nullptr;
}

bool SdlFrontEnd::Present() {
    if (window_ == nullptr) {
        return false;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(windowRenderer_, &w, &h);
    scene_->SetPressed(input_->PressedNode());
    // Without a texture that keeps its pixels a partial redraw has nothing to build on, so the
    // whole scene is drawn and presented each time.
    if (!EnsureWindowTarget(w, h)) {
        windowPainter_->BeginFrame(w, h);
        scene_->Render(canvas_, *windowPainter_);
        windowPainter_->EndFrame();
        SDL_RenderPresent(windowRenderer_);
        return true;
    }
    // The target is switched before BeginFrame, because BeginFrame resets the clip and may clear,
    // and both act on the current target. It clears only when the memory is invalid; otherwise the
    // old pixels are needed.
    SDL_SetRenderTarget(windowRenderer_, windowTarget_);
    windowPainter_->BeginFrame(w, h, !windowMemory_.Valid());
    const bool changed = !scene_->RenderChanges(canvas_, *windowPainter_, windowMemory_).empty();
    windowPainter_->EndFrame();
    SDL_SetRenderTarget(windowRenderer_, nullptr);
    // An exposed window is presented even if nothing changed: the texture is simply copied again.
    if (!changed && !exposed_) {
        return false;
    }
    exposed_ = false;
    // The copy must cover the whole window, so no clip may be left over.
    SDL_RenderSetClipRect(windowRenderer_, nullptr);
    SDL_RenderCopy(windowRenderer_, windowTarget_, nullptr, nullptr);
    SDL_RenderPresent(windowRenderer_);
    return true;
}

// The surface has the canvas's own size, so one canvas unit is one pixel here. Read the returned
// list before the scene renders again, for the window or for a capture.
const std::vector<CanvasRect>& SdlFrontEnd::RenderCapture() {
    capturePainter_->BeginFrame(captureSurface_->w, captureSurface_->h, !captureMemory_.Valid());
    scene_->SetPressed(input_->PressedNode());
    const auto& damage = scene_->RenderChanges(canvas_, *capturePainter_, captureMemory_);
    capturePainter_->EndFrame();
    // SDL queues draw commands; flushing carries them out, so the surface holds the finished
    // picture before anyone reads it.
    SDL_RenderFlush(captureRenderer_);
    return damage;
}

std::optional<engine::Texture> SdlFrontEnd::Capture() {
    // A picture of a scene that is not drawn every frame shows it settled.
    scene_->Settle(canvas_);
    RenderCapture();
    engine::Texture texture(captureSurface_->w, captureSurface_->h);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(captureSurface_->w) *
                                     static_cast<std::size_t>(captureSurface_->h) * 4);
    SDL_LockSurface(captureSurface_);
    // Copied row by row because the surface's pitch may exceed width * 4, while the target buffer
    // is tightly packed.
    for (int y = 0; y < captureSurface_->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(captureSurface_->pixels) +
                          static_cast<std::ptrdiff_t>(y) * captureSurface_->pitch;
        std::memcpy(
            &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(captureSurface_->w) * 4],
            row, static_cast<std::size_t>(captureSurface_->w) * 4);
    }
    SDL_UnlockSurface(captureSurface_);
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255; // the picture is opaque whatever the blending left in alpha
    }
    if (!texture.SetPixels(pixels)) {
        return std::nullopt;
    }
    return texture;
}

bool SdlFrontEnd::Screenshot(const std::filesystem::path& file, std::string& error) {
    auto texture = Capture();
    if (!texture) {
        error = "the canvas could not be captured";
        return false;
    }
    // A bare file name has no parent to create. A failure to create the folder is ignored here and
    // shows up when the PNG cannot be written.
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (!texture->SavePng(file)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace render
