#include "scene/LiveGameScreens.h"

#include "account/PlayPreferences.h"
#include "engine/Button.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Dropdown.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutGroup.h"
#include "engine/Mask.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "game/bingo/BallCaller.h"
#include "game/bingo/BingoBallPanelManager.h"
#include "game/bingo/BingoGamePanel.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "game/bingo/BingoTicketSingleCellData.h"
#include "game/bingo/ChangeMarkerBackgroundPanel.h"
#include "game/bingo/PrefabBingoGameTicket5x5.h"
#include "game/bingo/PrefabPongoGameTicket4x4.h"
#include "game/bingo/StringToPatern.h"
#include "game/bingo/WinnerAnnouncementPanel.h"
#include "game/pongo/PongoGamePanel.h"
#include "game/pongo/PongoGamePlayPanel.h"
#include "lobby/FlashBoardPanel.h"
#include "platform/SpeechSynthesizer.h"
#include "scene/GameDisplayScreens.h"
#include "scene/Pictures.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/SocialScreens.h"
#include "scene/Theme.h"
#include "shell/MyExtension.h"
#include "social/ChatPanel.h"
#include "social/HostVideoPanel.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using engine::Color;
using engine::Vec2;

// Measured from the panel's top, which is the top bar's bottom.
constexpr float COUNTERS_TOP = LiveGameScreens::BALL_STRIP_HEIGHT;
constexpr float COUNTER_WIDTH = 360;
constexpr float COUNTER_HEIGHT = 56;
constexpr float DEALER_WIDTH = 220;
constexpr float DEALER_HEIGHT = 170;
constexpr float OPTIONS_HEIGHT = 96;
// The flashboard of a game without a host fits the band beside the strip.
constexpr float FLASHBOARD_SMALL_CELL = 34;
// Between the ticket row and the options.
constexpr engine::Vec2 ANNOUNCEMENTS_SIZE{700, 118};
constexpr float OPTION_BUTTON_WIDTH = 210;
constexpr float INDICATOR_SIZE = 18;
constexpr float TICKET_ROW_TOP = COUNTERS_TOP + COUNTER_HEIGHT + 24;
// The ticket row holds its screen's ticket with room around it. The normal row, made for the
// bingo ticket, holds a large pongo ticket too.
constexpr float TICKET_ROW_MARGIN = 20;
constexpr float TICKET_ROW_HEIGHT = LiveGameScreens::TICKET_HEIGHT + TICKET_ROW_MARGIN;
constexpr float LARGE_TICKET_ROW_HEIGHT = LiveGameScreens::LARGE_TICKET_HEIGHT + TICKET_ROW_MARGIN;
constexpr float LARGE_PONGO_TICKET_ROW_HEIGHT =
    std::max(TICKET_ROW_HEIGHT, LiveGameScreens::LARGE_PONGO_TICKET_HEIGHT + TICKET_ROW_MARGIN);
constexpr float TICKET_NUMBER_HEIGHT = 40;
constexpr float CLAIM_BUTTON_WIDTH = 240;
// Two bold digits fit a 56 unit cell with room between neighbours.
constexpr float CELL_NUMBER_SIZE = 34;
// The large-number mode: two bold digits as far apart in a 78 unit cell as in the normal one,
// and the ticket number's line one size up.
constexpr float LARGE_CELL_NUMBER_SIZE = 50;
constexpr float LARGE_CAPTION_SIZE = Theme::BODY;
// The numbers-to-go count at the right of the ticket number, hotter the closer the win; each
// reads on the white card.
constexpr float NUMBER_TO_GO_WIDTH = 130;
constexpr std::array<Color, PrefabBingoGameTicket5x5::SHOWN_NUMBER_TO_GO> NUMBER_TO_GO_COLORS = {
    Color::FromBytes(0xE0, 0x10, 0x10), Color::FromBytes(0xF0, 0x5A, 0x00),
    Color::FromBytes(0xB0, 0x80, 0x00), Color::FromBytes(0x2F, 0x7B, 0xFF),
    Color::FromBytes(0x6B, 0x5B, 0xA8)};

