/*
 * Exercises the profile screen from the opened record to the requests it sends and what their
 * answers change. A case opens the screen with a record, edits fields or presses a button, looks
 * up the request with Sent and plays the server's reply with Answer. The results are then read
 * from the screen, the popup, the session and the stored credentials. Cases that open the screen
 * several times close it in between, because part of the state is reset on opening.
 */
#include "account/ProfilePanel.h"
#include "account/DatePickerInputBox.h"
#include "account/PhotoUtility.h"
#include "engine/Texture.h"
#include "platform/Base64.h"
#include "scene/ProfileScreens.h"
#include "shell/ExternalCallClass.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using screentest::Json;

// The profile screen as the top bar opens it, on the designed scene.
class ProfilePanelTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        BuildDesigned();
        Connect();
        MyExtension::Close(ui->splashScreenPanel);
        profile = ui->profilePanel;
        // The login is put straight into the session, with the same player id that Record gives,
        // so the record is that of the logged-in player.
        session.SetPlayerId("p-9");
        session.IsLoggedIn = true;
    }

    // Returns a fresh record on each call, so a case can alter one field without touching the
    // others. An empty optional stands for a record without a date of birth, which differs from a
    // date that cannot be read.
    static PlayerProfile Record(std::optional<std::string> dob = "1990-03-05") {
        PlayerProfile record;
        record.playerId = "p-9";
        record.email = "anna@example.com";
        record.username = "anna";
        record.phone = "5550100100";
        record.dob = std::move(dob);
        return record;
    }
    engine::Button* Control(const std::string& name) {
        return profile->GetNode()->FindDescendant(name)->GetComponent<engine::Button>();
    }
    static std::shared_ptr<engine::Texture> Picture(int side, engine::Rgba8 colour) {
        auto texture = std::make_shared<engine::Texture>(side, side);
        texture->Fill(colour);
        return texture;
    }
    void Positive() { ASSERT_TRUE(popup->btnPositiveAction->Click()); }

    ProfilePanel* profile = nullptr;
};

// Setting a field's text counts as an edit, as the name change below shows. Opening fills the same
// fields, so it has to leave the Update button off afterwards.
TEST_F(ProfilePanelTest, OpeningShowsTheRecordAndLeavesUpdateOffUntilAnEdit) {
    profile->Open(Record());
    EXPECT_TRUE(Shown(profile));
    EXPECT_EQ(profile->inputEmail->Text(), "anna@example.com");
    EXPECT_EQ(profile->inputName->Text(), "anna");
    EXPECT_EQ(profile->inputMobileNumber->Text(), "5550100100");
    EXPECT_EQ(profile->inputDOB->Text(), "05/03/1990");
    // The limit matches the shortest number the checks accept, so a mobile number has to be
    // exactly 10 characters long.
    EXPECT_EQ(profile->inputMobileNumber->CharacterLimit(), 10);
    // No picture on the server: the default avatar, and no download.
    EXPECT_EQ(profile->imgProfilePicture->Sprite(), session.defaultAvatar);
    // The default avatar must exist; otherwise the comparison above would also hold for two empty
    // sprites.
    EXPECT_TRUE(session.defaultAvatar);
    EXPECT_FALSE(Shown(profile->photoUtility));
    EXPECT_TRUE(Shown(profile->btnBrowse));
    EXPECT_FALSE(profile->btnUpdate->Interactable());

    profile->inputName->SetText("annie");
    EXPECT_TRUE(profile->btnUpdate->Interactable());

    // The date box's edits count too, while the screen is open.
    MyExtension::Close(profile);
    profile->Open(Record());
    EXPECT_FALSE(profile->btnUpdate->Interactable());
    // No date is changed here: the end of an edit in the date box is enough to turn Update on.
    profile->datePickerDOB->OnValueChangeEnd();
    EXPECT_TRUE(profile->btnUpdate->Interactable());
}

