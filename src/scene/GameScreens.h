#pragma once
// The design of the road into a game: the game plan (a titled lobby sub-panel with a list of
// cards 1400x150: number and start time on the left, the countdown in the middle, Buy, Cancel
// and Play on the right; a highlighted card has the accent outline and a shadow), the two
// game containers over the game background, and their purchase panels (a white panel 900x560:
// game number, the count between minus and plus, the price line, the wallet note, Buy and
// Close). The play panels' nodes are made by BuildBingoGamePlayPanel and
// BuildPongoGamePlayPanel; the live game screens grow from there.

#include "engine/Math.h"

namespace engine {
class Node;
}

class GamePlanPanel;
class GamePlanTicket;
class BingoGamePanel;
class PongoGamePanel;
class BingoGamePlayPanel;
class PongoGamePlayPanel;

struct GameScreens {
    static constexpr engine::Vec2 PLAN_CARD_SIZE{1600, 880};
    static constexpr engine::Vec2 TICKET_SIZE{1400, 150};
    static constexpr engine::Vec2 PURCHASE_SIZE{900, 560};
    static constexpr engine::Vec2 ACTION_BUTTON_SIZE{170, 56};

    // Scene names of the controls.
    static constexpr const char* GAME_PLAN_PANEL_NAME = "GamePlanPanel";
    static constexpr const char* RECORDS_NOT_FOUND_NAME = "Text - Records Not Found";
    static constexpr const char* TICKET_NAME = "GamePlanTicket";
    static constexpr const char* BUY_BUTTON_NAME = "Button - Buy";
    static constexpr const char* CANCEL_BUTTON_NAME = "Button - Cancel";
    static constexpr const char* PLAY_BUTTON_NAME = "Button - Play";
    static constexpr const char* BINGO_GAME_PANEL_NAME = "BingoGamePanel";
    static constexpr const char* PONGO_GAME_PANEL_NAME = "PongoGamePanel";
    static constexpr const char* PURCHASE_PANEL_NAME = "TicketPurchasePanel";
    static constexpr const char* INCREASE_BUTTON_NAME = "Button - Increase Ticket";
    static constexpr const char* DECREASE_BUTTON_NAME = "Button - Decrease Ticket";
    static constexpr const char* BUY_TICKETS_BUTTON_NAME = "Button - Buy Tickets";
    static constexpr const char* CLOSE_BUTTON_NAME = "Button - Close";

    // The plan as a sub-panel of the lobby node; its back button returns to the selection.
    static GamePlanPanel* BuildGamePlanPanel(engine::Node* lobby);
    // One card of each kind as the last child of `container`.
    static GamePlanTicket* BuildBingoGamePlanTicket(engine::Node* container);
    static GamePlanTicket* BuildPongoGamePlanTicket(engine::Node* container);

    static BingoGamePanel* BuildBingoGamePanel(engine::Node* canvas);
    static PongoGamePanel* BuildPongoGamePanel(engine::Node* canvas);

    // The play panels' nodes inside their containers, closed.
    static BingoGamePlayPanel* BuildBingoGamePlayPanel(engine::Node* container);
    static PongoGamePlayPanel* BuildPongoGamePlayPanel(engine::Node* container);
};
