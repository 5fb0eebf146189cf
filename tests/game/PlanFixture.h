#pragma once
// The designed scene with a logged-in player, the balance poll service, and a wall clock that
// moves with the test's frames, so that a card's countdown runs as the frames run. Games are
// written as the server sends them, with start times relative to the test's "now".

#include "connection/BackgroundManager.h"
#include "game/bingo/BingoGamePanel.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "game/bingo/BingoGameTicketPurchasePanel.h"
#include "game/pongo/PongoGamePanel.h"
#include "game/pongo/PongoGameTicketPurchasePanel.h"
#include "lobby/GamePlanPanel.h"
#include "lobby/GamePlanTicket.h"
#include "scene/GameScreens.h"
#include "support/ScreenFixture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace plantest {

using screentest::ClientEvent;
using screentest::Json;

class PlanTest : public screentest::ScreenTest {
protected:
    // 24/12/2026 12:00:00 universal time.
    static constexpr std::chrono::sys_seconds EPOCH{std::chrono::seconds{1798113600}};

    void SetUp() override {
        setenv("TZ", "UTC", 1);
        GamePlanTicket::SetWallClock([this] {
            return EPOCH + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(clock->Now()));
        });
        BuildDesigned();
        engine.Root()->FindChild("Services")->AddComponent<BackgroundManager>();
        Connect();
        MyExtension::Close(ui->splashScreenPanel);
        session.IsLoggedIn = true;
        plan = lobby->gamePlanPanel;
        bingo = ui->bingoGamePanel;
        pongo = ui->pongoGamePanel;
    }
    void TearDown() override {
        GamePlanTicket::SetWallClock({});
        unsetenv("TZ");
        ScreenTest::TearDown();
    }

    // The server's day-first text of the moment `seconds` after the test's now.
    std::string StartText(double seconds) const {
        const auto at = EPOCH + std::chrono::seconds(static_cast<long long>(clock->Now() + seconds));
        const auto day = std::chrono::floor<std::chrono::days>(at);
        const std::chrono::year_month_day date{day};
        const std::chrono::hh_mm_ss time{at - day};
        char text[64];
        std::snprintf(text, sizeof text, "%02u/%02u/%04d %02ld:%02ld:%02lld",
                      static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                      static_cast<int>(date.year()), static_cast<long>(time.hours().count()),
                      static_cast<long>(time.minutes().count()),
                      static_cast<long long>(time.seconds().count()));
        return text;
    }

    // A waiting game that starts `seconds` from now and offers Buy.
    Json Game(const std::string& id, double seconds = 600) const {
        return Json{{"gameNumber", "G-" + id},   {"gameId", id},
                    {"namespaceString", "ns" + id}, {"startingTime", StartText(seconds)},
                    {"gameStatus", "Waiting"},      {"videoHostGame", false},
                    {"buyButton", true},            {"cancelButton", false},
                    {"playButton", false}};
    }

    // Opens the bingo plan from the lobby's game selection, as the tile does.
    void OpenPlan() {
        lobby->OpenGameSelectionPanel();
        lobby->lobbyGameSelection->OnBingoGameButtonTap();
    }
    // Answers the oldest list request with these games.
    void AnswerList(const std::vector<Json>& games) {
        auto sent = Sent("GamePlanList");
        ASSERT_TRUE(sent.has_value()) << "no GamePlanList request";
        Answer(*sent, Envelope("success", "", Json(games)));
    }
    int Count(const std::string& name) {
        int count = 0;
        while (Sent(name)) {
            ++count;
        }
        return count;
    }

    std::vector<GamePlanTicket*> Cards() const {
        std::vector<GamePlanTicket*> cards;
        for (const auto& card : plan->gamePlanList) {
            cards.push_back(card.Get());
        }
        return cards;
    }
    static bool Tap(const GamePlanTicket* card, const char* name) {
        engine::Node* node = card->GetNode()->FindDescendant(name);
        auto* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
        return button != nullptr && Shown(button) && button->Click();
    }
    bool Loading() const { return Shown(ui->loaderPanel); }

    GamePlanPanel* plan = nullptr;
    BingoGamePanel* bingo = nullptr;
    PongoGamePanel* pongo = nullptr;
};

} // namespace plantest
