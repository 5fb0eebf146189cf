#include "ShellTest.h"
#include "account/ForgotPasswordPanel.h"
#include "account/LoginPanel.h"
#include "account/ProfilePanel.h"
#include "account/SettingPanel.h"
#include "account/SignupPanel.h"
#include "account/SubSettingPanel.h"
#include "engine/CanvasGroup.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/bingo/BingoGamePanel.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "game/bingo/BingoGameTicketPurchasePanel.h"
#include "game/bingo/BingoGameWinningList.h"
#include "game/bingo/GameBonusDetailPanel.h"
#include "game/bingo/PrefabGameBonusData.h"
#include "game/bingo/PrefabPongoWinningPatternPanel.h"
#include "lobby/BackgroundPanel.h"
#include "lobby/GameScoreCardPanel.h"
#include "lobby/PrefabScoreCardPlayerData.h"
#include "lobby/LobbyPanel.h"
#include "lobby/TopBarPanel.h"
#include "notify/NotificationPanel.h"
#include "platform/DropEffect.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "startup/SplashScreenPanel.h"
#include "shell/UIManager.h"
#include "shell/UtilityLoaderPanel.h"
#include "shell/UtilityMessagePanel.h"
#include "wallet/InAppPurchasePanel.h"

#include <memory>

namespace {

using shelltest::ShellTest;

std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// A canvas with every registered panel as a child, each watched by a recorder that writes
// "<panel>.OnEnable" / "<panel>.OnDisable" to the journal.
class UIManagerTest : public ShellTest {
protected:
    template <class T> T* Panel(const std::string& name, engine::Node* node = nullptr) {
        if (node == nullptr) {
            node = canvas->AddChild(name);
        }
        node->AddComponent<enginetest::Recorder>(name, journal);
        return node->AddComponent<T>();
    }

    // The container wakes with its two panels and its background in place.
    BingoGamePanel* BingoContainer() {
        engine::Node* node = canvas->AddChild("bingo");
        node->SetActive(false);
        auto* panel = Panel<BingoGamePanel>("bingo", node);
        panel->bingoGameTicketPurchasePanel = ClosedChild<BingoGameTicketPurchasePanel>(node);
        panel->bingoGamePlayPanel = ClosedChild<BingoGamePlayPanel>(node);
        panel->imgBackground = node->AddComponent<engine::Image>();
        node->SetActive(true);
        return panel;
    }
    // The game overlays wake wired, with plain widgets for their rows and containers.
    BingoGameWinningList* WinningList() {
        engine::Node* node = canvas->AddChild("winnings");
        node->SetActive(false);
        auto* list = Panel<BingoGameWinningList>("winnings", node);
        for (auto row : {&BingoGameWinningList::firstColumn, &BingoGameWinningList::secondColumn,
                         &BingoGameWinningList::thirdColumn, &BingoGameWinningList::fourthColumn,
                         &BingoGameWinningList::fifthColumn, &BingoGameWinningList::firstRow,
                         &BingoGameWinningList::secondRow, &BingoGameWinningList::thirdRow,
                         &BingoGameWinningList::fourthRow, &BingoGameWinningList::fifthRow,
                         &BingoGameWinningList::fourCorner, &BingoGameWinningList::nineCenterSquare,
                         &BingoGameWinningList::rightDiagonalLine,
                         &BingoGameWinningList::leftDiagonalLine, &BingoGameWinningList::fullHouse}) {
            engine::Node* rowNode = node->AddChild("row");
            auto* panel = rowNode->AddComponent<PrefabPongoWinningPatternPanel>();
            panel->txtPrize = rowNode->AddComponent<engine::Label>();
            panel->canvasGroup = rowNode->AddComponent<engine::CanvasGroup>();
            list->*row = panel;
        }
        node->SetActive(true);
        return list;
    }
    GameBonusDetailPanel* BonusPanel() {
        engine::Node* node = canvas->AddChild("bonus");
        node->SetActive(false);
        auto* panel = Panel<GameBonusDetailPanel>("bonus", node);
        panel->txtNoRecordFound = node->AddChild("none")->AddComponent<engine::Label>();
        panel->transformContainer = node->AddChild("rows");
        panel->prefabGameBonusData = [](engine::Node* parent) {
            return ClosedChild<PrefabGameBonusData>(parent);
        };
        node->SetActive(true);
        return panel;
    }
    GameScoreCardPanel* ScoreCard() {
        engine::Node* node = canvas->AddChild("scorecard");
        node->SetActive(false);
        auto* panel = Panel<GameScoreCardPanel>("scorecard", node);
        panel->transformContainer = node->AddChild("rows");
        panel->contentSizeFitter =
            panel->transformContainer->AddComponent<engine::ContentSizeFitter>();
        panel->prefabScoreCardPlayerData = [](engine::Node* parent) {
            return ClosedChild<PrefabScoreCardPlayerData>(parent);
        };
        node->SetActive(true);
        return panel;
    }
    template <class T> static T* ClosedChild(engine::Node* parent) {
        engine::Node* child = parent->AddChild("child");
        child->SetActive(false);
        return child->AddComponent<T>();
    }

