#pragma once
// The simpler picture chooser: a file dialog for one PNG file, whose picture is announced as
// it is, without cropping. It closes nothing.

#include "engine/Behaviour.h"
#include "account/PhotoUtility.h"

#include <memory>
#include <string>

class PhotoUtilityWebGL : public engine::Behaviour {
public:
    bool ovalSelection = false;
    bool autoZoom = false;
    float minAspectRatio = 1;
    float maxAspectRatio = 1;
    OnImageSelected OnTextureSelected;

    // Bound to the button on the same screen object.
    void OnClick();
    // Loads the chosen file and announces it.
    void OutputRoutine(const std::string& url);
    // The cropper with the tool's settings; its result is not announced.
    void CropPhoto(std::shared_ptr<engine::Texture> screenshot);
    void OnPointerDown() {}

protected:
    void Start() override;
};
