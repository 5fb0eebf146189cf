/*
 * Builds the node trees of the in-game displays and hands their widgets to the controller
 * components that drive them. A builder makes the nodes, adds the controller, fills its public
 * fields and connects the buttons; where the tree is switched off first, activation must wait
 * until those fields are set. Lists and ball displays receive a function that makes a new row or
 * ball on demand. BuildRegistryPanels stores three of the panels in the UIManager, while the other
 * builders only return their component, and several leave the final position to the caller.
 */
#include "scene/GameDisplayScreens.h"

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/bingo/BingoBallPanelManager.h"
#include "game/bingo/BingoGameWinningList.h"
#include "game/bingo/BingoNumberBalls.h"
#include "game/bingo/ChangeMarkerBackgroundPanel.h"
#include "game/bingo/GameBonusDetailPanel.h"
#include "game/bingo/PrefabBingoBallPanel.h"
#include "game/bingo/PrefabGameBonusData.h"
#include "game/bingo/PrefabPongoWinningPatternPanel.h"
#include "game/bingo/PrefabWinnerAnnouncementMessage.h"
#include "game/bingo/StringToPatern.h"
#include "game/bingo/WinnerAnnouncementPanel.h"
#include "lobby/FlashBoard.h"
#include "lobby/FlashBoardPanel.h"
#include "lobby/GameScoreCardPanel.h"
#include "lobby/PrefabScoreCardPlayerData.h"
#include "scene/Pictures.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"

#include <array>
#include <functional>

namespace {

using engine::Alignment;
using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr float OVERLAY_WIDTH = 1300;
constexpr float OVERLAY_HEIGHT = 820;
// Below the title and rule of a titled card.
constexpr float CARD_CONTENT_TOP = 150;
// The gap is a share of a pattern picture's side, so the spacing scales with the pictures.
constexpr float PATTERN_GAP_SHARE = 0.18f;
constexpr float WINNING_ROW_WIDTH = 580;
constexpr float WINNING_ROW_HEIGHT = 64;
// A step of 76 leaves 12 between rows 64 high. Eight rows take 7 * 76 + 64 = 596, which below the
// top 150 ends at 746 of the card's 820.
constexpr float WINNING_ROW_STEP = 76;
constexpr int WINNING_ROWS_PER_COLUMN = 8;
// Background ids run from 1 to this number, and Pictures must have a background for each of them.
constexpr int BACKGROUND_CHOICES = 5;
constexpr float AMOUNT_WIDTH = 150;
// Columns of a score card row, from its left edge.
constexpr float SCORE_BADGE_X = 28;
constexpr float SCORE_NAME_X = 130;
// The columns must not run into each other: a name box of 380 from 130 ends at 510, and the type
// column ends at 940 of a row 1180 wide, leaving the rest to the amount.
constexpr float SCORE_TYPE_X = 540;
constexpr float SCORE_TYPE_WIDTH = 400;
// The rows stand this far in from the card's edges.
constexpr float SCORE_ROW_INSET = 60;
constexpr Vec2 BACKGROUND_THUMB{240, 135};
constexpr float MARKER_THUMB = 140;

engine::Label* Text(Node* parent, const std::string& name, const std::string& text, float size,
                    Vec2 anchor, Vec2 position, Vec2 box, Alignment alignment,
                    Color color = Theme::TEXT, bool bold = false) {
    Node* node = SceneNodes::Place(parent, name, anchor, position, box);
    auto* label = SceneNodes::AddLabel(node, text, size, color, bold, alignment);
    // Labels let taps through, so text laid over a button or a scroll view does not block it.
    label->SetRaycastTarget(false);
    return label;
}

// A titled overlay that closes with its close button.
template <class Panel>
Panel* Overlay(Node* canvas, const std::string& name, const std::string& title, Vec2 size,
               Node** card, void (Panel::*close)()) {
    // The close method comes in as a member pointer, so one helper serves panel classes that have
    // no common close function. `card` must not be null; it receives the node that the caller
    // fills with content.
    const auto built = PrefabTitledPanel(canvas, name, title, "", false, size, true);
    auto* panel = built.node->template AddComponent<Panel>();
    built.back->onClick.Add(panel, [panel, close] { (panel->*close)(); });
    *card = built.node->FindChild("Card");
    return panel;
}

// A pattern text of a 5x5 ticket whose cells are "1" where `lit` holds.
std::string PatternText(const std::function<bool(int row, int column)>& lit) {
    // Cells are joined by commas and rows by dots, with no separator at the end. A lit top row
    // gives "1,1,1,1,1.0,0,0,0,0." and so on, always 25 digits, 20 commas and 4 dots.
    std::string text;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            text += lit(row, column) ? "1" : "0";
            text += column < 4 ? "," : "";
        }
        text += row < 4 ? "." : "";
    }
    return text;
}

