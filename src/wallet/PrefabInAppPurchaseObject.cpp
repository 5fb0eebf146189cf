/*
 * Titles one shop product and passes its completed purchase on to the chip shop. Title and
 * reported amount both come from productValue, so what the player reads and what the server is
 * told stay the same.
 */
#include "wallet/PrefabInAppPurchaseObject.h"

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Wiring.h"
#include "platform/InAppStore.h"
#include "shell/NumberFormat.h"
#include "shell/UIManager.h"
#include "wallet/InAppPurchasePanel.h"

std::string PrefabInAppPurchaseObject::ProductTitle(double value) {
    return "<sprite name=\"icon-dollar\"> " + NumberFormat::General(value) + " Chips";
}

void PrefabInAppPurchaseObject::Awake() {
    engine::RequireWired(*this, {{"txtProductTitle", txtProductTitle}});
}

void PrefabInAppPurchaseObject::OnEnable() {
    if (txtProductTitle != nullptr) {
        // Rebuilt at every enabling, so a productValue changed while the object was disabled shows
        // at the next one.
        txtProductTitle->SetText(ProductTitle(productValue));
    }
}

// The store's product is ignored; the amount reported is this object's own productValue.
void PrefabInAppPurchaseObject::PurchaseComplete(const StoreProduct&) {
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->inAppPurchasePanel != nullptr) {
        ui->inAppPurchasePanel->CallInAppPurchaseEvent(productValue);
    } else {
        // The purchase is paid for: it must not vanish without a trace.
        engine::Log::Error("PrefabInAppPurchaseObject: no chip shop for a completed purchase of " +
                           NumberFormat::General(productValue));
    }
}

void PrefabInAppPurchaseObject::PurchaseFail(const StoreProduct&, const std::string&) {}
