/*
 * Fills the profile screen from the server's record, checks the player's edits and sends profile
 * updates, password changes and account deletion through EventManager. Open must run first for
 * each player: it stores the record, clears what the last opening left and only then fills the
 * fields. Pictures arrive by download, from the photo tool or as base64 text, and
 * isProfilePictureChanged tells a newly chosen one from the one the server already has. Server
 * answers and popup callbacks come back later, so the callbacks written here hold weak references.
 */
#include "account/ProfilePanel.h"

#include "account/AccountForms.h"
#include "account/DatePickerInputBox.h"
#include "account/LoginPanel.h"
#include "account/PhotoUtility.h"
#include "connection/EventManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RawImage.h"
#include "engine/SecretStore.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Weak.h"
#include "engine/WebAddress.h"
#include "engine/Wiring.h"
#include "lobby/LobbyPanel.h"
#include "lobby/TopBarPanel.h"
#include "net/ServerDetails.h"
#include "net/UnityConstants.h"
#include "platform/Base64.h"
#include "platform/PhotoPicker.h"
#include "shell/Answer.h"
#include "shell/DownloadHelper.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/TextCase.h"
#include "shell/UIManager.h"
#include "shell/UtilityMessagePanel.h"

#include <charconv>

namespace {

constexpr const char* NAME_TOO_SHORT = "Minimum name length should be ";
constexpr const char* EMAIL_INVALID = "Email invalid";
constexpr const char* MOBILE_TOO_SHORT = "Minimum mobile number length should be ";
constexpr const char* CURRENT_TOO_SHORT = "Minimum current password length should be ";
constexpr const char* NEW_TOO_SHORT = "Minimum new password length should be ";
constexpr const char* CONFIRM_TOO_SHORT = "Minimum confirm new password length should be ";
constexpr const char* PASSWORDS_DIFFER = "new password & confirm new password should be same";

// The sprite shares ownership of the texture, so the picture lives as long as the image shows it,
// even after userProfilePicture is reset.
std::shared_ptr<const engine::Sprite> WholePicture(std::shared_ptr<engine::Texture> texture) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "profile-picture";
    sprite->texture = std::move(texture);
    return sprite;
}

// Accepts the text only when the whole of it is a number: "17" passes, while "1a" stops at the
// letter, before the end, and fails. A leading minus is read as a sign, so callers still have to
// check the range.
bool ReadNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Two empty names do not count as the same account; otherwise an empty stored login would match a
// profile without an e-mail address. Case is ignored, so "Anna" matches "anna".
bool SameAccount(const std::string& a, const std::string& b) {
    return !a.empty() && TextCase::ToLower(a) == TextCase::ToLower(b);
}

} // namespace

void ProfilePanel::Awake() {
    engine::RequireWired(*this, {{"imgProfilePicture", imgProfilePicture},
                                 {"imgProfilePictureWebgL", imgProfilePictureWebgL},
                                 {"inputName", inputName},
                                 {"inputEmail", inputEmail},
                                 {"inputMobileNumber", inputMobileNumber},
                                 {"inputDOB", inputDOB},
                                 {"datePickerDOB", datePickerDOB},
                                 {"btnUpdate", btnUpdate},
                                 {"inputCurrentPassword", inputCurrentPassword},
                                 {"inputNewPassword", inputNewPassword},
                                 {"inputConfirmNewPassword", inputConfirmNewPassword},
                                 {"photoUtility", photoUtility},
                                 {"btnBrowse", btnBrowse}});
    inputMobileNumber->SetCharacterLimit(UnityConstants::InputData::mobileNumberLength);
    // The second picture stays closed until ProfileBase64Img has a decoded texture to put in it.
    MyExtension::Close(imgProfilePictureWebgL);
    btnUpdate->SetInteractable(false);
    // Bound once here and not in Open, so that reopening the panel does not add further handlers.
    photoUtility->OnProfilePictureSelected.Add(
        this, [this](std::shared_ptr<engine::Texture> texture) {
            OnProfilePictureSelected(std::move(texture));
        });
}

