#include "connection/BackgroundManager.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using screentest::ClientEvent;
using screentest::Json;

// The stored queue of chip purchases and its replay, on the shell with the in-memory peer.
class OfflinePurchaseQueueTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        Build();
        engine.Root()->AddChild("Background")->AddComponent<BackgroundManager>();
    }

    std::vector<ClientEvent> Purchases() {
        std::vector<ClientEvent> sent;
        peer.Flush();
        while (auto purchase = peer.TakeEvent("InAppPurchase")) {
            sent.push_back(*purchase);
        }
        return sent;
    }
    static Json Payload(const ClientEvent& event) {
        return Json::parse(event.frame.substr(event.frame.find('['))).at(1);
    }
    static Json Accepted() {
        return Envelope("success", "Chips added", Json{{"points", 600}, {"realMoney", 10}});
    }
    std::vector<std::string> QueuedIds() {
        std::vector<std::string> ids;
        if (auto queue = utility->GetOfflineIAPData()) {
            for (const IAPData& entry : queue->iapDataList) {
                ids.push_back(entry.id.value_or(""));
            }
        }
        return ids;
    }
    void LogInThroughTheForm(const std::string& playerId) {
        loginEmail->SetText("player@example.com");
        loginPassword->SetText("secret1");
        login->OnLoginButtonTap(false);
        auto sent = Sent("LoginPlayer");
        ASSERT_TRUE(sent.has_value());
        Answer(*sent, Envelope("success", "", Json{{"playerId", playerId}, {"realMoney", 3}}));
    }
};

TEST_F(OfflinePurchaseQueueTest, APurchaseQueuedBeforeTheLoginIsReportedRightAfterIt) {
    session.SetPlayerId("p-1");
    utility->AddOfflineIAPTransaction(IAPData{500});
    session.SetPlayerId("");
    Connect();
    EXPECT_TRUE(Purchases().empty()); // nobody is logged in at the first connect

    LogInThroughTheForm("p-1");
    auto sent = Purchases();
    ASSERT_EQ(sent.size(), 1u);
    // The entry's id goes along: a report sent again after a lost answer is credited once.
    ASSERT_EQ(QueuedIds().size(), 1u);
    EXPECT_EQ(Payload(sent[0]),
              (Json{{"playerId", "p-1"}, {"amount", 500.0}, {"purchaseId", QueuedIds()[0]}}));
    Answer(sent[0], Accepted());
    EXPECT_TRUE(QueuedIds().empty());
}

TEST_F(OfflinePurchaseQueueTest, EachPlayerIsCreditedOnlyWithPurchasesOfTheirOwn) {
    // An entry from an older queue names no player: the first player to log in takes it.
    settings.SetString("IAPOfflineData", R"({"iapDataList":[{"productValue":100}]})");
    session.SetPlayerId("ann");
    utility->AddOfflineIAPTransaction(IAPData{500});
    session.SetPlayerId("");
    Connect();

    LogInThroughTheForm("bob");
    auto sent = Purchases();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Payload(sent[0]).value("amount", 0.0), 100.0);
    EXPECT_EQ(Payload(sent[0]).value("playerId", ""), "bob");
    EXPECT_FALSE(Payload(sent[0]).value("purchaseId", "").empty()); // an id is given on the way
    Answer(sent[0], Accepted());

    LogInThroughTheForm("ann");
    sent = Purchases();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Payload(sent[0]).value("amount", 0.0), 500.0);
    EXPECT_EQ(Payload(sent[0]).value("playerId", ""), "ann");
    Answer(sent[0], Accepted());
    EXPECT_TRUE(QueuedIds().empty());
}

TEST_F(OfflinePurchaseQueueTest, AnUnansweredReportIsNotSentAgainAndAnAnswerRemovesItsOwnEntry) {
    Connect();
    session.SetPlayerId("p-1");
    session.IsLoggedIn = true;
    const IAPData first = utility->AddOfflineIAPTransaction(IAPData{500});
    const IAPData second = utility->AddOfflineIAPTransaction(IAPData{500});
    ASSERT_NE(first.id, second.id);

    BackgroundManager::Instance->CallOfflineIAPEvents();
    auto sent = Purchases();
    ASSERT_EQ(sent.size(), 2u);
    BackgroundManager::Instance->CallOfflineIAPEvents(); // both still await their answers
    EXPECT_TRUE(Purchases().empty());

    // The second report is accepted: the second entry goes, the first of the same value stays.
    Answer(sent[1], Accepted());
    EXPECT_EQ(QueuedIds(), std::vector<std::string>{*first.id});

    // A refusal ends the wait: the next replay reports the entry again.
    Answer(sent[0], Envelope("fail", "Try later"));
    EXPECT_EQ(QueuedIds(), std::vector<std::string>{*first.id});
    BackgroundManager::Instance->CallOfflineIAPEvents();
    EXPECT_EQ(Purchases().size(), 1u);
}

TEST_F(OfflinePurchaseQueueTest, AnUnreadableStoredQueueIsKeptAsideAndNeverOverwritten) {
    settings.SetString("IAPOfflineData", "{not json");
    utility->AddOfflineIAPTransaction(IAPData{100});
    utility->AddOfflineIAPTransaction(IAPData{500});

    EXPECT_EQ(settings.GetString("IAPOfflineDataUnreadable"), "{not json");
    auto queue = utility->GetOfflineIAPData();
    ASSERT_TRUE(queue.has_value());
    ASSERT_EQ(queue->iapDataList.size(), 2u);
    EXPECT_DOUBLE_EQ(queue->iapDataList[0].productValue, 100);

    // A second unreadable text goes after the first.
    settings.SetString("IAPOfflineData", "[1,");
    utility->AddOfflineIAPTransaction(IAPData{100});
    EXPECT_EQ(settings.GetString("IAPOfflineDataUnreadable"), "{not json\n[1,");
}

} // namespace
