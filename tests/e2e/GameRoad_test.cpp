// End to end against the local game server on 127.0.0.1: the designed scene with the real
// connection logs the demo player in, opens the bingo plan, buys the fewest tickets on a game,
// sees its card offer Play and Cancel, cancels with the confirmation and gets the refund. After
// each step the balance in the top bar must match the one the server keeps in its state file.
// Screenshots of the plan and of the purchase panel go to the test output folder.

#include "connection/BackgroundManager.h"
#include "game/PlanFixture.h"
#include "lobby/TopBarPanel.h"
#include "render/SceneRenderer.h"
#include "render/SdlFrontEnd.h"
#include "scene/AccountScreens.h"
#include "scene/LobbyScreens.h"
#include "scene/Pictures.h"
#include "shell/NumberFormat.h"
#include "support/HeadlessFrontEnd.h"
#include "support/LocalServerTest.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace std::chrono_literals;
using screentest::Json;

const std::filesystem::path SOURCE = BINGO_SOURCE_DIR;
const std::filesystem::path OUTPUT = BINGO_TEST_OUTPUT;

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

class GameRoadTest : public testsupport::LocalServerTest {
protected:
    void SetUp() override {
        config = ReadJson(SOURCE / "tests/e2e/server-config.json");
        ASSERT_TRUE(config.is_object());
        stateFile = dataDir / "server-state.json";
        ASSERT_NO_FATAL_FAILURE(StartServer(
            "node", (SOURCE / "tests/e2e/server-config.json").string(),
            {"--host", "127.0.0.1", "--state", stateFile.string(), "--first-game", "600"}));
        BuildDesigned();
        engine.Root()->FindChild("Services")->AddComponent<BackgroundManager>();
    }

    // The demo player's real money as the server keeps it, in the shown form.
    std::string ServerBalance() const {
        const nlohmann::json state = ReadJson(stateFile);
        if (!state.is_object() || !state.contains("players")) {
            return "?";
        }
        for (const auto& [id, player] : state["players"].items()) {
            if (player.value("email", "") == config["demo"]["email"]) {
                return NumberFormat::Rounded2(player.value("realMoneyCents", 0.0) / 100);
            }
        }
        return "?";
    }
    std::string ShownBalance() const { return topBar->txtCurrency->Text(); }
    // The top bar and the server agree (the server writes its state within moments).
    bool BalanceFollowsTheServer() {
        return Until([this] { return Shown(topBar) && ShownBalance() == ServerBalance(); });
    }

    bool Calm() const { return !Shown(ui->loaderPanel); }
    static bool TapNamed(const engine::Component* screen, const char* name) {
        engine::Node* node = screen->GetNode()->FindDescendant(name);
        auto* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
        return button != nullptr && button->Click();
    }
    GamePlanTicket* Card(const std::string& gameId) const {
        return lobby->gamePlanPanel->GetGamePlanTicket(gameId);
    }
    // Acknowledges the message popup once it shows; its text.
    std::string AcknowledgePopup() {
        if (!Until([this] { return Shown(popup) && Calm(); })) {
            return {};
        }
        const std::string text = popupMessage->Text();
        ui->messagePopup->btnOk->Click();
        return text;
    }

    void Screenshot(const std::string& name) {
        const std::string error = testsupport::SaveScreenshot(canvas, OUTPUT / name);
        ASSERT_TRUE(error.empty()) << error;
    }

    nlohmann::json config;
    std::filesystem::path stateFile;
};