// The order matters: the fields are emptied before SetData fills them, because SetData leaves the
// date box alone when the date cannot be read, and the update button is switched off last, after
// the texts have been set.
void ProfilePanel::Open(const PlayerProfile& profile) {
    playerData = profile;
    // A picture chosen at an earlier opening belongs to whoever was logged in then.
    isProfilePictureChanged = false;
    userProfilePicture.reset();
    MyExtension::Open(this);
    ResetInputFields();
    SetData();
    // Filling the fields from the server is no edit of the player's.
    btnUpdate->SetInteractable(false);
    MyExtension::Close(photoUtility);
    // Removing first keeps a single handler when Open is called again while the panel is still
    // enabled.
    DatePickerInputBox::OnValueEditEnd.Remove(this);
    DatePickerInputBox::OnValueEditEnd.Add(this, [this] { OnInputValueChanged(); });
    MyExtension::Open(btnBrowse);
}

void ProfilePanel::OnDisable() {
    // The event is shared by all date boxes, so a closed panel must not go on reacting to a date
    // changed on some other screen.
    DatePickerInputBox::OnValueEditEnd.Remove(this);
}

void ProfilePanel::ResetInputFields() {
    for (engine::InputField* field : {inputEmail, inputName, inputMobileNumber, inputDOB,
                                      inputCurrentPassword, inputNewPassword,
                                      inputConfirmNewPassword}) {
        field->SetText("");
    }
    datePickerDOB->Clear();
    // The password boxes go back to hidden text, so a password made visible at the last opening
    // does not start out readable.
    for (engine::InputField* field :
         {inputCurrentPassword, inputNewPassword, inputConfirmNewPassword}) {
        accountforms::ModifyPasswordText(field, false);
    }
}

std::optional<DateTimeLocal>
ProfilePanel::ReadDateOfBirth(const std::optional<std::string>& dob) {
    if (!dob) {
        return DateTimeLocal{1, 1, 1, 0, 0, 0};
    }
    // yyyy-MM-dd, optionally followed by a time ("T" or a blank, then anything).
    const std::string& text = *dob;
    // The fixed positions need two-digit months and days: "1990-05-17T08:30" passes, "1990-5-17"
    // is one character short. What follows the tenth character is not read, so the time fields
    // stay 0.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' ||
        (text.size() > 10 && text[10] != 'T' && text[10] != ' ')) {
        return std::nullopt;
    }
    DateTimeLocal date{0, 0, 0, 0, 0, 0};
    if (!ReadNumber(std::string_view(text).substr(0, 4), date.year) ||
        !ReadNumber(std::string_view(text).substr(5, 2), date.month) ||
        !ReadNumber(std::string_view(text).substr(8, 2), date.day)) {
        return std::nullopt;
    }
    // February is worked out here by the Gregorian rule: 2024 divides by 4 and not by 100, giving
    // 29 days; 1900 divides by 100 but not by 400, giving 28; 2000 divides by 400, giving 29.
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    const int days = date.month == 2 ? (leap ? 29 : 28)
                                     : DatePickerInputBox::DaysInMonth(date.month, date.year);
    // ReadNumber checks only the form, so values such as month 13 or 31 April are turned away
    // here.
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > days) {
        return std::nullopt;
    }
    return date;
}

// An unreadable date of birth is logged and does not stop the rest: the other fields are filled,
// the date box stays empty from ResetInputFields and dateDOB keeps its earlier value.
void ProfilePanel::SetData() {
    inputEmail->SetText(playerData.email);
    inputName->SetText(playerData.username);
    inputMobileNumber->SetText(playerData.phone);
    const auto dob = ReadDateOfBirth(playerData.dob);
    if (!dob) {
        engine::Log::Warning("ProfilePanel: the date of birth \"" + playerData.dob.value_or("") +
                             "\" is not a date");
    } else {
        dateDOB = *dob;
    }
    DownloadProfileImage();
    if (dob) {
        inputDOB->SetText(Utility::GetDateString(dateDOB));
    }
}

