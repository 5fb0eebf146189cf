/*
 * Drives the settings screen and the pages behind it through their own buttons, then checks the
 * texts on screen, the requests that went out and the values kept in the session or the stored
 * settings. SetUp builds and connects the screens and marks a player as logged in; a test opens a
 * panel, taps a button by node name, takes the request with Sent and plays the server with Answer.
 * Sent hands a request over once, so asking again for the same event shows whether a second one
 * was made. No reply comes until a test gives it, which lets the state between request and reply
 * be checked too.
 */
#include "account/SettingPanel.h"
#include "account/AboutUs.h"
#include "account/FAQListItem.h"
#include "account/FAQPanel.h"
#include "account/LinksOfAgencies.h"
#include "account/OffersAndPromotions.h"
#include "account/PlayPreferences.h"
#include "account/ResponsibleGameing.h"
#include "account/SubSettingPanel.h"
#include "account/SupportPanel.h"
#include "account/TermsAndConditionsPanel.h"
#include "platform/Localization.h"
#include "platform/LocalizationParamsManager.h"
#include "scene/AccountScreens.h"
#include "scene/SettingScreens.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using screentest::Json;

// The settings screen and the information pages on the designed scene.
class SettingPanelTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        // The language is held outside the fixture and outlives a single test. It is set before
        // the screens are built because the tests compare English texts.
        Localization::Get().SetLanguage(Localization::ENGLISH);
        BuildDesigned();
        Connect();
        MyExtension::Close(ui->splashScreenPanel);
        setting = ui->settingPanel;
        pages = ui->subSettingPanel;
        session.SetPlayerId("p-9");
        session.IsLoggedIn = true;
    }
    void TearDown() override {
        // The language test may stop half way with Norwegian set, so the language is put back here
        // for whichever test runs next.
        Localization::Get().SetLanguage(Localization::ENGLISH);
        ScreenTest::TearDown();
    }

    // Searches below the given panel's node, so a button of the same name on another screen is not
    // picked up. Gives null both when the node is missing and when it carries no Button.
    engine::Button* Control(const engine::Component* panel, const std::string& name) {
        engine::Node* node = panel->GetNode()->FindDescendant(name);
        return node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
    }
    // The assertions in here leave Tap, not the calling test, which carries on after a failed tap;
    // the name in the message tells which button it was.
    void Tap(const std::string& name) {
        engine::Button* button = Control(setting, name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->Click()) << name;
    }
    // Reads the finished label, with the day count already put into the text of the current
    // language, so one comparison covers both.
    std::string BlockText() const {
        return setting->localizationParamsManagerBlockMySelfDays->label->Text();
    }

    // Both pointers are borrowed from ui in SetUp and are not freed here.
    SettingPanel* setting = nullptr;
    SubSettingPanel* pages = nullptr;
};

