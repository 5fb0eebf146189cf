/*
 * Checks the account screens as they are built into the scene, mostly through the controls a
 * player would touch: buttons and toggles are found by node name and clicked, and texts are typed
 * into focused fields. Each test starts with a built scene, a connected peer and the login panel
 * open. The tests follow the login form from its layout to the request it sends, then the ways
 * back from the other account panels. The last one builds the server picker under a root of its
 * own and checks what it stores.
 */
#include "scene/AccountScreens.h"
#include "scene/ScreenPanels.h"
#include "scene/ShellScene.h"
#include "shell/TabToNextController.h"
#include "startup/CustomURLScene.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using screentest::Json;

// The designed screens in the shell's scene, as the application builds them.
class LoginDesignTest : public screentest::ScreenTest {
protected:
    // Build makes the panels, so it comes before the login panel is opened; the connection is up
    // by then, so a submitted form can reach the peer.
    void SetUp() override {
        Build();
        Connect();
        MyExtension::Open(login);
    }

    // The search starts at the panel's own node, because several panels use the same name for
    // their back button. A missing node and a node without a button both give null.
    engine::Button* Control(const engine::Component* panel, const std::string& name) {
        engine::Node* node = panel->GetNode()->FindDescendant(name);
        return node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
    }
    // Types as the keyboard does: focus, then characters.
    static void TypeInto(engine::InputField* field, const std::string& text) {
        field->ActivateInputField();
        field->TypeText(text);
    }
};

// The panel checks that its fields are set when it wakes; this is where they sit and how
// they start.
TEST_F(LoginDesignTest, TheFieldsSitInsideThePanelAndStartMasked) {
    engine::Node* node = login->GetNode();
    for (const engine::Component* part :
         std::vector<const engine::Component*>{login->inputEmailUsername, login->inputPassword,
                                               login->toggleIsRemember, login->imgPassword}) {
        EXPECT_TRUE(part->GetNode()->IsChildOf(node));
        EXPECT_TRUE(Shown(part));
    }
    EXPECT_EQ(login->inputPassword->GetContentType(), engine::InputField::ContentType::Password);
    // The two sprites must differ, or the next check would hold for a shown password as well as
    // for a masked one.
    EXPECT_NE(login->ShowImg, login->HideImg);
    EXPECT_EQ(login->imgPassword->Sprite(), login->HideImg);
    auto* tab = login->inputEmailUsername->GetComponent<TabToNextController>();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->nextField, login->inputPassword);
    // The name is added to the failure text to tell which of the buttons is missing.
    for (const char* name : {AccountScreens::LOGIN_BUTTON_NAME, AccountScreens::SIGNUP_BUTTON_NAME,
                             AccountScreens::FORGOT_BUTTON_NAME}) {
        EXPECT_NE(Control(login, name), nullptr) << name;
    }
}

TEST_F(LoginDesignTest, TheLoginButtonAndEnterSendTheTypedForm) {
    TypeInto(login->inputEmailUsername, "demo@bingo.test");
    TypeInto(login->inputPassword, "demo1234");
    ASSERT_TRUE(login->toggleIsRemember->Click());
    ASSERT_TRUE(Control(login, AccountScreens::LOGIN_BUTTON_NAME)->Click());
    // Sent hands over the request and does not return it again, so the later check for Enter needs
    // a second request.
    auto sent = Sent("LoginPlayer");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->args.at(0).at("email"), "demo@bingo.test");
    EXPECT_EQ(sent->args.at(0).at("password"), "demo1234");
    EXPECT_EQ(sent->args.at(0).at("forceLogin"), false);
    EXPECT_TRUE(login->playerCreds.isRemember);
    // The request is never answered here, so the loader it raised is taken down by hand before the
    // form is submitted again.
    ui->DisplayLoader(false);

    // Enter in the password field submits the same form.
    login->inputPassword->ActivateInputField();
    login->inputPassword->Submit();
    EXPECT_TRUE(Sent("LoginPlayer").has_value());
}

