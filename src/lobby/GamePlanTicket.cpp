/*
 * Shows one scheduled game as a card and turns its buttons into the next step. SetData stores the
 * record and sets the texts, buttons and background from it; Update then counts down against Now
 * and asks the plan for a reload when the start is reached. Buy and Play choose the socket
 * namespace, close the lobby and hand the game to a container, and the bingo and pongo variants
 * decide which namespace and container these are. A cancellation passes a confirmation and a
 * server answer before the plan reloads.
 */
#include "lobby/GamePlanTicket.h"

#include "connection/BackgroundManager.h"
#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "game/bingo/BingoGamePanel.h"
#include "game/pongo/PongoGamePanel.h"
#include "lobby/GamePlanPanel.h"
#include "lobby/LobbyPanel.h"
#include "net/UnityConstants.h"
#include "shell/Answer.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityMessagePanel.h"

#include <cmath>
#include <cstdio>

namespace {

// A static inside the function exists from its first use, whatever the order in which other
// statics are set up. The cards share this one clock.
GamePlanTicket::WallClock& WallClockSource() {
    static GamePlanTicket::WallClock clock;
    return clock;
}

void SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->GetNode()->SetActive(shown);
    }
}

// Looked up afresh at each use and null when the shell or the lobby is absent, so callers test the
// result.
GamePlanPanel* LobbyGamePlan() {
    auto* ui = UIManager::Instance;
    return ui != nullptr && ui->lobbyPanel != nullptr ? ui->lobbyPanel->gamePlanPanel : nullptr;
}

void RefreshBalance() {
    if (BackgroundManager::Instance != nullptr) {
        BackgroundManager::Instance->PlayerUpdateIntervalCall();
    }
}

} // namespace

void GamePlanTicket::SetWallClock(WallClock clock) {
    WallClockSource() = std::move(clock);
}

GamePlanTicket::TimePoint GamePlanTicket::Now() {
    const WallClock& clock = WallClockSource();
    // An empty function means the system clock, so passing an empty one to SetWallClock undoes a
    // replacement.
    return clock ? clock() : std::chrono::system_clock::now();
}

void GamePlanTicket::Awake() {
    engine::RequireWired(*this, {{"txtGameNumber", txtGameNumber},
                                 {"txtGameStartTime", txtGameStartTime},
                                 {"txtRemainingTime", txtRemainingTime},
                                 {"btnBuy", btnBuy},
                                 {"btnCancel", btnCancel},
                                 {"btnPlay", btnPlay},
                                 {"panelTimeRemaining", panelTimeRemaining},
                                 {"imgTicketBackground", imgTicketBackground},
                                 {"imgShadow", imgShadow}});
}

std::string GamePlanTicket::GameId() const {
    return gamePlanRoomData ? gamePlanRoomData->gameId : std::string();
}

void GamePlanTicket::SetData(std::shared_ptr<GamePlanRoomData> data) {
    if (!data) {
        return;
    }
    gamePlanRoomData = std::move(data);
    const GamePlanRoomData& game = *gamePlanRoomData;
    txtGameNumber->SetText(game.gameNumber);
    // Both conversions come before the assignment, so a text that cannot be parsed leaves the
    // start time and its label unchanged, and the rest of the card is still filled.
    try {
        const TimePoint start = Utility::GetDateTime(game.startingTime);
        const DateTimeLocal local = Utility::ToLocal(start);
        gameStartedTime = start;
        txtGameStartTime->SetText(StartTimeText(local.hour, local.minute));
    } catch (const DateParseError& error) {
        engine::Log::Info(std::string("GamePlanTicket.SetData(): ") + error.what());
    }
    SetShown(btnBuy, game.buyButton);
    SetShown(btnCancel, game.cancelButton);
    SetShown(btnPlay, game.playButton);
    // Only a card that offers Buy without Play or Cancel gets the normal look; any other
    // combination counts as purchased and is highlighted with a shadow.
    ChangeTicketBackground(game.playButton || game.cancelButton || !game.buyButton);
    // Without a start time there is nothing to count down to.
    panelTimeRemaining->SetActive(gameStartedTime.has_value() &&
                                  game.gameStatus == UnityConstants::ToString(UnityConstants::GAME_STATUS::Waiting));
}

void GamePlanTicket::ChangeTicketBackground(bool isTicketPurchased) {
    imgShadow->GetNode()->SetActive(isTicketPurchased);
    imgTicketBackground->SetSprite(isTicketPurchased ? spriteTicketHighlighted
                                                     : spriteTicketNormal);
}

void GamePlanTicket::Update() {
    // Test aid: in log mode, releasing P shows Play on every card.
    if (engine::Input::GetKeyUp(engine::Key::P) && Utility::Instance != nullptr &&
        Utility::Instance->LogEnable) {
        SetShown(btnPlay, true);
    }
    if (!gamePlanRoomData || !gameStartedTime) {
        return;
    }
    differenceTime = *gameStartedTime - Now();
    // gameActive is set while time is left and cleared in the first frame without any, so the
    // reload and the balance call run once per countdown. Later frames only write the zero text.
    if (differenceTime.count() > 0) {
        txtRemainingTime->SetText(CountdownText(differenceTime));
        gameActive = true;
    } else if (gameActive) {
        // The flag is cleared before the reload, because the reload destroys the plan's cards;
        // nothing after it reads this card.
        gameActive = false;
        if (GamePlanPanel* plan = LobbyGamePlan()) {
            plan->ReloadGamePlan();
        }
        RefreshBalance();
    } else {
        txtRemainingTime->SetText(ZERO_COUNTDOWN);
    }
}