// A money amount at the right end of a row: the dollar icon, then the number.
engine::Label* Amount(Node* row, const std::string& name, Color color) {
    // The icon's offset is 182: the number's right margin of 24, its box of 150 and 8 between
    // them. The number is aligned left so that it starts beside the icon whatever its length.
    Node* icon = SceneNodes::Place(row, "Dollar", {1, 0.5f}, {-AMOUNT_WIDTH - 32, 0}, {32, 32});
    SceneNodes::AddImage(icon, Pictures::Get()["icon-dollar"])->SetRaycastTarget(false);
    return Text(row, name, "0", Theme::BODY, {1, 0.5f}, {-24, 0}, {AMOUNT_WIDTH, 48},
                Alignment::MiddleLeft, color, true);
}

PrefabPongoWinningPatternPanel* WinningRow(Node* parent, int index, const std::string& caption) {
    // Rows fill the left column first. Index 9 gives column 1 and row 1, so x is 0.5 * 620 = 310
    // and y is -150 - 32 - 76 = -258. Only two columns exist: from index 16 on, a row would land
    // on top of one in the right column.
    const int column = index / WINNING_ROWS_PER_COLUMN;
    const int row = index % WINNING_ROWS_PER_COLUMN;
    const float x = (column == 0 ? -0.5f : 0.5f) * (WINNING_ROW_WIDTH + 40);
    const float y = -CARD_CONTENT_TOP - WINNING_ROW_HEIGHT / 2 - WINNING_ROW_STEP * static_cast<float>(row);
    Node* node = SceneNodes::Place(parent, caption, {0.5f, 1}, {x, y},
                                   {WINNING_ROW_WIDTH, WINNING_ROW_HEIGHT});
    SceneNodes::AddImage(node, Pictures::Get()["panel"], Theme::CARD)->SetRaycastTarget(false);
    Text(node, "Caption", caption, Theme::BODY, {0, 0.5f}, {24, 0}, {340, 48},
         Alignment::MiddleLeft);
    auto* prize = Amount(node, "Prize", Theme::ACCENT);
    // The group sits on the row's own node, so an alpha set through it covers the background,
    // caption and prize together.
    auto* group = node->AddComponent<engine::CanvasGroup>();
    auto* panel = node->AddComponent<PrefabPongoWinningPatternPanel>();
    panel->txtPrize = prize;
    panel->canvasGroup = group;
    return panel;
}

PrefabGameBonusData* BonusRow(Node* parent) {
    Node* node = parent->AddChild("Bonus");
    // The row is returned switched off, so whoever calls the factory fills it first and then
    // activates it.
    node->SetActive(false);
    auto* column = node->AddComponent<engine::VerticalLayoutGroup>();
    column->SetPadding({16, 16, 12, 0});
    column->SetSpacing(12);
    // The layout takes each child's height from its content, so a long message makes the row's
    // text taller, and without forced expansion spare height is not shared out to the children.
    column->SetChildControlHeight(true);
    column->SetChildForceExpandHeight(false);
    Node* textNode = node->AddChild("Message");
    auto* text = SceneNodes::AddLabel(textNode, "", Theme::BODY, Theme::TEXT, false,
                                      Alignment::MiddleLeft);
    Node* line = node->AddChild("Line");
    // The line has no sprite to take a height from; this preferred height of 2 keeps the layout
    // from collapsing it.
    line->AddComponent<engine::LayoutElement>()->SetPreferredHeight(2);
    auto* image = SceneNodes::AddImage(line, nullptr, Theme::TEXT_SECONDARY.WithAlpha(0.25f));
    auto* row = node->AddComponent<PrefabGameBonusData>();
    row->txtBonusMessage = text;
    row->imgPartitionLine = image;
    return row;
}