// A step that would pass a bound is cut to the bound: 1800 plus 500 would be 2300 and is sent as
// 2000, and 300 minus 500 is sent as 0. A limit already at its bound does not move, and nothing is
// sent.
TEST_F(SettingPanelTest, TheMonthlyLimitStepsBetweenItsBoundsWithoutWrapping) {
    struct Case {
        std::int64_t current;
        bool plus;
        // The limit the request must carry; empty when the tap must send nothing.
        std::optional<std::int64_t> sent;
    };
    // The defaults: 0 to 2000 in steps of 500.
    const std::vector<Case> cases = {{2000, true, std::nullopt}, {0, false, std::nullopt},
                                     {1800, true, 2000},          {300, false, 0},
                                     {1000, false, 500},          {0, true, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + (c.plus ? " plus" : " minus"));
        session.monthlyLimitData.monthlyUsageLimit = c.current;
        // The panel takes the session's limit when it opens, so it is closed and opened again
        // after the session was changed.
        MyExtension::Close(setting);
        MyExtension::Open(setting);
        EXPECT_EQ(setting->txtMonthlyUsageLimit->Text(), std::to_string(c.current));
        Tap(c.plus ? SettingScreens::LIMIT_PLUS_NAME : SettingScreens::LIMIT_MINUS_NAME);
        auto sent = Sent("SetLimit");
        // This has to stop the test on a mismatch: an unexpected request would otherwise reach
        // *c.sent further down with the optional empty.
        ASSERT_EQ(sent.has_value(), c.sent.has_value());
        // Until the server answers, the text keeps the old limit. For 1800 plus, the screen reads
        // 1800 while 2000 is on its way, and changes when the answer is a success.
        EXPECT_EQ(setting->txtMonthlyUsageLimit->Text(), std::to_string(c.current));
        if (!sent) {
            EXPECT_EQ(setting->monthlyUsageLimitValue, c.current);
            continue;
        }
        EXPECT_EQ(sent->args.at(0).at("limit"), *c.sent);
        Answer(*sent, Envelope("success"));
        EXPECT_EQ(setting->txtMonthlyUsageLimit->Text(), std::to_string(*c.sent));
        EXPECT_EQ(session.monthlyLimitData.monthlyUsageLimit, *c.sent);
    }

    // A refused limit goes back to the last accepted one.
    session.monthlyLimitData.monthlyUsageLimit = 1000;
    MyExtension::Close(setting);
    MyExtension::Open(setting);
    // Asks for 1500. The refusal must leave all three copies of the limit at 1000: the panel's
    // number, its text and the session's value.
    Tap(SettingScreens::LIMIT_PLUS_NAME);
    auto sent = Sent("SetLimit");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("fail", "Limits can change once a month"));
    EXPECT_TRUE(PopupShows("Limits can change once a month"));
    EXPECT_EQ(setting->monthlyUsageLimitValue, 1000);
    EXPECT_EQ(setting->txtMonthlyUsageLimit->Text(), "1000");
    EXPECT_EQ(session.monthlyLimitData.monthlyUsageLimit, 1000);
}

TEST_F(SettingPanelTest, TheSelfBlockCounterTurnsRoundAndSendsNothing) {
    MyExtension::Open(setting);
    EXPECT_EQ(BlockText(), "Self-block: 0 days");
    // Unlike the limit, the counter has no stop at its ends: down from 0 lands on 7, and up from 7
    // lands on 0 again.
    Tap(SettingScreens::BLOCK_MINUS_NAME);
    EXPECT_EQ(setting->blockMySelfDaysValue, 7);
    EXPECT_EQ(BlockText(), "Self-block: 7 days");
    Tap(SettingScreens::BLOCK_PLUS_NAME);
    EXPECT_EQ(setting->blockMySelfDaysValue, 0);
    Tap(SettingScreens::BLOCK_PLUS_NAME);
    // The number goes into a fixed text, so a single day also reads "1 days".
    EXPECT_EQ(BlockText(), "Self-block: 1 days");
    EXPECT_FALSE(Sent("SetLimit").has_value());
}

TEST_F(SettingPanelTest, TheLanguageSwitchGoesBetweenEnglishAndNorwegian) {
    MyExtension::Open(setting);
    EXPECT_EQ(setting->txtCurrentLanguage->Text(), "English");
    Tap(SettingScreens::LANGUAGE_BUTTON_NAME);
    // The language's key and its display name differ: the key is "Norwegian" while the button's
    // text shows "Norsk". English likewise has the key "English (United States)".
    EXPECT_EQ(Localization::Get().CurrentLanguage(), "Norwegian");
    EXPECT_EQ(setting->txtCurrentLanguage->Text(), "Norsk");
    // The switch rewrites the label while the panel stays open, and the day count is filled in
    // again.
    EXPECT_EQ(BlockText(), "Selvblokkering: 0 dager");
    Tap(SettingScreens::LANGUAGE_BUTTON_NAME);
    EXPECT_EQ(Localization::Get().CurrentLanguage(), "English (United States)");
    EXPECT_EQ(setting->txtCurrentLanguage->Text(), "English");

    // A language that is not known leaves the current one in place.
    setting->SetLanguage("Klingon");
    EXPECT_EQ(Localization::Get().CurrentLanguage(), "English (United States)");
    // LanguageFor takes a locale text such as nb_NO.UTF-8 and gives a language key. A locale
    // without a translation falls back to English, and so does a null pointer.
    EXPECT_EQ(Localization::LanguageFor("nb_NO.UTF-8"), "Norwegian");
    EXPECT_EQ(Localization::LanguageFor("de_DE.UTF-8"), "English (United States)");
    EXPECT_EQ(Localization::LanguageFor(nullptr), "English (United States)");
}

