/*
 * Tests the panel registry against the scene as ShellScene builds it. Build() attaches a recorder
 * to the registered panels, and these write their enabling and disabling to a shared journal.
 * Tests then call UIManager or the MyExtension helpers and compare the journal, which shows order
 * and repeats that the final active flags would hide. Timed behaviour, such as the winning
 * message, is checked by running frames at 60 per second. The journal has to be cleared after any
 * set-up that switches panels, or those entries would mix with the ones under test.
 */
#include "ShellTest.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "platform/DropEffect.h"
#include "scene/ShellScene.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "shell/UtilityLoaderPanel.h"
#include "shell/UtilityMessagePanel.h"
#include "support/ScreenFixture.h"

#include <memory>

namespace {

using shelltest::ShellTest;

// Getters are checked by sprite name, so the picture needs no texture.
std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// The designed scene with every registered panel watched by a recorder that writes
// "<panel>.OnEnable" / "<panel>.OnDisable" to the journal.
class UIManagerTest : public ShellTest {
protected:
    // Has to be called first in each test, since the pointers below stay null until then. The
    // recorders are added after the scene has started, so the startup switches are not in the
    // journal; tests of startup look at the active flags instead.
    void Build() {
        const auto built =
            ShellScene::Build(Root(), &session, &screentest::BuildScreensAndGameContainers);
        ui = built.uiManager;
        canvas = built.canvas;
        holder = ui->GetNode();
        Watch(ui->backgroundPanel, "background");
        Watch(ui->splashScreenPanel, "splash");
        Watch(ui->loginPanel, "login");
        Watch(ui->signupPanel, "signup");
        Watch(ui->forgotPasswordPanel, "forgot");
        Watch(ui->topBarPanel, "topbar");
        Watch(ui->lobbyPanel, "lobby");
        Watch(ui->notificationPanel, "notification");
        Watch(ui->profilePanel, "profile");
        Watch(ui->settingPanel, "setting");
        Watch(ui->subSettingPanel, "subsetting");
        Watch(ui->inAppPurchasePanel, "purchase");
        Watch(ui->bingoGamePanel, "bingo");
        Watch(ui->pongoGamePanel, "pongo");
        Watch(ui->bingoGameWinningList, "winnings");
        Watch(ui->gameBonusDetailPanel, "bonus");
        Watch(ui->gameScoreCardPanel, "scorecard");
        Watch(ui->messagePopup, "popup");
        Watch(ui->loaderPanel, "loader");
        // The tray is the parent of its text label, and it is the parent that gets switched on and
        // off.
        ui->txtNotificationUpperTray->GetNode()->Parent()->AddComponent<enginetest::Recorder>(
            "tray", journal);
        ui->Model = Picture("ball");
        // Adding a recorder to an active panel can itself write entries, so the journal starts
        // empty only from here.
        journal.clear();
    }

    void Watch(engine::Component* panel, const std::string& name) {
        panel->GetNode()->AddComponent<enginetest::Recorder>(name, journal);
    }

    // The panels' showing and hiding, in order.
    std::vector<std::string> Switches() const {
        std::vector<std::string> switches;
        for (const auto& entry : journal) {
            if (entry.ends_with(".OnEnable") || entry.ends_with(".OnDisable")) {
                switches.push_back(entry);
            }
        }
        return switches;
    }

    // Disabling a panel that is already closed writes nothing. Everything is opened first so that
    // each panel a method closes leaves an entry, and the entries from opening are then dropped.
    void OpenAll() {
        for (int i = 0; i < canvas->ChildCount(); ++i) {
            canvas->GetChild(i)->SetActive(true);
        }
        journal.clear();
    }