PrefabScoreCardPlayerData* ScoreRow(Node* parent) {
    Node* node = SceneNodes::Place(parent, "Winner", {0.5f, 1}, {},
                                   {OVERLAY_WIDTH - 2 * SCORE_ROW_INSET,
                                    GameDisplayScreens::SCORE_ROW_HEIGHT});
    node->SetActive(false);
    // The list's layout reads the height from this element, so it repeats the constant used for
    // the node's size. Like the bonus row, the row is handed back inactive.
    node->AddComponent<engine::LayoutElement>()->SetPreferredHeight(
        GameDisplayScreens::SCORE_ROW_HEIGHT);
    SceneNodes::AddImage(node, Pictures::Get()["panel"], Theme::CARD)->SetRaycastTarget(false);
    Node* badge = SceneNodes::Place(node, "Badge", {0, 0.5f}, {SCORE_BADGE_X, 0}, {56, 56});
    SceneNodes::AddImage(badge, Pictures::Get()["circle"], Theme::ACCENT)->SetRaycastTarget(false);
    auto* rank = SceneNodes::AddLabel(SceneNodes::Stretch(badge, "Rank"), "", Theme::BODY,
                                      Theme::POPUP_TEXT, true);
    auto* name = Text(node, "PlayerName", "", Theme::BODY, {0, 0.5f}, {SCORE_NAME_X, 0},
                      {380, 48}, Alignment::MiddleLeft);
    // Player names are shown as typed, never read as tags.
    name->SetRichText(false);
    auto* type = Text(node, "WinningType", "", Theme::BODY, {0, 0.5f}, {SCORE_TYPE_X, 0},
                      {SCORE_TYPE_WIDTH, 40}, Alignment::MiddleLeft, Theme::TEXT_SECONDARY);
    // The label's height of 40 is only a start. The fitter lets it grow when several winning types
    // wrap within the 400 wide column.
    type->GetNode()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* amount = Amount(node, "TotalWinnings", Theme::SUCCESS);
    auto* row = node->AddComponent<PrefabScoreCardPlayerData>();
    row->txtRank = rank;
    row->txtPlayerName = name;
    row->txtWinningType = type;
    row->txtTotalWinnings = amount;
    return row;
}

FlashBoard* Board(Node* panel, const std::string& name, Vec2 pivot, float cell) {
    using S = GameDisplayScreens;
    // The margin grows with the numbers: 24 around 56 unit cells.
    const int pad = static_cast<int>(cell * 24 / S::FLASHBOARD_CELL * (cell < S::FLASHBOARD_CELL ? 0.8f : 1.0f));
    // The cast drops the margin's fraction, and smaller boards take 0.8 of it: with the full cell
    // at 56, a cell of 40 gives 17.14 * 0.8 = 13.7, so 13. The same whole number is used for the
    // board's size and for the grid's inset, which leaves the grid exactly the columns and rows of
    // cells.
    const Vec2 size{cell * S::FLASHBOARD_COLUMNS + 2.0f * static_cast<float>(pad),
                    cell * S::FLASHBOARD_ROWS + 2.0f * static_cast<float>(pad)};
    Node* node = SceneNodes::Place(panel, name, {0.5f, 0.5f}, {}, size);
    node->Rect().SetPivot(pivot);
    SceneNodes::AddImage(node, Pictures::Get()["panel"], Color::FromBytes(0x2A, 0x19, 0x60));
    Node* grid = SceneNodes::Stretch(node, "Grid", {pad, pad, pad, pad});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({cell, cell});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(S::FLASHBOARD_COLUMNS);
    // The board is added before its numbers because the loop reads the starting alpha from it.
    auto* board = node->AddComponent<FlashBoard>();
    for (int number = 1; number <= S::FLASHBOARD_COLUMNS * S::FLASHBOARD_ROWS; ++number) {
        Node* numberNode = grid->AddChild(std::to_string(number));
        const bool small = cell < S::FLASHBOARD_CELL;
        auto* label = SceneNodes::AddLabel(numberNode, std::to_string(number),
                                           small ? Theme::SMALL : Theme::BODY, Theme::TEXT, !small);
        label->SetWrap(false);
        label->SetFadeAlpha(board->blurTextAlphaValue);
        // Labels are appended in counting order, so number n stands at index n - 1; keep this when
        // changing the loop.
        board->txtFlashboardNumberLit.push_back(label);
    }
    return board;
}

} // namespace

// The theme panel names its choices through this function and the next one, so code that looks for
// a choice should build the name here too and not spell it out.
std::string GameDisplayScreens::MarkerChoiceName(int id) {
    return "Button - Marker " + std::to_string(id);
}