TEST_F(SettingPanelTest, TheNotificationSwitchIsStored) {
    MyExtension::Open(setting);
    EXPECT_TRUE(setting->toggleNotificationStatus->IsOn());
    ASSERT_TRUE(setting->toggleNotificationStatus->Click());
    EXPECT_FALSE(utility->NotificationStatus());
    // The switch is stored as a number. The default of -1 tells a stored 0 from a key that was not
    // written at all.
    EXPECT_EQ(settings.GetInt(Utility::NOTIFICATION_STATUS, -1), 0);
}

TEST_F(SettingPanelTest, TheTopBarOpensTheSettingsScrolledToTheTop) {
    MyExtension::Open(topBar);
    // A normalized y of 1 is the top and 0 the bottom. Moving to the bottom first makes the later
    // check mean something, as the list could otherwise have been at the top all along.
    setting->scrollRect->SetNormalizedPosition({0, 0});
    topBar->OnSettingButtonTap();
    ASSERT_TRUE(Shown(setting));
    EXPECT_EQ(setting->scrollRect->NormalizedPosition().y, 1);
}

TEST_F(SettingPanelTest, LogoutEndsTheLoginUnlessRefused) {
    MyExtension::Open(topBar);
    MyExtension::Open(setting);
    Tap(SettingScreens::LOGOUT_BUTTON_NAME);
    EXPECT_EQ(popup->txtTitle->Text(), "LOGOUT");
    EXPECT_TRUE(PopupShows("Are you sure you want to logout ?"));
    // The logout button only asks; the request goes out once the question is confirmed.
    ASSERT_TRUE(popup->btnPositiveAction->Click());
    auto sent = Sent("LogOutPlayer");
    ASSERT_TRUE(sent.has_value());
    // A refusal shows the server's message and leaves the login as it was, so the same two taps
    // work again below.
    Answer(*sent, Envelope("fail", "Finish your game first"));
    EXPECT_TRUE(PopupShows("Finish your game first"));
    EXPECT_TRUE(session.IsLoggedIn);

    Tap(SettingScreens::LOGOUT_BUTTON_NAME);
    ASSERT_TRUE(popup->btnPositiveAction->Click());
    sent = Sent("LogOutPlayer");
    ASSERT_TRUE(sent.has_value());
    // The login ends here on the status "logout", not on the "success" that the other requests in
    // these tests are answered with. The settings and the top bar then close and the login screen
    // opens.
    Answer(*sent, Envelope("logout"));
    EXPECT_FALSE(session.IsLoggedIn);
    EXPECT_FALSE(Shown(setting));
    EXPECT_FALSE(Shown(topBar));
    EXPECT_TRUE(Shown(login));
}

