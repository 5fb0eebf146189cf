#pragma once
// The design of the live game screen and its two ticket templates. The screen sits under the
// top bar: the counters under the drawn-ball strip, the dealer area at the left, the ticket
// row in the middle (side by side when the tickets fit, a scrolling row when they do not),
// and the play options along the bottom. Tickets are white cards 300 wide with a grid of 56
// unit cells, the ticket number above the grid and, on bingo tickets, the claim button under
// it.
//
// The drawn-ball strip takes the band between the top bar and the counters; the dealer area
// keeps the host picture.

namespace engine {
class Node;
}
class BingoGamePlayPanel;
class PrefabBingoGameTicket5x5;
class PrefabPongoGameTicket4x4;

struct LiveGameScreens {
    static constexpr float TICKET_WIDTH = 300;
    static constexpr float TICKET_HEIGHT = 430;
    static constexpr float CELL_SIZE = 56;
    static constexpr float TICKET_SPACING = 30;
    // The band of the drawn-ball strip under the top bar.
    static constexpr float BALL_STRIP_HEIGHT = 190;

    // Scene names of the controls.
    static constexpr const char* PLAY_PANEL_NAME = "BingoGamePlayPanel";
    static constexpr const char* BEST_CARD_BUTTON_NAME = "Button - Best Card First";
    static constexpr const char* THREE_TO_GO_BUTTON_NAME = "Button - Three To Go";
    static constexpr const char* AUTO_DAUB_BUTTON_NAME = "Button - Auto Daub";
    static constexpr const char* MARKING_DROPDOWN_NAME = "Dropdown - Marking Mode";
    static constexpr const char* MY_WINNINGS_BUTTON_NAME = "Button - My Winnings";
    static constexpr const char* BONUS_BUTTON_NAME = "Button - Bonus";
    static constexpr const char* THEMES_BUTTON_NAME = "Button - Themes";
    static constexpr const char* BACK_BUTTON_NAME = "Button - Leave Game";
    static constexpr const char* CLAIM_BUTTON_NAME = "Button - Bingo";
    static constexpr const char* TICKET_CELL_PREFIX = "Cell ";
    static constexpr const char* NUMBER_TO_GO_NAME = "Number To Go";

    // The screen, inactive, stretched over `parent` below the top bar.
    static BingoGamePlayPanel* BuildBingoGamePlayPanel(engine::Node* parent);
    // The ticket templates; each ticket is wired and active when returned.
    static PrefabBingoGameTicket5x5* MakeBingoTicket5x5(engine::Node* parent);
    static PrefabPongoGameTicket4x4* MakePongoTicket4x4(engine::Node* parent);
};
