/*
 * Asks the server for the player's transactions and turns a successful, non-empty answer into rows
 * through a coroutine that handles one transaction per frame. Opening, the refresh button and a
 * reconnection all lead to the same request, and its answer stops a running build before starting
 * the next. The build looks a row up by transaction id, fills it and moves it to its place in the
 * answer. The flag isBuilding is shared by the answer, the build and OnDisable, so the loader
 * raised for a build comes down whether the build finishes or the panel closes first.
 */
#include "wallet/TransactionHistoryPanel.h"

#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "net/WalletRecords.h"
#include "shell/Answer.h"
#include "shell/Utility.h"
#include "wallet/BalancePanel.h"
#include "wallet/PrefabTransactionHistoryDetail.h"
#include "wallet/WalletPanel.h"

void TransactionHistoryPanel::Awake() {
    // The prefab is a callable, not a pointer, so `this` serves as the non-null value that marks
    // it as set.
    engine::RequireWired(*this,
                         {{"txtRecordNotFound", txtRecordNotFound},
                          {"transformTransactionContainer", transformTransactionContainer},
                          {"prefabTransactionDetail", prefabTransactionDetail ? this : nullptr}});
}

void TransactionHistoryPanel::OnEnable() {
    txtRecordNotFound->GetNode()->SetActive(false);
    // The container and the list are emptied together, so a lookup by id cannot meet a row of the
    // previous opening.
    Utility::ClearChilds(transformTransactionContainer);
    listTransactionObject.clear();
    // Registered under `this`, the key by which OnDisable removes it; a closed panel therefore
    // does not ask again on a reconnection.
    GameSocketManager::OnSocketReconnected.Add(this, [this] { Reconnect(); });
    RequestHistory();
}

void TransactionHistoryPanel::OnDisable() {
    GameSocketManager::OnSocketReconnected.Remove(this);
    // The build stops with the panel; its loader must not stay behind.
    if (isBuilding) {
        isBuilding = false;
        if (auto* ui = UIManager::Instance) {
            ui->DisplayLoader(false);
        }
    }
}

void TransactionHistoryPanel::OnBackButtonTap() {
    WalletPanel::SwitchTo(this, &WalletPanel::balancePanel);
}

void TransactionHistoryPanel::OnRefreshButtonTap() {
    RequestHistory();
}

void TransactionHistoryPanel::Reconnect() {
    RequestHistory();
}

void TransactionHistoryPanel::RequestHistory() {
    if (EventManager::Instance == nullptr) {
        return;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    EventManager::Instance->TransactionHistory(Answer<EventResponseList<TransactionHistory>>(
        this, AnswerOpening{.logLine = "TransactionHistoryResponse: "},
        [](TransactionHistoryPanel& self, EventResponseList<TransactionHistory>& response) {
            if (!response.IsSuccess()) {
                ShowAnswerMessage(response.message);
                return;
            }
            // An answer to a closed history builds nothing: the next opening asks again.
            if (!self.GetNode()->ActiveInHierarchy()) {
                return;
            }
            self.txtRecordNotFound->GetNode()->SetActive(response.result.empty());
            if (response.result.empty()) {
                return;
            }
            // A newer answer replaces a build still running.
            self.StopRoutine(self.building);
            if (auto* ui = UIManager::Instance) {
                ui->DisplayLoader(true);
            }
            self.isBuilding = true;
            self.building = self.StartRoutine(self.GenerateTransactionObjects(response.result));
        }));
}

PrefabTransactionHistoryDetail*
TransactionHistoryPanel::GetTransactionHistoryObject(const std::string& transactionId) {
    for (const auto& row : listTransactionObject) {
        if (row && row->TransactionId() == transactionId) {
            return row.Get();
        }
    }
    engine::Node* node = prefabTransactionDetail(transformTransactionContainer);
    auto* row = node != nullptr ? node->GetComponent<PrefabTransactionHistoryDetail>() : nullptr;
    if (row != nullptr) {
        listTransactionObject.emplace_back(row);
    }
    return row;
}

// The list is taken by value because the coroutine outlives the answer's callback: a reference
// would dangle after the first wait.
engine::Routine
TransactionHistoryPanel::GenerateTransactionObjects(std::vector<TransactionHistory> list) {
    int position = 0;
    for (const TransactionHistory& transaction : list) {
        PrefabTransactionHistoryDetail* row =
            GetTransactionHistoryObject(transaction.transactionId.value_or(""));
        if (row != nullptr) {
            row->SetData(transaction);
            // The index grows only for rows that exist, so they stand without gaps. With rows A, B
            // and an answer C, A, B, the new C moves to 0, then A to 1 and B to 2.
            row->GetNode()->SetSiblingIndex(position);
            ++position;
        }
        co_await engine::WaitForEndOfFrame();
    }
    // Reached only by a build that ran to its end. One stopped by a newer answer leaves the flag
    // and the loader to its successor.
    isBuilding = false;
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(false);
    }
}