TEST_F(SettingPanelTest, EachTextPageFetchesOnOpeningAndShowsTheServersTitle) {
    struct Case {
        const char* button;
        const char* request;
        const char* slug;
        engine::Behaviour* page;
        // Every page is sent the same title, "About us", so the text must come from the answer and
        // not from the page itself. The first three pages show it in capitals, the last two as it
        // was sent.
        std::string title;
    };
    const std::vector<Case> cases = {
        {SettingScreens::ABOUT_US_BUTTON_NAME, "Aboutus", "about_us", pages->aboutUsPanel,
         "ABOUT US"},
        {SettingScreens::TERMS_BUTTON_NAME, "Terms", "terms_and_condition",
         pages->termsAndConditionsPanel, "ABOUT US"},
        {SettingScreens::SUPPORT_BUTTON_NAME, "Support", "support", pages->supportPanel,
         "ABOUT US"},
        {SettingScreens::RESPONSIBLE_BUTTON_NAME, "ResponsibleGameing", "responsible_gameing",
         pages->responsibleGamingPanel, "About us"},
        {SettingScreens::LINKS_BUTTON_NAME, "Links", "links", pages->linksOfOtherAgenciesPanel,
         "About us"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // The cast is not checked at run time, so a page added to the table has to derive from
        // InfoTextPage.
        auto* page = static_cast<InfoTextPage*>(c.page);
        // Twice: every opening asks again, and a refusal leaves the emptied description.
        for (int opening = 0; opening < 2; ++opening) {
            MyExtension::Close(pages);
            MyExtension::Open(setting);
            Tap(c.button);
            EXPECT_FALSE(Shown(setting));
            ASSERT_TRUE(Shown(page));
            // On the second pass the page had been showing the first answer, so an empty text here
            // proves that opening clears it before the new answer arrives.
            EXPECT_EQ(page->description->Text(), "");
            auto sent = Sent(c.request);
            ASSERT_TRUE(sent.has_value());
            EXPECT_EQ(sent->args.at(0).at("slug"), c.slug);
            if (opening == 1) {
                // The refusal follows an accepted answer, so there is an older description that
                // could come back; it must not.
                Answer(*sent, Envelope("fail", "Not available"));
                EXPECT_TRUE(PopupShows("Not available"));
                EXPECT_EQ(page->description->Text(), "");
                continue;
            }
            Answer(*sent, Envelope("success", "",
                                   Json{{"title", "About us"},
                                        {"description", "<b>We</b> run bingo."}}));
            EXPECT_EQ(page->title->Text(), c.title);
            // Markup in the description reaches the text component unchanged.
            EXPECT_EQ(page->description->Text(), "<b>We</b> run bingo.");
        }
    }
    // Back from a page returns to the settings.
    ASSERT_TRUE(Control(pages, AccountScreens::BACK_BUTTON_NAME)->Click());
    EXPECT_FALSE(Shown(pages));
    EXPECT_TRUE(Shown(setting));
}

TEST_F(SettingPanelTest, TheFaqListsEveryQuestionInOrderWithAnswersHidden) {
    MyExtension::Open(setting);
    Tap(SettingScreens::FAQ_BUTTON_NAME);
    auto sent = Sent("FAQ");
    ASSERT_TRUE(sent.has_value());
    // The FAQ answer carries an array of entries, where the text pages get a single object.
    Json list = Json::array();
    for (int i = 1; i <= 30; ++i) {
        list.push_back({{"_id", "f" + std::to_string(i)},
                        {"queId", std::to_string(i)},
                        {"question", "Question " + std::to_string(i)},
                        {"answer", "Answer " + std::to_string(i)}});
    }
    Answer(*sent, Envelope("success", "", list));
    FAQPanel* faq = pages->faqPanel;
    // Exactly one child per entry: any other node under listParent would shift the indexes used
    // below. Questions count from 1 and children from 0, hence the i + 1.
    ASSERT_EQ(faq->listParent->ChildCount(), 30);
    EXPECT_TRUE(faq->contentSizeFitter->Enabled());
    for (int i = 0; i < 30; ++i) {
        auto* item = faq->listParent->GetChild(i)->GetComponent<FAQListItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->question->Text(), "Question " + std::to_string(i + 1));
        EXPECT_FALSE(Shown(item->answerObject));
    }
    // Tapping a question shows its answer.
    auto* first = faq->listParent->GetChild(0)->GetComponent<FAQListItem>();
    ASSERT_TRUE(Control(first, SettingScreens::FAQ_ANSWER_BUTTON_NAME)->Click());
    EXPECT_TRUE(Shown(first->answerObject));
}