// A counter: a caption over its value.
engine::Label* Counter(engine::Node* parent, const std::string& name, const std::string& caption,
                       float x) {
    engine::Node* box = SceneNodes::Place(parent, name, {0.5f, 1}, {x, -COUNTERS_TOP},
                                          {COUNTER_WIDTH, COUNTER_HEIGHT});
    PrefabCard(box, "Card", {});
    engine::Node* captionNode = SceneNodes::Stretch(box, "Caption", {20, 120, 0, 0});
    SceneNodes::AddLabel(captionNode, caption, Theme::SMALL, Theme::TEXT_SECONDARY, false,
                         engine::Alignment::MiddleLeft);
    engine::Node* value = SceneNodes::Stretch(box, "Value", {220, 20, 0, 0});
    return SceneNodes::AddLabel(value, "00", Theme::BODY, Theme::TEXT, true,
                                engine::Alignment::MiddleRight);
}

// An option button with its indicator dot.
engine::Button* OptionButton(engine::Node* bar, const std::string& name, const std::string& text,
                             engine::Image** indicator) {
    engine::Button* button = PrefabSecondaryButton(bar, name, text, {OPTION_BUTTON_WIDTH, 56});
    if (indicator != nullptr) {
        engine::Node* dot = SceneNodes::Place(button->GetNode(), "Indicator", {1, 0.5f},
                                              {-14, 0}, {INDICATOR_SIZE, INDICATOR_SIZE});
        *indicator = SceneNodes::AddImage(dot, Pictures::Get()["circle"], Theme::FAILURE);
        (*indicator)->SetRaycastTarget(false);
        // The caption centres in the room left of the dot, so the two never overlap.
        constexpr float dotRoom = 14 + INDICATOR_SIZE;
        auto& caption = button->GetNode()->FindChild("Text")->Rect();
        caption.SetSizeDelta(caption.SizeDelta() - engine::Vec2{dotRoom, 0});
        caption.SetAnchoredPosition(caption.AnchoredPosition() - engine::Vec2{dotRoom / 2, 0});
    }
    return button;
}

// A horizontal row of tickets that grows with them.
engine::HorizontalLayoutGroup* TicketRow(engine::Node* row, float spacing) {
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(engine::Alignment::MiddleCenter);
    return layout;
}

// The parts below serve both live game screens, whose fields carry the same names.
template <class Panel> void BuildCounters(engine::Node* node, Panel* panel) {
    panel->txtActivePlayers = Counter(node, "Players Online", "Players online", -400);
    panel->txtPlayerCountNearToWin = Counter(node, "Near To Win", "Near to win", 0);
    // The caption of the near-to-win counter is static.
    panel->txtPlayerCountNearToWinWithdrawNumbers =
        node->FindChild("Near To Win")->FindChild("Caption")->GetComponent<engine::Label>();
    panel->txtWithdrawNumberStats = Counter(node, "Drawn Numbers", "Drawn", 400);
    panel->txtWithdrawNumberStats->SetText("00/0");
}

void BuildToGoCounters(engine::Node* node, BingoGamePlayPanel* panel) {
    // The n-to-go counters: kept for the ticket list, not shown.
    engine::Node* toGo = SceneNodes::Place(node, "N To Go", {1, 1}, {-20, -COUNTERS_TOP},
                                           {160, 5 * 30});
    toGo->SetActive(false);
    engine::Label** labels[] = {&panel->txt1TGValue, &panel->txt2TGValue, &panel->txt3TGValue,
                                &panel->txt4TGValue, &panel->txt5TGValue};
    for (int i = 0; i < 5; ++i) {
        engine::Node* line = SceneNodes::Place(toGo, std::to_string(i + 1) + "TG", {0, 1},
                                               {0, -30.0f * static_cast<float>(i)}, {160, 30});
        *labels[i] = SceneNodes::AddLabel(line, std::to_string(i + 1) + "TG: 0", Theme::SMALL,
                                          Theme::TEXT);
    }
}

