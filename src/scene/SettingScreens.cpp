/*
 * Builds the settings screen and the information screen whose pages it leads to, as nodes on the
 * canvas. Small helpers make rows, steppers, toggles and pages, and the two public builders
 * assemble them, hand the widgets to the panel components and route events to them. Apart from the
 * sound switch, which goes straight to the sound service, and the FAQ items, which open their own
 * answers, input ends in a method of one of the two panels. The order of the Row and EntryRow
 * calls is the order of the children in the list.
 */
#include "scene/SettingScreens.h"

#include "account/AboutUs.h"
#include "account/FAQListItem.h"
#include "account/FAQPanel.h"
#include "account/LinksOfAgencies.h"
#include "account/OffersAndPromotions.h"
#include "account/RealityCheck.h"
#include "account/ResponsibleGameing.h"
#include "account/SettingPanel.h"
#include "account/SubSettingPanel.h"
#include "account/SupportPanel.h"
#include "account/TermsAndConditionsPanel.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "platform/Localization.h"
#include "platform/LocalizationParamsManager.h"
#include "scene/AccountScreens.h"
#include "scene/FormFields.h"
#include "scene/Pictures.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/Theme.h"
#include "shell/LinkOpener.h"
#include "shell/SoundManager.h"

namespace {

using engine::Alignment;
using engine::Color;

// This size is shared by the settings and information screens. The page scroll heights are
// computed from it, so changing it resizes them too.
constexpr engine::Vec2 SETTINGS_CARD = {1400, 880};
constexpr engine::Vec2 SETTINGS_LIST = {1240, 700};
// Moves the list below the card's centre to leave room for the title. A list 700 high then reaches
// from 280 down to -420, in a card that ends at 440 and -440.
constexpr float LIST_Y = -70;
constexpr float STEP_BUTTON = 64;
constexpr float VALUE_WIDTH = 220;
// The pages fill the card under its title rule.
constexpr engine::Padding PAGE_INSET = {64, 64, 150, 48};
constexpr float PAGE_TITLE_HEIGHT = 64;
constexpr float FAQ_QUESTION_HEIGHT = 72;

// A row of the settings list: its caption on the left, its controls placed by the caller.
engine::Node* Row(engine::Node* list, const std::string& name, const std::string& caption) {
    engine::Node* node = list->AddChild("Row - " + name);
    node->Rect().SetSizeDelta({SETTINGS_LIST.x, SettingScreens::ROW_HEIGHT});
    // The height is given twice: as the node's own size, and as the preferred height that a layout
    // group reads when it stacks the rows.
    node->AddComponent<engine::LayoutElement>()->SetPreferredHeight(SettingScreens::ROW_HEIGHT);
    SceneNodes::AddImage(node, Pictures::Get()["panel"], Color::White().WithAlpha(0.06f));
    // An empty caption creates no text node at all. The self-block row relies on this to add a
    // "Caption" of its own, and the logout row to hold nothing but its button.
    if (!caption.empty()) {
        engine::Node* text = SceneNodes::Place(node, "Caption", {0, 0.5f}, {32, 0}, {600, 56});
        SceneNodes::AddLabel(text, caption, Theme::BODY, Theme::TEXT, false, Alignment::MiddleLeft)
            ->SetWrap(false);
    }
    return node;
}

// A value placed by its right edge, `x` from the row's right end.
engine::Label* ValueLabel(engine::Node* row, float x) {
    // The node keeps its full VALUE_WIDTH whatever the text is, so a longer value does not push
    // the controls beside it.
    engine::Node* node = SceneNodes::Place(row, "Value", {1, 0.5f}, {x, 0}, {VALUE_WIDTH, 56});
    auto* label = SceneNodes::AddLabel(node, "", Theme::BODY, Theme::ACCENT, true);
    label->SetWrap(false);
    return label;
}

// Minus, the value and plus at the right end of a row.
struct Stepper {
    engine::Button* minus = nullptr;
    engine::Button* plus = nullptr;
    engine::Node* value = nullptr;
};
// Lays the three parts out from the right end inwards, with a margin of 24 and gaps of 12. Plus is
// centred at -24 - 32 = -56 and covers -88 to -24, the value covers -320 to -100, and minus is
// centred at -364 and covers -396 to -332. The value node comes back empty, so a caller that wants
// text between the buttons adds its own label.
Stepper StepperAt(engine::Node* row, const char* minusName, const char* plusName) {
    Stepper stepper;
    stepper.plus = PrefabIconButton(row, plusName, "icon-plus", {STEP_BUTTON, STEP_BUTTON});
    stepper.plus->GetNode()->Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
    stepper.plus->GetNode()->Rect().SetAnchoredPosition({-24 - STEP_BUTTON / 2, 0});
    // Placed by its right edge.
    stepper.value = SceneNodes::Place(row, "Value", {1, 0.5f}, {-24 - STEP_BUTTON - 12, 0},
                                      {VALUE_WIDTH, 56});
    stepper.minus = PrefabIconButton(row, minusName, "icon-plus", {STEP_BUTTON, STEP_BUTTON});
    // The button is made with the plus icon and then has its picture replaced, which relies on the
    // prefab naming the picture node "Icon".
    stepper.minus->GetNode()->FindChild("Icon")->GetComponent<engine::Image>()->SetSprite(
        FormFields::Arrow(0, 0));
    stepper.minus->GetNode()->Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
    stepper.minus->GetNode()->Rect().SetAnchoredPosition(
        {-24 - STEP_BUTTON - 12 - VALUE_WIDTH - 12 - STEP_BUTTON / 2, 0});
    return stepper;
}

// The toggle is made without a caption of its own because the row already carries one. Its anchors
// move to the row's right end, so the offset of -40 counts from there.
engine::Toggle* RowToggle(engine::Node* row, const char* name) {
    engine::Toggle* toggle = PrefabToggle(row, name, "", {56, 56});
    toggle->GetNode()->Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
    toggle->GetNode()->Rect().SetAnchoredPosition({-40, 0});
    return toggle;
}

// Makes the whole row the button, so a tap anywhere along it counts, not just one on the arrow.
engine::Button* EntryRow(engine::Node* list, const char* name, const std::string& caption) {
    engine::Node* row = Row(list, name, caption);
    // Row has just named the node "Row - " plus `name`. The prefix is removed so that the node can
    // be found by its button name constant, as the other buttons are.
    row->SetName(name);
    auto* button = row->AddComponent<engine::Button>();
    engine::Node* arrow = SceneNodes::Place(row, "Arrow", {1, 0.5f}, {-48, 0}, {32, 32});
    // The arrow is decoration; with raycasts off it does not stand between the pointer and the
    // row's button.
    SceneNodes::AddImage(arrow, FormFields::Arrow(1, 0), Theme::ACCENT)->SetRaycastTarget(false);
    return button;
}

// A page node covering the card below the title; starts closed.
engine::Node* PageNode(engine::Node* card, const std::string& name) {
    engine::Node* node = SceneNodes::Stretch(card, name, PAGE_INSET);
    // Pages of one card share the same area, so they start hidden and must be shown one at a time.
    // Being inactive also lets the builders add a component and fill its pointers before it wakes.
    node->SetActive(false);
    return node;
}

// Builds a page made of a title and one scrolling text, both empty until the page fills them. Page
// can be any component type with `title` and `description` members that accept a label pointer,
// which lets several otherwise unrelated pages share this layout.
template <class Page> Page* BuildTextPage(engine::Node* card, const std::string& name) {
    engine::Node* node = PageNode(card, name);
    engine::Node* titleNode = SceneNodes::Place(node, "Title", {0.5f, 1},
                                                {0, -PAGE_TITLE_HEIGHT / 2},
                                                {SETTINGS_LIST.x, PAGE_TITLE_HEIGHT});
    auto* title = SceneNodes::AddLabel(titleNode, "", Theme::TITLE, Theme::ACCENT, true);
    title->SetWrap(false);
    // The scroll area takes what the insets, the title and a gap of 16 leave: 880 - 150 - 48 - 64
    // - 16 = 602. The same sum appears in BuildFaqPage, so a change to the page layout has to be
    // made in both.
    engine::ScrollRect* scroll = PrefabScrollList(
        node, "Scroll", {SETTINGS_LIST.x, SETTINGS_CARD.y - PAGE_INSET.top - PAGE_INSET.bottom -
                                              PAGE_TITLE_HEIGHT - 16});
    // Fixed to the page's bottom edge while the title hangs from the top, so the gap of 16 falls
    // between them.
    scroll->GetNode()->Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    scroll->GetNode()->Rect().SetPivot({0.5f, 0});
    scroll->GetNode()->Rect().SetAnchoredPosition({0, 0});
    engine::Node* textNode = scroll->Content()->AddChild("Description");
    // The width is fixed and the height starts at 0, because the length of the text is not known
    // while building.
    textNode->Rect().SetSizeDelta({SETTINGS_LIST.x, 0});
    auto* description = SceneNodes::AddLabel(textNode, "", Theme::BODY, Theme::TEXT, false,
                                             Alignment::UpperLeft);
    // Markup in the text has to be interpreted for its links to exist as links; as plain text the
    // tags would be shown literally.
    description->SetRichText(true);
    // Links in the server's text open in the browser.
    textNode->AddComponent<LinkOpener>();
    // Added last, while the node is still inactive, so both labels are assigned before the page
    // wakes.
    Page* page = node->AddComponent<Page>();
    page->title = title;
    page->description = description;
    return page;
}

// One question: the question as a button, the answer under it, hidden until tapped.
engine::Node* FaqItem(engine::Node* list) {
    engine::Node* node = list->AddChild("FAQListItem");
    // The item is kept inactive while it is put together, so FAQListItem does not wake before its
    // question, answer and answerObject are set. It is switched on again just before it is
    // returned.
    node->SetActive(false);
    node->Rect().SetSizeDelta({SETTINGS_LIST.x, FAQ_QUESTION_HEIGHT});
    auto* column = node->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(8);
    // The column sets each child's height from its preferred height and does not spread spare room
    // among them. The question therefore stays at 72 while the answer can be as tall as its text.
    column->SetChildControlHeight(true);
    column->SetChildForceExpandHeight(false);
    engine::Node* questionNode = node->AddChild(SettingScreens::FAQ_ANSWER_BUTTON_NAME);
    questionNode->Rect().SetSizeDelta({SETTINGS_LIST.x, FAQ_QUESTION_HEIGHT});
    questionNode->AddComponent<engine::LayoutElement>()->SetPreferredHeight(FAQ_QUESTION_HEIGHT);
    SceneNodes::AddImage(questionNode, Pictures::Get()["panel"], Color::White().WithAlpha(0.08f));
    auto* button = questionNode->AddComponent<engine::Button>();
    // The text is inset by 24 at the left and right but fills the full height, so the question is
    // centred vertically in its button.
    engine::Node* questionText = SceneNodes::Stretch(questionNode, "Text", {24, 24, 0, 0});
    auto* question = SceneNodes::AddLabel(questionText, "", Theme::BODY, Theme::TEXT, true,
                                          Alignment::MiddleLeft);
    engine::Node* answerNode = node->AddChild("Answer");
    answerNode->Rect().SetSizeDelta({SETTINGS_LIST.x, 0});
    auto* answer = SceneNodes::AddLabel(answerNode, "", Theme::BODY, Theme::TEXT_SECONDARY, false,
                                        Alignment::UpperLeft);
    answer->SetRichText(true);

    auto* item = node->AddComponent<FAQListItem>();
    item->answerObject = answerNode;
    item->question = question;
    item->answer = answer;
    // The answer is flipped before the item is told, so OnOpanAnswerButtonTap already sees the new
    // state. Swapping the two calls would show it the old one.
    button->onClick.Add(item, [item, answerNode] {
        answerNode->SetActive(!answerNode->ActiveSelf());
        item->OnOpanAnswerButtonTap();
    });
    node->SetActive(true);
    return node;
}

// Makes the same frame as a text page, but with an empty list in place of the single text, because
// the number of questions is not known here.
FAQPanel* BuildFaqPage(engine::Node* card) {
    engine::Node* node = PageNode(card, "FAQPanel");
    engine::Node* titleNode = SceneNodes::Place(node, "Title", {0.5f, 1}, {0, -PAGE_TITLE_HEIGHT / 2},
                                                {SETTINGS_LIST.x, PAGE_TITLE_HEIGHT});
    SceneNodes::AddLabel(titleNode, "FAQ", Theme::TITLE, Theme::ACCENT, true)->SetWrap(false);
    engine::ScrollRect* scroll = PrefabScrollList(
        node, "Scroll", {SETTINGS_LIST.x, SETTINGS_CARD.y - PAGE_INSET.top - PAGE_INSET.bottom -
                                              PAGE_TITLE_HEIGHT - 16});
    scroll->GetNode()->Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    scroll->GetNode()->Rect().SetPivot({0.5f, 0});
    scroll->GetNode()->Rect().SetAnchoredPosition({0, 0});
    auto* page = node->AddComponent<FAQPanel>();
    page->listParent = scroll->Content();
    // The fitter is looked up on the scroll content made by the prefab, so that the page can reach
    // it when the list's height changes.
    page->contentSizeFitter = scroll->Content()->GetComponent<engine::ContentSizeFitter>();
    // The function itself is stored, not an item. Each call builds a new entry under the list it
    // is given, which does the work of instantiating a prefab.
    page->listItemPrefab = FaqItem;
    return page;
}

// This page has fixed content: a hint and three contact switches hung from the top edge. It
// registers no listeners on the switches and just passes them to the page component.
OffersAndPromotions* BuildOffersPage(engine::Node* card) {
    engine::Node* node = PageNode(card, "OffersAndPromotions");
    engine::Node* titleNode = SceneNodes::Place(node, "Title", {0.5f, 1}, {0, -PAGE_TITLE_HEIGHT / 2},
                                                {SETTINGS_LIST.x, PAGE_TITLE_HEIGHT});
    SceneNodes::AddLabel(titleNode, "OFFERS AND PROMOTIONS", Theme::TITLE, Theme::ACCENT, true)
        ->SetWrap(false);
    engine::Node* hint = SceneNodes::Place(node, "Text - Hint", {0.5f, 1}, {0, -130},
                                           {SETTINGS_LIST.x, 72});
    SceneNodes::AddLabel(hint, "Choose how we may contact you about offers and promotions.",
                         Theme::BODY, Theme::TEXT_SECONDARY);
    const char* names[] = {"Toggle - SMS", "Toggle - E-mail", "Toggle - Telephone"};
    const char* captions[] = {"By SMS", "By e-mail", "By telephone"};
    // The names, captions and toggles share one index, and the assignments below rely on 0 being
    // SMS, 1 e-mail and 2 telephone. Reordering one array alone would attach a caption to the
    // wrong setting.
    engine::Toggle* toggles[3] = {};
    for (int i = 0; i < 3; ++i) {
        toggles[i] = PrefabToggle(node, names[i], captions[i], {600, 64});
        toggles[i]->GetNode()->Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
        // The switches sit at -230, -326 and -422 from the top; with a height of 64 and a step of
        // 96 that leaves 32 between them.
        toggles[i]->GetNode()->Rect().SetAnchoredPosition({0, -230.0f - i * 96.0f});
    }
    auto* page = node->AddComponent<OffersAndPromotions>();
    page->toggleSms = toggles[0];
    page->toggleEmail = toggles[1];
    page->toggleTelephone = toggles[2];
    return page;
}

} // namespace

