/*
 * Drives the add-bank-account panel through its two steps, account details and then identity with
 * three document pictures, on the wallet screens built by the shared fixture. A test opens the
 * panel from the balance, fills fields or hands pictures straight to the panel, taps a button,
 * then looks at the popup, the request sent and the sub-panel shown. The server's part is played
 * by answering a captured request, so the move to the next screen can be checked only after that
 * answer.
 */
#include "WalletFixture.h"
#include "account/PhotoUtility.h"
#include "engine/Button.h"
#include "engine/Image.h"

#include <vector>

namespace {

using wallettest::Json;

class AddBankAccountTest : public wallettest::WalletTest {
protected:
    // Sets bank, which Filled and FillIdentity dereference, so a test calls this first. The ASSERT
    // ends only this helper, not the test that called it.
    void OpenBank() {
        Tap(wallet->balancePanel, WalletScreens::BANK_BUTTON_NAME);
        bank = wallet->addBankAccountPanel;
        ASSERT_TRUE(Shown(bank));
    }
    // Which slots show a picture.
    std::vector<bool> Filled() const {
        return {bank->imgDoc1Picture->Sprite() != nullptr,
                bank->imgDoc2Picture->Sprite() != nullptr,
                bank->imgDoc3Picture->Sprite() != nullptr};
    }
    // The birth date is set twice: as day-first text in the field and as a date value. The request
    // is later expected to carry it year first, as 2000-01-18. Calling this again also repairs a
    // field that a test has spoiled.
    void FillIdentity() {
        bank->inputName->SetText("Ann Lee");
        bank->inputEmail->SetText("ann.lee@mail.com");
        bank->inputDOB->SetText("18/01/2000");
        bank->dateDOB = DateTimeLocal{2000, 1, 18};
    }
    AddBankAccountPanel* bank = nullptr;
};

TEST_F(AddBankAccountTest, TheBankAccountIsCheckedInOrderThenLeadsToTheDocuments) {
    OpenBank();
    EXPECT_TRUE(Shown(bank->panelAccountDetails));
    EXPECT_FALSE(Shown(bank->panelUploadDocs));
    struct Case {
        const char* holder;
        const char* number;
        const char* sort;
        const char* message;
    };
    // Each row leaves exactly one field empty and fills the other two, so the message can come
    // only from the check of that field.
    const Case cases[] = {{"", "1", "2", AddBankAccountPanel::ACCOUNT_NAME_EMPTY},
                          {"Ann", "", "2", AddBankAccountPanel::ACCOUNT_NUMBER_EMPTY},
                          {"Ann", "1", "", AddBankAccountPanel::SORT_CODE_EMPTY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        bank->inputAccountHolderName->SetText(c.holder);
        bank->inputAccountNumber->SetText(c.number);
        bank->inputSortCode->SetText(c.sort);
        Tap(bank, WalletScreens::NEXT_BUTTON_NAME);
        EXPECT_TRUE(PopupSays(c.message));
        // A refusal must stay on the client: the popup alone is not enough, no request may have
        // gone out.
        EXPECT_FALSE(Sent("UploadBankDocument").has_value());
        ClosePopup();
    }
    // The holder "Ann" and the number "1" are still there from the last row, so the sort code is
    // the only field left to fill.
    bank->inputSortCode->SetText("12-34-56");
    Tap(bank, WalletScreens::NEXT_BUTTON_NAME);
    auto sent = Sent("UploadBankDocument");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("success", "Bank account saved", "ok"));
    EXPECT_TRUE(PopupSays("Bank account saved"));
    EXPECT_TRUE(Shown(bank->panelUploadDocs));

    // Back from the documents returns to the account step with everything in place.
    Tap(bank, PREFAB_BACK_BUTTON_NAME);
    EXPECT_TRUE(Shown(bank->panelAccountDetails));
    EXPECT_EQ(bank->inputSortCode->Text(), "12-34-56");
}

TEST_F(AddBankAccountTest, PicturesFillTheSlotsStrictlyInOrder) {
    OpenBank();
    bank->OnDoc1PictureSelected(Picture(1));
    bank->OnDoc1PictureSelected(Picture(2));
    bank->OnDoc1PictureSelected(Picture(3));
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true}));
    // A filled slot hides its add control; cancelling the slot, as done below for slot 3, brings
    // it back.
    EXPECT_FALSE(bank->BtnAdd1->ActiveSelf());
    bank->OnDoc1PictureSelected(Picture(4)); // no slot left: ignored
    EXPECT_EQ(bank->selectedDocumentDataList.size(), 3u);

    // Slot 3 again after its cancel.
    bank->CancleDoc3();
    EXPECT_TRUE(bank->BtnAdd3->ActiveSelf());
    bank->OnDoc1PictureSelected(Picture(5));
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true}));

    // A gap before filled slots refuses pictures until the later slots are empty too.
    bank->CancleDoc1();
    // With slots 2 and 3 filled, picture 6 is refused although slot 1 is free. It is refused again
    // with only slot 3 filled, and lands in slot 1 once the three are empty.
    bank->OnDoc1PictureSelected(Picture(6));
    EXPECT_EQ(Filled(), (std::vector<bool>{false, true, true}));
    bank->CancleDoc2();
    bank->OnDoc1PictureSelected(Picture(6));
    EXPECT_EQ(Filled(), (std::vector<bool>{false, false, true}));
    bank->CancleDoc3();
    bank->OnDoc1PictureSelected(Picture(6));
    EXPECT_EQ(Filled(), (std::vector<bool>{true, false, false}));
    // Cancelled and refused pictures must not linger in the list: after six different pictures
    // only the last one is held.
    EXPECT_EQ(bank->selectedDocumentDataList.size(), 1u);
}

