#pragma once
// One row of the transaction history: the signed, coloured amount, the kind, the coloured
// status, the game's name when there is one, the id and the local date and time. Rows are
// kept by transaction id and filled again on every refresh.

#include "engine/Behaviour.h"
#include "shell/Utility.h"

#include <memory>
#include <string>

namespace engine {
class Label;
class Image;
struct Sprite;
} // namespace engine

struct TransactionHistory;

class PrefabTransactionHistoryDetail : public engine::Behaviour {
public:
    // The texts of the two labels with a parameter; {VALUE} is replaced.
    static constexpr const char* TRANSACTION_ID_TEXT = "ID: {VALUE}";
    static constexpr const char* TRANSACTION_DATE_TIME_TEXT = "{VALUE}";

    engine::Label* txtTransactionAmount = nullptr;
    engine::Label* txtTransactionType = nullptr;
    engine::Label* txtStatus = nullptr;
    engine::Label* txtGameName = nullptr;
    engine::Image* imgMainPanel = nullptr;
    engine::Image* imgShadow = nullptr;
    std::shared_ptr<const engine::Sprite> spriteGreenPanel;
    std::shared_ptr<const engine::Sprite> spriteTransparentPanel;
    engine::Label* localizationTextTransactionId = nullptr;
    engine::Label* localizationTextTransactionDateTime = nullptr;
    DateTimeLocal gameStartedTime;

    void SetData(const TransactionHistory& data);
    // An empty status changes nothing.
    void SetStatus(const std::string& status);
    const std::string& TransactionId() const { return _transactionId; }
    void SetTransactionId(std::string transactionId) { _transactionId = std::move(transactionId); }

    // "dd/MM/yyyy hh:mm tt" on the 12-hour clock.
    static std::string DateTimeText(const DateTimeLocal& time);
    // The colour tag of a status: green for "success", red for "fail" and "Decline", yellow
    // for anything else.
    static std::string StatusColour(const std::string& status);

protected:
    void Awake() override;

private:
    std::string _transactionId;
};
