/*
 * Taps the buttons of the shell's shared popup and checks which texts and buttons each kind of
 * popup shows and in what order a tap plays the click, hides the popup and runs the caller's
 * action. The fixture sets up a sound manager and then the designed scene. Actions made by Note
 * write what they observed to the journal when they run, so a test can read the order of sound,
 * action and hiding from plain strings.
 */
#include "ShellTest.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "platform/Audio.h"
#include "scene/ShellScene.h"
#include "shell/GameAssetData.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"
#include "shell/UtilityMessagePanel.h"

namespace {

using shelltest::ShellTest;

class MessagePanelTest : public ShellTest {
protected:
    MessagePanelTest() {
        // A click sound that the test can see start.
        auto clip = std::make_shared<const AudioClip>("click", 1000, std::vector<float>(1000));
        Root()->AddChild("Sound")->AddComponent<SoundManager>(
            std::vector<Sound>{Sound{"mouseClick1", clip, 1, false, nullptr}});
        // Instance is there only once the manager has been added, so this read has to follow
        // AddComponent. The player kept here is the one Note asks whether the click is sounding.
        click = SoundManager::Instance->sounds[0].source;

        // The designed popup, in the shell's scene.
        const auto built = ShellScene::Build(Root(), &session);
        canvas = built.canvas;
        popup = built.uiManager->messagePopup;
    }

    bool Shown() const { return popup->GetNode()->ActiveSelf(); }
    bool Visible(engine::Button* button) const { return button->GetNode()->ActiveSelf(); }
    // The action runs while the click sound already plays and records whether the popup was
    // still shown at that moment.
    std::function<void()> Note(const std::string& name) {
        // The name is captured by copy because the caller's string may be gone by the time of the
        // tap. Sound and visibility are read when the action runs, not when Note is called.
        return [this, name] {
            journal.push_back(name + (click->IsPlaying() ? " clicked" : " silent") +
                              (Shown() ? " shown" : " hidden"));
        };
    }

    GameAssetData session;
    engine::Node* canvas = nullptr;
    UtilityMessagePanel* popup = nullptr;
    AudioPlayer* click = nullptr;
};

TEST_F(MessagePanelTest, MessagePopupsShowOkOnlyAndRunSoundActionThenHide) {
    popup->DisplayMessagePopup("", "Internet connection not found", Note("ok"));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Visible(popup->btnOk));
    EXPECT_FALSE(Visible(popup->btnPositiveAction));
    EXPECT_FALSE(Visible(popup->btnNegativeAction));
    EXPECT_EQ(popup->txtOkButton->Text(), "OK");
    EXPECT_EQ(popup->txtMessage->Text(), "Internet connection not found");
    popup->btnOk->Click();
    // For OK the order is sound, action, hide: "clicked" means the sound had started, "shown" that
    // the popup was not yet hidden.
    EXPECT_EQ(journal, (std::vector<std::string>{"ok clicked shown"}));
    EXPECT_FALSE(Shown());

    // The empty action must be skipped, since calling an empty std::function throws. The tap then
    // only hides the popup.
    popup->DisplayMessagePopup("", "Saved", "CONTINUE", {});
    EXPECT_EQ(popup->txtOkButton->Text(), "CONTINUE");
    popup->btnOk->Click();
    EXPECT_FALSE(Shown());
}

TEST_F(MessagePanelTest, TitleIsHiddenWhenEmptyAndUpperCaseOtherwise) {
    popup->DisplayMessagePopup("Network Issue", "Internet connection not found");
    EXPECT_TRUE(popup->titleContainer->ActiveSelf());
    EXPECT_EQ(popup->txtTitle->Text(), "NETWORK ISSUE");
    // In UTF-8 the letters å, æ and ø take two bytes each, so upper-casing byte by byte would
    // leave them small.
    popup->SetTitle("Blåbær øl");
    EXPECT_EQ(popup->txtTitle->Text(), "BLÅBÆR ØL");
    // The same popup object is used again, so an empty title has to hide the container that the
    // previous title had shown.
    popup->DisplayMessagePopup("", "x");
    EXPECT_FALSE(popup->titleContainer->ActiveSelf());
}

