/*
 * Checks the deposit side of the wallet: the balance label, the typed amount with its step
 * buttons, the trip to the payment page, and the card form. Most tests open the deposit form from
 * the balance, put text in the amount field and tap a button, then compare the popup or the
 * request payload. Server answers are given by hand to the captured request, and the popup's two
 * buttons decide what follows an accepted deposit. The link opener and the log switch outlive a
 * single panel, so the tests that change them put them back.
 */
#include "WalletFixture.h"
#include "engine/UrlOpener.h"
#include "lobby/LobbyGameSelection.h"
#include "wallet/AddCardDetailsPanel.h"
#include "wallet/AmountEntry.h"

namespace {

using wallettest::Json;

class DepositMoneyTest : public wallettest::WalletTest {
protected:
    // Sets amount as well, so a test calls this before touching the field, and again after the
    // wallet has been left and reopened.
    void OpenDeposit() {
        Tap(wallet->balancePanel, WalletScreens::ADD_MONEY_BUTTON_NAME);
        ASSERT_TRUE(Shown(wallet->depositMoney));
        amount = wallet->depositMoney->inputAmount;
    }
    engine::InputField* amount = nullptr;
};

TEST_F(DepositMoneyTest, TheWalletStartsOnTheBalanceWhichFollowsEveryRealMoneyChange) {
    EXPECT_TRUE(Shown(wallet->balancePanel));
    EXPECT_FALSE(Shown(wallet->depositMoney));
    session.SetRealMoney(1234.5678);
    // At most two decimals, rounded: 1234.5678 becomes 1234.57, while 12.0 below shows no
    // decimals. The space at the end is part of the label's text.
    EXPECT_EQ(wallet->balancePanel->txtCurrentBalance->Text(), "1234.57 ");
    session.SetRealMoney(12.0);
    EXPECT_EQ(wallet->balancePanel->txtCurrentBalance->Text(), "12 ");

    // Leaving the wallet and coming back starts over on the balance with an empty form.
    OpenDeposit();
    amount->SetText("50");
    lobby->OpenGameSelectionPanel();
    lobby->OpenWalletPanel();
    EXPECT_TRUE(Shown(wallet->balancePanel));
    OpenDeposit();
    EXPECT_EQ(amount->Text(), "");
}

TEST_F(DepositMoneyTest, AmountsOutsideTheRangeOrUnreadableShowTheRangeMessage) {
    OpenDeposit();
    struct Case {
        const char* typed;
        bool sent;
        double amount;
    };
    // The one rule for typed amounts: "," or "." as separator, whatever the locale.
    const Case cases[] = {{"10", true, 10},     {"200", true, 200}, {"12,5", true, 12.5},
                          {"99.5", true, 99.5}, {"9.99", false, 0}, {"200.01", false, 0},
                          {"", false, 0},       {"abc", false, 0},  {"1,000.5", false, 0},
                          {"1 00", false, 0}};
    // Both ends of the range count as inside: 10 and 200 are sent, 9.99 and 200.01 are not. "12,5"
    // is read as 12.5, but "1,000.5" has two separators and is refused rather than read as a
    // thousand.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears the popup of the previous row, so that the message checked below belongs to this
        // one.
        ClosePopup();
        amount->SetText(c.typed);
        Tap(wallet->depositMoney, WalletScreens::PAY_BUTTON_NAME);
        auto sent = Sent("Recharge");
        EXPECT_EQ(sent.has_value(), c.sent);
        if (sent) {
            // Compares the whole payload, so an extra or missing field fails too, and the amount
            // must travel as a number, not as the typed text.
            EXPECT_EQ(Payload(*sent), (Json{{"playerId", "p-7"}, {"rechargeAmount", c.amount}}));
            // A refused deposit leaves the form open, which lets the next row use the same field
            // and button.
            Answer(*sent, Envelope("fail", "Not now"));
            EXPECT_TRUE(PopupSays("Not now"));
        } else {
            EXPECT_TRUE(PopupSays("Deposit amount should be in between 10 and 200"));
        }
    }
    // The limits are taken from the session at the time of the tap, with the form already open: 60
    // fits 10 to 200 but not 5 to 50, and the message names the new limits.
    session.depositRange.min = 5;
    session.depositRange.max = 50;
    ClosePopup();
    amount->SetText("60");
    Tap(wallet->depositMoney, WalletScreens::PAY_BUTTON_NAME);
    EXPECT_TRUE(PopupSays("Deposit amount should be in between 5 and 50"));
}

