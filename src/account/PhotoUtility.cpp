/*
 * Brings a picture from the device or from a web page to the listeners as a cropped texture. The
 * gallery and camera buttons go through PickImage and LoadAndCrop, while ReceiveImage decodes a
 * data URL; both ways meet in CropPhoto, which hands the result to two events and closes the tool.
 * Picker and cropper work through callbacks that may outlive this object, so they hold it weakly.
 * A failed load from a file leaves the tool open, whereas a failed web picture closes it.
 */
#include "account/PhotoUtility.h"

#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/Weak.h"
#include "platform/Base64.h"
#include "platform/ImageCropper.h"
#include "platform/PhotoPicker.h"
#include "shell/Answer.h"
#include "shell/MyExtension.h"

#include <string_view>

void PhotoUtility::OnGalleryButtonTap() {
    PickImage(MAX_PICTURE_SIDE);
}

void PhotoUtility::OnCameraButtonTap() {
    TakePicture(MAX_PICTURE_SIDE);
}

void PhotoUtility::ClosePanel() {
    MyExtension::Close(this);
}

void PhotoUtility::PickImage(int maxSize) {
    PhotoPicker* picker = PhotoPicker::Current();
    if (picker == nullptr) {
        engine::Log::Warning("PhotoUtility: no photo picker on this platform");
        return;
    }
    engine::Log::Info(std::string("Permission result: ") + PhotoPicker::PERMISSION_GRANTED);
    engine::Weak<PhotoUtility> self(this);
    picker->PickImage("Select image", "image/*",
                      [self, maxSize](std::optional<std::filesystem::path> path) {
                          // A cancelled pick leaves the tool open for another try.
                          if (self && path) {
                              self->LoadAndCrop(*path, maxSize);
                          }
                      });
}

void PhotoUtility::TakePicture(int maxSize) {
    PhotoPicker* picker = PhotoPicker::Current();
    // The null test must come first, since HasCamera is called on the picker. Both cases show the
    // player the same message.
    if (picker == nullptr || !picker->HasCamera()) {
        engine::Log::Info("Permission result: no camera");
        ShowAnswerMessage(PhotoPicker::NO_CAMERA_MESSAGE);
        return;
    }
    // A device with a camera hands its photo over as a file, as the gallery does.
    PickImage(maxSize);
}

void PhotoUtility::LoadAndCrop(const std::filesystem::path& path, int maxSize) {
    LoadedPicture loaded = PhotoPicker::LoadPicture(path, maxSize);
    // An empty texture means failure, and the reason is then in the error text.
    if (!loaded.texture) {
        engine::Log::Warning("Couldn't load texture from " + path.string());
        ShowAnswerMessage(loaded.error);
        return;
    }
    CropPhoto(std::make_shared<engine::Texture>(std::move(*loaded.texture)));
}

void PhotoUtility::ReceiveImage(const std::string& dataUrl) {
    const std::string_view prefix = WEB_IMAGE_PREFIX;
    if (!dataUrl.starts_with(prefix)) {
        ClosePanel();
        // Pictures are logged as their length only.
        const std::string head = dataUrl.substr(0, std::min<std::size_t>(dataUrl.find(','), 40));
        // The logged head stops before the comma, where the picture's data begins, and is at most
        // 40 characters long. Without a comma, find gives npos and the 40 applies.
        engine::Log::Error("Error getting image:" + head + " (" + std::to_string(dataUrl.size()) +
                           " characters)");
        return;
    }
    const auto bytes = base64::Decode(std::string_view(dataUrl).substr(prefix.size()));
    // Stays without a texture when the Base64 text is bad, so the one test below covers both a
    // failed decoding of the text and of the picture.
    LoadedPicture loaded;
    if (bytes) {
        loaded = PhotoPicker::DecodePicture(*bytes, PhotoPicker::MAX_FILE_SIDE);
    }
    if (!loaded.texture) {
        ClosePanel();
        engine::Log::Error("could not decode image");
        return;
    }
    CropPhoto(std::make_shared<engine::Texture>(std::move(*loaded.texture)));
}

// Takes over the picture. Without a cropper it is dropped, no event is raised and the tool stays
// open.
void PhotoUtility::CropPhoto(std::shared_ptr<engine::Texture> screenshot) {
    ImageCropper* cropper = ImageCropper::Current();
    if (cropper == nullptr) {
        engine::Log::Warning("PhotoUtility: no image cropper on this platform");
        return;
    }
    CropSettings settings;
    settings.ovalSelection = ovalSelection;
    settings.autoZoom = autoZoom;
    settings.background = engine::Color::Black();
    settings.readable = true;
    settings.minAspectRatio = minAspectRatio;
    settings.maxAspectRatio = maxAspectRatio;
    engine::Weak<PhotoUtility> self(this);
    // The loaded picture lives only as long as the cropper holds it.
    cropper->Crop(std::move(screenshot), settings, [self](std::optional<engine::Texture> result) {
        if (!self) {
            return;
        }
        if (result) {
            // One shared texture goes to both events, so their listeners hold the same picture and
            // not copies.
            auto picture = std::make_shared<engine::Texture>(std::move(*result));
            self->OnProfilePictureSelected.Invoke(picture);
            // Tested again because a listener of the first event may have destroyed this object.
            if (self) {
                self->OnDoc1PictureSelected.Invoke(picture);
            }
        }
        // Reached after a cancelled crop too, so the tool closes either way, and only after the
        // listeners have run.
        if (self) {
            self->ClosePanel();
        }
    });
}