template <class Panel> void BuildTicketRows(engine::Node* node, Panel* panel, float spacing) {
    engine::Node* area = SceneNodes::Place(node, "Ticket Area", {0.5f, 1}, {0, -TICKET_ROW_TOP},
                                           {Theme::CANVAS_WIDTH - 40, TICKET_ROW_HEIGHT});
    // Side by side, centred, when all tickets fit.
    engine::Node* normal = SceneNodes::Stretch(area, "Normal Ticket Container");
    TicketRow(normal, spacing);
    panel->transformTicketArea = area;
    panel->transformNormalTicketContainer = normal;
    // Otherwise a row that scrolls sideways.
    engine::Node* scroller = SceneNodes::Stretch(area, "Ticket Scroll");
    SceneNodes::AddImage(scroller, nullptr, Color::Clear());
    scroller->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    engine::Node* content = scroller->AddChild("Ticket Container");
    auto& rect = content->Rect();
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetPivot({0, 0.5f});
    rect.SetSizeDelta({0, 0});
    auto* row = TicketRow(content, spacing);
    row->SetChildAlignment(engine::Alignment::MiddleLeft);
    row->SetPadding({20, 20, 0, 0});
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = scroller->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(scroller);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    scroll->SetScrollSensitivity(60);
    panel->transformTicketContainer = content;
    panel->horLayGrpTicketContainer = row;
    panel->contentSizeFitterTicketContainer = fitter;
}

struct Options {
    engine::Button* bestCard = nullptr;
    engine::Button* threeToGo = nullptr;
    engine::Button* autoDaub = nullptr;
    engine::Dropdown* marking = nullptr;
    engine::Button* winnings = nullptr;
    engine::Button* back = nullptr;
};

template <class Panel> Options BuildOptions(engine::Node* node, Panel* panel) {
    engine::Node* box = SceneNodes::Place(node, "Play Options", {0.5f, 0}, {0, 20},
                                          {Theme::CANVAS_WIDTH - 40, OPTIONS_HEIGHT});
    PrefabCard(box, "Card", {});
    engine::Node* bar = SceneNodes::Stretch(box, "Controls");
    auto* layout = bar->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(20);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(engine::Alignment::MiddleCenter);
    Options options;
    options.back = OptionButton(bar, LiveGameScreens::BACK_BUTTON_NAME, "Leave", nullptr);
    options.bestCard = OptionButton(bar, LiveGameScreens::BEST_CARD_BUTTON_NAME, "Best card",
                                    &panel->imgBestCardFirstIndicator);
    options.threeToGo = OptionButton(bar, LiveGameScreens::THREE_TO_GO_BUTTON_NAME, "3 to go",
                                     &panel->img3TGIndicator);
    options.autoDaub = OptionButton(bar, LiveGameScreens::AUTO_DAUB_BUTTON_NAME, "Auto daub",
                                    nullptr);
    options.marking = PrefabDropdown(bar, LiveGameScreens::MARKING_DROPDOWN_NAME,
                                     {"Automatic", "Manual"}, {260, 56});
    panel->dropdownNumberSelectionMode = options.marking;
    options.winnings =
        OptionButton(bar, LiveGameScreens::MY_WINNINGS_BUTTON_NAME, "Winnings", nullptr);
    return options;
}

template <class Panel> void BindOptions(Panel* panel, const Options& options) {
    options.bestCard->onClick.Add(panel, [panel] { panel->OnBestCardButtonTap(); });
    options.threeToGo->onClick.Add(panel, [panel] { panel->On3TGButtonTap(); });
    options.autoDaub->onClick.Add(panel, [panel] { panel->OnAutoDaubButtonTap(); });
    options.marking->onValueChanged.Add(
        panel, [panel](int value) { panel->NumberSelectionModeDropdownUpdate(value); });
    options.winnings->onClick.Add(panel, [panel] { panel->OnMyWinningButtonTap(); });
    options.back->onClick.Add(panel, [panel] { panel->OnBackButtonTap(); });
}

