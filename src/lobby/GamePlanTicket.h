#pragma once
// One card of the game plan: the game's number, its local start time, a countdown while the
// game waits, and Buy, Cancel and Play as the server decides for this player. A highlighted
// card is one the player holds tickets for. When a running countdown reaches zero the card
// reloads the plan once and asks for a fresh balance. A card whose start time was never read
// shows no countdown and never reloads. The two templates add what Buy and Play open.

#include "engine/Behaviour.h"
#include "net/LobbyRecords.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class Image;
class Label;
class Node;
struct Sprite;
} // namespace engine

class GamePlanTicket : public engine::Behaviour {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // The wall clock the countdowns read; tests replace it with one driven by their frames.
    using WallClock = std::function<TimePoint()>;
    static void SetWallClock(WallClock clock);
    static TimePoint Now();

    static constexpr const char* CANCEL_TITLE = "CANCEL TICKET";
    static constexpr const char* CANCEL_MESSAGE = "Are you sure you want to cancel this ticket?";
    static constexpr const char* ZERO_COUNTDOWN = "00h 00m 00s";

    engine::Label* txtGameNumber = nullptr;
    engine::Label* txtGameStartTime = nullptr;
    engine::Label* txtRemainingTime = nullptr;
    engine::Button* btnBuy = nullptr;
    engine::Button* btnCancel = nullptr;
    engine::Button* btnPlay = nullptr;
    engine::Node* panelTimeRemaining = nullptr;
    std::shared_ptr<GamePlanRoomData> gamePlanRoomData;
    engine::Image* imgTicketBackground = nullptr;
    engine::Image* imgShadow = nullptr;
    std::shared_ptr<const engine::Sprite> spriteTicketHighlighted;
    std::shared_ptr<const engine::Sprite> spriteTicketNormal;
    // Universal time; none until a start time has been read.
    std::optional<TimePoint> gameStartedTime;
    std::chrono::duration<double> differenceTime{};
    bool gameActive = false;

    void SetData(std::shared_ptr<GamePlanRoomData> data);
    std::shared_ptr<GameData> GetGameData() const { return gamePlanRoomData; }
    std::string GameId() const;
    void ChangeTicketBackground(bool isTicketPurchased);
    void OnCancelButtonTap();
    // Buy: the game's namespace, the loader, the lobby closed, the purchase of the kind.
    void OnBuyButtonTap();
    // Play: the game's namespace, the lobby closed, the live game of the kind.
    void OnPlayButtonTap();

    // "HH:mm tt": 24-hour hours with the designator (18:05 PM).
    static std::string StartTimeText(int hour, int minute);
    // Whole hours (at least two digits), minutes and seconds: 26h 00m 30s.
    static std::string CountdownText(std::chrono::duration<double> span);

protected:
    void Awake() override;
    void Update() override;

    // What each template adds: the game socket of its kind, and its container's two doors.
    virtual void SelectNamespace() const = 0;
    virtual void OpenTicketPurchase(std::shared_ptr<GameData> game) const = 0;
    virtual void OpenGamePlay(std::shared_ptr<GameData> game) const = 0;
};

class PrefabBingoGamePlanTicket : public GamePlanTicket {
protected:
    void SelectNamespace() const override;
    void OpenTicketPurchase(std::shared_ptr<GameData> game) const override;
    void OpenGamePlay(std::shared_ptr<GameData> game) const override;
};

class PrefabPongoGamePlanTicket : public GamePlanTicket {
protected:
    void SelectNamespace() const override;
    void OpenTicketPurchase(std::shared_ptr<GameData> game) const override;
    void OpenGamePlay(std::shared_ptr<GameData> game) const override;
};
