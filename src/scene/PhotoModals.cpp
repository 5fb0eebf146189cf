/*
 * Implements the picture picker and the cropper as two components on the canvas that build their
 * modal when asked and destroy it when done. BuildPhotoModals adds both and registers them as the
 * current picker and cropper. Opening either one first finishes a request still open, then stores
 * the new callback and builds the card. Buttons lead to Finish, which clears the stored state,
 * destroys the modal and calls back last, so the callback may open the modal again. If the
 * component itself is destroyed, the pending callback is dropped without being called.
 */
#include "scene/PhotoModals.h"

#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"
#include "scene/FormFields.h"
#include "scene/Pictures.h"
#include "scene/PixelCanvas.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/Theme.h"
#include "engine/AsciiText.h"
#include "shell/UIManager.h"
#include "shell/UtilityMessagePanel.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace {

using engine::Color;

constexpr engine::Vec2 DIALOG_CARD = {900, 760};
constexpr engine::Vec2 CROPPER_CARD = {1000, 940};
constexpr float PICTURE_BOX = 600;
constexpr float FILE_ROW_HEIGHT = 72;

// The modal's node: a veil over the canvas, just below the message popup.
engine::Node* ModalNode(engine::Node* parent, const std::string& name) {
    engine::Node* node = SceneNodes::Stretch(parent, name);
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->messagePopup != nullptr) {
        engine::Node* popup = ui->messagePopup->GetNode();
        if (popup->Parent() == parent) {
            // Taking the popup's index pushes the popup one place back, and later siblings are in
            // front. With the popup at 5, the modal becomes 5 and the popup 6. Indexes compare
            // only under one parent; with a different parent the modal stays last.
            node->SetSiblingIndex(popup->GetSiblingIndex());
        }
    }
    SceneNodes::AddImage(node, nullptr, Theme::VEIL); // blocks the screens below
    return node;
}

engine::Node* TitledCard(engine::Node* modal, engine::Vec2 size, const std::string& title) {
    engine::Node* card = PrefabPopupCard(modal, "Card", size);
    PrefabPopupTitleBar(card, title, size.x);
    return card;
}

// Returns the button so that the tap handler can be chained to the call.
engine::Button* Place(engine::Button* button, engine::Vec2 position) {
    button->GetNode()->Rect().SetAnchoredPosition(position);
    return button;
}

// The extension is compared in lower case, so "A.PNG" counts. PNG files are listed for any kind;
// JPEG files are left out only when the kind is exactly "png".
bool Lists(const std::filesystem::path& file, const std::string& mime) {
    const std::string extension = engine::AsciiLower(file.extension().string());
    if (extension == ".png") {
        return true;
    }
    return mime != "png" && (extension == ".jpg" || extension == ".jpeg");
}

std::shared_ptr<const engine::Sprite> FrameSprite(bool oval) {
    PixelCanvas c(256, 256);
    const Color line = Theme::ACCENT;
    if (oval) {
        c.Arc(128, 128, 124, 6, 0, 360, line);
    } else {
        c.Line(3, 3, 253, 3, 6, line);
        c.Line(253, 3, 253, 253, 6, line);
        c.Line(253, 253, 3, 253, 6, line);
        c.Line(3, 253, 3, 3, 6, line);
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = oval ? "crop-frame-oval" : "crop-frame-square";
    sprite->texture = c.ToTexture();
    return sprite;
}

engine::Button* ArrowButton(engine::Node* card, const std::string& name, int dx, int dy,
                            engine::Vec2 position) {
    // The plus icon is a placeholder for the prefab and is replaced by the arrow below. The "Icon"
    // child is used unchecked, so the prefab must provide it.
    engine::Button* button = PrefabIconButton(card, name, "icon-plus", {72, 72});
    // Dark on the white card.
    button->GetComponent<engine::Image>()->SetColor(Theme::POPUP_TEXT.WithAlpha(0.1f));
    auto* icon = button->GetNode()->FindChild("Icon")->GetComponent<engine::Image>();
    icon->SetSprite(FormFields::Arrow(dx, dy));
    icon->SetColor(Theme::POPUP_TEXT);
    return Place(button, position);
}

} // namespace

// ---- File dialog ----------------------------------------------------------------------------