// The white card with the ticket number and a grid of `side` x `side` cells, `height` high
// and `largeHeight` in the large-number mode. The ticket number's line and everything under
// the grid hold to the card's edges, so that they follow it from one mode to the other. The
// ticket takes the mode's measures when it wakes.
template <class Ticket>
Ticket* MakeTicket(engine::Node* parent, const char* name, int side, float height,
                   float largeHeight) {
    engine::Node* node = SceneNodes::Place(parent, name, {0.5f, 0.5f}, {},
                                           {LiveGameScreens::TICKET_WIDTH, height});
    // Wired before it wakes.
    node->SetActive(false);
    SceneNodes::AddImage(node, Pictures::Get()["panel"], Color::White());
    auto* ticket = node->AddComponent<Ticket>();
    ticket->colorNormalText = Theme::POPUP_TEXT;
    ticket->colorMarkerText = Color::White();
    ticket->normalSize = {{LiveGameScreens::TICKET_WIDTH, height},
                          LiveGameScreens::CELL_SIZE,
                          CELL_NUMBER_SIZE,
                          Theme::SMALL};
    ticket->largeSize = {{LiveGameScreens::LARGE_TICKET_WIDTH, largeHeight},
                         LiveGameScreens::LARGE_CELL_SIZE,
                         LARGE_CELL_NUMBER_SIZE,
                         LARGE_CAPTION_SIZE};
    // Across the card, 10 in from each side.
    engine::Node* number =
        SceneNodes::Place(node, "Ticket Number", {0.5f, 1}, {0, -10}, {-20, TICKET_NUMBER_HEIGHT});
    number->Rect().SetAnchors({0, 1}, {1, 1});
    ticket->txtTicketNumber = SceneNodes::AddLabel(number, "", Theme::SMALL, Theme::POPUP_TEXT,
                                                   true);
    const float gridSize = LiveGameScreens::CELL_SIZE * static_cast<float>(side);
    engine::Node* grid = SceneNodes::Place(node, "Grid", {0.5f, 1},
                                           {0, -(10 + TICKET_NUMBER_HEIGHT)}, {gridSize, gridSize});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    ticket->gridTicketCells = layout;
    layout->SetCellSize({LiveGameScreens::CELL_SIZE, LiveGameScreens::CELL_SIZE});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(side);
    for (int i = 0; i < side * side; ++i) {
        engine::Node* cellNode =
            grid->AddChild(LiveGameScreens::TICKET_CELL_PREFIX + std::to_string(i));
        auto* cell = cellNode->AddComponent<BingoTicketSingleCellData>();
        // The tap area is a clear node of its own, so that a cell that takes no tap (automatic
        // marking) keeps its number at full strength.
        engine::Node* tap = SceneNodes::Stretch(cellNode, "Tap");
        SceneNodes::AddImage(tap, nullptr, Color::Clear());
        cell->button = tap->AddComponent<engine::Button>();
        cell->button->SetInteractable(false);
        engine::Node* text = SceneNodes::Stretch(cellNode, "Number");
        cell->txtNumber =
            SceneNodes::AddLabel(text, "", CELL_NUMBER_SIZE, Theme::POPUP_TEXT, true);
        cell->txtNumber->SetRaycastTarget(false);
        cell->txtNumber->SetWrap(false);
        ticket->ticketCellList.push_back(cell);
    }
    return ticket;
}

constexpr float STRIP_LEFT = 20 + DEALER_WIDTH + 20;

// The band across the drawn-ball strip's height with the host at its left, beside the strip.
engine::Node* HostBand(engine::Node* node, HostVideoPanel** video) {
    engine::Node* band = SceneNodes::Place(node, "Dealer Panel", {0.5f, 1}, {0, -10},
                                           {Theme::CANVAS_WIDTH, DEALER_HEIGHT});
    *video = SocialScreens::BuildHostVideoPanel(band, {20, 0}, {DEALER_WIDTH, DEALER_HEIGHT});
    // It opens and closes with the game screen.
    (*video)->GetNode()->SetActive(true);
    return band;
}

// The winner announcements at the right above the options or, `overBand`, at the right of the
// band under the top bar.
void PlaceAnnouncements(engine::RectTransform& box, bool overBand) {
    const engine::Vec2 corner = overBand ? engine::Vec2{1, 1} : engine::Vec2{1, 0};
    box.SetAnchors(corner, corner);
    box.SetPivot(corner);
    box.SetAnchoredPosition(overBand ? engine::Vec2{-20, -10}
                                     : engine::Vec2{-20, 20 + OPTIONS_HEIGHT + 4});
}