// Shows the default avatar when the record names no picture, or an empty image when the shared
// asset data is not there. Otherwise the address is built and the download runs as a routine, so
// the method returns before the picture is there. A refused path ends with a log entry and leaves
// the image as it was.
void ProfilePanel::DownloadProfileImage() {
    if (playerData.profilePic.empty()) {
        auto* ui = UIManager::Instance;
        imgProfilePicture->SetSprite(ui != nullptr && ui->gameAssetData != nullptr
                                         ? ui->gameAssetData->defaultAvatar
                                         : nullptr);
        return;
    }
    // The path is joined so that it cannot lead to another host.
    std::string error;
    const auto address = engine::WebAddress::JoinPicturePath(
        UnityConstants::ServerDetails::BaseUrl(), playerData.profilePic, &error);
    if (!address) {
        engine::Log::Error("ProfilePanel: refused picture path \"" + playerData.profilePic +
                           "\": " + error);
        return;
    }
    const std::string url = address->ToString();
    engine::Log::Info("Downloading an Image " + url);
    engine::Weak<ProfilePanel> self(this);
    StartRoutine(DownloadHelper::DownloadImage(url, [self](std::shared_ptr<engine::Texture> picture) {
        if (self && picture) {
            // The downloaded picture is kept without setting isProfilePictureChanged, so an update
            // does not send the server its own picture back.
            self->userProfilePicture = picture;
            self->ProfilePicture(std::move(picture));
        }
    }));
}

void ProfilePanel::ProfilePicture(std::shared_ptr<engine::Texture> texture) {
    imgProfilePicture->SetSprite(WholePicture(std::move(texture)));
    // The picture is shown whole whatever its shape; without this a picture that is not square
    // could be stretched to fit the image.
    imgProfilePicture->SetPreserveAspect(true);
}

void ProfilePanel::OnBackButtonTap() {
    accountforms::CloseToLobbyUnlessInGame(this);
}

void ProfilePanel::OnInputValueChanged() {
    // Nothing is compared with the stored record, so typing a value and then restoring it still
    // leaves the button usable.
    btnUpdate->SetInteractable(true);
}

// Opens the picker at the date now in the box; text that does not read as a date opens nothing.
void ProfilePanel::OnDOBPickerTap() {
    const auto start = accountforms::ReadDayMonthYear(inputDOB->Text());
    if (!start) {
        return;
    }
    const std::string& text = inputDOB->Text();
    // The offsets follow the box's day, month, year layout with one separator between:
    // "17/05/1990" gives "17" from 0, "05" from 3 and "1990" from 6. ReadDayMonthYear has accepted
    // the text by then, which is what the substr calls rely on.
    datesss = text.substr(0, 2);
    month = text.substr(3, 2);
    year = text.substr(6, 4);
    dateint = start->day;
    monthint = start->month;
    yearint = start->year;
    engine::Weak<ProfilePanel> self(this);
    accountforms::OpenDatePicker(*start, [self](const DateTimeLocal& date) {
        if (self) {
            // The box and dateDOB are set together so that the text shown and the date held stay
            // the same day.
            self->inputDOB->SetText(Utility::GetDateString(date));
            self->dateDOB = date;
        }
    });
}

void ProfilePanel::OnUpdateButtonTap() {
    if (ValidateProfileInformation()) {
        CallUpdateProfileData();
    }
}

// Stops at the first rule that fails, so the player sees one message at a time. The limits named
// in the messages come from the same constants as the checks, and a change to a constant reaches
// both.
bool ProfilePanel::ValidateProfileInformation() {
    using namespace UnityConstants::InputData;
    if (!accountforms::AtLeast(inputName, name)) {
        ShowAnswerMessage(NAME_TOO_SHORT + std::to_string(name));
        return false;
    }
    if (!Utility::ValidateEmail(inputEmail->Text())) {
        ShowAnswerMessage(EMAIL_INVALID);
        return false;
    }
    if (!accountforms::AtLeast(inputMobileNumber, mobileNumberLength)) {
        ShowAnswerMessage(MOBILE_TOO_SHORT + std::to_string(mobileNumberLength));
        return false;
    }
    return true;
}