FileDialogModal::~FileDialogModal() {
    // Clears the registration only if it is still this object, so a picker registered later is
    // left in place. OnDestroy makes the same check, and whichever runs second finds nothing to
    // do.
    if (PhotoPicker::Current() == this) {
        PhotoPicker::SetCurrent(nullptr);
    }
}

void FileDialogModal::OnDestroy() {
    if (PhotoPicker::Current() == this) {
        PhotoPicker::SetCurrent(nullptr);
    }
    // The request ends unanswered here: whoever asked may be going away in the same teardown.
    picked_ = nullptr;
    // The pointer is read before the weak reference is reset, since afterwards the node could no
    // longer be reached.
    engine::Node* modal = modal_.Get();
    modal_.Reset();
    engine::Destroy(modal);
}

std::vector<std::filesystem::path> FileDialogModal::Files(const std::string& mime) const {
    const std::filesystem::path where = folder.empty() ? engine::Paths::DataDir() : folder;
    std::vector<std::filesystem::path> files;
    // With an error code, a folder that is missing or unreadable yields an empty list instead of
    // an exception when it is opened.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(where, error)) {
        if (entry.is_regular_file(error) && Lists(entry.path(), mime)) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so sorting keeps the rows stable between openings.
    // Subfolders are not searched, and the order is case-sensitive.
    std::sort(files.begin(), files.end());
    return files;
}

void FileDialogModal::PickImage(const std::string& title, const std::string& mime,
                                Picked picked) {
    // A request still open is answered with nothing before its callback is replaced. When no modal
    // is open this does nothing.
    Finish(std::nullopt);
    picked_ = std::move(picked);
    // Falls back to the component's own node when no canvas was set or the canvas is gone.
    engine::Node* modal = ModalNode(canvas ? canvas.Get() : GetNode(), NODE_NAME);
    modal_ = modal;
    engine::Node* card = TitledCard(modal, DIALOG_CARD, title);
    engine::ScrollRect* list =
        PrefabScrollList(card, "List", {DIALOG_CARD.x - 96, DIALOG_CARD.y - Theme::POPUP_TITLE_HEIGHT - 200}, 8);
    list->GetNode()->Rect().SetAnchoredPosition({0, 10});
    const auto files = Files(mime);
    if (files.empty()) {
        engine::Node* none = list->Content()->AddChild("Empty");
        none->AddComponent<engine::LayoutElement>()->SetPreferredHeight(FILE_ROW_HEIGHT * 2);
        SceneNodes::AddLabel(none, "No pictures in " + (folder.empty() ? engine::Paths::DataDir() : folder).string(),
                             Theme::BODY, Theme::POPUP_TEXT);
    }
    for (const auto& file : files) {
        engine::Node* row = list->Content()->AddChild(file.filename().string());
        row->Rect().SetSizeDelta({DIALOG_CARD.x - 96, FILE_ROW_HEIGHT});
        row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(FILE_ROW_HEIGHT);
        SceneNodes::AddImage(row, Pictures::Get()["panel"], Theme::POPUP_TEXT.WithAlpha(0.08f));
        SceneNodes::AddLabel(SceneNodes::Stretch(row, "Text", {24, 24, 0, 0}),
                             file.filename().string(), Theme::BODY, Theme::POPUP_TEXT, false,
                             engine::Alignment::MiddleLeft)
            ->SetWrap(false);
        // The path is captured by copy, because the list of files is local and gone by the time a
        // row is tapped.
        row->AddComponent<engine::Button>()->onClick.Add(this, [this, file] { Finish(file); });
    }
    Place(PrefabSecondaryButton(card, "BtnCancel", "CANCEL", {340, 56}, true),
          {0, -DIALOG_CARD.y / 2 + 64})
        ->onClick.Add(this, [this] { Finish(std::nullopt); });
}

void FileDialogModal::Finish(std::optional<std::filesystem::path> path) {
    engine::Node* modal = modal_.Get();
    // No modal means no open request, so a second call returns here and the callback runs at most
    // once.
    if (modal == nullptr) {
        return;
    }
    modal_.Reset();
    // Moved to a local and then cleared explicitly, since a moved-from function has no guaranteed
    // state. The members must be empty before the call: the callback may start another PickImage,
    // which fills them again.
    auto picked = std::move(picked_);
    picked_ = nullptr;
    engine::Destroy(modal);
    if (picked) {
        picked(std::move(path));
    }
}

