#pragma once
// The logged-in player's profile, opened by the top bar with the server's record: the name,
// e-mail address, mobile number and picture can be changed ("UpdateProfile"), the password
// changed ("playerChangePassword") and the account deleted ("DeletePlayerAccount"). A new
// picture comes from the photo tool and travels as base64 PNG with every later update; each
// opening starts without one, so a picture is never sent for another player. The update
// button is usable after the first edit, date box change or new picture.

#include "engine/Behaviour.h"
#include "net/AccountRecords.h"
#include "shell/Utility.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class InputField;
class RawImage;
class Texture;
} // namespace engine

class DatePickerInputBox;
class PhotoUtility;

class ProfilePanel : public engine::Behaviour {
public:
    engine::RawImage* output = nullptr;
    std::string imageBase64String;
    engine::Image* imgProfilePicture = nullptr;
    engine::RawImage* imgProfilePictureWebgL = nullptr;
    engine::InputField* inputName = nullptr;
    engine::InputField* inputEmail = nullptr;
    engine::InputField* inputMobileNumber = nullptr;
    engine::InputField* inputDOB = nullptr;
    DatePickerInputBox* datePickerDOB = nullptr;
    engine::Button* btnUpdate = nullptr;
    engine::InputField* inputCurrentPassword = nullptr;
    engine::InputField* inputNewPassword = nullptr;
    engine::InputField* inputConfirmNewPassword = nullptr;
    PhotoUtility* photoUtility = nullptr;
    std::shared_ptr<engine::Texture> userProfilePicture;
    engine::Button* btnBrowse = nullptr;
    PlayerProfile playerData;
    bool isProfilePictureChanged = false;
    DateTimeLocal dateDOB{1, 1, 1, 0, 0, 0};
    std::string datesss, month, year;
    std::int32_t dateint = 0, monthint = 0, yearint = 0;

    void Open(const PlayerProfile& profile);

    void OnBackButtonTap();
    void OnDOBPickerTap();
    void OnDeleteAccountButtonTap();
    void OnUpdateButtonTap();
    void OnChangePasswordButtonTap();
    void ModifyCurrentPasswordText(bool show);
    void ModifyNewPasswordText(bool show);
    void ModifyConfirmNewPasswordText(bool show);
    void OnInputValueChanged();
    void OnProfilePictureButtonTap();
    void OnProfilePictureSelected(std::shared_ptr<engine::Texture> texture);
    // A picture handed over by the hosting page as base64 text.
    void ProfileBase64Img(const std::string& base64);
    // Write-only: the picture shown.
    void ProfilePicture(std::shared_ptr<engine::Texture> texture);

    // "dob" as the server sends it: ISO 8601 dates with or without a time; none gives the
    // smallest date, 01/01/0001. Nothing when the text is not a date.
    static std::optional<DateTimeLocal> ReadDateOfBirth(const std::optional<std::string>& dob);
    // PNG, then standard base64; empty when encoding gives nothing.
    static std::string GetBase64String(const engine::Texture& texture);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ResetInputFields();
    void SetData();
    bool ValidateProfileInformation();
    bool ValidateChangePassword();
    void CallUpdateProfileData();
    void SavePassword();
    void DownloadProfileImage();
};