TEST_F(DepositMoneyTest, StepButtonsAndTheMinusRule) {
    OpenDeposit();
    struct Case {
        const char* before;
        const char* button;
        const char* after;
    };
    // A step is 10, and an empty field counts as 100, giving 110 or 90. From "5" the minus gives
    // -5, whose sign is then dropped. Text that is not a whole number stays as it was, and
    // 2147483645 stops at the largest 32-bit integer instead of wrapping round.
    const Case cases[] = {
        {"", WalletScreens::PLUS_BUTTON_NAME, "110"},
        {"", WalletScreens::MINUS_BUTTON_NAME, "90"},
        // No range check here; the minus rule of the field then takes the sign away.
        {"5", WalletScreens::MINUS_BUTTON_NAME, "5"},
        {"12.5", WalletScreens::PLUS_BUTTON_NAME, "12.5"},
        {"2147483645", WalletScreens::PLUS_BUTTON_NAME, "2147483647"},
        {"abc", WalletScreens::PLUS_BUTTON_NAME, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + c.button);
        // Puts the starting text in without a change notice, so the button's own change is the one
        // under test.
        amount->SetTextWithoutNotify(c.before);
        Tap(wallet->depositMoney, c.button);
        EXPECT_EQ(amount->Text(), c.after);
    }
    // The minus rule also holds for text set directly, without a step button.
    amount->SetText("-50");
    EXPECT_EQ(amount->Text(), "50");
}

TEST_F(DepositMoneyTest, AcceptedDepositAsksBeforeOpeningThePaymentPage) {
    // The system command "true" does nothing and reports success, so the link counts as opened and
    // no browser starts during the test.
    engine::UrlOpener::SetOpener("true");
    OpenDeposit();
    amount->SetText("20");
    Tap(wallet->depositMoney, WalletScreens::PAY_BUTTON_NAME);
    auto sent = Sent("Recharge");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("success", "", "https://pay.example.com/session/1"));
    EXPECT_TRUE(PopupSays(DepositMoney::REDIRECT_MESSAGE));
    EXPECT_EQ(popup->txtPositiveButton->Text(), "Proceed");
    EXPECT_EQ(popup->txtNegativeButton->Text(), "Cancel");

    // Cancel: the form stays with its amount.
    popup->btnNegativeAction->Click();
    EXPECT_TRUE(Shown(wallet->depositMoney));
    EXPECT_EQ(amount->Text(), "20");

    // Cancelling must leave the form usable: the same amount can be sent again and gets its own
    // answer with a new address.
    Tap(wallet->depositMoney, WalletScreens::PAY_BUTTON_NAME);
    Answer(*Sent("Recharge"), Envelope("success", "", "https://pay.example.com/session/2"));
    popup->btnPositiveAction->Click();
    // Only Proceed leaves the wallet, closing the form and landing on the game selection.
    EXPECT_FALSE(Shown(wallet->depositMoney));
    EXPECT_TRUE(Shown(lobby->lobbyGameSelection));
    EXPECT_FALSE(PopupSays("This link cannot be opened."));
    // The opener is a static setting, so it has to be put back for the tests that run after this
    // one.
    engine::UrlOpener::SetOpener(engine::UrlOpener::DEFAULT_OPENER);
}