TEST_F(SettingPanelTest, AConsentChangeSendsOneRequestAndTheSessionTakesItWhenAccepted) {
    session.SetIsSms(true);
    session.SetIsEmail(false);
    session.SetIsTelephone(true);
    OffersAndPromotions* offers = pages->offerAndPromotionSettingsPanel;
    // Opening sets the switches from the session, and that must not count as a change by the
    // player, so two openings send nothing. Opening twice also matters for the tap below: a
    // listener added again each time would send two requests.
    for (int opening = 0; opening < 2; ++opening) {
        MyExtension::Close(pages);
        MyExtension::Open(setting);
        Tap(SettingScreens::OFFERS_BUTTON_NAME);
        ASSERT_TRUE(Shown(offers));
    }
    EXPECT_FALSE(Sent("OffersAndPromotion").has_value());
    EXPECT_TRUE(offers->toggleSms->IsOn());
    EXPECT_FALSE(offers->toggleEmail->IsOn());

    ASSERT_TRUE(offers->toggleEmail->Click());
    auto sent = Sent("OffersAndPromotion");
    ASSERT_TRUE(sent.has_value());
    // The first call took the request, so an empty result here means that the tap sent just one.
    EXPECT_FALSE(Sent("OffersAndPromotion").has_value());
    // The request carries all three consents, not only the one that was changed.
    EXPECT_EQ(sent->args.at(0).at("isSms"), true);
    EXPECT_EQ(sent->args.at(0).at("isEmail"), true);
    EXPECT_EQ(sent->args.at(0).at("isTelephone"), true);
    Answer(*sent, Envelope("fail", "Try again"));
    EXPECT_TRUE(PopupShows("Try again"));
    EXPECT_FALSE(session.IsEmail());

    // The refused e-mail choice is still ticked on the screen, so it travels with this next
    // change. Once that is accepted, the session takes both: e-mail on and telephone off.
    ASSERT_TRUE(offers->toggleTelephone->Click());
    sent = Sent("OffersAndPromotion");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("success", "Saved"));
    EXPECT_TRUE(PopupShows("Saved"));
    EXPECT_TRUE(session.IsEmail());
    EXPECT_FALSE(session.IsTelephone());
}

TEST_F(SettingPanelTest, ThePlayAidSwitchesAreStoredAndShownOnOpening) {
    const struct {
        const char* name;
        const char* key;
    } switches[] = {
        {SettingScreens::COLOUR_SAFE_BALLS_TOGGLE_NAME, PlayPreferences::COLOUR_SAFE_BALLS},
        {SettingScreens::LARGE_NUMBERS_TOGGLE_NAME, PlayPreferences::LARGE_TICKET_NUMBERS},
        {SettingScreens::BALL_CALLER_TOGGLE_NAME, PlayPreferences::BALL_CALLER},
    };
    MyExtension::Open(setting);
    for (const auto& item : switches) {
        SCOPED_TRACE(item.name);
        // The pointer is used again after the panel was closed and reopened, which relies on
        // opening not rebuilding the switches.
        auto* toggle = setting->GetNode()->FindDescendant(item.name)->GetComponent<engine::Toggle>();
        EXPECT_FALSE(toggle->IsOn());
        ASSERT_TRUE(toggle->Click());
        EXPECT_EQ(settings.GetInt(item.key), 1);
        // Stored elsewhere meanwhile: the screen shows the stored value when it opens.
        settings.SetInt(item.key, 0);
        MyExtension::Close(setting);
        MyExtension::Open(setting);
        // The tap had left the switch on and the stored value is now 0, so being off shows that
        // opening reads the store again.
        EXPECT_FALSE(toggle->IsOn());
    }
}

} // namespace