// Joined directly to a host name, a path that starts with @ would turn that host into the user
// part of the address and make the text after it the host.
TEST_F(ProfilePanelTest, APicturePathThatLeavesTheServerIsNotFetched) {
    PlayerProfile record = Record();
    record.profilePic = "@evil.example.com/steal.png";
    profile->Open(record);
    EXPECT_FALSE(profile->userProfilePicture);
    // The record does name a picture, so the default avatar is not shown in its place and the
    // image stays empty.
    EXPECT_EQ(profile->imgProfilePicture->Sprite(), nullptr);
    EXPECT_TRUE(Shown(profile->btnBrowse));
}

// A time after the date is dropped, and the day is shown first. No date at all shows as the first
// day of year 1, while text that is no real date leaves the box empty: 29 February is accepted for
// the leap year 2000, 30 February is not.
TEST_F(ProfilePanelTest, DatesOfBirthTheServerMaySend) {
    struct Case {
        std::optional<std::string> dob;
        std::string shown;
    };
    const std::vector<Case> cases = {{"1990-03-05", "05/03/1990"},
                                     {"1990-03-05T00:00:00.000Z", "05/03/1990"},
                                     {std::nullopt, "01/01/0001"},
                                     {"not a date", ""},
                                     {"2000-02-29", "29/02/2000"},
                                     {"1990-02-30", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dob.value_or("(none)"));
        MyExtension::Close(profile);
        profile->Open(Record(c.dob));
        EXPECT_EQ(profile->inputDOB->Text(), c.shown);
        // The browse button shows that a bad date does not stop the rest of the opening.
        EXPECT_TRUE(Shown(profile->btnBrowse));
    }
}

TEST_F(ProfilePanelTest, ChecksStopAtTheFirstBrokenRule) {
    profile->Open(Record());
    struct Case {
        std::string name, email, mobile, popup;
    };
    // The order is name, email, mobile number. The first row breaks all three rules and must
    // report the name alone; each later row repairs the fields before the one it tests. The last
    // number has nine digits, one too few.
    const std::vector<Case> profileCases = {
        {"an", "", "", "Minimum name length should be 3"},
        {"anna", "anna@example", "5550100100", "Email invalid"},
        {"anna", "anna@example.com", "555010010", "Minimum mobile number length should be 10"}};
    for (const Case& c : profileCases) {
        SCOPED_TRACE(c.popup);
        profile->inputName->SetText(c.name);
        profile->inputEmail->SetText(c.email);
        profile->inputMobileNumber->SetText(c.mobile);
        ASSERT_TRUE(Control(ProfileScreens::UPDATE_BUTTON_NAME)->Click());
        EXPECT_TRUE(PopupShows(c.popup)) << popupMessage->Text();
        // A broken rule must stop the request itself, not just show a message.
        EXPECT_FALSE(Sent("UpdateProfile").has_value());
    }
    // The same struct is used again with other meanings: name holds the current password, email
    // the new one and mobile its confirmation. The first three rows each stop at a five-character
    // entry, and the last passes every length check and differs only in its final letter.
    const std::vector<Case> passwordCases = {
        {"12345", "", "", "Minimum current password length should be 6"},
        {"123456", "abcde", "", "Minimum new password length should be 6"},
        {"123456", "abcdef", "abcde", "Minimum confirm new password length should be 6"},
        {"123456", "abcdef", "abcdeg", "new password & confirm new password should be same"}};
    for (const Case& c : passwordCases) {
        SCOPED_TRACE(c.popup);
        profile->inputCurrentPassword->SetText(c.name);
        profile->inputNewPassword->SetText(c.email);
        profile->inputConfirmNewPassword->SetText(c.mobile);
        ASSERT_TRUE(Control(ProfileScreens::CHANGE_PASSWORD_BUTTON_NAME)->Click());
        EXPECT_TRUE(PopupShows(c.popup)) << popupMessage->Text();
        EXPECT_FALSE(Sent("playerChangePassword").has_value());
    }
}

