#pragma once
// The design of the live game screen and its two ticket templates. The screen sits under the
// top bar: the counters under the drawn-ball strip, the dealer area at the left, the ticket
// row in the middle (side by side when the tickets fit, a scrolling row when they do not),
// and the play options along the bottom. Tickets are white cards 300 wide with a grid of 56
// unit cells, the ticket number above the grid and, on bingo tickets, the claim button under
// it. In the large-number mode the cells are 78 units and the card grows with its grid; fewer
// tickets fit side by side, and on the bingo screen the ticket row grows to hold the card and
// the winner announcements move up over the flashboard's band.
//
// The drawn-ball strip takes the band between the top bar and the counters; the dealer area
// keeps the host picture.

namespace engine {
class Node;
}
class BingoGamePlayPanel;
class PrefabBingoGameTicket5x5;
class PrefabPongoGameTicket4x4;
class PongoGamePlayPanel;

struct LiveGameScreens {
    static constexpr float TICKET_WIDTH = 300;
    static constexpr float TICKET_HEIGHT = 430;
    // A pongo ticket has no claim button under its grid.
    static constexpr float PONGO_TICKET_HEIGHT = 320;
    static constexpr float CELL_SIZE = 56;
    // The large-number mode: only the grid grows, the margins, the ticket number's line and the
    // claim button's band stay.
    static constexpr float LARGE_CELL_SIZE = 78;
    static constexpr float LARGE_TICKET_WIDTH = TICKET_WIDTH + 5 * (LARGE_CELL_SIZE - CELL_SIZE);
    static constexpr float LARGE_TICKET_HEIGHT = TICKET_HEIGHT + 5 * (LARGE_CELL_SIZE - CELL_SIZE);
    static constexpr float LARGE_PONGO_TICKET_HEIGHT =
        PONGO_TICKET_HEIGHT + 4 * (LARGE_CELL_SIZE - CELL_SIZE);
    static constexpr float TICKET_SPACING = 30;
    static constexpr float PONGO_TICKET_SPACING = 20;
    // The band of the drawn-ball strip under the top bar.
    static constexpr float BALL_STRIP_HEIGHT = 190;

    // Scene names of the controls.
    static constexpr const char* PLAY_PANEL_NAME = "BingoGamePlayPanel";
    static constexpr const char* PONGO_PLAY_PANEL_NAME = "PongoGamePlayPanel";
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
    // The pongo screen: the same design with 4x4 tickets, no flashboard, pattern row, bonus or
    // n-to-go counters; its marking mode is usable in every game status.
    static PongoGamePlayPanel* BuildPongoGamePlayPanel(engine::Node* parent);
    // The demonstration room state of the pongo screen: two tickets and three drawn numbers.
    static constexpr const char* PONGO_DEMONSTRATION_ROOM =
        R"({"activePlayers":2,"totalWithdrawCount":3,"maxWithdrawCount":60,)"
        R"("gameStatus":"Running","withdrawNumberList":[)"
        R"({"number":5,"color":"blue","totalWithdrawCount":1},)"
        R"({"number":22,"color":"green","totalWithdrawCount":2},)"
        R"({"number":47,"color":"red","totalWithdrawCount":3}],)"
        R"("ticketList":[)"
        R"({"id":"demo-1","ticketNumber":"1","ticketCellNumberList":)"
        R"([1,16,31,46,5,20,35,50,9,22,39,54,13,28,43,58]},)"
        R"({"id":"demo-2","ticketNumber":"2","ticketCellNumberList":)"
        R"([2,17,32,47,6,21,36,51,10,25,40,55,14,29,44,59]}]})";
    // The ticket templates; each ticket is wired and active when returned.
    static PrefabBingoGameTicket5x5* MakeBingoTicket5x5(engine::Node* parent);
    static PrefabPongoGameTicket4x4* MakePongoTicket4x4(engine::Node* parent);
};
