/*
 * Records a completed purchase in the offline queue, reports it to the server and takes over the
 * balance the server returns. The queue entry is made before sending, and its id travels with the
 * report, so the answer can be matched to that same entry.
 */
#include "wallet/InAppPurchasePanel.h"

#include "connection/EventManager.h"
#include "net/AccountRecords.h"
#include "shell/Answer.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"

void InAppPurchasePanel::OnCloseButtonTap() {
    MyExtension::Close(this);
}

void InAppPurchasePanel::CallInAppPurchaseEvent(double balance) {
    auto* ui = UIManager::Instance;
    if (ui != nullptr) {
        ui->DisplayLoader(true);
    }
    IAPData entry{balance};
    if (Utility::Instance != nullptr) {
        // The returned entry replaces the local one because the id sent below is read from it.
        // Without a Utility the purchase is not queued.
        entry = Utility::Instance->AddOfflineIAPTransaction(entry);
        Utility::Instance->BeginOfflineIAPReport(entry);
    }
    if (EventManager::Instance == nullptr) {
        return;
    }
    // The answer is handled even when the shop is gone: the queue must hear of it.
    EventManager::Instance->InAppPurchase(
        balance, Answer<EventResponse<PlayerDataResponse>>(
                     AnswerOpening{.logLine = "InAppPurchaseResponse response: "},
                     [entry](EventResponse<PlayerDataResponse>& response) {
                         if (Utility::Instance != nullptr) {
                             // Refusals are passed on too, as the success flag decides what
                             // becomes of the queued entry.
                             Utility::Instance->EndOfflineIAPReport(entry, response.IsSuccess());
                         }
                         if (response.IsSuccess()) {
                             if (auto* ui = UIManager::Instance; ui && ui->gameAssetData) {
                                 // The server's total is set as it is; adding the purchased amount
                                 // here could count it twice.
                                 ui->gameAssetData->SetRealMoney(response.result.realMoney);
                             }
                         }
                         ShowAnswerMessage(response.message);
                     }),
        entry.id.value_or(""));
}