    void Build() {
        holder = Root()->AddChild("UIManager");
        holder->SetActive(false);
        ui = holder->AddComponent<UIManager>();
        canvas = Root()->AddChild("Canvas");
        ui->canvas = canvas;
        ui->gameAssetData = &session;
        ui->backgroundPanel = Panel<BackgroundPanel>("background");
        ui->splashScreenPanel = Panel<SplashScreenPanel>("splash");
        ui->loginPanel = Panel<LoginPanel>("login");
        ui->signupPanel = Panel<SignupPanel>("signup");
        ui->forgotPasswordPanel = Panel<ForgotPasswordPanel>("forgot");
        ui->topBarPanel = Panel<TopBarPanel>("topbar");
        ui->lobbyPanel = Panel<LobbyPanel>("lobby");
        ui->notificationPanel = Panel<NotificationPanel>("notification");
        ui->profilePanel = Panel<ProfilePanel>("profile");
        ui->settingPanel = Panel<SettingPanel>("setting");
        ui->subSettingPanel = Panel<SubSettingPanel>("subsetting");
        ui->inAppPurchasePanel = Panel<InAppPurchasePanel>("purchase");
        ui->bingoGamePanel = BingoContainer();
        ui->bingoGameWinningList = WinningList();
        ui->gameBonusDetailPanel = BonusPanel();
        ui->gameScoreCardPanel = ScoreCard();
        ui->messagePopup = Panel<UtilityMessagePanel>("popup");
        ui->loaderPanel = Panel<UtilityLoaderPanel>("loader");
        engine::Node* trayNode = canvas->AddChild("tray");
        ui->txtNotificationUpperTray = trayNode->AddChild("text")->AddComponent<engine::Label>();
        trayNode->AddComponent<enginetest::Recorder>("tray", journal);
        ui->Animations = Root()->AddChild("effect")->AddComponent<DropEffect>();
        ui->Model = Picture("ball");
        holder->SetActive(true);
        journal.clear();
    }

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
        const bool open = child->Name() == "background" || child->Name() == "splash";
        EXPECT_EQ(child->ActiveSelf(), open) << child->Name();
    }
}

TEST_F(UIManagerTest, CloseAllPanelsClosesItsElevenInOrderAndLeavesTheRest) {
    Build();
    OpenAll();
    ui->CloseAllPanels();
    const std::vector<std::string> expected = {
        "splash.OnDisable",     "login.OnDisable",        "signup.OnDisable",  "forgot.OnDisable",
        "lobby.OnDisable",      "notification.OnDisable", "profile.OnDisable", "setting.OnDisable",
        "subsetting.OnDisable", "purchase.OnDisable",     "bingo.OnDisable"};
    // Nothing else is closed: the top bar, background, popup, loader, winnings, bonus and
    // score card panels stay as they were.
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(canvas->FindChild("topbar")->ActiveSelf());
}

TEST_F(UIManagerTest, CloseAllSubPanelsAndCanvasChildren) {
    Build();
    OpenAll();
    ui->CloseAllSubPanels();
    EXPECT_EQ(journal, (std::vector<std::string>{"notification.OnDisable", "profile.OnDisable",
                                                 "setting.OnDisable", "subsetting.OnDisable",
                                                 "lobby.OnDisable"}));
    EXPECT_TRUE(canvas->FindChild("topbar")->ActiveSelf());

    ui->CloseAllCanvasChildPanels();
    for (int i = 0; i < canvas->ChildCount(); ++i) {
        EXPECT_FALSE(canvas->GetChild(i)->ActiveSelf()) << canvas->GetChild(i)->Name();
    }
}