std::string GameDisplayScreens::BackgroundChoiceName(int id) {
    return "Button - Background " + std::to_string(id);
}

void GameDisplayScreens::BuildRegistryPanels(Node* canvas, UIManager& registry) {
    // Later siblings are drawn in front, so of these three overlays the score card lies on top if
    // more than one is open.
    registry.bingoGameWinningList = BuildWinningList(canvas);
    registry.gameBonusDetailPanel = BuildBonusPanel(canvas);
    registry.gameScoreCardPanel = BuildScoreCard(canvas);
}

BingoGameWinningList* GameDisplayScreens::BuildWinningList(Node* canvas) {
    Node* card = nullptr;
    auto* list = Overlay(canvas, WINNING_LIST_NAME, "MY WINNINGS",
                         {OVERLAY_WIDTH, OVERLAY_HEIGHT}, &card,
                         &BingoGameWinningList::OnCloseButtonTap);
    // Each entry ties a field of the list to its caption, and its place decides where the row
    // stands: the first eight, up to "3rd Row", go left and the other seven right. The size of 15
    // must match the entries; with fewer, the loop would still use the null pair left at the end.
    const std::array<std::pair<PrefabPongoWinningPatternPanel* BingoGameWinningList::*,
                               const char*>,
                     15>
        rows{{{&BingoGameWinningList::firstColumn, "1st Column"},
              {&BingoGameWinningList::secondColumn, "2nd Column"},
              {&BingoGameWinningList::thirdColumn, "3rd Column"},
              {&BingoGameWinningList::fourthColumn, "4th Column"},
              {&BingoGameWinningList::fifthColumn, "5th Column"},
              {&BingoGameWinningList::firstRow, "1st Row"},
              {&BingoGameWinningList::secondRow, "2nd Row"},
              {&BingoGameWinningList::thirdRow, "3rd Row"},
              {&BingoGameWinningList::fourthRow, "4th Row"},
              {&BingoGameWinningList::fifthRow, "5th Row"},
              {&BingoGameWinningList::fourCorner, "Four Corners"},
              {&BingoGameWinningList::nineCenterSquare, "Centre Squares"},
              {&BingoGameWinningList::rightDiagonalLine, "Right Diagonal"},
              {&BingoGameWinningList::leftDiagonalLine, "Left Diagonal"},
              {&BingoGameWinningList::fullHouse, "Full House"}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The member pointer selects which field of the list receives the new row.
        list->*rows[i].first = WinningRow(card, static_cast<int>(i), rows[i].second);
    }
    return list;
}

GameBonusDetailPanel* GameDisplayScreens::BuildBonusPanel(Node* canvas) {
    Node* card = nullptr;
    auto* panel = Overlay(canvas, BONUS_PANEL_NAME, "BONUS", {1000, 640}, &card,
                          &GameBonusDetailPanel::OnCloseButtonTap);
    engine::ScrollRect* list = PrefabScrollList(card, "List", {900, 440}, 0);
    // Around the card's centre the list spans 150 above to 290 below. In a card 640 high that
    // starts 170 under the top edge, clear of the title, and leaves 30 at the bottom.
    list->GetNode()->Rect().SetAnchoredPosition({0, -70});
    // The notice shares the list's centre and is made after it, so it shows in front. It is built
    // visible, and hiding it when there are records is up to the panel.
    panel->txtNoRecordFound = Text(card, "NoRecordFound", "No record found", Theme::BODY,
                                   {0.5f, 0.5f}, {0, -70}, {800, 60}, Alignment::MiddleCenter,
                                   Theme::TEXT_SECONDARY);
    panel->transformContainer = list->Content();
    // The panel gets a function and not a finished row, so each call builds a separate row under
    // the parent it passes.
    panel->prefabGameBonusData = [](Node* parent) { return BonusRow(parent); };
    return panel;
}

GameScoreCardPanel* GameDisplayScreens::BuildScoreCard(Node* canvas) {
    Node* card = nullptr;
    auto* panel = Overlay(canvas, SCORE_CARD_NAME, "SCORE CARD", {OVERLAY_WIDTH, OVERLAY_HEIGHT},
                          &card, &GameScoreCardPanel::OnCloseButtonTap);
    const float headerY = -CARD_CONTENT_TOP - 20;
    // Headings hang on the card while the rows are inset, so SCORE_ROW_INSET is added to the same
    // column offsets the rows use. Changing a column constant therefore moves heading and cells
    // together.
    const auto header = [&](const char* name, const char* text, float x, float width) {
        Text(card, name, text, Theme::SMALL, {0, 1}, {SCORE_ROW_INSET + x, headerY}, {width, 40},
             Alignment::MiddleLeft, Theme::TEXT_SECONDARY, true);
    };
    header("HeaderRank", "RANK", SCORE_BADGE_X - 8, 100);
    header("HeaderPlayer", "PLAYER", SCORE_NAME_X, 380);
    header("HeaderType", "WINNING TYPE", SCORE_TYPE_X, SCORE_TYPE_WIDTH);
    // This start is counted back from the row's right end: 1180 - 150 - 24 - 32 = 974, close to
    // where the dollar icon stands.
    header("HeaderWon", "WON", OVERLAY_WIDTH - 2 * SCORE_ROW_INSET - AMOUNT_WIDTH - 24 - 32, 200);
    engine::ScrollRect* list = PrefabScrollList(card, "List", {OVERLAY_WIDTH - 100, 560}, 8);
    // The list spans 180 above the card's centre to 380 below it. That begins 230 under the top of
    // the 820 high card, below the headings at 170, and leaves 30 at the bottom.
    list->GetNode()->Rect().SetAnchoredPosition({0, -100});
    panel->transformContainer = list->Content();
    // The fitter is not made here but looked up on the content node, so the scroll list prefab has
    // to keep one there.
    panel->contentSizeFitter = list->Content()->GetComponent<engine::ContentSizeFitter>();
    panel->prefabScoreCardPlayerData = [](Node* parent) { return ScoreRow(parent); };
    return panel;
}

PrefabBingoBallPanel* GameDisplayScreens::PrefabBingoBall(Node* parent, float size) {
    Node* node = SceneNodes::Place(parent, "Ball", {0.5f, 0.5f}, {}, {size, size});
    node->SetActive(false);
    // A negative inset pushes the glow out past the ball on every side. A ball of 84 gives -29
    // after the cast, so the glow is 84 + 58 = 142 wide.
    const int glowInset = -static_cast<int>(size * 0.35f);
    Node* glowNode =
        SceneNodes::Stretch(node, "Highlight", {glowInset, glowInset, glowInset, glowInset});
    auto* glow = SceneNodes::AddImage(glowNode, Pictures::Get()["glow"], Theme::ACCENT);
    glow->SetRaycastTarget(false);
    // The ball comes after the glow, which therefore stays behind it. Number 0 and "blue" are only
    // a start; the panel changes them through the pointers below.
    engine::Image* ball = PrefabBall(node, "Image", 0, "blue", size);
    auto* panel = node->AddComponent<PrefabBingoBallPanel>();
    panel->imgBall = ball;
    panel->imgHighlight = glow;
    // The result of the search is used at once, so the ball prefab must keep a child called
    // "Number" with a label.
    panel->txtNumber = ball->GetNode()->FindChild("Number")->GetComponent<engine::Label>();
    return panel;
}

BingoBallPanelManager* GameDisplayScreens::BuildBallStrip(Node* parent) {
    Node* node = SceneNodes::Place(parent, STRIP_NAME, {0, 1}, {}, 
                                   {BIG_BALL_SIZE + 24 + STRIP_WIDTH, STRIP_HEIGHT});
    node->Rect().SetPivot({0, 1});
    // The big ball is a sibling of the strip and not its child, so the strip's mask does not clip
    // it or its glow. The factory returns it inactive and nothing here switches it on.
    PrefabBingoBallPanel* bigBall = PrefabBingoBall(node, BIG_BALL_SIZE);
    bigBall->GetNode()->SetName("BigBall");
    auto& bigRect = bigBall->Rect();
    // The factory places a ball at its parent's centre; anchors and pivot are moved to the left
    // middle so that the big ball starts at the left edge, before the gap of 24 and the strip.
    bigRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    bigRect.SetPivot({0, 0.5f});
    bigRect.SetAnchoredPosition({0, 0});

    Node* strip = SceneNodes::Place(node, "Strip", {1, 0.5f}, {}, {STRIP_WIDTH, STRIP_HEIGHT});
    // The strip is off while the manager is added, so the container, big ball and ball factory are
    // in place when it is activated below.
    strip->SetActive(false);
    SceneNodes::AddImage(strip, nullptr, Color::Clear())->SetRaycastTarget(false);
    // The mask needs a graphic to give it a shape. The clear image supplies it and is itself not
    // shown, and balls outside the strip's rectangle are cut off.
    strip->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    Node* row = SceneNodes::Stretch(strip, "Row");
    // With the pivot at the left middle, a change of the row's width leaves its left edge where it
    // is.
    row->Rect().SetPivot({0, 0.5f});

    auto* manager = strip->AddComponent<BingoBallPanelManager>();
    manager->transformBallContainer = row;
    manager->panelCurrentBingoBall = bigBall;
    manager->prefabBingoBall = [](Node* parent) { return PrefabBingoBall(parent); };
    strip->SetActive(true);
    return manager;
}

BingoNumberBalls* GameDisplayScreens::BuildBallTube(Node* parent, MoveDirection direction,
                                                    int slots) {
    // The extra 16 is the container's inset of 8 at both ends, so the container is exactly `slots`
    // balls long and one ball thick.
    const float length = BALL_SIZE * static_cast<float>(slots) + 16;
    const Vec2 size = direction == MoveDirection::Vertical ? Vec2{BALL_SIZE + 16, length}
                                                           : Vec2{length, BALL_SIZE + 16};
    Node* node = SceneNodes::Place(parent, "BallTube", {0, 1}, {}, size);
    node->Rect().SetPivot({0, 1});
    // The tube is switched off for the same reason as the strip: its container, ball types and
    // factory are set before activation.
    node->SetActive(false);
    SceneNodes::AddImage(node, Pictures::Get()["pill"], Color::White().WithAlpha(0.1f));
    Node* container = SceneNodes::Stretch(node, "Container", {8, 8, 8, 8});
    SceneNodes::AddImage(container, nullptr, Color::Clear())->SetRaycastTarget(false);
    container->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);

    auto* tube = node->AddComponent<BingoNumberBalls>();
    tube->ballContainer = container;
    tube->maxBallCount = slots;
    tube->direction = direction;
    for (const char* word : {"blue", "red", "white", "green", "purple"}) {
        // The colour word fills the first two entries of a ball type and also selects the picture,
        // so a new word must be one that Pictures::BallColorOf knows.
        tube->ballTypes.push_back(
            {word, word, Pictures::Get().Ball(Pictures::BallColorOf(word))});
    }
    tube->ballPrefab = [](Node* parent) {
        Node* ball = SceneNodes::Place(parent, "Ball", {0.5f, 0.5f}, {}, {BALL_SIZE, BALL_SIZE});
        ball->SetActive(false);
        engine::Image* image = PrefabBall(ball, "Image", 0, "blue", BALL_SIZE);
        auto* script = ball->AddComponent<BallScript>();
        script->ballImage = image;
        script->text = image->GetNode()->FindChild("Number")->GetComponent<engine::Label>();
        // This factory switches the ball off only while its script gets the image and label, and
        // returns it active, unlike PrefabBingoBall, whose result the caller has to activate.
        ball->SetActive(true);
        return ball;
    };
    node->SetActive(true);
    return tube;
}