    GameAssetData session;
    engine::Node* holder = nullptr;
    engine::Node* canvas = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, StartupClosesEveryCanvasChildThenOpensBackgroundAndSplash) {
    Build();
    EXPECT_EQ(UIManager::Instance, ui);
    for (int i = 0; i < canvas->ChildCount(); ++i) {
        engine::Node* child = canvas->GetChild(i);
        // The effect's layer is no panel: the scene turns it back on at once.
        const bool open = child == ui->backgroundPanel->GetNode() ||
                          child == ui->splashScreenPanel->GetNode() ||
                          child == ui->Animations->GetNode();
        EXPECT_EQ(child->ActiveSelf(), open) << child->Name();
    }
}

TEST_F(UIManagerTest, CloseAllPanelsClosesItsPanelsInOrderAndLeavesTheRest) {
    Build();
    OpenAll();
    // The whole list is compared, so an extra panel, a missing one or a changed order fails the
    // test.
    ui->CloseAllPanels();
    const std::vector<std::string> expected = {
        "splash.OnDisable",     "login.OnDisable",        "signup.OnDisable",  "forgot.OnDisable",
        "lobby.OnDisable",      "notification.OnDisable", "profile.OnDisable", "setting.OnDisable",
        "subsetting.OnDisable", "purchase.OnDisable",     "bingo.OnDisable",
        "pongo.OnDisable"};
    // Nothing else is closed: the top bar, background, popup, loader, winnings, bonus and
    // score card panels stay as they were.
    EXPECT_EQ(Switches(), expected);
    EXPECT_TRUE(ui->topBarPanel->GetNode()->ActiveSelf());
}

TEST_F(UIManagerTest, CloseAllSubPanelsAndCanvasChildren) {
    Build();
    OpenAll();
    // The lobby closes last here, after the four panels, whereas CloseAllPanels closes it before
    // them.
    ui->CloseAllSubPanels();
    EXPECT_EQ(Switches(), (std::vector<std::string>{"notification.OnDisable", "profile.OnDisable",
                                                    "setting.OnDisable", "subsetting.OnDisable",
                                                    "lobby.OnDisable"}));
    EXPECT_TRUE(ui->topBarPanel->GetNode()->ActiveSelf());

    // Works on the canvas's children rather than on the registered panels, so it also closes the
    // top bar that the call above left open.
    ui->CloseAllCanvasChildPanels();
    for (int i = 0; i < canvas->ChildCount(); ++i) {
        EXPECT_FALSE(canvas->GetChild(i)->ActiveSelf()) << canvas->GetChild(i)->Name();
    }
}

TEST_F(UIManagerTest, OpenAndCloseRunSetUpAndTearDownOnceAndSkipRemovedPanels) {
    Build();
    MyExtension::Open(ui->loginPanel);
    // The repeated Open and Close find the panel already in the wanted state, so set-up and
    // tear-down do not run twice.
    MyExtension::Open(ui->loginPanel);
    MyExtension::Close(ui->loginPanel);
    MyExtension::Close(ui->loginPanel);
    EXPECT_EQ(Switches(), (std::vector<std::string>{"login.OnEnable", "login.OnDisable"}));

    engine::Destroy(ui->signupPanel->GetNode());
    // Destroying the node may write a disable entry of its own; cleared, so that what follows
    // shows the effect of Close alone.
    journal.clear();
    MyExtension::Close(ui->signupPanel); // removed in this frame: nothing happens
    // The casts choose between the component and the node overload; a bare nullptr would not say
    // which is meant.
    MyExtension::Open(static_cast<engine::Component*>(nullptr));
    MyExtension::Close(static_cast<engine::Node*>(nullptr));
    EXPECT_TRUE(Switches().empty());
}

TEST_F(UIManagerTest, RegistryGettersKeepToTheirBounds) {
    Build();
    ui->spriteBackground1 = Picture("bg1");
    ui->spriteBackground2 = Picture("bg2");
    ui->spriteBackground3 = Picture("bg3");
    ui->spriteBackground4 = Picture("bg4");
    ui->spriteBackground5 = Picture("bg5");
    ui->emojiSpriteList = {Picture("e0"), Picture("e1"), Picture("e2")};
    ui->defaultMarker.colorMarker = engine::Color::Black();
    ui->defaultHighlightMarker.colorMarker = engine::Color::White();

    // Backgrounds are numbered from 1 to 5, and ids outside that range give the first. Emojis are
    // indexed from 0 in a list of three, and ids outside it give the first as well. So id 2 yields
    // "bg2" but the third emoji, "e2", while id 3 yields "bg3" and falls back to "e0".
    const struct {
        int id;
        const char* background;
        const char* emoji;
    } cases[] = {{-1, "bg1", "e0"}, {0, "bg1", "e0"}, {1, "bg1", "e1"}, {2, "bg2", "e2"},
                 {3, "bg3", "e0"},  {5, "bg5", "e0"}, {6, "bg1", "e0"}, {99, "bg1", "e0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ui->GetBackgroundSprite(c.id)->name, c.background) << c.id;
        EXPECT_EQ(ui->GetEmoji(c.id)->name, c.emoji) << c.id;
        // Addresses are compared, so the getter has to return the registry's own default entry and
        // not a copy with equal contents.
        EXPECT_EQ(&ui->GetMarkerData(c.id), &ui->defaultMarker) << c.id;
        EXPECT_EQ(&ui->GetHighlightMarkerData(c.id), &ui->defaultHighlightMarker) << c.id;
    }
    EXPECT_EQ(ui->EmojiCount(), 3);
    ui->emojiSpriteList.clear();
    // With an empty list there is no first emoji to fall back on, and the result is null.
    EXPECT_EQ(ui->GetEmoji(0), nullptr);
}

TEST_F(UIManagerTest, NotificationTrayRestartsWithANewTextAndIgnoresAnEmptyOne) {
    Build();
    engine::Node* tray = ui->txtNotificationUpperTray->GetNode()->Parent();
    ui->DisplayNotificationUpperTray("Game starts soon");
    // The tray was closed, so showing it takes a single enable.
    EXPECT_EQ(Switches(), (std::vector<std::string>{"tray.OnEnable"}));
    EXPECT_EQ(ui->txtNotificationUpperTray->Text(), "Game starts soon");

    journal.clear();
    ui->DisplayNotificationUpperTray("You won");
    // An open tray is switched off and on again, so that its OnEnable runs afresh for the new
    // text.
    EXPECT_EQ(Switches(), (std::vector<std::string>{"tray.OnDisable", "tray.OnEnable"}));

    journal.clear();
    tray->SetActive(false);
    // Drops the disable entry that closing the tray by hand has just written.
    journal.clear();
    ui->DisplayNotificationUpperTray("");
    EXPECT_TRUE(Switches().empty());
    EXPECT_FALSE(tray->ActiveSelf());
    // An empty message leaves the previous text in place as well as keeping the tray closed.
    EXPECT_EQ(ui->txtNotificationUpperTray->Text(), "You won");
}

TEST_F(UIManagerTest, WinningAnimationThrowsTheModelAndShowsTheMessageAfterTheWait) {
    Build();
    // The second argument is the wait in seconds before the message. It is separate from the
    // effect's duration, which is 3 s here.
    ui->LaunchWinningAnimation("Full house!", 1.0);
    ASSERT_TRUE(ui->Animations->Running());
    EXPECT_EQ(ui->Animations->Copies().size(), 100u);
    EXPECT_EQ(ui->Animations->Model(), ui->Model);
    EXPECT_DOUBLE_EQ(ui->Animations->Duration(), 3.0);
    EXPECT_FALSE(ui->messagePopup->GetNode()->ActiveSelf());

    // 59 frames are about 0.98 s and two more make 1.02 s, so the popup must appear around the
    // one-second mark, with a frame of slack on either side.
    Frame(59);
    EXPECT_FALSE(ui->messagePopup->GetNode()->ActiveSelf());
    Frame(2);
    EXPECT_TRUE(ui->messagePopup->GetNode()->ActiveSelf());
    EXPECT_EQ(ui->messagePopup->txtMessage->Text(), "Full house!");
}

TEST_F(UIManagerTest, AnEmptyWinningMessageOnlyThrowsTheEffect) {
    Build();
    // Closing every canvas child hides the effect's layer; a launch shows it again.
    ui->CloseAllCanvasChildPanels();
    ui->LaunchWinningAnimation("", 0);
    // Checks the whole chain of parents, since the layer's own flag would not show a hidden
    // ancestor.
    EXPECT_TRUE(ui->Animations->GetNode()->ActiveInHierarchy());
    // With a wait of 0 a popup would be due almost at once, so two frames are enough to show that
    // none comes.
    Frame(2);
    EXPECT_TRUE(ui->Animations->Running());
    EXPECT_FALSE(ui->messagePopup->GetNode()->ActiveSelf());
    // 181 more frames pass the three-second duration, so the effect has to be over.
    Frame(3 * 60 + 1);
    EXPECT_FALSE(ui->Animations->Running());
}

TEST_F(UIManagerTest, TheLoaderAndTheLoggedInFlagFollowTheRegistry) {
    Build();
    ui->DisplayLoader(true);
    EXPECT_TRUE(ui->loaderPanel->GetNode()->ActiveSelf());
    ui->DisplayLoader(false);
    EXPECT_FALSE(ui->loaderPanel->GetNode()->ActiveSelf());

    session.IsLoggedIn = true;
    // Switching off the node that holds UIManager clears the session's flag, so a login does not
    // outlast the manager's being disabled.
    holder->SetActive(false);
    EXPECT_FALSE(session.IsLoggedIn);
}

} // namespace
