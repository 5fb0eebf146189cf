/*
 * Builds the profile screen, a photo chooser that can be put over a given panel, and the default
 * avatar, while the reactions to taps and edits live in the components it attaches. Nodes and
 * widgets come first, then the component is added, its pointers to those widgets are filled in,
 * and last the widget events are routed to its methods. That order matters because the listeners
 * capture the component and the component needs widgets that already exist. The eye and avatar
 * sprites are made on first use and then shared by later builds.
 */
#include "scene/ProfileScreens.h"

#include "account/DatePickerInputBox.h"
#include "account/PhotoUtility.h"
#include "account/ProfilePanel.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "scene/AccountScreens.h"
#include "scene/FormFields.h"
#include "scene/Pictures.h"
#include "scene/PixelCanvas.h"
#include "engine/Sprite.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/Theme.h"

#include <array>

namespace {

// The profile card under the top bar: the picture on the left, the profile fields in the
// middle, the password change on the right.
constexpr engine::Vec2 PROFILE_CARD = {1680, 880};
// The column centres are measured from the card's centre. With COLUMN_WIDTH 500 the details run
// from -290 to 210 and the passwords from 310 to 810, inside the card's half-width of 840; a wider
// column soon uses up the 100 between them.
constexpr float PICTURE_X = -600;
constexpr float PICTURE_SIDE = 280;
constexpr float DETAILS_X = -40;
constexpr float PASSWORD_X = 560;
constexpr float COLUMN_WIDTH = 500;
// Rows are 124 apart. Both field columns index this table, so moving one entry moves the fields of
// both and keeps them level.
constexpr std::array<float, 4> ROW_Y = {230, 106, -18, -142};
constexpr float BUTTON_Y = -250;
constexpr engine::Vec2 PHOTO_CARD = {760, 420};

// The static local runs EyeSprite once, on the first call; after that each eye that shows this
// state shares the same sprite instead of having it drawn again on every tap.
std::shared_ptr<const engine::Sprite> ShowEye() {
    static const auto sprite = FormFields::EyeSprite(true);
    return sprite;
}
std::shared_ptr<const engine::Sprite> HideEye() {
    static const auto sprite = FormFields::EyeSprite(false);
    return sprite;
}

// `row` indexes ROW_Y without a range check, so it must be 0 to 3. The callers use 0 to 2 and
// leave the last slot of the column to the change button.
FormFields::Password PasswordRow(engine::Node* card, const std::string& name,
                                 const std::string& caption, std::size_t row) {
    return FormFields::PasswordField(card, name, caption, {PASSWORD_X, ROW_Y[row]},
                                     COLUMN_WIDTH);
}

// Ties one eye switch to one password field. The member pointer selects which of the panel's three
// methods is called, so one listener body serves all three rows. The lambda copies the pointers it
// needs, including eyeImage, because `password` refers to a local of the builder that is gone by
// the time the player taps.
void BindEye(ProfilePanel* panel, const FormFields::Password& password,
             void (ProfilePanel::*modify)(bool)) {
    password.eye->onValueChanged.Add(panel, [panel, modify, image = password.eyeImage](bool show) {
        (panel->*modify)(show);
        // The picture follows the same `show` value that was just passed to the panel, so icon and
        // field change together.
        image->SetSprite(show ? ShowEye() : HideEye());
    });
}

} // namespace