// The chosen picture belongs to one opening of the screen. It is kept after an update has been
// sent and answered, and is dropped when the screen is opened again.
TEST_F(ProfilePanelTest, AChosenPictureTravelsWithEveryUpdateUntilTheNextOpening) {
    profile->Open(Record());
    profile->inputName->SetText("annie");
    ASSERT_TRUE(Control(ProfileScreens::UPDATE_BUTTON_NAME)->Click());
    auto sent = Sent("UpdateProfile");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->args.at(0).at("username"), "annie");
    EXPECT_EQ(sent->args.at(0).at("profilePic"), "");
    Answer(*sent, Envelope("success", "Profile updated", Json{{"playerId", "p-9"}}));
    EXPECT_TRUE(PopupShows("Profile updated"));
    EXPECT_FALSE(Shown(loader));

    // The photo tool announces the cropped picture; the screen shows and keeps it.
    const auto picture = Picture(8, {200, 10, 10, 255});
    // Raising the tool's event directly skips the file dialog and the crop frame; the screen
    // reacts to the announcement alone.
    profile->photoUtility->OnProfilePictureSelected.Invoke(picture);
    EXPECT_TRUE(profile->isProfilePictureChanged);
    EXPECT_EQ(profile->imgProfilePicture->Sprite()->texture, picture);
    // Two rounds are needed: a screen that forgot the picture after sending it once would pass the
    // first and fail the second. Both are answered with a failure, which must not drop the picture
    // either.
    for (int update = 0; update < 2; ++update) {
        ASSERT_TRUE(Control(ProfileScreens::UPDATE_BUTTON_NAME)->Click());
        sent = Sent("UpdateProfile");
        ASSERT_TRUE(sent.has_value());
        // The request carries the picture as Base64 text around a PNG. PNG is lossless, so the
        // decoded pixel can be compared exactly.
        const auto png = base64::Decode(sent->args.at(0).at("profilePic").get<std::string>());
        ASSERT_TRUE(png.has_value());
        const auto decoded = engine::Texture::DecodePng(*png);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->GetPixel(3, 3), (engine::Rgba8{200, 10, 10, 255}));
        Answer(*sent, Envelope("fail", "Try later"));
    }

    // The next opening (the next player, perhaps) starts without it.
    MyExtension::Close(profile);
    profile->Open(Record());
    EXPECT_FALSE(profile->isProfilePictureChanged);
    EXPECT_FALSE(profile->userProfilePicture);
    profile->inputName->SetText("anna");
    // The reopened record already has the name anna, so setting it again may count as no change.
    // The handler is called by hand to turn Update on.
    profile->OnInputValueChanged();
    ASSERT_TRUE(Control(ProfileScreens::UPDATE_BUTTON_NAME)->Click());
    sent = Sent("UpdateProfile");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->args.at(0).at("profilePic"), "");
}

