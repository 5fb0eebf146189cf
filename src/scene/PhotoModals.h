#pragma once
// The photo stand-ins of the screen design, each a modal over the canvas just below the
// message popup (so an error shown while it is open stays in front):
//
// FileDialogModal lists the PNG and JPEG files of the data folder ("png" lists PNG only);
// a tap on a row picks that file, Cancel picks nothing.
//   FileDialog/Card/List/Content/<file name>, FileDialog/Card/BtnCancel
//
// CropperModal shows the picture on black with a square or oval frame; the arrows move the
// frame, plus and minus scale it, OK crops (half the selected size) and Cancel gives nothing.
//   ImageCropper/Card/{Picture/Frame, BtnLeft, BtnRight, BtnUp, BtnDown, BtnBigger,
//                      BtnSmaller, BtnOk, BtnCancel}
//
// Each calls back once however it ends; its node is made at open and destroyed at the end.

#include "engine/Behaviour.h"
#include "engine/Weak.h"
#include "platform/ImageCropper.h"
#include "platform/PhotoPicker.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class RawImage;
} // namespace engine

class FileDialogModal : public engine::Behaviour, public PhotoPicker {
public:
    static constexpr const char* NODE_NAME = "FileDialog";

    engine::Weak<engine::Node> canvas;
    // The folder listed; the data folder when empty.
    std::filesystem::path folder;

    ~FileDialogModal() override;
    void PickImage(const std::string& title, const std::string& mime, Picked picked) override;
    bool IsOpen() const { return static_cast<bool>(modal_); }
    // The files the dialog lists for a kind, sorted by name.
    std::vector<std::filesystem::path> Files(const std::string& mime) const;

protected:
    void OnDestroy() override;

private:
    void Finish(std::optional<std::filesystem::path> path);

    Picked picked_;
    engine::Weak<engine::Node> modal_;
};

class CropperModal : public engine::Behaviour, public ImageCropper {
public:
    static constexpr const char* NODE_NAME = "ImageCropper";
    // The frame moves by this share of the picture's smaller side, and scales by this factor.
    static constexpr float MOVE_STEP = 0.05f;
    static constexpr float SCALE_STEP = 1.1f;

    engine::Weak<engine::Node> canvas;

    ~CropperModal() override;
    void Crop(std::shared_ptr<const engine::Texture> picture, const CropSettings& settings,
              Done done) override;
    bool IsOpen() const { return static_cast<bool>(modal_); }
    const CropArea& Area() const { return area_; }
    void Move(int dx, int dy);
    void Scale(float factor);

protected:
    void OnDestroy() override;

private:
    void Build(engine::Node* parent);
    void PlaceFrame();
    void Finish(bool confirmed);

    std::shared_ptr<const engine::Texture> picture_;
    CropSettings settings_;
    CropArea area_;
    Done done_;
    float displayScale_ = 1;
    engine::Weak<engine::Node> modal_;
    engine::Weak<engine::Node> frame_;
};

// Makes both modals on the canvas and makes them the platform's picker and cropper.
void BuildPhotoModals(engine::Node* canvas);