// Call this once per canvas: each call adds another RealityCheck to the canvas as well as another
// settings panel.
SettingPanel* AccountScreens::BuildSettingPanel(engine::Node* canvas) {
    // On the canvas itself, which no panel switch closes: it counts the whole session.
    canvas->AddComponent<RealityCheck>();
    const auto built = PrefabTitledPanel(canvas, "SettingPanel", "SETTINGS", "", true, SETTINGS_CARD);
    engine::Node* card = built.node->FindChild("Card");
    engine::ScrollRect* scroll = PrefabScrollList(card, "Settings", SETTINGS_LIST, 16);
    scroll->GetNode()->Rect().SetAnchoredPosition({0, LIST_Y});
    engine::Node* list = scroll->Content();

    engine::Node* language = Row(list, "Language", "Language");
    // The value ends 248 from the row's right end. The button beside it is 200 wide and centred at
    // -124, covering -224 to -24, so 24 stays free on either side of it.
    engine::Label* languageValue = ValueLabel(language, -24 - 200 - 24);
    engine::Button* change =
        PrefabSecondaryButton(language, SettingScreens::LANGUAGE_BUTTON_NAME, "CHANGE", {200, 56});
    change->GetNode()->Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
    change->GetNode()->Rect().SetAnchoredPosition({-24 - 100, 0});
    engine::Toggle* notifications =
        RowToggle(Row(list, "Notifications", "Notifications"), SettingScreens::NOTIFICATION_TOGGLE_NAME);
    engine::Toggle* sound = RowToggle(Row(list, "Sound", "Sound"), SettingScreens::SOUND_TOGGLE_NAME);
    // Muted with the sound switch above it.
    engine::Toggle* caller = RowToggle(Row(list, "BallCaller", "Ball caller"),
                                       SettingScreens::BALL_CALLER_TOGGLE_NAME);
    engine::Toggle* colourSafe = RowToggle(Row(list, "ColourSafeBalls", "Colour-blind-safe balls"),
                                           SettingScreens::COLOUR_SAFE_BALLS_TOGGLE_NAME);
    engine::Toggle* largeNumbers = RowToggle(Row(list, "LargeNumbers", "Large ticket numbers"),
                                             SettingScreens::LARGE_NUMBERS_TOGGLE_NAME);
    const Stepper reality =
        StepperAt(Row(list, "RealityCheck", "Reality check"),
                  SettingScreens::REALITY_CHECK_MINUS_NAME, SettingScreens::REALITY_CHECK_PLUS_NAME);
    // The off text is a starting value; later changes go through txtRealityCheck on the panel.
    auto* realityLabel = SceneNodes::AddLabel(reality.value, SettingPanel::REALITY_CHECK_OFF,
                                              Theme::BODY, Theme::ACCENT, true);
    const Stepper limit = StepperAt(Row(list, "Limit", "Monthly usage limit"),
                                    SettingScreens::LIMIT_MINUS_NAME, SettingScreens::LIMIT_PLUS_NAME);
    auto* limitLabel = SceneNodes::AddLabel(limit.value, "0", Theme::BODY, Theme::ACCENT, true);
    // The caption is left empty because this row's text includes the number of days. It is built
    // below as a label with a LocalizationParamsManager beside it, and nothing is written between
    // the two buttons.
    engine::Node* blockRow = Row(list, "SelfBlock", "");
    const Stepper block =
        StepperAt(blockRow, SettingScreens::BLOCK_MINUS_NAME, SettingScreens::BLOCK_PLUS_NAME);
    engine::Node* blockTextNode =
        SceneNodes::Place(blockRow, "Caption", {0, 0.5f}, {32, 0}, {600, 56});
    auto* blockText = SceneNodes::AddLabel(blockTextNode, "", Theme::BODY, Theme::TEXT, false,
                                           Alignment::MiddleLeft);
    auto* blockDays = blockTextNode->AddComponent<LocalizationParamsManager>();
    // The manager needs both the label it writes to and the key of the text, so the two are set
    // together here.
    blockDays->label = blockText;
    blockDays->key = Localization::SELF_BLOCK_DAYS;

    engine::Button* about = EntryRow(list, SettingScreens::ABOUT_US_BUTTON_NAME, "About us");
    engine::Button* offers =
        EntryRow(list, SettingScreens::OFFERS_BUTTON_NAME, "Offers and promotions");
    engine::Button* faq = EntryRow(list, SettingScreens::FAQ_BUTTON_NAME, "FAQ");
    engine::Button* terms = EntryRow(list, SettingScreens::TERMS_BUTTON_NAME, "Terms and conditions");
    engine::Button* support = EntryRow(list, SettingScreens::SUPPORT_BUTTON_NAME, "Support");
    engine::Button* responsible =
        EntryRow(list, SettingScreens::RESPONSIBLE_BUTTON_NAME, "Responsible gaming");
    engine::Button* links =
        EntryRow(list, SettingScreens::LINKS_BUTTON_NAME, "Links of other agencies");
    engine::Node* logoutRow = Row(list, "Logout", "");
    engine::Button* logout =
        PrefabPrimaryButton(logoutRow, SettingScreens::LOGOUT_BUTTON_NAME, "LOGOUT", {400, 56});

    // The widgets are complete at this point, so the panel's pointers can be filled in one go.
    // They are set before any listener is registered, since the handlers work through the panel.
    auto* panel = built.node->AddComponent<SettingPanel>();
    panel->txtCurrentLanguage = languageValue;
    panel->txtMonthlyUsageLimit = limitLabel;
    panel->toggleSoundStatus = sound;
    panel->toggleNotificationStatus = notifications;
    panel->localizationParamsManagerBlockMySelfDays = blockDays;
    panel->scrollRect = scroll;
    panel->txtRealityCheck = realityLabel;
    panel->toggleColourSafeBalls = colourSafe;
    panel->toggleLargeTicketNumbers = largeNumbers;
    panel->toggleBallCaller = caller;

    built.back->onClick.Add(panel, [panel] { panel->OnBackToLobbyButtonTap(); });
    change->onClick.Add(panel, [panel] { panel->ChangeLanguage(); });
    // The new state is not passed on, since this handler takes no argument; the ball caller,
    // colour and number switches below work the same way.
    notifications->onValueChanged.Add(panel, [panel](bool) { panel->OnToggleNotificationTap(); });
    // The sound switch is the sound service's own setting.
    sound->onValueChanged.Add(panel, [](bool on) {
        // The service is looked up at the moment of the tap rather than captured while building,
        // so it may be created or replaced later. Without one, the tap changes nothing but the
        // switch itself.
        if (SoundManager::Instance != nullptr) {
            SoundManager::Instance->SetSoundStatus(on);
        }
    });
    // For each of the three steppers, true stands for plus and false for minus. The size of a step
    // and its limits are left to the panel's Modify methods.
    limit.plus->onClick.Add(panel, [panel] { panel->ModifyMonthlyUsageLimit(true); });
    limit.minus->onClick.Add(panel, [panel] { panel->ModifyMonthlyUsageLimit(false); });
    caller->onValueChanged.Add(panel, [panel](bool) { panel->OnToggleBallCallerTap(); });
    colourSafe->onValueChanged.Add(panel, [panel](bool) { panel->OnToggleColourSafeBallsTap(); });
    largeNumbers->onValueChanged.Add(panel,
                                     [panel](bool) { panel->OnToggleLargeTicketNumbersTap(); });
    reality.plus->onClick.Add(panel, [panel] { panel->ModifyRealityCheck(true); });
    reality.minus->onClick.Add(panel, [panel] { panel->ModifyRealityCheck(false); });
    block.plus->onClick.Add(panel, [panel] { panel->ModifyBlockMySelfDays(true); });
    block.minus->onClick.Add(panel, [panel] { panel->ModifyBlockMySelfDays(false); });
    about->onClick.Add(panel, [panel] { panel->OnAboutUsButtonTap(); });
    offers->onClick.Add(panel, [panel] { panel->OnOfferAndPromotionSettingsButtonTap(); });
    faq->onClick.Add(panel, [panel] { panel->OnFAQButtonTap(); });
    terms->onClick.Add(panel, [panel] { panel->OnTermsAndConditionButtonTap(); });
    support->onClick.Add(panel, [panel] { panel->OnSupportButtonTap(); });
    responsible->onClick.Add(panel, [panel] { panel->OnResponsibleGamingButtonTap(); });
    links->onClick.Add(panel, [panel] { panel->OnLinksOfOtherAgenciesButtonTap(); });
    logout->onClick.Add(panel, [panel] { panel->OnLogoutButtonTap(); });
    return panel;
}