// Builds a titled panel under `panelNode` and attaches the PhotoUtility that its three buttons
// call. The tool sits on the panel's node but receives the card as its option popup, so it can
// handle the card apart from the node it lives on. `oval` changes just the selection shape;
// cropping and auto zoom are on for both shapes.
PhotoUtility* ProfileScreens::BuildPhotoTool(engine::Node* panelNode, const char* title,
                                             bool oval) {
    const auto built = PrefabTitledPanel(panelNode, ProfileScreens::PHOTO_TOOL_NAME, title, "",
                                         false, PHOTO_CARD, true);
    engine::Node* card = built.node->FindChild("Card");
    engine::Node* hint = SceneNodes::Place(card, "Text - Hint", {0.5f, 0.5f}, {0, 30}, {640, 60});
    SceneNodes::AddLabel(hint, "Choose a PNG or JPEG picture from the data folder.", Theme::BODY,
                         Theme::TEXT_SECONDARY);
    engine::Button* gallery =
        PrefabPrimaryButton(card, ProfileScreens::GALLERY_BUTTON_NAME, "GALLERY", {300, 56});
    // The button centres are 340 apart, so two buttons 300 wide leave a gap of 40 and together
    // match the 640 width of the hint.
    gallery->GetNode()->Rect().SetAnchoredPosition({-170, -100});
    engine::Button* camera =
        PrefabSecondaryButton(card, ProfileScreens::CAMERA_BUTTON_NAME, "CAMERA", {300, 56});
    camera->GetNode()->Rect().SetAnchoredPosition({170, -100});

    auto* tool = built.node->AddComponent<PhotoUtility>();
    tool->ovalSelection = oval;
    tool->autoZoom = true;
    tool->isCrop = true;
    tool->gameObjectOptionPopup = card;
    built.back->onClick.Add(tool, [tool] { tool->ClosePanel(); });
    gallery->onClick.Add(tool, [tool] { tool->OnGalleryButtonTap(); });
    camera->onClick.Add(tool, [tool] { tool->OnCameraButtonTap(); });
    return tool;
}

// Draws the avatar once, inside the initialiser of a static, and gives every caller the same
// read-only sprite. Changing the picture therefore affects all places that use it.
std::shared_ptr<const engine::Sprite> ProfileScreens::DefaultAvatar() {
    static const std::shared_ptr<const engine::Sprite> avatar = [] {
        PixelCanvas c(256, 256);
        c.Disc(128, 128, 128, Theme::BACKGROUND_BOTTOM);
        const engine::Color figure = Theme::TEXT_SECONDARY;
        // The head covers 50 to 150 on the vertical axis and the shoulders begin at 250 - 92 =
        // 158, which leaves a strip of 8 between them.
        c.Disc(128, 100, 50, figure);
        c.Disc(128, 250, 92, figure);
        // The shoulders end at the disc's edge.
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = "default-avatar";
        sprite->texture = c.ToTexture();
        return sprite;
    }();
    return avatar;
}