// ---- Cropper --------------------------------------------------------------------------------

CropperModal::~CropperModal() {
    if (ImageCropper::Current() == this) {
        ImageCropper::SetCurrent(nullptr);
    }
}

void CropperModal::OnDestroy() {
    if (ImageCropper::Current() == this) {
        ImageCropper::SetCurrent(nullptr);
    }
    // As in the file dialog, a crop still pending is dropped without an answer.
    done_ = nullptr;
    engine::Node* modal = modal_.Get();
    modal_.Reset();
    engine::Destroy(modal);
}

void CropperModal::Crop(std::shared_ptr<const engine::Texture> picture,
                        const CropSettings& settings, Done done) {
    // Must come before the new values are stored, because Finish clears the picture and the
    // callback.
    Finish(false);
    // An absent or empty picture is answered at once with no result and no modal. This also keeps
    // Build from dividing by a side of zero.
    if (!picture || picture->Empty()) {
        if (done) {
            done(std::nullopt);
        }
        return;
    }
    picture_ = std::move(picture);
    settings_ = settings;
    done_ = std::move(done);
    // The frame starts as the largest area the ratio allows: with automatic zoom that is the
    // selection the picture is shown around, and the picture is shown whole either way.
    area_ = LargestArea(picture_->Width(), picture_->Height(), settings_);
    // Build has to run before PlaceFrame, which needs the display scale and the frame node made
    // there.
    Build(canvas ? canvas.Get() : GetNode());
    PlaceFrame();
}

void CropperModal::Build(engine::Node* parent) {
    engine::Node* modal = ModalNode(parent, NODE_NAME);
    modal_ = modal;
    engine::Node* card = TitledCard(modal, CROPPER_CARD, "Crop the picture");
    engine::Node* box =
        SceneNodes::Place(card, "Picture", {0.5f, 0.5f}, {0, 24}, {PICTURE_BOX, PICTURE_BOX});
    SceneNodes::AddImage(box, nullptr, settings_.background);
    // Screen units per picture pixel, chosen so that the longer side fills the box. A picture of
    // 1200 by 800 gets 0.5 and is shown at 600 by 400; one of 300 by 200 is enlarged by 2.
    displayScale_ = PICTURE_BOX / static_cast<float>(std::max(picture_->Width(), picture_->Height()));
    engine::Node* shown = SceneNodes::Place(box, "Image", {0.5f, 0.5f}, {0, 0},
                                            {picture_->Width() * displayScale_,
                                             picture_->Height() * displayScale_});
    // The widget receives its own copy of the texture, while picture_ stays the source for the
    // crop.
    shown->AddComponent<engine::RawImage>()->SetTexture(
        std::make_shared<engine::Texture>(*picture_));
    // Anchor and pivot are both the picture's top left corner, so the frame's position is simply
    // the scaled corner of the selection. The size of 1 by 1 lasts until PlaceFrame runs.
    engine::Node* frame = SceneNodes::Place(shown, "Frame", {0, 1}, {0, 0}, {1, 1});
    SceneNodes::AddImage(frame, FrameSprite(settings_.ovalSelection))->SetRaycastTarget(false);
    frame->Rect().SetPivot({0, 1});
    frame_ = frame;

    // For a picture of 1200 by 800 a tap moves the frame by 40 pixels. Below 20 pixels the share
    // rounds down to 0, and the minimum of 1 keeps the arrows working.
    const int step = std::max(1, static_cast<int>(std::min(picture_->Width(), picture_->Height()) *
                                                  MOVE_STEP));
    // The picture box is centred at 24, so it ends at -276. Arrows 72 high centred on -330 begin
    // at -294, which leaves a gap of 18.
    const float row = -PICTURE_BOX / 2 - 30;
    // Picture rows run downwards, as the arrows on screen do.
    ArrowButton(card, "BtnLeft", -1, 0, {-330, row})
        ->onClick.Add(this, [this, step] { Move(-step, 0); });
    ArrowButton(card, "BtnRight", 1, 0, {-240, row})
        ->onClick.Add(this, [this, step] { Move(step, 0); });
    ArrowButton(card, "BtnUp", 0, -1, {-130, row})
        ->onClick.Add(this, [this, step] { Move(0, -step); });
    ArrowButton(card, "BtnDown", 0, 1, {-40, row})
        ->onClick.Add(this, [this, step] { Move(0, step); });
    Place(PrefabSecondaryButton(card, "BtnSmaller", "SMALLER", {180, 56}, true), {110, row})
        ->onClick.Add(this, [this] { Scale(1 / SCALE_STEP); });
    Place(PrefabSecondaryButton(card, "BtnBigger", "BIGGER", {180, 56}, true), {310, row})
        ->onClick.Add(this, [this] { Scale(SCALE_STEP); });
    const float buttons = -CROPPER_CARD.y / 2 + 64;
    Place(PrefabPrimaryButton(card, "BtnOk", "OK", {340, 56}), {200, buttons})
        ->onClick.Add(this, [this] { Finish(true); });
    Place(PrefabSecondaryButton(card, "BtnCancel", "CANCEL", {340, 56}, true), {-200, buttons})
        ->onClick.Add(this, [this] { Finish(false); });
}

