#pragma once
// The photo tool shown over a screen that wants a picture: the player picks a PNG or JPEG
// file (there is no camera on the desktop), or the hosting page hands one over as a data
// address, and crops it in the cropper; the cropped picture is announced through both picture
// events, to which the owning screen binds one handler. Encoding for the server is the
// receiving screen's job. A picture that cannot be used is explained and changes nothing.

#include "engine/Behaviour.h"
#include "engine/Event.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Node;
class Texture;
} // namespace engine

using OnImageSelected = engine::Event<std::shared_ptr<engine::Texture>>;

class PhotoUtility : public engine::Behaviour {
public:
    static constexpr int MAX_PICTURE_SIDE = 512;
    static constexpr const char* WEB_IMAGE_PREFIX = "data:image/png;base64,";

    bool ovalSelection = false;
    bool autoZoom = false;
    bool isCrop = false;
    engine::Node* gameObjectOptionPopup = nullptr;
    float minAspectRatio = 1;
    float maxAspectRatio = 1;
    OnImageSelected OnProfilePictureSelected;
    OnImageSelected OnDoc1PictureSelected;

    void OnGalleryButtonTap();
    void OnCameraButtonTap();
    void ClosePanel();
    void PickImage(int maxSize);
    void TakePicture(int maxSize);
    void ReceiveImage(const std::string& dataUrl);
    void CropPhoto(std::shared_ptr<engine::Texture> screenshot);

private:
    void LoadAndCrop(const std::filesystem::path& path, int maxSize);
};
