// End-to-end: the designed account screens in process, on a real connection to the local game
// server on 127.0.0.1. A new player registers through the form, logs in, opens the profile from
// the top bar, changes the name and the picture (through the file dialog and the cropper) and
// sees both come back from the server. Screenshots of each form, the cropper, the profile, the
// settings and one information page go to the test output folder. Every wait is bounded.

#include "account/AboutUs.h"
#include "account/DatePickerInputBox.h"
#include "account/PhotoUtility.h"
#include "account/SubSettingPanel.h"
#include "engine/Texture.h"
#include "render/SceneRenderer.h"
#include "render/SdlFrontEnd.h"
#include "scene/AccountScreens.h"
#include "scene/FormFields.h"
#include "scene/PhotoModals.h"
#include "scene/Pictures.h"
#include "scene/ProfileScreens.h"
#include "scene/SettingScreens.h"
#include "scene/SignupScreens.h"
#include "support/HeadlessFrontEnd.h"
#include "support/LocalServerTest.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const fs::path OUTPUT = BINGO_TEST_OUTPUT;

class AccountFlowTest : public testsupport::LocalServerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartServer(BINGO_NODE, BINGO_SERVER_CONFIG));
        FetchFromServer();
        BuildDesigned();
        std::string error;
        front = testsupport::HeadlessFrontEnd(error);
        ASSERT_TRUE(front) << error;
        front->SetCanvas(canvas);
        fs::create_directories(OUTPUT);
    }
    void TearDown() override {
        front.reset();
        LocalServerTest::TearDown();
    }

    void Click(engine::Node* root, const std::string& name) {
        engine::Node* node = root->FindDescendant(name);
        ASSERT_NE(node, nullptr) << name;
        ASSERT_TRUE(node->GetComponent<engine::Button>()->Click()) << name;
    }
    static void Type(engine::InputField* field, const std::string& text) {
        field->ActivateInputField();
        field->TypeText(text);
        field->DeactivateInputField();
    }
    void Shot(const std::string& name) {
        Frame(2);
        std::string error;
        EXPECT_TRUE(front->Screenshot(OUTPUT / name, error)) << error;
    }
    void ClosePopup() { popup->btnOk->Click(); }

    std::unique_ptr<render::SdlFrontEnd> front;
};

TEST_F(AccountFlowTest, ANewPlayerRegistersLogsInAndUpdatesTheProfile) {
    ASSERT_TRUE(Until([this] { return Shown(login); }, 20s)) << "no login panel";

    // Recovery first: the screen as a player sees it.
    Click(login->GetNode(), AccountScreens::FORGOT_BUTTON_NAME);
    Type(ui->forgotPasswordPanel->inputEmailUsername, "new.player@bingo.test");
    Shot("account-forgot-password.png");
    Click(ui->forgotPasswordPanel->GetNode(), AccountScreens::BACK_BUTTON_NAME);

    // Registration, through the form and the date picker.
    Click(login->GetNode(), AccountScreens::SIGNUP_BUTTON_NAME);
    SignupPanel* signup = ui->signupPanel;
    ASSERT_TRUE(Shown(signup));
    Type(signup->inputName, "newplayer");
    Type(signup->inputEmail, "new.player@bingo.test");
    Type(signup->inputMobileNumber, "5550123456");
    Type(signup->inputPassword, "fresh-pass-9");
    Type(signup->inputCity, "Oslo");
    Type(signup->inputState, "Oslo");
    Type(signup->inputZipCode, "0150");
    Click(signup->GetNode(), FormFields::PICKER_BUTTON_NAME);
    engine::Node* picker = canvas->FindDescendant(Utility::DATE_PICKER_OBJECT);
    ASSERT_NE(picker, nullptr);
    Click(picker, "BtnOk");
    EXPECT_EQ(signup->inputDOB->Text(), "01/01/2000");
    ASSERT_TRUE(signup->toggleTermsCondition->Click());
    Shot("account-signup.png");
    Click(signup->GetNode(), SignupScreens::REGISTER_BUTTON_NAME);
    ASSERT_TRUE(Until([this] { return Shown(login) && Shown(popup); })) << "no registration answer";
    const std::string registered = popupMessage->Text();
    EXPECT_FALSE(registered.empty());
    ClosePopup();

    // Login with the new account.
    Shot("account-login.png");
    Type(login->inputEmailUsername, "new.player@bingo.test");
    Type(login->inputPassword, "fresh-pass-9");
    Click(login->GetNode(), AccountScreens::LOGIN_BUTTON_NAME);
    ASSERT_TRUE(Until([this] { return session.IsLoggedIn && Shown(topBar); }))
        << (Shown(popup) ? popupMessage->Text() : "no login answer");

    // The profile from the top bar.
    ProfilePanel* profile = ui->profilePanel;
    topBar->OnProfileButtonTap();
    ASSERT_TRUE(Until([&] { return Shown(profile); })) << "no profile";
    EXPECT_EQ(profile->inputEmail->Text(), "new.player@bingo.test");
    EXPECT_EQ(profile->inputName->Text(), "newplayer");
    EXPECT_EQ(profile->inputDOB->Text(), "01/01/2000");

    // A new name and a picture through the file dialog and the cropper.
    engine::Texture art(640, 480);
    art.Fill({250, 120, 20, 255});
    ASSERT_TRUE(art.SavePng(dataDir / "portrait.png"));
    profile->inputName->SetText("");
    Type(profile->inputName, "renamed");
    Click(profile->GetNode(), ProfileScreens::BROWSE_BUTTON_NAME);
    Click(profile->photoUtility->GetNode(), ProfileScreens::GALLERY_BUTTON_NAME);
    Click(canvas->FindDescendant(FileDialogModal::NODE_NAME), "portrait.png");
    Shot("account-photo-crop.png");
    Click(canvas->FindDescendant(CropperModal::NODE_NAME), "BtnOk");
    ASSERT_TRUE(profile->isProfilePictureChanged);
    Click(profile->GetNode(), ProfileScreens::UPDATE_BUTTON_NAME);
    ASSERT_TRUE(Until([this] { return Shown(popup) && !Shown(loader); })) << "no update answer";
    EXPECT_FALSE(popupMessage->Text().empty());
    ClosePopup();

    // Opened again, the server's record has the new name and a picture that downloads.
    MyExtension::Close(profile);
    topBar->OnProfileButtonTap();
    ASSERT_TRUE(Until([&] { return Shown(profile); }));
    EXPECT_EQ(profile->inputName->Text(), "renamed");
    EXPECT_FALSE(profile->playerData.profilePic.empty());
    ASSERT_TRUE(Until([&] { return static_cast<bool>(profile->userProfilePicture); }))
        << "the picture did not download";
    EXPECT_EQ(profile->userProfilePicture->Width(), 192);
    EXPECT_FALSE(profile->isProfilePictureChanged);
    Shot("account-profile.png");

    // The settings and one information page the server fills.
    topBar->OnSettingButtonTap();
    ASSERT_TRUE(Shown(ui->settingPanel));
    Shot("account-settings.png");
    Click(ui->settingPanel->GetNode(), SettingScreens::ABOUT_US_BUTTON_NAME);
    AboutUs* about = ui->subSettingPanel->aboutUsPanel;
    ASSERT_TRUE(Until([&] { return !about->title->Text().empty(); })) << "no about us page";
    Shot("account-about-us.png");
}

} // namespace