std::string ProfilePanel::GetBase64String(const engine::Texture& texture) {
    const std::vector<std::uint8_t> png = texture.EncodePng();
    return png.empty() ? std::string() : base64::Encode(png);
}

void ProfilePanel::CallUpdateProfileData() {
    // An empty string stands for no new picture. The flag is tested as well as the pointer,
    // because userProfilePicture may also hold the downloaded one.
    const std::string picture = isProfilePictureChanged && userProfilePicture
                                    ? GetBase64String(*userProfilePicture)
                                    : std::string();
    auto* events = EventManager::Instance;
    if (events == nullptr) {
        engine::Log::Error("ProfilePanel: no EventManager for the profile update");
        return;
    }
    // The loader goes up only once there is an EventManager to send through; raised earlier, it
    // would stay up with no request under way to answer it.
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    // The date of birth is not among the values sent.
    events->UpdateProfile(inputName->Text(), inputMobileNumber->Text(), inputEmail->Text(),
                          picture,
                          Answer<EventResponse<PlayerProfile>>(
                              this, AnswerOpening{"UpdateProfile response: "},
                              [](ProfilePanel&, EventResponse<PlayerProfile>& response) {
                                  ShowAnswerMessage(response.message);
                              }));
}

// Each box is checked for length before the two new passwords are compared, so a short entry gets
// the length message and not the mismatch one. Whether the current password is right is not
// checked here.
bool ProfilePanel::ValidateChangePassword() {
    constexpr int minimum = UnityConstants::InputData::minimumPasswordLength;
    const std::string limit = std::to_string(minimum);
    if (!accountforms::AtLeast(inputCurrentPassword, minimum)) {
        ShowAnswerMessage(CURRENT_TOO_SHORT + limit);
        return false;
    }
    if (!accountforms::AtLeast(inputNewPassword, minimum)) {
        ShowAnswerMessage(NEW_TOO_SHORT + limit);
        return false;
    }
    if (!accountforms::AtLeast(inputConfirmNewPassword, minimum)) {
        ShowAnswerMessage(CONFIRM_TOO_SHORT + limit);
        return false;
    }
    if (inputNewPassword->Text() != inputConfirmNewPassword->Text()) {
        ShowAnswerMessage(PASSWORDS_DIFFER);
        return false;
    }
    return true;
}

