#pragma once
// What the bingo and pongo purchase panels share: they ask the server for a game's purchase
// terms, let the player pick a count within the bounds, show the price lines and send the
// purchase. Buy and the count buttons stay unusable until the terms of the game handed over
// have arrived, so no purchase goes out at a count or price never shown for that game. A
// reconnection asks again for terms that never came. The kinds differ in where the player
// goes on closing, on refused terms and after a purchase.

#include "engine/Behaviour.h"
#include "net/EventResponse.h"
#include "net/LobbyRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class Label;
} // namespace engine

// The answer record's name is also the name of the panel's answer handler.
using PurchaseTerms = GamePurchaseDataResponse;

class TicketPurchasePanel : public engine::Behaviour {
public:
    static constexpr const char* GAME_NUMBER_PREFIX = "Game ";

    engine::Button* btnIncreaseTicket = nullptr;
    engine::Button* btnDecreaseTicket = nullptr;
    engine::Label* txtPrice = nullptr;
    engine::Label* txtNote = nullptr;
    engine::Label* txtTicketCount = nullptr;
    // Usable only while this game's terms are known.
    engine::Button* btnBuy = nullptr;
    // Shows the game handed over; optional.
    engine::Label* txtGameNumber = nullptr;
    std::shared_ptr<GameData> gameData;
    std::optional<PurchaseTerms> gamePurchaseData;
    std::int32_t minTicketPurchaseCount = 1;
    std::int32_t maxTicketPurchaseCount = 30;
    std::int32_t ticketCount = 5;
    double ticketPrice = 10.0;

    // Keeps the game, forgets the terms, opens the panel and asks for the terms.
    void OpenPanel(std::shared_ptr<GameData> game);
    void CallGamePurchaseDataEvent();
    void ModifyTicketCount(bool incrementAction);
    void Refresh();
    void OnBuyButtonTap();
    virtual void OnCloseButtonTap() = 0;
    void Reconnect();

    void GamePurchaseDataResponse(EventResponse<PurchaseTerms>& response);
    void PurchaseGameTicketsResponse(EventResponse<>& response);

    double SingleTicketPrice() const { return _singleTicketPrice; }
    void SetSingleTicketPrice(double price) { _singleTicketPrice = price; }
    double TotalTicketsPrice() const { return _totalTicketPrice; }
    // Rewrites the price line and the wallet note.
    void SetTotalTicketsPrice(double total);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The kinds' own steps after refused terms and after an accepted purchase, before the
    // message is shown.
    virtual void LeavePurchase() = 0;
    virtual void AfterPurchase() = 0;

    static void OpenGamePlan();
    static void RefreshBalance();

private:
    double _singleTicketPrice = 0;
    double _totalTicketPrice = 0;
};