// Moves the selection in picture pixels, with positive dy downwards, and stops it at the edges:
// 800 wide in a picture of 1200, its x stays within 0 to 400. The upper bounds rely on the
// selection never being larger than the picture. Does nothing while closed.
void CropperModal::Move(int dx, int dy) {
    if (!picture_) {
        return;
    }
    area_.x = std::clamp(area_.x + dx, 0, picture_->Width() - area_.width);
    area_.y = std::clamp(area_.y + dy, 0, picture_->Height() - area_.height);
    PlaceFrame();
}

void CropperModal::Scale(float factor) {
    if (!picture_) {
        return;
    }
    const CropArea largest = LargestArea(picture_->Width(), picture_->Height(), settings_);
    // The shape is taken from the current selection and the height is derived from the new width,
    // so both sides change together.
    const float ratio = static_cast<float>(area_.width) / std::max(1, area_.height);
    // The minimum of 2 leaves at least one pixel after the crop is halved; the maximum is the
    // largest area the settings allow.
    const int width = std::clamp(static_cast<int>(std::lround(area_.width * factor)), 2,
                                 largest.width);
    const int height =
        std::clamp(static_cast<int>(std::lround(width / ratio)), 2, largest.height);
    // Scaled about its centre, then kept inside the picture.
    const int cx = area_.x + area_.width / 2;
    // For a square of 800 at (200, 0) in a picture of 1200 by 800, SMALLER gives 727. The centre
    // (600, 400) is kept, so the corner becomes (237, 37).
    const int cy = area_.y + area_.height / 2;
    area_.width = width;
    area_.height = height;
    area_.x = std::clamp(cx - width / 2, 0, picture_->Width() - width);
    area_.y = std::clamp(cy - height / 2, 0, picture_->Height() - height);
    PlaceFrame();
}

void CropperModal::PlaceFrame() {
    if (engine::Node* frame = frame_.Get()) {
        // The y is negated because picture rows count downwards while positions grow upwards. At
        // scale 0.5, a selection of 720 at (200, 40) is placed at (100, -20) with size 360.
        frame->Rect().SetAnchoredPosition({area_.x * displayScale_, -area_.y * displayScale_});
        frame->Rect().SetSizeDelta({area_.width * displayScale_, area_.height * displayScale_});
    }
}

void CropperModal::Finish(bool confirmed) {
    engine::Node* modal = modal_.Get();
    if (modal == nullptr) {
        return;
    }
    modal_.Reset();
    frame_.Reset();
    std::optional<engine::Texture> result;
    if (confirmed) {
        // The crop has to be made before picture_ is released below. Without confirmation the
        // result stays empty, which tells the caller that nothing was chosen.
        result = CropToHalf(*picture_, area_, settings_.ovalSelection);
    }
    picture_.reset();
    auto done = std::move(done_);
    done_ = nullptr;
    engine::Destroy(modal);
    if (done) {
        done(std::move(result));
    }
}

// Adds both components closed; no modal exists until PickImage or Crop is called. Registering them
// replaces the picker and cropper that were current before.
void BuildPhotoModals(engine::Node* canvas) {
    auto* dialog = canvas->AddComponent<FileDialogModal>();
    dialog->canvas = canvas;
    PhotoPicker::SetCurrent(dialog);
    auto* cropper = canvas->AddComponent<CropperModal>();
    cropper->canvas = canvas;
    ImageCropper::SetCurrent(cropper);
}