std::vector<std::string> GameDisplayScreens::BingoPatternTexts() {
    // The order here is the order in which a display shows them: top row, first column, the two
    // diagonals, the four corners, the centre square and the full ticket. For instance, row +
    // column == 4 lights the diagonal from the top right to the bottom left, and the centre test
    // lights 3 by 3 cells.
    return {PatternText([](int row, int) { return row == 0; }),
            PatternText([](int, int column) { return column == 0; }),
            PatternText([](int row, int column) { return row == column; }),
            PatternText([](int row, int column) { return row + column == 4; }),
            PatternText([](int row, int column) {
                return (row == 0 || row == 4) && (column == 0 || column == 4);
            }),
            PatternText([](int row, int column) {
                return row >= 1 && row <= 3 && column >= 1 && column <= 3;
            }),
            PatternText([](int, int) { return true; })};
}

StringToPatern* GameDisplayScreens::BuildPatternDisplay(Node* parent,
                                                        const std::vector<std::string>& patterns,
                                                        float size) {
    const auto count = static_cast<float>(patterns.size());
    // Gaps stand only between pictures, so the width drops the last one. Seven patterns of size
    // 100 have gaps of 18 and need 7 * 118 - 18 = 808. The list should hold at least one pattern,
    // as the width is negative for none.
    const float gap = size * PATTERN_GAP_SHARE;
    Node* node = SceneNodes::Place(parent, "Patterns", {0, 1}, {},
                                   {count * (size + gap) - gap, size});
    node->Rect().SetPivot({0, 1});
    node->SetActive(false);
    auto* display = node->AddComponent<StringToPatern>();
    // Texts and images are parallel lists: the image added at position i belongs to pattern i.
    // Both are complete before the node is activated.
    display->str = patterns;
    display->colors = {Color::White().WithAlpha(0.18f), Theme::ACCENT, Color::Clear()};
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        Node* holder = SceneNodes::Place(
            node, "Pattern " + std::to_string(i + 1), {0, 0.5f},
            {static_cast<float>(i) * (size + gap), 0}, {size, size});
        // The holder starts without a sprite; the display gets the image so that it can put the
        // pattern's picture there.
        auto* image = SceneNodes::AddImage(holder, nullptr);
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        display->sprites.push_back(image);
    }
    node->SetActive(true);
    return display;
}

