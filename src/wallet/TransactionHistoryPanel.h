#pragma once
// The transaction history: the player's money movements in the server's order, one row per
// transaction, made one per frame. Rows are kept by transaction id: a refresh (the button,
// or a reconnection while the panel is open) updates them in place and adds new ones; the
// next opening starts from an empty list.

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Weak.h"
#include "shell/UIManager.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
} // namespace engine

struct TransactionHistory;
class PrefabTransactionHistoryDetail;

class TransactionHistoryPanel : public engine::Behaviour {
public:
    engine::Label* txtRecordNotFound = nullptr;
    engine::Node* transformTransactionContainer = nullptr;
    // Makes one row under the container; the row's node carries its
    // PrefabTransactionHistoryDetail.
    Prefab prefabTransactionDetail;
    std::vector<engine::Weak<PrefabTransactionHistoryDetail>> listTransactionObject;

    void OnBackButtonTap();
    void OnRefreshButtonTap();
    void Reconnect();
    // The row of this id: the first one made for it, or a new one.
    PrefabTransactionHistoryDetail* GetTransactionHistoryObject(const std::string& transactionId);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine GenerateTransactionObjects(std::vector<TransactionHistory> list);
    void RequestHistory();

    engine::RoutineHandle building;
    bool isBuilding = false;
};