TEST_F(GameRoadTest, BuysOnTheFirstGameThenCancelsAndTheBalanceFollowsTheServer) {
    ASSERT_TRUE(Until([this] { return Shown(login) && Calm(); }, 20s)) << "no login panel";
    login->inputEmailUsername->SetText(config["demo"]["email"].get<std::string>());
    login->inputPassword->SetText(config["demo"]["password"].get<std::string>());
    ASSERT_TRUE(TapNamed(login, AccountScreens::LOGIN_BUTTON_NAME));
    ASSERT_TRUE(Until([this] { return Shown(lobby->lobbyGameSelection) && Calm(); }));
    ASSERT_TRUE(BalanceFollowsTheServer()) << ShownBalance() << " vs " << ServerBalance();
    const std::string before = ShownBalance();

    // The plan.
    ASSERT_TRUE(TapNamed(lobby, LobbyScreens::BINGO_BUTTON_NAME));
    GamePlanPanel* plan = lobby->gamePlanPanel;
    ASSERT_TRUE(Until([plan, this] { return Shown(plan) && Calm() && !plan->gamePlanList.empty(); }));
    GamePlanTicket* card = plan->gamePlanList.front().Get();
    const std::string gameId = card->GameId();
    ASSERT_TRUE(Shown(card->btnBuy));
    EXPECT_FALSE(Shown(card->btnCancel));
    EXPECT_TRUE(Shown(card->panelTimeRemaining));
    Frame();
    Screenshot("game-plan.png");

    // The purchase: the terms' minimum at the server's price.
    ASSERT_TRUE(card->btnBuy->Click());
    auto* purchase = ui->bingoGamePanel->bingoGameTicketPurchasePanel;
    ASSERT_TRUE(Until([purchase, this] { return Shown(purchase) && Calm(); }));
    const auto& terms = config["games"]["bingo"];
    EXPECT_EQ(purchase->txtTicketCount->Text(), std::to_string(terms["minQty"].get<int>()));
    EXPECT_NE(purchase->txtPrice->Text().find(
                  NumberFormat::Rounded2(terms["price"].get<double>()) + " Per Ticket"),
              std::string::npos)
        << purchase->txtPrice->Text();
    ASSERT_TRUE(purchase->btnBuy->IsInteractable());
    Screenshot("ticket-purchase.png");
    ASSERT_TRUE(purchase->btnBuy->Click());
    EXPECT_FALSE(AcknowledgePopup().empty());
    EXPECT_FALSE(Shown(ui->bingoGamePanel));

    // Back in the plan the bought game offers Play and Cancel on a highlighted card.
    ASSERT_TRUE(Until([&] {
        GamePlanTicket* bought = Card(gameId);
        return Shown(plan) && Calm() && bought != nullptr && Shown(bought->btnPlay) &&
               Shown(bought->btnCancel);
    }));
    EXPECT_TRUE(Shown(Card(gameId)->imgShadow));
    Screenshot("game-plan-bought.png");
    const std::string paid = NumberFormat::Rounded2(config["demo"]["realMoney"].get<double>() -
                                                    terms["minQty"].get<int>() *
                                                        terms["price"].get<double>());
    ASSERT_TRUE(Until([&] { return ServerBalance() == paid; })) << ServerBalance();
    ASSERT_TRUE(BalanceFollowsTheServer()) << ShownBalance() << " vs " << ServerBalance();

    // Cancelling asks first, then refunds.
    ASSERT_TRUE(Card(gameId)->btnCancel->Click());
    ASSERT_TRUE(Shown(popup));
    EXPECT_EQ(popup->txtTitle->Text(), "CANCEL TICKET");
    ASSERT_TRUE(popup->btnPositiveAction->Click());
    EXPECT_FALSE(AcknowledgePopup().empty());
    ASSERT_TRUE(Until([&] {
        GamePlanTicket* refunded = Card(gameId);
        return Shown(plan) && Calm() && refunded != nullptr && Shown(refunded->btnBuy) &&
               !Shown(refunded->btnCancel) && !Shown(refunded->btnPlay);
    }));
    ASSERT_TRUE(Until([&] { return ServerBalance() == before; })) << ServerBalance();
    ASSERT_TRUE(BalanceFollowsTheServer()) << ShownBalance() << " vs " << ServerBalance();
}

} // namespace