TEST_F(AddBankAccountTest, TheAddControlOpensThePhotoToolWhosePicturesFillTheSlots) {
    OpenBank();
    ASSERT_NE(bank->photoUtility, nullptr);
    EXPECT_FALSE(Shown(bank->photoUtility));
    bank->BtnAdd1->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(Shown(bank->photoUtility));
    // Raising the tool's event stands in for choosing a picture, and shows that the panel is
    // subscribed to it.
    bank->photoUtility->OnDoc1PictureSelected.Invoke(Picture(1));
    EXPECT_EQ(Filled(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(bank->selectedDocumentDataList.size(), 1u);
}

TEST_F(AddBankAccountTest, DocumentsGoInTheOrderChosenAndEndOnAnEmptyWithdrawalForm) {
    OpenBank();
    bank->OnNextButtonTap(); // fields empty: refused, still step 1
    ClosePopup();
    // Switches the step by hand, which reaches the documents without sending and answering a bank
    // account request.
    MyExtension::Close(bank->panelAccountDetails);
    MyExtension::Open(bank->panelUploadDocs);

    FillIdentity();
    // Two letters, one short of the minimum of three. The other fields are valid, so the name is
    // what gets refused.
    bank->inputName->SetText("Al");
    Tap(bank, WalletScreens::DOCUMENT_SUBMIT_NAME);
    EXPECT_TRUE(PopupSays("Minimum name length should be 3"));
    // Restores the valid name first; otherwise the name would be refused again before the email is
    // looked at.
    FillIdentity();
    bank->inputEmail->SetText("ann@nodot");
    ClosePopup();
    Tap(bank, WalletScreens::DOCUMENT_SUBMIT_NAME);
    EXPECT_TRUE(PopupSays(AddBankAccountPanel::EMAIL_INVALID));

    FillIdentity();
    // Two pictures of the three needed, with a valid identity, so the count is the one thing left
    // to refuse.
    bank->OnDoc1PictureSelected(Picture(1));
    bank->OnDoc1PictureSelected(Picture(2));
    ClosePopup();
    Tap(bank, WalletScreens::DOCUMENT_SUBMIT_NAME);
    EXPECT_TRUE(PopupSays(AddBankAccountPanel::UPLOAD_THREE));
    EXPECT_FALSE(Sent("UploadDocuments").has_value());

    // The refusal above kept the first two pictures, so one more completes the set.
    bank->OnDoc1PictureSelected(Picture(3));
    ClosePopup();
    Tap(bank, WalletScreens::DOCUMENT_SUBMIT_NAME);
    auto sent = Sent("UploadDocuments");
    ASSERT_TRUE(sent.has_value());
    const Json payload = Payload(*sent);
    EXPECT_EQ(payload["dob"], "2000-01-18");
    // Slot order, which is also the order of choosing here; a list sent in another order would
    // fail the comparison.
    const std::vector<std::string> expected{bank->base64StringDoc1, bank->base64StringDoc2,
                                            bank->base64StringDoc3};
    // The list travels as its JSON text.
    EXPECT_EQ(
        Json::parse(payload["imagesArray"].get<std::string>()).get<std::vector<std::string>>(),
        expected);
    EXPECT_NE(expected[0], expected[1]);                // each slot's own picture
    EXPECT_EQ(expected[0].rfind("iVBORw0KGgo", 0), 0u); // a PNG, in base64

    Answer(*sent, Envelope("success", "Documents received", "ok"));
    EXPECT_TRUE(PopupSays("Documents received"));
    EXPECT_FALSE(Shown(bank));
    ASSERT_TRUE(Shown(wallet->withdrawMoney));
    EXPECT_EQ(wallet->withdrawMoney->inputAmount->Text(), "");
}

} // namespace