TEST_F(UIManagerTest, OpenAndCloseRunSetUpAndTearDownOnceAndSkipRemovedPanels) {
    Build();
    MyExtension::Open(ui->loginPanel);
    MyExtension::Open(ui->loginPanel);
    MyExtension::Close(ui->loginPanel);
    MyExtension::Close(ui->loginPanel);
    EXPECT_EQ(journal, (std::vector<std::string>{"login.OnEnable", "login.OnDisable"}));

    engine::Destroy(ui->signupPanel->GetNode());
    journal.clear();
    MyExtension::Close(ui->signupPanel); // removed in this frame: nothing happens
    MyExtension::Open(static_cast<engine::Component*>(nullptr));
    MyExtension::Close(static_cast<engine::Node*>(nullptr));
    EXPECT_TRUE(journal.empty());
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

    const struct {
        int id;
        const char* background;
        const char* emoji;
    } cases[] = {{-1, "bg1", "e0"}, {0, "bg1", "e0"}, {1, "bg1", "e1"}, {2, "bg2", "e2"},
                 {3, "bg3", "e0"},  {5, "bg5", "e0"}, {6, "bg1", "e0"}, {99, "bg1", "e0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ui->GetBackgroundSprite(c.id)->name, c.background) << c.id;
        EXPECT_EQ(ui->GetEmoji(c.id)->name, c.emoji) << c.id;
        EXPECT_EQ(&ui->GetMarkerData(c.id), &ui->defaultMarker) << c.id;
        EXPECT_EQ(&ui->GetHighlightMarkerData(c.id), &ui->defaultHighlightMarker) << c.id;
    }
    EXPECT_EQ(ui->EmojiCount(), 3);
    ui->emojiSpriteList.clear();
    EXPECT_EQ(ui->GetEmoji(0), nullptr);
}

TEST_F(UIManagerTest, NotificationTrayRestartsWithANewTextAndIgnoresAnEmptyOne) {
    Build();
    engine::Node* tray = ui->txtNotificationUpperTray->GetNode()->Parent();
    ui->DisplayNotificationUpperTray("Game starts soon");
    EXPECT_EQ(journal, (std::vector<std::string>{"tray.OnEnable"}));
    EXPECT_EQ(ui->txtNotificationUpperTray->Text(), "Game starts soon");

    journal.clear();
    ui->DisplayNotificationUpperTray("You won");
    EXPECT_EQ(journal, (std::vector<std::string>{"tray.OnDisable", "tray.OnEnable"}));

    journal.clear();
    tray->SetActive(false);
    journal.clear();
    ui->DisplayNotificationUpperTray("");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(tray->ActiveSelf());
    EXPECT_EQ(ui->txtNotificationUpperTray->Text(), "You won");
}

TEST_F(UIManagerTest, WinningAnimationThrowsTheModelAndShowsTheMessageAfterTheWait) {
    Build();
    ui->messagePopup->txtMessage =
        ui->messagePopup->GetNode()->AddChild("message")->AddComponent<engine::Label>();
    ui->LaunchWinningAnimation("Full house!", 1.0);
    ASSERT_TRUE(ui->Animations->Running());
    EXPECT_EQ(ui->Animations->Copies().size(), 100u);
    EXPECT_EQ(ui->Animations->Model(), ui->Model);
    EXPECT_DOUBLE_EQ(ui->Animations->Duration(), 3.0);
    EXPECT_FALSE(ui->messagePopup->GetNode()->ActiveSelf());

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
    EXPECT_TRUE(ui->Animations->GetNode()->ActiveInHierarchy());
    Frame(2);
    EXPECT_TRUE(ui->Animations->Running());
    EXPECT_FALSE(ui->messagePopup->GetNode()->ActiveSelf());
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
    holder->SetActive(false);
    EXPECT_FALSE(session.IsLoggedIn);
}

} // namespace
