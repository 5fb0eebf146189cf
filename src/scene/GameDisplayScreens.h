#pragma once
// The design of the displays of a live game: the drawn-ball strip, the ball tube, the
// pattern row, the winner announcements, the theme panel and the flashboard, each built under
// the part of the game screen that holds it; and the registry's overlays: the winnings list,
// the bonus panel and the score card. Every builder returns the component the game works
// with; panels start closed, strips and rows start shown.
//
// Node trees that tests and the automatic player rely on:
//   strip:      <name>/BigBall, <name>/Strip/Row/<balls>
//   flashboard: FlashBoardPanel/HostBoard, FlashBoardPanel/NonHostBoard, each with Grid/<1..75>
//   score card: GameScoreCardPanel/Card/List/Content/<rows>, a row's Badge/Rank

#include "engine/Math.h"
#include "game/bingo/BallScript.h"
#include "scene/Theme.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

class UIManager;
class BingoBallPanelManager;
class PrefabBingoBallPanel;
class BingoNumberBalls;
class StringToPatern;
class WinnerAnnouncementPanel;
class ChangeMarkerBackgroundPanel;
class FlashBoardPanel;
class BingoGameWinningList;
class GameBonusDetailPanel;
class GameScoreCardPanel;

struct GameDisplayScreens {
    // The strip is 900 wide: its balls 92 wide, 108 apart; the big ball at its left.
    static constexpr float STRIP_WIDTH = 900;
    static constexpr float BALL_SIZE = 92;
    static constexpr float BIG_BALL_SIZE = 160;
    static constexpr float STRIP_HEIGHT = 180;
    static constexpr float FLASHBOARD_CELL = 56;
    static constexpr int FLASHBOARD_COLUMNS = 15;
    static constexpr int FLASHBOARD_ROWS = 5;
    static constexpr float SCORE_ROW_HEIGHT = 72;
    static constexpr float PATTERN_SIZE = 88;
    static constexpr engine::Vec2 ANNOUNCEMENTS_SIZE{560, 260};

    // Scene names of the controls.
    static constexpr const char* STRIP_NAME = "DrawnBallStrip";
    static constexpr const char* WINNING_LIST_NAME = "BingoGameWinningList";
    static constexpr const char* BONUS_PANEL_NAME = "GameBonusDetailPanel";
    static constexpr const char* SCORE_CARD_NAME = "GameScoreCardPanel";
    static constexpr const char* THEME_PANEL_NAME = "ChangeMarkerBackgroundPanel";
    static constexpr const char* FLASHBOARD_PANEL_NAME = "FlashBoardPanel";
    static constexpr const char* ANNOUNCEMENTS_NAME = "WinnerAnnouncementPanel";
    static constexpr const char* MARKER_TAB_NAME = "Button - Markers";
    static constexpr const char* BACKGROUND_TAB_NAME = "Button - Backgrounds";
    static constexpr const char* OPEN_FLASHBOARD_NAME = "Button - Flashboard";
    static constexpr const char* CLOSE_FLASHBOARD_NAME = "Button - Close Flashboard";
    // "Button - Marker 1", "Button - Background 3".
    static std::string MarkerChoiceName(int id);
    static std::string BackgroundChoiceName(int id);

    // The registry's overlays, entered into the registry.
    static void BuildRegistryPanels(engine::Node* canvas, UIManager& registry);
    static BingoGameWinningList* BuildWinningList(engine::Node* canvas);
    static GameBonusDetailPanel* BuildBonusPanel(engine::Node* canvas);
    static GameScoreCardPanel* BuildScoreCard(engine::Node* canvas);

    // The parts of a live game screen, placed at the top left of `parent` unless moved.
    static BingoBallPanelManager* BuildBallStrip(engine::Node* parent);
    static PrefabBingoBallPanel* PrefabBingoBall(engine::Node* parent, float size = BALL_SIZE);
    static BingoNumberBalls* BuildBallTube(engine::Node* parent, MoveDirection direction,
                                           int slots = 5);
    static StringToPatern* BuildPatternDisplay(engine::Node* parent,
                                               const std::vector<std::string>& patterns,
                                               float size = PATTERN_SIZE);
    // The patterns of a 5x5 ticket that the pattern row shows.
    static std::vector<std::string> BingoPatternTexts();
    static WinnerAnnouncementPanel* BuildWinnerAnnouncementPanel(
        engine::Node* parent, engine::Vec2 size = ANNOUNCEMENTS_SIZE);
    // Markers only id 1; backgrounds 1 to 5.
    static ChangeMarkerBackgroundPanel* BuildThemePanel(engine::Node* parent);
    // Covers `parent`, the part of the game screen where the board without a host stands;
    // `cell` is the size of one number.
    static FlashBoardPanel* BuildFlashBoardPanel(engine::Node* parent,
                                                 float cell = FLASHBOARD_CELL);
};