WinnerAnnouncementPanel* GameDisplayScreens::BuildWinnerAnnouncementPanel(Node* parent,
                                                                          Vec2 size) {
    Node* node = SceneNodes::Place(parent, ANNOUNCEMENTS_NAME, {0, 1}, {}, size);
    node->Rect().SetPivot({0, 1});
    node->SetActive(false);
    SceneNodes::AddImage(node, Pictures::Get()["panel"], Color::FromBytes(0x2A, 0x19, 0x60, 230));
    Text(node, "Title", "WINNERS", Theme::SMALL, {0, 1}, {24, -30}, {360, 36},
         Alignment::MiddleLeft, Theme::ACCENT, true);
    // The button carries the name titled panels use for their back button, although it shows a
    // cross, so it is found by the same name.
    engine::Button* close = PrefabIconButton(node, PREFAB_BACK_BUTTON_NAME, "icon-close", {56, 56});
    close->GetNode()->Rect().SetAnchors({1, 1}, {1, 1});
    close->GetNode()->Rect().SetAnchoredPosition({-38, -30});
    // Under the title row.
    engine::ScrollRect* list = PrefabScrollList(node, "List", {size.x - 40, size.y - 70}, 6);
    // The list is 70 shorter than the panel and sits 24 below its centre, which leaves 35 + 24 =
    // 59 above and 11 below. The close button, 56 high and centred 30 from the top, ends at 58.
    // The panel must be larger than 40 by 70 for the list to have any area.
    list->GetNode()->Rect().SetAnchoredPosition({0, -24});

    auto* panel = node->AddComponent<WinnerAnnouncementPanel>();
    panel->transformContainer = list->Content();
    panel->scrollRectPanel = list;
    panel->contentSizeFitterChat = list->Content()->GetComponent<engine::ContentSizeFitter>();
    panel->prefabWinnerMessage = [](Node* parent) {
        Node* line = parent->AddChild("Line");
        // A line stays inactive until the panel has filled it, as its label starts empty and its
        // message component is added while it is off.
        line->SetActive(false);
        auto* label = SceneNodes::AddLabel(line, "", Theme::SMALL, Theme::TEXT, false,
                                           Alignment::MiddleLeft);
        auto* message = line->AddComponent<PrefabWinnerAnnouncementMessage>();
        message->txtMessage = label;
        return message;
    };
    close->onClick.Add(panel, [panel] { panel->ClosePanel(); });
    return panel;
}

