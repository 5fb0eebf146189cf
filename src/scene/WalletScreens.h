#pragma once
// The design of the wallet screens: the wallet with its seven screens (balance, deposit,
// card form, withdrawal, winnings, transaction history with its row template, bank account
// and documents), the lobby's withdrawal sub-panel that presents the same withdrawal form,
// and the chip shop with one purchase button per store product and the test store's sheet.
// Each screen is a titled card under the top bar; its controls are found by the names below.

#include "scene/Theme.h"

namespace engine {
class Node;
}

class WalletPanel;
class WithdrawPanel;
class InAppPurchasePanel;

struct WalletScreens {
    // The plus and minus step of the amount fields.
    static constexpr int AMOUNT_STEP = 10;

    static constexpr const char* WALLET_PANEL_NAME = "WalletPanel";
    static constexpr const char* BALANCE_PANEL_NAME = "BalancePanel";
    static constexpr const char* DEPOSIT_PANEL_NAME = "DepositMoney";
    static constexpr const char* CARD_PANEL_NAME = "AddCardDetailsPanel";
    static constexpr const char* WITHDRAW_MONEY_NAME = "WithdrawMoney";
    static constexpr const char* WINNINGS_PANEL_NAME = "MyWinningsPanel";
    static constexpr const char* HISTORY_PANEL_NAME = "TransactionHistoryPanel";
    static constexpr const char* BANK_PANEL_NAME = "AddBankAccountPanel";
    static constexpr const char* WITHDRAW_PANEL_NAME = "WithdrawPanel";
    static constexpr const char* SHOP_PANEL_NAME = "InAppPurchasePanel";
    static constexpr const char* STORE_SHEET_NAME = "TestStoreSheet";

    static constexpr const char* ADD_MONEY_BUTTON_NAME = "Button - Add Money";
    static constexpr const char* WITHDRAW_BUTTON_NAME = "Button - Withdraw";
    static constexpr const char* WINNINGS_BUTTON_NAME = "Button - My Winnings";
    static constexpr const char* HISTORY_BUTTON_NAME = "Button - Transaction History";
    static constexpr const char* BANK_BUTTON_NAME = "Button - Bank Account";
    static constexpr const char* AMOUNT_INPUT_NAME = "Input - Amount";
    static constexpr const char* PLUS_BUTTON_NAME = "Button - Plus";
    static constexpr const char* MINUS_BUTTON_NAME = "Button - Minus";
    static constexpr const char* PAY_BUTTON_NAME = "Button - Proceed To Pay";
    static constexpr const char* RECEIVER_INPUT_NAME = "Input - Paypal Info";
    static constexpr const char* CONFIRM_WITHDRAW_NAME = "Button - Confirm Withdraw";
    static constexpr const char* REFRESH_BUTTON_NAME = "Button - Refresh";
    static constexpr const char* NEXT_BUTTON_NAME = "Button - Next";
    static constexpr const char* DOB_BUTTON_NAME = "Button - Date of Birth";
    static constexpr const char* PICTURE_BUTTON_NAME = "Button - Add Picture";
    static constexpr const char* DOCUMENT_SUBMIT_NAME = "Button - Submit Documents";
    // "Button - Chips 500" for the product of 500 chips.
    static constexpr const char* PRODUCT_BUTTON_PREFIX = "Button - Chips ";
    static constexpr const char* STORE_BUY_NAME = "Button - Buy";
    static constexpr const char* STORE_CANCEL_NAME = "Button - Cancel";
    static constexpr const char* STORE_MESSAGE = "Test store: no money is charged";

    static constexpr float CARD_WIDTH = 1200;
    static constexpr float CARD_HEIGHT = 820;
    static constexpr float ROW_HEIGHT = 150;

    // Under the lobby's node.
    static WalletPanel* BuildWalletPanel(engine::Node* lobby);
    static WithdrawPanel* BuildWithdrawPanel(engine::Node* lobby);
    // Over everything on the canvas; the products are InAppStore::Products().
    static InAppPurchasePanel* BuildInAppPurchasePanel(engine::Node* canvas);
};
