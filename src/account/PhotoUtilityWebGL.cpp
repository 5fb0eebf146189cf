/*
 * Lets the player choose a PNG through the platform's file dialog and announces the decoded
 * picture to whoever listens on OnTextureSelected. A tap runs OnClick, the dialog's callback
 * passes an absolute path to OutputRoutine, and that either raises the event or shows the loader's
 * error. CropPhoto stands apart from this path and is run only when called from outside.
 */
#include "account/PhotoUtilityWebGL.h"

#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/Weak.h"
#include "platform/ImageCropper.h"
#include "platform/PhotoPicker.h"
#include "shell/Answer.h"

#include <filesystem>

void PhotoUtilityWebGL::Start() {
    if (auto* button = GetNode()->GetComponent<engine::Button>()) {
        button->onClick.Add(this, [this] { OnClick(); });
    }
}

void PhotoUtilityWebGL::OnClick() {
    PhotoPicker* picker = PhotoPicker::Current();
    if (picker == nullptr) {
        engine::Log::Warning("PhotoUtilityWebGL: no file dialog on this platform");
        return;
    }
    engine::Weak<PhotoUtilityWebGL> self(this);
    picker->PickImage("Title", "png", [self](std::optional<std::filesystem::path> path) {
        // The dialog may answer after this object is gone, hence the weak reference; an empty path
        // means nothing was chosen. The error_code overload keeps a failed path lookup from
        // throwing inside the dialog's callback.
        if (self && path) {
            std::error_code ignored;
            self->OutputRoutine(std::filesystem::absolute(*path, ignored).string());
        }
    });
}

void PhotoUtilityWebGL::OutputRoutine(const std::string& url) {
    // The chosen file is read where it lies; a file address needs no web request here.
    LoadedPicture loaded = PhotoPicker::LoadPicture(url, PhotoPicker::MAX_FILE_SIDE);
    if (!loaded.texture) {
        engine::Log::Warning("PhotoUtilityWebGL: " + url + ": " + loaded.error);
        ShowAnswerMessage(loaded.error);
        return;
    }
    OnTextureSelected.Invoke(std::make_shared<engine::Texture>(std::move(*loaded.texture)));
}

void PhotoUtilityWebGL::CropPhoto(std::shared_ptr<engine::Texture> screenshot) {
    ImageCropper* cropper = ImageCropper::Current();
    if (cropper == nullptr) {
        return;
    }
    CropSettings settings;
    settings.ovalSelection = ovalSelection;
    settings.autoZoom = autoZoom;
    settings.minAspectRatio = minAspectRatio;
    settings.maxAspectRatio = maxAspectRatio;
    cropper->Crop(std::move(screenshot), settings, [](std::optional<engine::Texture>) {});
}