// The stored login is touched only after the server reports success; on a refusal the remembered
// password stays the one that still works.
void ProfilePanel::OnChangePasswordButtonTap() {
    if (!ValidateChangePassword()) {
        return;
    }
    auto* events = EventManager::Instance;
    if (events == nullptr) {
        engine::Log::Error("ProfilePanel: no EventManager for the password change");
        return;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    events->PlayerChangePassword(
        inputCurrentPassword->Text(), inputNewPassword->Text(), inputConfirmNewPassword->Text(),
        Answer<EventResponse<std::string>>(
            this, AnswerOpening{"PlayerChangedPassword: "},
            [](ProfilePanel& self, EventResponse<std::string>& response) {
                ShowAnswerMessage(response.message);
                if (response.IsSuccess()) {
                    self.SavePassword();
                }
            }));
}

void ProfilePanel::SavePassword() {
    // Only a remembered login of this very player keeps the new password; a player who chose
    // not to be remembered has nothing stored.
    if (Utility::Instance == nullptr) {
        return;
    }
    const PlayerCredentials stored = Utility::Instance->LoadPlayerCredentials();
    auto* ui = UIManager::Instance;
    const std::string loggedInAs = ui != nullptr && ui->gameAssetData != nullptr
                                       ? ui->gameAssetData->playerCredentials.emailUsername
                                       : std::string();
    // The remembered name may be an e-mail address or a username, so it is compared with the name
    // used at login and with both names in the profile. One match is enough. Without this test,
    // another player's remembered login on the same device would be given this player's password.
    const bool thisPlayer = SameAccount(stored.emailUsername, loggedInAs) ||
                            SameAccount(stored.emailUsername, playerData.email) ||
                            SameAccount(stored.emailUsername, playerData.username);
    if (!stored.isRemember || !thisPlayer) {
        return;
    }
    engine::SecretStore* secrets = engine::Services::Get().secrets;
    // Failing to store is only logged, because the password has already been changed on the
    // server.
    if (secrets == nullptr || !secrets->Store(PlayerLoginConstans::PASSWORD,
                                              inputNewPassword->Text())) {
        engine::Log::Warning("ProfilePanel: the new password could not be remembered");
    }
}

// Asks first and sends the request only from the YES action. Without a popup nothing is deleted,
// since there would be no way to confirm.
void ProfilePanel::OnDeleteAccountButtonTap() {
    auto* ui = UIManager::Instance;
    if (ui == nullptr || ui->messagePopup == nullptr) {
        engine::Log::Error("ProfilePanel: no popup to confirm the deletion");
        return;
    }
    engine::Weak<ProfilePanel> self(this);
    ui->messagePopup->DisplayConfirmationPopup(
        "DELETE ACCOUNT", "Are you sure you want to delete ?", "YES", "NO", [self] {
            // The player may answer much later, so the panel and the EventManager are looked up
            // again here; those present when the popup opened may be gone.
            if (!self || EventManager::Instance == nullptr) {
                return;
            }
            if (auto* registry = UIManager::Instance) {
                registry->DisplayLoader(true);
            }
            EventManager::Instance->DeletePlayerAccount(Answer<EventResponse<>>(
                self.Get(), AnswerOpening{"Delete Account Response: "},
                [](ProfilePanel& panel, EventResponse<>& response) {
                    if (!response.IsNotFail()) {
                        ShowAnswerMessage(response.message);
                        return;
                    }
                    // The login ends only after the server has accepted the deletion; a failed one
                    // shows its message and leaves the player logged in.
                    accountforms::EndLogin(&panel);
                }));
        });
}

void ProfilePanel::OnProfilePictureButtonTap() {
    MyExtension::Open(photoUtility);
}

void ProfilePanel::OnProfilePictureSelected(std::shared_ptr<engine::Texture> texture) {
    // Copied before the move below, so that the image and the next update share one texture. The
    // flag is what makes CallUpdateProfileData encode it.
    userProfilePicture = texture;
    isProfilePictureChanged = true;
    ProfilePicture(std::move(texture));
    btnUpdate->SetInteractable(true);
}

void ProfilePanel::ProfileBase64Img(const std::string& base64) {
    imageBase64String = base64;
    const auto bytes = base64::Decode(base64);
    // Text that is not valid base64 leaves this without a texture or an error, so both kinds of
    // failure end in the branch below, and the general message stands in where the decoder gave
    // none.
    LoadedPicture loaded;
    if (bytes) {
        loaded = PhotoPicker::DecodePicture(*bytes, PhotoPicker::MAX_FILE_SIDE);
    }
    if (!loaded.texture) {
        engine::Log::Warning("ProfilePanel.ProfileBase64Img: the picture could not be read");
        ShowAnswerMessage(loaded.error.empty() ? "The picture could not be read." : loaded.error);
        return;
    }
    imgProfilePictureWebgL->SetTexture(std::make_shared<engine::Texture>(std::move(*loaded.texture)));
    MyExtension::Open(imgProfilePictureWebgL);
}

void ProfilePanel::ModifyCurrentPasswordText(bool show) {
    accountforms::ModifyPasswordText(inputCurrentPassword, show);
}

void ProfilePanel::ModifyNewPasswordText(bool show) {
    accountforms::ModifyPasswordText(inputNewPassword, show);
}

void ProfilePanel::ModifyConfirmNewPasswordText(bool show) {
    accountforms::ModifyPasswordText(inputConfirmNewPassword, show);
}
