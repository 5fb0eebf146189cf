/*
 * Helpers for live game screens: they format times and numbers, measure ticket rows, send the
 * player's choices and show how a game or session ended. They keep no state of their own; the
 * caller supplies the socket, ids and measures. The sending functions go through EventManager, do
 * nothing when it is absent and handle the answer with a logging callback.
 */
#include "game/bingo/LiveGameParts.h"

#include "account/PlayPreferences.h"
#include "account/ProfilePanel.h"
#include "account/SettingPanel.h"
#include "connection/BackgroundManager.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "lobby/GameScoreCardPanel.h"
#include "lobby/TopBarPanel.h"
#include "net/BroadcastData.h"
#include "net/GameRecords.h"
#include "notify/NotificationPanel.h"
#include "shell/MyExtension.h"
#include "shell/UtilityMessagePanel.h"

#include <cstdio>
#include <ctime>

namespace LiveGameParts {

std::string TimeText(Clock::time_point at) {
    const std::time_t seconds = Clock::to_time_t(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm has no field for fractions, so the milliseconds come from the time point itself:
    // 1500 ms after the epoch leaves 500.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() % 1000;
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return text;
}

std::string SecondsSince(Clock::time_point since) {
    // std::to_string writes six decimals, so one and a half seconds reads 1.500000.
    return std::to_string(std::chrono::duration<double>(Clock::now() - since).count());
}

std::string TwoDigits(std::int32_t value) {
    char text[16];
    // Two is the least width, not a limit: 7 becomes 07 and 123 stays 123.
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

void SetIndicator(engine::Image* image, bool on) {
    if (image != nullptr) {
        image->SetColor(on ? INDICATOR_ON : INDICATOR_OFF);
    }
}

// Takes the text from an object's "message" field or from a bare string. Other shapes, and an
// empty text, give the standard message.
std::string RefusalMessage(const nlohmann::json& args) {
    const BroadcastData data(args);
    std::string message;
    // The type is checked before reading, because get<std::string> throws on a value that is not a
    // string.
    if (data && data->is_object() && data->contains("message") && (*data)["message"].is_string()) {
        message = (*data)["message"].get<std::string>();
    } else if (data && data->is_string()) {
        message = data->get<std::string>();
    }
    return message.empty() ? REFUSED_NAMESPACE_MESSAGE : message;
}

void DestroyChildren(std::initializer_list<engine::Node*> containers) {
    for (engine::Node* container : containers) {
        if (container == nullptr) {
            continue;
        }
        // The children are listed before the first is destroyed, since a removal during the walk
        // could shift the indexes and skip some.
        std::vector<engine::Node*> children;
        for (int i = 0; i < container->ChildCount(); ++i) {
            children.push_back(container->GetChild(i));
        }
        for (engine::Node* child : children) {
            engine::Destroy(child);
        }
    }
}

// Measures whether a row of tickets fits beside the margin. Fractions of the panel's and the
// ticket's width are cut off before the sums.
TicketRowFit FitTicketRow(float panelWidth, std::size_t count, float width, int spacing,
                          int margin) {
    TicketRowFit fit;
    fit.screenWidthSafe = static_cast<long>(panelWidth) - margin;
    // Spacing lies between tickets only, so one is taken off at the end: 3 tickets of 200 with
    // spacing 10 need 3 * 210 - 10 = 620.
    fit.requiredSize =
        static_cast<long>(count) * (static_cast<long>(width) + spacing) - spacing;
    // An exact match does not count as fitting: a panel of 640 with margin 20 leaves 620, and a
    // row of 620 is refused.
    fit.fits = fit.requiredSize < fit.screenWidthSafe;
    return fit;
}

float InForce(float normal, float large) {
    // A large measure of zero means none was set, so the normal one holds even with the setting
    // on.
    return PlayPreferences::LargeTicketNumbers() && large > 0 ? large : normal;
}

void SetTicketRowHeight(engine::Node* area, float height) {
    if (area != nullptr && height > 0) {
        area->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    }
}

bool WasDrawn(const std::vector<WithdrawNumberData>& drawn, std::int32_t number) {
    return std::any_of(drawn.begin(), drawn.end(),
                       [number](const WithdrawNumberData& entry) { return entry.number == number; });
}

namespace {

// No screen waits for a play request's answer behind the loader.
socketio::SocketIOAckCallback Logged(const char* logLine) {
    return Answer<EventResponse<>>(AnswerOpening{.logLine = logLine, .hidesLoader = false},
                                   [](EventResponse<>&) {});
}

} // namespace

void SendTicketNumber(const std::shared_ptr<socketio::Socket>& socket, const std::string& gameId,
                      const std::string& ticketId, std::int32_t number, bool isNumberSelected) {
    if (EventManager::Instance != nullptr) {
        EventManager::Instance->SelectTicketNumber(socket, gameId, ticketId, number,
                                                   isNumberSelected,
                                                   Logged("SelectTicketNumber Response: "));
    }
}

void SendAutoDaub(const std::shared_ptr<socketio::Socket>& socket, const std::string& gameId) {
    if (EventManager::Instance != nullptr) {
        EventManager::Instance->AutoDaub(socket, gameId, Logged("RunAutoDaub Response: "));
    }
}

void SendGameOptions(const std::shared_ptr<socketio::Socket>& socket, const std::string& gameId,
                     bool bestCardFirst, bool threeToGo, bool automatic,
                     std::optional<std::vector<TicketAndNumberData>> tickets) {
    if (EventManager::Instance != nullptr) {
        // The optional tickets are handed on as received, so a missing list stays distinct from an
        // empty one.
        EventManager::Instance->ChangePlayerGameOptions(socket, gameId, bestCardFirst, threeToGo,
                                                        automatic, tickets,
                                                        Logged("ChangeGameOptions Response: "));
    }
}

void ShowGameFinish(const GameFinishResponse& data) {
    auto* ui = UIManager::Instance;
    if (data.winnerList.empty()) {
        if (ui != nullptr && ui->messagePopup != nullptr) {
            ui->messagePopup->DisplayMessagePopup("", data.message);
        }
        // Without winners there is no score card, and the background manager is not called either.
        return;
    }
    if (ui != nullptr && ui->gameScoreCardPanel != nullptr) {
        ui->gameScoreCardPanel->SetDataAndOpenPanel(data.winnerList);
    }
    // Runs whenever there are winners, even if the score card panel is absent.
    if (auto* background = BackgroundManager::Instance) {
        background->PlayerUpdateIntervalCall();
    }
}

void ShowSessionEnd(std::string title, std::string message, std::function<void()> ok) {
    // Title and message are replaced independently, so a caller may give one and leave the other
    // empty. Both are taken by value, which leaves the caller's texts unchanged.
    if (title.empty()) {
        title = SESSION_END_TITLE;
    }
    if (message.empty()) {
        message = SESSION_END_MESSAGE;
    }
    auto* ui = UIManager::Instance;
    if (ui == nullptr) {
        return;
    }
    if (ui->topBarPanel != nullptr) {
        ui->topBarPanel->OnCloseMenuButtonTap();
    }
    // The menu and these panels are closed before the popup appears, so the message does not share
    // the screen with them.
    MyExtension::Close(ui->settingPanel);
    MyExtension::Close(ui->notificationPanel);
    MyExtension::Close(ui->profilePanel);
    if (ui->messagePopup != nullptr) {
        // The callback is handed over to the popup and not run here; without a popup it is
        // dropped.
        ui->messagePopup->DisplayMessagePopup(title, message, std::move(ok));
    }
}

} // namespace LiveGameParts