// The draw beside the host, the winner announcements above the options, and the theme panel
// over the whole container, opened from the options bar: markers go to the screen,
// backgrounds to the container behind it.
template <class Container, class Panel> void BuildDisplays(engine::Node* node, Panel* panel) {
    panel->bingoBallPanelManager = GameDisplayScreens::BuildBallStrip(node);
    panel->bingoBallPanelManager->GetNode()->Parent()->Rect().SetAnchoredPosition(
        {STRIP_LEFT, -(LiveGameScreens::BALL_STRIP_HEIGHT - GameDisplayScreens::STRIP_HEIGHT) / 2});

    panel->winnerAnnouncementPanel =
        GameDisplayScreens::BuildWinnerAnnouncementPanel(node, ANNOUNCEMENTS_SIZE);
    PlaceAnnouncements(panel->winnerAnnouncementPanel->Rect(), false);

    engine::Node* container = node->Parent();
    ChangeMarkerBackgroundPanel* theme = GameDisplayScreens::BuildThemePanel(container);
    theme->eventMarkerChanged.Add(panel, [panel](std::int32_t id) { panel->SetGameMarkerId(id); });
    theme->eventBackgroundChanged.Add(panel, [container](std::int32_t id) {
        if (auto* game = container->GetComponent<Container>()) {
            game->SetGameBackgroundId(id);
        }
    });
    engine::Button* themes = OptionButton(node->Find("Play Options/Controls"),
                                          LiveGameScreens::THEMES_BUTTON_NAME, "Themes", nullptr);
    themes->onClick.Add(panel, [theme] { MyExtension::Open(theme); });
}

// The bingo screen's own displays: the flashboard at the band's right end and the pattern row
// beside the counters.
void BuildBingoDisplays(engine::Node* node, BingoGamePlayPanel* panel) {
    const float stripLeft = STRIP_LEFT;
    const float boardLeft = stripLeft + GameDisplayScreens::BIG_BALL_SIZE + 24 +
                            GameDisplayScreens::STRIP_WIDTH + 16;
    engine::Node* boardArea =
        SceneNodes::Place(node, "Flashboard Area", {0, 1}, {boardLeft, 0},
                          {Theme::CANVAS_WIDTH - 20 - boardLeft, LiveGameScreens::BALL_STRIP_HEIGHT});
    boardArea->Rect().SetPivot({0, 1});
    panel->flashBoardPanel =
        GameDisplayScreens::BuildFlashBoardPanel(boardArea, FLASHBOARD_SMALL_CELL);

    const auto texts = GameDisplayScreens::BingoPatternTexts();
    StringToPatern* patterns = GameDisplayScreens::BuildPatternDisplay(
        node, {texts[0], texts[1], texts[2], texts[4], texts[6]}, COUNTER_HEIGHT);
    patterns->Rect().SetAnchoredPosition({Theme::CANVAS_WIDTH - 20 - patterns->Rect().Width(),
                                          -COUNTERS_TOP});

    // The large-number ticket row reaches down to the options, where the announcements sit: in
    // that mode they open over the flashboard's band instead, clear of the claim buttons, and
    // so lie over the flashboard (elsewhere they overlap nothing).
    engine::RectTransform* box = &panel->winnerAnnouncementPanel->Rect();
    panel->winnerAnnouncementPanel->GetNode()->SetAsLastSibling();
    const auto place = [box] { PlaceAnnouncements(*box, PlayPreferences::LargeTicketNumbers()); };
    place();
    PlayPreferences::OnChanged.Add(panel->winnerAnnouncementPanel, place);
}

} // namespace

BingoGamePlayPanel* LiveGameScreens::BuildBingoGamePlayPanel(engine::Node* parent) {
    engine::Node* node =
        SceneNodes::Stretch(parent, PLAY_PANEL_NAME, {0, 0, static_cast<int>(Theme::TOP_BAR_HEIGHT), 0});
    node->SetActive(false);
    auto* panel = node->AddComponent<BingoGamePlayPanel>();

    // The dealer area spans the panel's width, so that its first start, which centres it
    // across, leaves it where it is.
    panel->transformDelaerPanel = HostBand(node, &panel->hostVideoPanel);

    panel->ballCaller = node->AddComponent<BallCaller>();
    panel->ballCaller->synthesizer = SpeechSynthesizer::CreateDefault();
    BuildCounters(node, panel);
    BuildToGoCounters(node, panel);
    BuildTicketRows(node, panel, TICKET_SPACING);
    panel->prefabBingoGameTicket3X9 = {
        [](engine::Node* parent) { return LiveGameScreens::MakeBingoTicket5x5(parent); },
        LiveGameScreens::TICKET_WIDTH, LiveGameScreens::LARGE_TICKET_WIDTH, TICKET_ROW_HEIGHT,
        LARGE_TICKET_ROW_HEIGHT};
    const Options options = BuildOptions(node, panel);
    // Usable only while the game runs.
    options.marking->SetInteractable(false);
    panel->btnBonus = OptionButton(options.winnings->GetNode()->Parent(),
                                   LiveGameScreens::BONUS_BUTTON_NAME, "Bonus", nullptr);
    panel->btnBonus->GetNode()->SetActive(false);
    panel->btnBonus->onClick.Add(panel, [panel] { panel->OnBonusButtonTap(); });
    BindOptions(panel, options);
    BuildDisplays<BingoGamePanel>(node, panel);
    BuildBingoDisplays(node, panel);
    // Last, so that the open chat lies over the tickets.
    panel->chatPanel = SocialScreens::BuildChatPanel(node);
    return panel;
}