ChangeMarkerBackgroundPanel* GameDisplayScreens::BuildThemePanel(Node* parent) {
    Node* card = nullptr;
    auto* panel = Overlay(parent, THEME_PANEL_NAME, "THEMES", {1000, 640}, &card,
                          &ChangeMarkerBackgroundPanel::ClosePanel);
    panel->btnMarker = PrefabSecondaryButton(card, MARKER_TAB_NAME, "MARKERS", {300, 56});
    panel->btnMarker->GetNode()->Rect().SetAnchoredPosition({-170, 150});
    panel->btnBackground =
        PrefabSecondaryButton(card, BACKGROUND_TAB_NAME, "BACKGROUNDS", {300, 56});
    panel->btnBackground->GetNode()->Rect().SetAnchoredPosition({170, 150});
    panel->btnMarker->onClick.Add(panel, [panel] { panel->OnMarkerButtonTap(); });
    panel->btnBackground->onClick.Add(panel, [panel] { panel->OnBackgroundButtonTap(); });

    // This container and the backgrounds one take the same 900 by 320 area, so just one should be
    // active at a time. Nothing is hidden here; the panel gets both, together with the two tab
    // buttons.
    Node* markers = SceneNodes::Place(card, "Markers", {0.5f, 0.5f}, {0, -80}, {900, 320});
    // Being a constant expression, the id can be used inside the click handler without a capture.
    constexpr int markerId = 1;
    Node* marker = SceneNodes::Place(markers, MarkerChoiceName(markerId), {0.5f, 0.5f}, {},
                                     {MARKER_THUMB, MARKER_THUMB});
    SceneNodes::AddImage(marker, Pictures::Get()["circle"], Color::White().WithAlpha(0.12f));
    // The marker picture lies over the button's circle, so it lets taps through to it.
    SceneNodes::AddImage(SceneNodes::Stretch(marker, "Marker", {24, 24, 24, 24}),
                         Pictures::Get()["marker-dot"], Theme::ACCENT)
        ->SetRaycastTarget(false);
    marker->AddComponent<engine::Button>()->onClick.Add(
        panel, [panel] { panel->ChangeGameMarker(markerId); });

    Node* backgrounds = SceneNodes::Place(card, "Backgrounds", {0.5f, 0.5f}, {0, -80}, {900, 320});
    auto* grid = backgrounds->AddComponent<engine::GridLayoutGroup>();
    // Three thumbnails of 240 with gaps of 24 take 768 of the 900 width, and two rows of 135 take
    // 294 of the 320 height. The five choices stand as three and two; a third row would not fit.
    grid->SetCellSize(BACKGROUND_THUMB);
    grid->SetSpacing({24, 24});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetChildAlignment(Alignment::UpperCenter);
    for (int id = 1; id <= BACKGROUND_CHOICES; ++id) {
        Node* choice = backgrounds->AddChild(BackgroundChoiceName(id));
        SceneNodes::AddImage(choice, Pictures::Get().Background(id));
        // The id is captured by value, so each button keeps its own number after the loop variable
        // has moved on.
        choice->AddComponent<engine::Button>()->onClick.Add(
            panel, [panel, id] { panel->ChangeGameBackground(id); });
    }
    panel->gameObjectMarkerContainer = markers;
    panel->gameObjectBackgroundContainer = backgrounds;
    return panel;
}