TEST_F(MessagePanelTest, YesNoConfirmationOrdersHideAndAnswer) {
    std::vector<bool> answers;
    auto answer = [&](bool yes) {
        answers.push_back(yes);
        journal.push_back(Shown() ? "shown" : "hidden");
    };
    popup->DisplayConfirmationPopup("", "Quit the game?", answer);
    EXPECT_FALSE(Visible(popup->btnOk));
    EXPECT_TRUE(Visible(popup->btnPositiveAction));
    EXPECT_EQ(popup->txtPositiveButton->Text(), "YES");
    EXPECT_EQ(popup->txtNegativeButton->Text(), "NO");
    popup->btnPositiveAction->Click();
    EXPECT_FALSE(Shown());

    popup->DisplayConfirmationPopup("", "Quit the game?", answer);
    popup->btnNegativeAction->Click();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // Positive hides first; negative answers while still shown.
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden", "shown"}));
}

TEST_F(MessagePanelTest, SixArgumentConfirmationHidesBeforeThePositiveAction) {
    popup->DisplayConfirmationPopup("", "Already logged in elsewhere", "Login", "Cancel", [this] {
        Note("login")();
        // The action's own popup must stay on screen.
        popup->DisplayMessagePopup("Network Issue", "Internet connection not found");
    });
    EXPECT_EQ(popup->txtPositiveButton->Text(), "Login");
    EXPECT_EQ(popup->txtNegativeButton->Text(), "Cancel");
    popup->btnPositiveAction->Click();
    // The journal says "hidden" because the popup closed before the action ran. Hiding afterwards
    // would also close the network message that the action has just opened, which the next checks
    // expect to see.
    EXPECT_EQ(journal, (std::vector<std::string>{"login clicked hidden"}));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popup->txtTitle->Text(), "NETWORK ISSUE");
    EXPECT_TRUE(Visible(popup->btnOk));
}

TEST_F(MessagePanelTest, SixArgumentNegativeHidesOnlyWithoutItsOwnAction) {
    popup->DisplayConfirmationPopup("", "Update needed", "Update", "Quit", Note("update"),
                                    Note("quit"));
    popup->btnNegativeAction->Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"quit clicked shown"}));
    // A caller that passes its own negative action gets the popup left open and has to hide it
    // itself if it wants it gone.
    EXPECT_TRUE(Shown());

    popup->DisplayConfirmationPopup("", "Leave?", "Yes", "No", Note("leave"));
    popup->btnNegativeAction->Click();
    EXPECT_FALSE(Shown());
}

TEST_F(MessagePanelTest, ANewPopupReplacesTheEarlierActionsInPlace) {
    popup->DisplayMessagePopup("", "first", Note("first ok"));
    const int index = popup->GetNode()->GetSiblingIndex();
    popup->DisplayConfirmationPopup("", "second", "Yes", "No", Note("second yes"));
    // The popup was already in front from the first call, so opening it again leaves its place
    // among its siblings as it was.
    EXPECT_EQ(popup->GetNode()->GetSiblingIndex(), index);
    EXPECT_FALSE(Visible(popup->btnOk));
    EXPECT_EQ(popup->txtMessage->Text(), "second");
    popup->btnNegativeAction->Click();
    // The second popup has no negative action, and neither "first ok" nor "second yes" may run:
    // the new call drops the old OK action, and a No tap does not run the Yes action.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(Shown());
}

// OK runs its action before hiding. If that action opens another popup on the same object, the
// hide that would follow has to be left out, or the new message would vanish at once.
TEST_F(MessagePanelTest, AnActionThatOpensAPopupKeepsItShown) {
    popup->DisplayMessagePopup("", "Purchase failed", [this] {
        popup->DisplayMessagePopup("", "We will try again later");
    });
    popup->btnOk->Click();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popup->txtMessage->Text(), "We will try again later");
}

TEST_F(MessagePanelTest, OpeningBringsThePopupToTheFrontAndCloseRunsNothing) {
    // A child added after the popup takes the last place, so the popup is no longer in front and
    // opening it has something to change.
    canvas->AddChild("A later panel");
    EXPECT_NE(popup->GetNode()->GetSiblingIndex(), canvas->ChildCount() - 1);
    popup->DisplayMessagePopup("", "x", Note("ok"));
    EXPECT_EQ(popup->GetNode()->GetSiblingIndex(), canvas->ChildCount() - 1);
    popup->OnCloseButtonTap();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(journal.empty());
}

} // namespace