TEST_F(DepositMoneyTest, APaymentPageThatIsNotWebIsNeverOpened) {
    OpenDeposit();
    amount->SetText("20");
    Tap(wallet->depositMoney, WalletScreens::PAY_BUTTON_NAME);
    // The server's answer is a success and the popup still asks; the refusal of the file address
    // comes once the player proceeds.
    Answer(*Sent("Recharge"), Envelope("success", "", "file:///etc/passwd"));
    popup->btnPositiveAction->Click();
    EXPECT_TRUE(PopupSays("This link cannot be opened."));
}

TEST_F(DepositMoneyTest, CardFormChecksInOrderAndNeverKeepsTheCard) {
    MyExtension::Close(wallet->balancePanel);
    MyExtension::Open(wallet->addCardDetailsPanel);
    AddCardDetailsPanel* card = wallet->addCardDetailsPanel;
    Frame(); // Start fills the dropdowns
    EXPECT_EQ(card->dropdownMonth->CaptionText(), "January");
    EXPECT_EQ(card->dropdownYear->Options().size(), 11u);

    struct Case {
        const char* number;
        const char* holder;
        const char* cvv;
        const char* message;
    };
    // One wrong field a row. The security code must have exactly three characters, so both 1234
    // and 12 are refused.
    const Case cases[] = {
        {"", "Ann", "123", AddCardDetailsPanel::CARD_NUMBER_INVALID},
        {"4111", "", "123", AddCardDetailsPanel::CARD_HOLDER_NAME_INVALID},
        {"4111", "Ann", "1234", AddCardDetailsPanel::CVV_INVALID},
        {"4111", "Ann", "12", AddCardDetailsPanel::CVV_INVALID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        card->inputCardNumber->SetText(c.number);
        card->inputCardHolderName->SetText(c.holder);
        card->inputCardCVV->SetText(c.cvv);
        EXPECT_FALSE(card->ValidateAllFields());
        EXPECT_TRUE(PopupSays(c.message));
        ClosePopup();
    }
    // Letters pass: the client checks nothing more of the number. The card never reaches
    // the log, even in log mode.
    std::string logged;
    // Remembered because the switch is shared by the whole process; it is put back once the answer
    // has been logged.
    const bool wasEnabled = engine::Log::Enabled();
    engine::Log::SetEnabled(true);
    // The sink holds a reference to the local string above, so it must be removed before that
    // string goes out of scope.
    const int sink = engine::Log::AddSink(
        [&logged](engine::LogLevel, std::string_view line) { logged.append(line).append("\n"); });
    card->inputCardNumber->SetText("abcd4111");
    card->inputCardCVV->SetText("123");
    card->OnPayButtonTap();
    auto sent = Sent("DepositMoney");
    ASSERT_TRUE(sent.has_value());
    // The expiry is built from the captions of the two dropdowns, with the month as a name, as in
    // "January-" followed by the year.
    EXPECT_EQ(Payload(*sent)["cardExpiry"], "January-" + card->dropdownYear->CaptionText());
    EXPECT_TRUE(PopupSays(DepositMoney::NOT_AVAILABLE_MESSAGE));
    Answer(*sent, Envelope("fail", "Card payments are off"));
    engine::Log::RemoveSink(sink);
    engine::Log::SetEnabled(wasEnabled);
    // Proves that logging was on and captured; without it, the two checks below would pass on an
    // empty log.
    EXPECT_NE(logged.find("DepositMoneyResponse: "), std::string::npos) << logged;
    EXPECT_EQ(logged.find("abcd4111"), std::string::npos) << logged;
    // Searched with its quotes, as it would stand in JSON, so that a 123 inside some longer number
    // does not count.
    EXPECT_EQ(logged.find("\"123\""), std::string::npos) << logged;

    MyExtension::Close(card);
    MyExtension::Open(card);
    EXPECT_EQ(card->inputCardNumber->Text(), "");
    EXPECT_EQ(card->inputCardCVV->Text(), "");
}

} // namespace