FlashBoardPanel* GameDisplayScreens::BuildFlashBoardPanel(Node* parent, float cell) {
    Node* node = SceneNodes::Panel(parent, FLASHBOARD_PANEL_NAME);
    auto& rect = node->Rect();
    // Full anchors with a size delta of zero make the panel follow its parent's size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    // Under the host board, which slides over it.
    engine::Button* open =
        PrefabSecondaryButton(node, OPEN_FLASHBOARD_NAME, "FLASHBOARD", {260, 56});
    open->GetNode()->Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
    open->GetNode()->Rect().SetAnchoredPosition({-150, 0});
    // The host board has the fixed full cell size and the other board takes the caller's. Both
    // exist from the start, and the panel receives both and decides which one is used.
    FlashBoard* host = Board(node, "HostBoard", {1, 1}, FLASHBOARD_CELL);
    FlashBoard* nonHost = Board(node, "NonHostBoard", {0.5f, 1}, cell);
    // Outside the board's top left corner: the board stands at the panel's right edge.
    engine::Button* close =
        PrefabIconButton(host->GetNode(), CLOSE_FLASHBOARD_NAME, "icon-close", {64, 64});
    auto& closeRect = close->GetNode()->Rect();
    // The button is a child of the host board and so moves with it. Its own top right corner is
    // held 12 to the left of the board's top left corner, which keeps it off the numbers.
    closeRect.SetAnchors({0, 1}, {0, 1});
    closeRect.SetPivot({1, 1});
    closeRect.SetAnchoredPosition({-12, 0});

    auto* panel = node->AddComponent<FlashBoardPanel>();
    panel->flashBoardHostGame = host;
    panel->flashBoardNonHostGame = nonHost;
    panel->btnOpenFlashboard = open;
    // The handlers are connected last because they call the panel, which by then holds its boards
    // and open button.
    open->onClick.Add(panel, [panel] { panel->OnFlashboardButtonTap(); });
    close->onClick.Add(panel, [panel] { panel->OnCloseFlashboadButtonTap(); });
    return panel;
}