// The hour keeps its 24-hour form beside the suffix: 15 and 5 give "15:05 PM", 0 and 30 give
// "00:30 AM".
std::string GamePlanTicket::StartTimeText(int hour, int minute) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d %s", hour, minute, hour < 12 ? "AM" : "PM");
    return text;
}

// Rounds down to whole seconds and does not wrap hours into days: 93784.9 seconds become 93784 and
// read "26h 03m 04s". Update passes positive spans only, so no part comes out negative.
std::string GamePlanTicket::CountdownText(std::chrono::duration<double> span) {
    const auto total = static_cast<long long>(std::floor(span.count()));
    char text[48];
    std::snprintf(text, sizeof text, "%02lldh %02lldm %02llds", total / 3600, total / 60 % 60,
                  total % 60);
    return text;
}

void GamePlanTicket::OnCancelButtonTap() {
    auto* ui = UIManager::Instance;
    if (ui == nullptr || ui->messagePopup == nullptr) {
        engine::Log::Error("GamePlanTicket: no popup to confirm the cancellation");
        return;
    }
    // The popup answers later, when a reload may already have destroyed this card, so the callback
    // holds it weakly. A refusal, a destroyed card or a missing EventManager ends it without a
    // request.
    engine::Weak<GamePlanTicket> self(this);
    ui->messagePopup->DisplayConfirmationPopup(CANCEL_TITLE, CANCEL_MESSAGE, [self](bool yes) {
        if (!yes || !self || EventManager::Instance == nullptr) {
            return;
        }
        if (auto* shell = UIManager::Instance) {
            shell->DisplayLoader(true);
        }
        // The plan may be rebuilt while the answer is on its way, so the answer does not
        // depend on this card.
        EventManager::Instance->CancelGameTickets(
            self->GameId(), Answer<EventResponse<>>("CancelGameTickets", [](EventResponse<>& r) {
                if (r.IsSuccess()) {
                    // The plan is looked up when the answer arrives, not captured at the tap, so a
                    // plan that is gone by then is simply skipped.
                    if (GamePlanPanel* plan = LobbyGamePlan()) {
                        plan->ReloadGamePlan();
                    }
                    RefreshBalance();
                }
                // The server's message is shown for success and failure alike.
                ShowAnswerMessage(r.message);
            }));
    });
}

void GamePlanTicket::OnBuyButtonTap() {
    auto* ui = UIManager::Instance;
    if (!gamePlanRoomData || ui == nullptr) {
        return;
    }
    // The namespace is set before the container opens its panel, so a panel that asks for the
    // game's socket on opening finds this game's namespace in place.
    SelectNamespace();
    ui->DisplayLoader(true);
    MyExtension::Close(ui->lobbyPanel);
    OpenTicketPurchase(GetGameData());
}

void GamePlanTicket::OnPlayButtonTap() {
    auto* ui = UIManager::Instance;
    if (!gamePlanRoomData || ui == nullptr) {
        return;
    }
    SelectNamespace();
    MyExtension::Close(ui->lobbyPanel);
    OpenGamePlay(GetGameData());
}

// Reads gamePlanRoomData unchecked: the tap handlers return early without a record, and any new
// caller must do the same.
void PrefabBingoGamePlanTicket::SelectNamespace() const {
    GameSocketManager::SetSocketBingoGameNamespace(gamePlanRoomData->namespaceString);
}

// UIManager::Instance is used unchecked on the strength of the test in OnBuyButtonTap; only the
// container itself may be null here.
void PrefabBingoGamePlanTicket::OpenTicketPurchase(std::shared_ptr<GameData> game) const {
    if (auto* container = UIManager::Instance->bingoGamePanel) {
        container->OpenTicketBuyPanel(std::move(game));
    }
}

void PrefabBingoGamePlanTicket::OpenGamePlay(std::shared_ptr<GameData> game) const {
    if (auto* container = UIManager::Instance->bingoGamePanel) {
        container->OpenGamePlayPanel(std::move(game));
    }
}

// Pongo has a namespace setter of its own, so choosing a pongo game goes through a different call
// than choosing a bingo game.
void PrefabPongoGamePlanTicket::SelectNamespace() const {
    GameSocketManager::SetSocketPongoGameNamespace(gamePlanRoomData->namespaceString);
}

void PrefabPongoGamePlanTicket::OpenTicketPurchase(std::shared_ptr<GameData> game) const {
    if (auto* container = UIManager::Instance->pongoGamePanel) {
        container->OpenTicketPurchasePanel(std::move(game));
    }
}

// Last step of OnPlayButtonTap, with the same precondition on UIManager as the purchase step; the
// game record is moved on to the container, not kept by the card.
void PrefabPongoGamePlanTicket::OpenGamePlay(std::shared_ptr<GameData> game) const {
    if (auto* container = UIManager::Instance->pongoGamePanel) {
        container->OpenGamePlayPanel(std::move(game));
    }
}