PongoGamePlayPanel* LiveGameScreens::BuildPongoGamePlayPanel(engine::Node* parent) {
    engine::Node* node = SceneNodes::Stretch(parent, PONGO_PLAY_PANEL_NAME,
                                             {0, 0, static_cast<int>(Theme::TOP_BAR_HEIGHT), 0});
    node->SetActive(false);
    auto* panel = node->AddComponent<PongoGamePlayPanel>();
    HostBand(node, &panel->hostVideoPanel);
    BuildCounters(node, panel);
    BuildTicketRows(node, panel, PONGO_TICKET_SPACING);
    panel->prefabPongoGameTicket4X4 = {
        [](engine::Node* parent) { return LiveGameScreens::MakePongoTicket4x4(parent); },
        LiveGameScreens::TICKET_WIDTH, LiveGameScreens::LARGE_TICKET_WIDTH, TICKET_ROW_HEIGHT,
        LARGE_PONGO_TICKET_ROW_HEIGHT};
    // The marking mode can be changed in every game status.
    BindOptions(panel, BuildOptions(node, panel));
    BuildDisplays<PongoGamePanel>(node, panel);
    panel->dummySubscribeJSONData = PONGO_DEMONSTRATION_ROOM;
    panel->chatPanel = SocialScreens::BuildChatPanel(node);
    return panel;
}

PrefabBingoGameTicket5x5* LiveGameScreens::MakeBingoTicket5x5(engine::Node* parent) {
    auto* ticket = MakeTicket<PrefabBingoGameTicket5x5>(parent, "PrefabBingoGameTicket5x5", 5,
                                                        TICKET_HEIGHT, LARGE_TICKET_HEIGHT);
    engine::Node* node = ticket->GetNode();
    engine::Button* claim = PrefabPrimaryButton(node, CLAIM_BUTTON_NAME, "BINGO",
                                                {CLAIM_BUTTON_WIDTH, Theme::BUTTON_HEIGHT});
    claim->GetNode()->Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    claim->GetNode()->Rect().SetPivot({0.5f, 0});
    claim->GetNode()->Rect().SetAnchoredPosition({0, 16});
    claim->onClick.Add(ticket, [ticket] { ticket->OnBingoButtonTap(); });
    ticket->btnTicketSubmit = claim;
    // The ticket number moves left to make room for the count at the right.
    ticket->txtTicketNumber->SetAlignment(engine::Alignment::MiddleLeft);
    engine::Node* toGo = SceneNodes::Place(node->FindChild("Ticket Number"), NUMBER_TO_GO_NAME,
                                           {1, 0.5f}, {0, 0},
                                           {NUMBER_TO_GO_WIDTH, TICKET_NUMBER_HEIGHT});
    ticket->txtNumberToGo = SceneNodes::AddLabel(toGo, "", Theme::SMALL, NUMBER_TO_GO_COLORS[0],
                                                 true, engine::Alignment::MiddleRight);
    ticket->txtNumberToGo->SetWrap(false);
    ticket->colorNumberToGo = NUMBER_TO_GO_COLORS;
    toGo->SetActive(false);
    node->SetActive(true);
    return ticket;
}

PrefabPongoGameTicket4x4* LiveGameScreens::MakePongoTicket4x4(engine::Node* parent) {
    auto* ticket = MakeTicket<PrefabPongoGameTicket4x4>(
        parent, "PrefabPongoGameTicket4x4", 4, PONGO_TICKET_HEIGHT, LARGE_PONGO_TICKET_HEIGHT);
    ticket->GetNode()->SetActive(true);
    return ticket;
}
