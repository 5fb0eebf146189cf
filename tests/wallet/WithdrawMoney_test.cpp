/*
 * Drives the withdrawal form through its own controls and checks the request it sends, the popup
 * it raises and what stays in its fields. Most tests open the form from the balance panel first,
 * because Withdraw() types into the pointer that OpenWithdraw() stores. An empty result from
 * Withdraw() means the tap produced no withdrawal request.
 */
#include "WalletFixture.h"
#include "wallet/WithdrawPanel.h"

namespace {

using wallettest::Json;

class WithdrawMoneyTest : public wallettest::WalletTest {
protected:
    void OpenWithdraw() {
        Tap(wallet->balancePanel, WalletScreens::WITHDRAW_BUTTON_NAME);
        form = wallet->withdrawMoney;
        ASSERT_TRUE(Shown(form));
    }
    std::optional<wallettest::ClientEvent> Withdraw(const std::string& amount,
                                                    const std::string& receiver) {
        // A popup left by the previous attempt could satisfy the next PopupSays(), as when two
        // refusals in a row carry the same text, so it is hidden before each tap.
        ClosePopup();
        form->inputAmount->SetText(amount);
        form->inputPaypalInfo->SetText(receiver);
        Tap(form, WalletScreens::CONFIRM_WITHDRAW_NAME);
        return Sent("Withdrawal");
    }
    WithdrawMoney* form = nullptr;
};

TEST_F(WithdrawMoneyTest, TheReceiverKindComesFromTheTypedTextAlone) {
    session.paypalWithdrawOption.phoneAllowed = false;
    OpenWithdraw();
    struct Case {
        const char* typed;
        const char* kind;
        const char* sent;
    };
    // Only the PAYPAL_ID row with letters changes on the way out: "abc123" leaves in upper case.
    // Three spaces are sent untrimmed, while a truly empty receiver is refused, as the range test
    // shows.
    const Case cases[] = {
        {"ann99@mail.com", "EMAIL", "ann99@mail.com"}, // "@" is tested first
        {"0712345678", "PHONE", "0712345678"},         // sent although phones are not allowed
        {"abc123", "PAYPAL_ID", "ABC123"},
        {"   ", "PAYPAL_ID", "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto sent = Withdraw("50", c.typed);
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(Payload(*sent), (Json{{"playerId", "p-7"},
                                        {"amount", 50.0},
                                        {"recipient_type", c.kind},
                                        {"receiver", c.sent}}));
    }
}

TEST_F(WithdrawMoneyTest, TheRangeIsCheckedBeforeTheReceiver) {
    OpenWithdraw();
    // Both inputs are wrong here, so the range message proves which check runs first.
    EXPECT_FALSE(Withdraw("500", "").has_value());
    EXPECT_TRUE(PopupSays("Withdrawal amount should be in between 10 and 200"));
    // The receiver is valid this time, so the comma amount alone causes the refusal.
    EXPECT_FALSE(Withdraw("9,99", "ann@mail.com").has_value());
    EXPECT_TRUE(PopupSays("Withdrawal amount should be in between 10 and 200"));
    EXPECT_FALSE(Withdraw("50", "").has_value());
    EXPECT_TRUE(PopupSays(WithdrawMoney::ENTER_PAYPAL_INFO));
}

TEST_F(WithdrawMoneyTest, AnAcceptedWithdrawalPollsTheBalanceAndEmptiesTheForm) {
    OpenWithdraw();
    auto sent = Withdraw("50", "ann@mail.com");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("fail", "Not enough money"));
    EXPECT_TRUE(PopupSays("Not enough money"));
    EXPECT_EQ(form->inputAmount->Text(), "50"); // a refusal keeps the form

    sent = Withdraw("50", "ann@mail.com");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("success", "Withdrawal requested"));
    EXPECT_TRUE(PopupSays("Withdrawal requested"));
    EXPECT_EQ(form->inputAmount->Text(), "");
    EXPECT_EQ(form->inputPaypalInfo->Text(), "");
    EXPECT_TRUE(Sent("PlayerUpdateInterval").has_value());
}

TEST_F(WithdrawMoneyTest, TheLabelListsTheAllowedKindsInOrder) {
    struct Case {
        bool email, phone, paypalId;
        const char* label;
    };
    // Row order matters: the last row expects the "(PHONE)" left by the row before it.
    const Case cases[] = {
        {true, false, true, "(EMAIL/PAYPAL ID)"}, {true, true, true, "(EMAIL/PHONE/PAYPAL ID)"},
        {true, false, false, "(EMAIL)"},          {false, true, false, "(PHONE)"},
        {false, false, false, "(PHONE)"}, // nothing allowed: the label keeps its text
    };
    OpenWithdraw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        session.paypalWithdrawOption = PaypalWithdrawOption{c.email, c.phone, c.paypalId};
        // Replacing the session's options is followed by an explicit refresh, which rebuilds the
        // label from them.
        form->RefreshPaypalWithdrawOptionLabel();
        EXPECT_EQ(form->txtPaypalWithdrawOption->Text(), c.label);
    }
}

TEST_F(WithdrawMoneyTest, TheLobbyWithdrawalPanelPresentsTheSameFormAndLeadsBack) {
    lobby->OpenWithdrawPanel();
    WithdrawPanel* panel = lobby->withdrawPanel;
    ASSERT_TRUE(Shown(panel));
    auto* lobbyForm = panel->GetNode()->GetComponent<WithdrawMoney>();
    ASSERT_NE(lobbyForm, nullptr);
    // The test neither sets options nor refreshes, so the label must already be filled when the
    // panel opens.
    EXPECT_EQ(lobbyForm->txtPaypalWithdrawOption->Text(), "(EMAIL/PAYPAL ID)");
    Tap(panel, PREFAB_BACK_BUTTON_NAME);
    EXPECT_FALSE(Shown(panel));
    EXPECT_TRUE(Shown(lobby->lobbyGameSelection));
}

} // namespace
