/*
 * Fetches the purchase terms of one game, tracks the chosen ticket count and sends the purchase.
 * OpenPanel stores the game and sends the request; GamePurchaseDataResponse takes the answer and
 * fills the count, bounds and price. Refresh then derives the button states and price lines from
 * those fields, so code that changes them has to call it afterwards. The optional gamePurchaseData
 * is the shared gate: Refresh, OnBuyButtonTap and Reconnect all decide by whether it holds a
 * value.
 */
#include "game/bingo/TicketPurchasePanel.h"

#include "connection/BackgroundManager.h"
#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Wiring.h"
#include "lobby/LobbyPanel.h"
#include "shell/Answer.h"
#include "shell/MyExtension.h"
#include "shell/NumberFormat.h"
#include "shell/UIManager.h"

#include <string>
#include <utility>

namespace {

constexpr const char* DOLLAR = "<sprite name=icon-dollar>";

} // namespace

void TicketPurchasePanel::Awake() {
    engine::RequireWired(*this, {{"btnIncreaseTicket", btnIncreaseTicket},
                                 {"btnDecreaseTicket", btnDecreaseTicket},
                                 {"txtPrice", txtPrice},
                                 {"txtNote", txtNote},
                                 {"txtTicketCount", txtTicketCount},
                                 {"btnBuy", btnBuy}});
    Refresh();
}

void TicketPurchasePanel::OnEnable() {
    GameSocketManager::OnSocketReconnected.Add(this, [this] { Reconnect(); });
}

void TicketPurchasePanel::OnDisable() {
    GameSocketManager::OnSocketReconnected.Remove(this);
}

void TicketPurchasePanel::OpenPanel(std::shared_ptr<GameData> game) {
    gameData = std::move(game);
    // Must come before Refresh, which reads it to turn the buttons off. The count, bounds and
    // price are not cleared, so the labels keep their last values until the new terms arrive.
    gamePurchaseData.reset();
    if (txtGameNumber != nullptr && gameData) {
        txtGameNumber->SetText(GAME_NUMBER_PREFIX + gameData->gameNumber);
    }
    Refresh();
    MyExtension::Open(this);
    CallGamePurchaseDataEvent();
}

void TicketPurchasePanel::CallGamePurchaseDataEvent() {
    if (!gameData) {
        engine::Log::Error("TicketPurchasePanel: no game to ask the purchase terms for");
        return;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    if (EventManager::Instance == nullptr) {
        engine::Log::Error("TicketPurchasePanel: no EventManager for the purchase terms");
        return;
    }
    // The answer arrives later, when gameData may already point to another game. The lambda
    // therefore holds its own copy of the id it asked for and compares it with the game of that
    // moment.
    EventManager::Instance->GamePurchaseData(
        gameData->gameId,
        Answer<EventResponse<PurchaseTerms>>(
            this, "GamePurchaseData",
            [gameId = gameData->gameId](TicketPurchasePanel& self, auto& response) {
                // Terms of a game handed over earlier are not this game's terms.
                if (!self.gameData || self.gameData->gameId != gameId) {
                    engine::Log::Info("GamePurchaseDataResponse: terms of game " + gameId +
                                      " came after another game was chosen; ignored");
                    return;
                }
                self.GamePurchaseDataResponse(response);
            }));
}

void TicketPurchasePanel::GamePurchaseDataResponse(
    EventResponse<PurchaseTerms>& response) {
    // Refused terms store nothing; the kind's own step runs first, then the server's message is
    // shown.
    if (!response.IsSuccess()) {
        LeavePurchase();
        ShowAnswerMessage(response.message);
        return;
    }
    gamePurchaseData = response.result;
    // The count starts at the lower bound. With minQty 1, maxQty 30 and price 10, the panel shows
    // 1 ticket and a total of 10, with decrease off and increase on.
    ticketCount = response.result.minQty;
    minTicketPurchaseCount = response.result.minQty;
    maxTicketPurchaseCount = response.result.maxQty;
    ticketPrice = response.result.price;
    Refresh();
}

void TicketPurchasePanel::ModifyTicketCount(bool incrementAction) {
    // Nothing is clamped here: the count stays within bounds because Refresh turns off the button
    // that would step past one. Another caller has to respect the bounds itself.
    ticketCount += incrementAction ? 1 : -1;
    Refresh();
}

void TicketPurchasePanel::Refresh() {
    const bool termsKnown = gamePurchaseData.has_value();
    btnIncreaseTicket->SetInteractable(termsKnown);
    btnDecreaseTicket->SetInteractable(termsKnown);
    btnBuy->SetInteractable(termsKnown);
    // The bounds only ever switch a button off, after the terms have set all three, so a count at
    // a bound cannot enable a button while terms are missing. When minimum and maximum are equal,
    // both count buttons go off.
    if (ticketCount == minTicketPurchaseCount) {
        btnDecreaseTicket->SetInteractable(false);
    }
    if (ticketCount == maxTicketPurchaseCount) {
        btnIncreaseTicket->SetInteractable(false);
    }
    txtTicketCount->SetText(std::to_string(ticketCount));
    // Has to precede the total, because SetTotalTicketsPrice also prints the stored single price.
    SetSingleTicketPrice(ticketPrice);
    SetTotalTicketsPrice(ticketPrice * ticketCount);
}

void TicketPurchasePanel::SetTotalTicketsPrice(double total) {
    _totalTicketPrice = total;
    const std::string rounded = NumberFormat::Rounded2(total);
    txtPrice->SetText(std::string("Price: ") + DOLLAR + " " + rounded + " ( " + DOLLAR + " " +
                      NumberFormat::General(_singleTicketPrice) + " Per Ticket)");
    txtNote->SetText(std::string("Note: ") + DOLLAR + " " + rounded +
                     " will be deducted from your wallet");
}

void TicketPurchasePanel::OnBuyButtonTap() {
    if (!gameData || !gamePurchaseData) {
        engine::Log::Warning("TicketPurchasePanel: Buy before the game's purchase terms came");
        return;
    }
    // Checked before the loader is shown, so this early return leaves no loader behind.
    if (EventManager::Instance == nullptr) {
        engine::Log::Error("TicketPurchasePanel: no EventManager for the purchase");
        return;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    EventManager::Instance->PurchaseGameTickets(
        gameData->gameId, ticketCount,
        Answer<EventResponse<>>(this, "PurchaseGame3Tickets",
                                [](TicketPurchasePanel& self, EventResponse<>& response) {
                                    self.PurchaseGameTicketsResponse(response);
                                }));
}

void TicketPurchasePanel::PurchaseGameTicketsResponse(EventResponse<>& response) {
    // The kind's step runs only for an accepted purchase, while the server's message is shown
    // either way.
    if (response.IsSuccess()) {
        AfterPurchase();
    }
    ShowAnswerMessage(response.message);
}

void TicketPurchasePanel::Reconnect() {
    if (!gamePurchaseData) {
        CallGamePurchaseDataEvent();
    }
}

void TicketPurchasePanel::OpenGamePlan() {
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->lobbyPanel != nullptr) {
        ui->lobbyPanel->OpenGamePlanPanel();
    }
}

void TicketPurchasePanel::RefreshBalance() {
    if (BackgroundManager::Instance != nullptr) {
        BackgroundManager::Instance->PlayerUpdateIntervalCall();
    }
}