TEST_F(LoginDesignTest, TheEyeShowsAndMasksThePassword) {
    TypeInto(login->inputPassword, "secret99");
    auto* eye = login->GetNode()
                    ->FindDescendant(AccountScreens::EYE_TOGGLE_NAME)
                    ->GetComponent<engine::Toggle>();
    ASSERT_NE(eye, nullptr);
    ASSERT_TRUE(eye->Click());
    EXPECT_NE(login->inputPassword->GetContentType(), engine::InputField::ContentType::Password);
    EXPECT_EQ(login->imgPassword->Sprite(), login->ShowImg);
    // DisplayText is what the field draws, while Text, checked at the end, is what it holds:
    // masking changes the first and must leave the second alone.
    EXPECT_EQ(login->inputPassword->DisplayText(), "secret99");
    ASSERT_TRUE(eye->Click());
    EXPECT_EQ(login->inputPassword->GetContentType(), engine::InputField::ContentType::Password);
    EXPECT_EQ(login->imgPassword->Sprite(), login->HideImg);
    EXPECT_EQ(login->inputPassword->Text(), "secret99");
}

TEST_F(LoginDesignTest, AccountPanelsLeadBackWhereThePlayerCameFrom) {
    // Sign-up and recovery come from the login panel and go back to it.
    ASSERT_TRUE(Control(login, AccountScreens::SIGNUP_BUTTON_NAME)->Click());
    EXPECT_FALSE(Shown(login));
    ASSERT_TRUE(Shown(ui->signupPanel));
    // The way back is taken from inside the panel just opened, and the login panel must be the one
    // that returns.
    ASSERT_TRUE(Control(ui->signupPanel, AccountScreens::BACK_BUTTON_NAME)->Click());
    EXPECT_FALSE(Shown(ui->signupPanel));
    EXPECT_TRUE(Shown(login));

    ASSERT_TRUE(Control(login, AccountScreens::FORGOT_BUTTON_NAME)->Click());
    ASSERT_TRUE(Shown(ui->forgotPasswordPanel));
    ASSERT_TRUE(Control(ui->forgotPasswordPanel, AccountScreens::BACK_BUTTON_NAME)->Click());
    EXPECT_TRUE(Shown(login));

    // Profile, settings and their pages go back to the game selection.
    MyExtension::Close(login);
    // The panels are opened directly, since only their way back is checked.
    for (engine::Behaviour* panel :
         std::vector<engine::Behaviour*>{ui->profilePanel, ui->settingPanel, ui->subSettingPanel}) {
        MyExtension::Open(panel);
        ASSERT_TRUE(Control(panel, AccountScreens::BACK_BUTTON_NAME)->Click());
        EXPECT_FALSE(Shown(panel));
        EXPECT_TRUE(Shown(ui->lobbyPanel->lobbyGameSelection));
    }
}

TEST_F(LoginDesignTest, TheServerPickerStoresTheChoiceAndLoadsTheMainScene) {
    // Stored before the picker is built, so the picker finds it when it starts up in the frame
    // below.
    settings.SetString(CustomURLScene::DROPDOWN_CUSTOM_URL, "http://127.0.0.1:3000");
    int loads = 0;
    engine::Node* pickerRoot = engine.Root()->AddChild("PickerScene");
    // The callback takes the place of loading the main scene and counts how often it is asked to.
    CustomURLScene* picker = AccountScreens::BuildCustomURLScene(pickerRoot, [&loads] { ++loads; });
    Frame();
    EXPECT_EQ(picker->inptSocketURL->Text(), "http://127.0.0.1:3000");
    EXPECT_FALSE(picker->inptSocketURL->ReadOnly());

    // Choosing the staging entry goes through the dropdown's own change handler.
    picker->dropdownServerList->SetValue(2);
    // The address of a fixed entry cannot be edited, unlike the custom one checked above.
    EXPECT_TRUE(picker->inptSocketURL->ReadOnly());
    EXPECT_FALSE(Shown(picker->txtEgUrl));
    // Read from the field instead of being written out, so the test holds whatever address the
    // entry has.
    const std::string staging = picker->inptSocketURL->Text();
    ASSERT_TRUE(pickerRoot->FindDescendant(AccountScreens::SUBMIT_BUTTON_NAME)
                    ->GetComponent<engine::Button>()
                    ->Click());
    EXPECT_EQ(loads, 1);
    // The default of -1 is no entry of the list, so a setting that was never stored fails the
    // check.
    EXPECT_EQ(settings.GetInt(CustomURLScene::SERVER_INDEX, -1), 2);
    EXPECT_EQ(settings.GetString(CustomURLScene::CUSTOM_URL, ""), staging);
    // The player's own address has a separate key and survives the choice of another server.
    EXPECT_EQ(settings.GetString(CustomURLScene::DROPDOWN_CUSTOM_URL, ""), "http://127.0.0.1:3000");
}

} // namespace