// Returns the panel component, which the caller enters into the registry. The content is placed on
// the prefab's "Card" child, so the lookup depends on the prefab keeping that name.
ProfilePanel* AccountScreens::BuildProfilePanel(engine::Node* canvas) {
    const auto built = PrefabTitledPanel(canvas, "ProfilePanel", "PROFILE", "", true, PROFILE_CARD);
    engine::Node* card = built.node->FindChild("Card");

    // The picture in a round frame, the web page's picture over it when one arrives.
    engine::Node* frame = SceneNodes::Place(card, "Picture", {0.5f, 0.5f}, {PICTURE_X, 120},
                                            {PICTURE_SIDE + 16, PICTURE_SIDE + 16});
    SceneNodes::AddImage(frame, Pictures::Get()["circle"], Theme::ACCENT.WithAlpha(0.6f));
    // The frame is PICTURE_SIDE + 16 = 296 wide, so an inset of 8 on each side gives back the 280
    // picture and leaves the accent disc showing as a ring.
    engine::Node* pictureNode = SceneNodes::Stretch(frame, "Image", {8, 8, 8, 8});
    // No sprite yet: the picture is supplied later through the panel's imgProfilePicture.
    auto* picture = SceneNodes::AddImage(pictureNode, nullptr);
    picture->SetPreserveAspect(true);
    engine::Node* webNode = SceneNodes::Stretch(frame, "WebImage", {8, 8, 8, 8});
    auto* webPicture = webNode->AddComponent<engine::RawImage>();
    engine::Button* browse = PrefabSecondaryButton(card, ProfileScreens::BROWSE_BUTTON_NAME,
                                                   "CHANGE PHOTO", {320, 56});
    browse->GetNode()->Rect().SetAnchoredPosition({PICTURE_X, -80});
    engine::Button* remove = PrefabSecondaryButton(card, ProfileScreens::DELETE_BUTTON_NAME,
                                                   "DELETE ACCOUNT", {320, 56});
    remove->GetNode()->Rect().SetAnchoredPosition({PICTURE_X, BUTTON_Y});

    using Kind = engine::InputField::ContentType;
    auto* name = FormFields::Field(card, "Name", "User name", "At least 3 characters",
                                   {DETAILS_X, ROW_Y[0]}, COLUMN_WIDTH);
    auto* email = FormFields::Field(card, "Email", "E-mail", "you@example.com",
                                    {DETAILS_X, ROW_Y[1]}, COLUMN_WIDTH, Kind::EmailAddress);
    auto* mobile = FormFields::Field(card, "Mobile", "Mobile number", "10 digits",
                                     {DETAILS_X, ROW_Y[2]}, COLUMN_WIDTH, Kind::IntegerNumber);
    auto* dob = FormFields::Field(card, "DOB", "Date of birth", "", {DETAILS_X, ROW_Y[3]},
                                  COLUMN_WIDTH);
    // The cover takes the tap on the date field and leads it to the panel's picker handler, so the
    // date is chosen rather than typed.
    engine::Button* dobPicker = FormFields::PickerCover(dob);
    DatePickerInputBox* dateBox =
        FormFields::DateBox(card, "DatePicker - DOB", {DETAILS_X, ROW_Y[3]}, COLUMN_WIDTH);
    // The date box has the same place and width as the field it serves, so it starts hidden; left
    // active it would lie over the field from the start.
    dateBox->GetNode()->SetActive(false);
    engine::Button* update =
        PrefabPrimaryButton(card, ProfileScreens::UPDATE_BUTTON_NAME, "UPDATE", {COLUMN_WIDTH, 56});
    update->GetNode()->Rect().SetAnchoredPosition({DETAILS_X, BUTTON_Y});

    const auto current = PasswordRow(card, "CurrentPassword", "Current password", 0);
    const auto fresh = PasswordRow(card, "NewPassword", "New password", 1);
    const auto confirm = PasswordRow(card, "ConfirmPassword", "Confirm new password", 2);
    engine::Button* change = PrefabPrimaryButton(card, ProfileScreens::CHANGE_PASSWORD_BUTTON_NAME,
                                                 "CHANGE PASSWORD", {COLUMN_WIDTH, 56});
    // There are three password fields, so the button takes the fourth row instead of BUTTON_Y,
    // level with the date of birth.
    change->GetNode()->Rect().SetAnchoredPosition({PASSWORD_X, ROW_Y[3]});

    // The profile picture is cut in an oval.
    PhotoUtility* tool = ProfileScreens::BuildPhotoTool(built.node, "PROFILE PHOTO", true);

    auto* panel = built.node->AddComponent<ProfilePanel>();
    panel->imgProfilePicture = picture;
    panel->imgProfilePictureWebgL = webPicture;
    panel->inputName = name;
    panel->inputEmail = email;
    panel->inputMobileNumber = mobile;
    panel->inputDOB = dob;
    panel->datePickerDOB = dateBox;
    panel->btnUpdate = update;
    // The panel gets just the input field of each password row; the eye switch and its image are
    // wired separately through BindEye.
    panel->inputCurrentPassword = current.field;
    panel->inputNewPassword = fresh.field;
    panel->inputConfirmNewPassword = confirm.field;
    panel->photoUtility = tool;
    panel->btnBrowse = browse;

    built.back->onClick.Add(panel, [panel] { panel->OnBackButtonTap(); });
    // The date field is left out of this loop, so a change of its text does not reach
    // OnInputValueChanged from here. The new text is dropped as well, since the handler takes no
    // argument.
    for (engine::InputField* field : {name, email, mobile}) {
        field->onValueChanged.Add(panel, [panel](const std::string&) { panel->OnInputValueChanged(); });
    }
    dobPicker->onClick.Add(panel, [panel] { panel->OnDOBPickerTap(); });
    update->onClick.Add(panel, [panel] { panel->OnUpdateButtonTap(); });
    change->onClick.Add(panel, [panel] { panel->OnChangePasswordButtonTap(); });
    remove->onClick.Add(panel, [panel] { panel->OnDeleteAccountButtonTap(); });
    browse->onClick.Add(panel, [panel] { panel->OnProfilePictureButtonTap(); });
    BindEye(panel, current, &ProfilePanel::ModifyCurrentPasswordText);
    BindEye(panel, fresh, &ProfilePanel::ModifyNewPasswordText);
    BindEye(panel, confirm, &ProfilePanel::ModifyConfirmNewPasswordText);
    return panel;
}