// Builds the seven information pages into one card, stacked over each other and all closed. The
// container holds a pointer to each of them, and the back button goes to the container, not to the
// page that is open.
SubSettingPanel* AccountScreens::BuildSubSettingPanel(engine::Node* canvas) {
    const auto built =
        PrefabTitledPanel(canvas, "SubSettingPanel", "INFORMATION", "", true, SETTINGS_CARD);
    engine::Node* card = built.node->FindChild("Card");
    auto* container = built.node->AddComponent<SubSettingPanel>();
    // The template argument picks the component that fills the page, while the string just names
    // the node. Five of the pages use this text layout; offers and FAQ have builders of their own.
    container->aboutUsPanel = BuildTextPage<AboutUs>(card, "AboutUs");
    container->offerAndPromotionSettingsPanel = BuildOffersPage(card);
    container->faqPanel = BuildFaqPage(card);
    container->termsAndConditionsPanel = BuildTextPage<TermsAndConditionsPanel>(card, "TermsAndConditions");
    container->supportPanel = BuildTextPage<SupportPanel>(card, "Support");
    container->responsibleGamingPanel = BuildTextPage<ResponsibleGameing>(card, "ResponsibleGaming");
    container->linksOfOtherAgenciesPanel = BuildTextPage<LinksOfAgencies>(card, "LinksOfAgencies");
    built.back->onClick.Add(container, [container] { container->OnBackButtonTap(); });
    return container;
}
