/*
 * Follows a chip purchase from the shop tile through the test store's sheet to the server report
 * and the balance. A confirmed purchase is put in the stored offline queue and reported with its
 * queue id. The server's answer then decides whether the entry leaves the queue or stays for a
 * later report. The tests watch the queue's length next to the requests, popups and session
 * values.
 */
#include "WalletFixture.h"
#include "engine/Label.h"
#include "platform/InAppStore.h"
#include "wallet/InAppPurchasePanel.h"
#include "wallet/PrefabInAppPurchaseObject.h"

namespace {

using wallettest::Json;

class InAppPurchaseTest : public wallettest::WalletTest {
protected:
    void OpenShop() {
        MyExtension::Open(ui->inAppPurchasePanel);
        shop = ui->inAppPurchasePanel;
    }
    engine::Node* Sheet() const {
        return shop->GetNode()->FindDescendant(WalletScreens::STORE_SHEET_NAME);
    }
    // Taps the product's button and answers the test store's sheet.
    void Buy(const std::string& chips, bool confirm) {
        // The chip amount is part of the button's name, so the text must match a product exactly,
        // as "500" does. Either choice is expected to close the sheet.
        Tap(shop, WalletScreens::PRODUCT_BUTTON_PREFIX + chips);
        ASSERT_TRUE(Shown(Sheet()));
        Tap(shop, confirm ? WalletScreens::STORE_BUY_NAME : WalletScreens::STORE_CANCEL_NAME);
        EXPECT_FALSE(Shown(Sheet()));
    }
    // A queue that cannot be had counts as empty, so the checks need no case of their own for it.
    std::size_t Queued() {
        auto queue = utility->GetOfflineIAPData();
        return queue ? queue->iapDataList.size() : 0;
    }
    InAppPurchasePanel* shop = nullptr;
};

TEST_F(InAppPurchaseTest, EachProductShowsItsChipsAfterTheDollarIcon) {
    EXPECT_EQ(PrefabInAppPurchaseObject::ProductTitle(1000),
              "<sprite name=\"icon-dollar\"> 1000 Chips");
    EXPECT_EQ(PrefabInAppPurchaseObject::ProductTitle(2.5),
              "<sprite name=\"icon-dollar\"> 2.5 Chips");
    OpenShop();
    for (const StoreProduct& product : InAppStore::Products()) {
        // Tile names use this same number format, so a lookup with another format, such as
        // "500.00", would find nothing.
        const std::string value = NumberFormat::General(product.value);
        SCOPED_TRACE(value);
        engine::Node* tile =
            shop->GetNode()->FindDescendant(WalletScreens::PRODUCT_BUTTON_PREFIX + value);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetComponent<PrefabInAppPurchaseObject>()->txtProductTitle->Text(),
                  PrefabInAppPurchaseObject::ProductTitle(product.value));
    }
}

TEST_F(InAppPurchaseTest, ACompletedPurchaseIsQueuedBeforeItIsReportedAndLeavesOnAcceptance) {
    OpenShop();
    Buy("500", false); // cancelled in the store: nothing queued, nothing sent
    EXPECT_FALSE(Sent("InAppPurchase").has_value());
    EXPECT_EQ(Queued(), 0u);

    Buy("500", true);
    auto sent = Sent("InAppPurchase");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(Payload(*sent).value("amount", 0.0), 500.0);
    EXPECT_EQ(Payload(*sent).value("playerId", ""), "p-7");
    // The two fallbacks differ on purpose: if the id were missing on both sides, "" against "-"
    // would still fail.
    EXPECT_EQ(Payload(*sent).value("purchaseId", ""),
              utility->GetOfflineIAPData().value().iapDataList.at(0).id.value_or("-"));
    // The entry is already stored while the report awaits its answer, so a lost answer does not
    // lose the purchase.
    EXPECT_EQ(Queued(), 1u);
    EXPECT_TRUE(Shown(loader));

    Answer(*sent, Envelope("fail", "The store is closed today"));
    EXPECT_TRUE(PopupSays("The store is closed today"));
    EXPECT_EQ(Queued(), 1u); // kept for the next replay

    ClosePopup();
    // The refused purchase is still queued, so the queue holds two entries until this one is
    // accepted.
    Buy("500", true);
    sent = Sent("InAppPurchase");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("success", "Chips added", Json{{"points", 900}, {"realMoney", 7.5}}));
    EXPECT_TRUE(PopupSays("Chips added"));
    EXPECT_FALSE(Shown(loader));
    EXPECT_EQ(Queued(), 1u); // the refused one is still there, this one is gone
    // The balance is set to the amount in the answer, and the label on the balance panel follows
    // it.
    EXPECT_DOUBLE_EQ(session.RealMoney(), 7.5);
    EXPECT_EQ(wallet->balancePanel->txtCurrentBalance->Text(), "7.5 ");
    EXPECT_DOUBLE_EQ(session.Points(), 0); // the answer's points are not applied here
}

} // namespace