// A changed password replaces the stored one only when this login is remembered and the stored
// account is this player's. Otherwise the store must stay as it was, since it may hold another
// player's login.
TEST_F(ProfilePanelTest, ANewPasswordIsRememberedOnlyForTheRememberedPlayer) {
    struct Case {
        const char* what;
        bool remembered;
        std::string storedAccount;
        bool kept;
    };
    const std::vector<Case> cases = {{"remembered, this player", true, "anna@example.com", true},
                                     {"not remembered", false, "", false},
                                     {"another player remembered", true, "bob@example.com", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store outlives one round of the loop, so it is cleared to keep one row's password
        // out of the next.
        utility->ClearPlayerCredentials();
        if (c.remembered) {
            utility->SavePlayerCredentials(PlayerCredentials(c.storedAccount, "old-pass", true));
        }
        // The session always belongs to anna, even in the row where the stored account is bob's.
        // That difference is what the last row tests.
        session.playerCredentials = PlayerCredentials("anna@example.com", "old-pass", c.remembered);
        MyExtension::Close(profile);
        profile->Open(Record());
        profile->inputCurrentPassword->SetText("old-pass");
        profile->inputNewPassword->SetText("new-pass");
        profile->inputConfirmNewPassword->SetText("new-pass");
        ASSERT_TRUE(Control(ProfileScreens::CHANGE_PASSWORD_BUTTON_NAME)->Click());
        auto sent = Sent("playerChangePassword");
        ASSERT_TRUE(sent.has_value());
        Answer(*sent, Envelope("success", "Password changed", "done"));
        EXPECT_TRUE(PopupShows("Password changed"));
        const auto stored = secrets.Lookup(PlayerLoginConstans::PASSWORD);
        // Row by row: the first must hold new-pass, the second has nothing stored, and the third
        // still has bob's old-pass.
        EXPECT_EQ(stored.value_or(""), c.kept ? "new-pass" : c.remembered ? "old-pass" : "");
        // A successful change leaves the typed passwords in their boxes.
        EXPECT_EQ(profile->inputNewPassword->Text(), "new-pass");
    }
}

// Deleting takes two steps, the button and then the popup's confirmation. A refusal leaves the
// screen and the login as they were, so the same player can try again straight away.
TEST_F(ProfilePanelTest, DeletingTheAccountEndsTheLoginUnlessRefused) {
    utility->SavePlayerCredentials(PlayerCredentials("anna@example.com", "secret9", true));
    MyExtension::Open(topBar);
    profile->Open(Record());
    ASSERT_TRUE(Control(ProfileScreens::DELETE_BUTTON_NAME)->Click());
    EXPECT_EQ(popup->txtTitle->Text(), "DELETE ACCOUNT");
    // The request is looked up only after this press, because the delete button itself just opens
    // the question.
    Positive();
    auto sent = Sent("DeletePlayerAccount");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("fail", "Not now"));
    EXPECT_TRUE(PopupShows("Not now"));
    EXPECT_TRUE(Shown(profile));
    EXPECT_TRUE(session.IsLoggedIn);

    ASSERT_TRUE(Control(ProfileScreens::DELETE_BUTTON_NAME)->Click());
    Positive();
    sent = Sent("DeletePlayerAccount");
    ASSERT_TRUE(sent.has_value());
    // Here it is the status logout, not success, that ends the login and brings the login screen
    // back.
    Answer(*sent, Envelope("logout", "Deleted"));
    EXPECT_FALSE(Shown(profile));
    EXPECT_FALSE(Shown(topBar));
    EXPECT_TRUE(Shown(login));
    EXPECT_FALSE(session.IsLoggedIn);
    // The remembered login has to go too, both the flag and the password, or it would outlive the
    // account.
    EXPECT_FALSE(utility->LoadPlayerCredentials().isRemember);
    EXPECT_FALSE(secrets.Lookup(PlayerLoginConstans::PASSWORD).has_value());
}

TEST_F(ProfilePanelTest, APictureFromTheHostingPageIsShownWhenItCanBeRead) {
    // The hosting page reaches the registry, which hands the text through the web bridge.
    engine.Root()->AddChild("WebBridge")->AddComponent<ExternalCallClass>();
    profile->Open(Record());
    EXPECT_FALSE(Shown(profile->imgProfilePictureWebgL));
    // The space and the exclamation mark are outside the Base64 alphabet, so decoding fails and
    // the image must stay hidden.
    ui->ReceiveProfileBase64Data("not base64!");
    EXPECT_TRUE(PopupShows("The picture could not be read."));
    EXPECT_FALSE(Shown(profile->imgProfilePictureWebgL));

    const auto png = Picture(4, {1, 2, 3, 255})->EncodePng();
    const std::string text = base64::Encode(png);
    ui->ReceiveProfileBase64Data(text);
    // The text is kept as it came, next to the texture decoded from it.
    EXPECT_EQ(profile->imageBase64String, text);
    ASSERT_TRUE(Shown(profile->imgProfilePictureWebgL));
    ASSERT_TRUE(profile->imgProfilePictureWebgL->Texture());
    EXPECT_EQ(profile->imgProfilePictureWebgL->Texture()->Width(), 4);
    // A picture from the page is only shown. It does not count as one the player chose in the
    // photo tool.
    EXPECT_FALSE(profile->isProfilePictureChanged);
}

} // namespace
