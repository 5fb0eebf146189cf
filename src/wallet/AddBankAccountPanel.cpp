/*
 * Collects a bank account in two steps, account details and then three document pictures, and
 * uploads each step through EventManager. OnNextButtonTap sends the details and moves to the
 * documents on success; OnDocumentSubmitButtonTap sends the personal data with the pictures and
 * leads on to the withdrawal panel. Pictures arrive from photoUtility and are placed by
 * OnDoc1PictureSelected into the slots that SLOTS describes. selectedDocumentDataList mirrors the
 * filled slots as base64 text and is what gets uploaded, so placing and cancelling must change
 * both together.
 */
#include "wallet/AddBankAccountPanel.h"

#include "account/PhotoUtility.h"
#include "connection/EventManager.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Wiring.h"
#include "net/UnityConstants.h"
#include "platform/Base64.h"
#include "shell/Answer.h"
#include "shell/MyExtension.h"
#include "shell/TextCase.h"
#include "shell/UIManager.h"
#include "wallet/BalancePanel.h"
#include "wallet/DepositMoney.h"
#include "wallet/WalletPanel.h"
#include "wallet/WithdrawMoney.h"

#include <algorithm>

// Each row holds pointers to members, not to objects, so one static table serves any panel
// instance and the slot code is written once. The row order is the filling order, and CancleDoc1
// to CancleDoc3 rely on it by index.
const std::array<AddBankAccountPanel::Slot, AddBankAccountPanel::DOCUMENT_COUNT>
    AddBankAccountPanel::SLOTS{{
        {&AddBankAccountPanel::userDoc1Picture, &AddBankAccountPanel::Doc1Img,
         &AddBankAccountPanel::BtnAdd1, &AddBankAccountPanel::imgDoc1Picture,
         &AddBankAccountPanel::base64StringDoc1},
        {&AddBankAccountPanel::userDoc2Picture, &AddBankAccountPanel::Doc2Img,
         &AddBankAccountPanel::BtnAdd2, &AddBankAccountPanel::imgDoc2Picture,
         &AddBankAccountPanel::base64StringDoc2},
        {&AddBankAccountPanel::userDoc3Picture, &AddBankAccountPanel::Doc3Img,
         &AddBankAccountPanel::BtnAdd3, &AddBankAccountPanel::imgDoc3Picture,
         &AddBankAccountPanel::base64StringDoc3},
    }};

void AddBankAccountPanel::Awake() {
    engine::RequireWired(*this, {{"panelAccountDetails", panelAccountDetails},
                                 {"panelUploadDocs", panelUploadDocs},
                                 {"Doc1Img", Doc1Img},
                                 {"Doc2Img", Doc2Img},
                                 {"Doc3Img", Doc3Img},
                                 {"BtnAdd1", BtnAdd1},
                                 {"BtnAdd2", BtnAdd2},
                                 {"BtnAdd3", BtnAdd3},
                                 {"inputAccountHolderName", inputAccountHolderName},
                                 {"inputAccountNumber", inputAccountNumber},
                                 {"inputSortCode", inputSortCode},
                                 {"inputName", inputName},
                                 {"inputEmail", inputEmail},
                                 {"inputDOB", inputDOB},
                                 {"imgDoc1Picture", imgDoc1Picture},
                                 {"imgDoc2Picture", imgDoc2Picture},
                                 {"imgDoc3Picture", imgDoc3Picture},
                                 {"photoUtility", photoUtility}});
    // One event delivers the pictures for all three slots; the handler works out which slot is
    // next.
    photoUtility->OnDoc1PictureSelected.Add(this, [this](std::shared_ptr<engine::Texture> texture) {
        OnDoc1PictureSelected(std::move(texture));
    });
}

// Each opening starts at the first step with empty fields and slots, so nothing from an earlier
// visit can be submitted.
void AddBankAccountPanel::OnEnable() {
    ShowStep(false);
    RestData();
}

void AddBankAccountPanel::ShowStep(bool documents) {
    panelAccountDetails->SetActive(!documents);
    panelUploadDocs->SetActive(documents);
}

void AddBankAccountPanel::RestData() {
    for (engine::InputField* field : {inputAccountHolderName, inputAccountNumber, inputSortCode,
                                      inputName, inputEmail, inputDOB}) {
        field->SetText("");
    }
    CancleDoc1();
    CancleDoc2();
    CancleDoc3();
}

void AddBankAccountPanel::OnBackButtonTap() {
    // Going back from the documents keeps what was entered, because only ShowStep runs. From the
    // first step it leaves for the balance panel.
    if (panelUploadDocs->ActiveSelf()) {
        ShowStep(false);
        return;
    }
    WalletPanel::SwitchTo(this, &WalletPanel::balancePanel);
}

void AddBankAccountPanel::OnSubmitButtonTap() {
    ShowAnswerMessage(DepositMoney::NOT_AVAILABLE_MESSAGE);
}

// Reports only the first empty field, in the order holder name, number, sort code, so the player
// sees one message at a time.
bool AddBankAccountPanel::Validate() {
    const char* failure = nullptr;
    if (inputAccountHolderName->Text().empty()) {
        failure = ACCOUNT_NAME_EMPTY;
    } else if (inputAccountNumber->Text().empty()) {
        failure = ACCOUNT_NUMBER_EMPTY;
    } else if (inputSortCode->Text().empty()) {
        failure = SORT_CODE_EMPTY;
    }
    if (failure != nullptr) {
        ShowAnswerMessage(failure);
    }
    return failure == nullptr;
}

void AddBankAccountPanel::OnNextButtonTap() {
    // Validate comes first so that its message appears even without an EventManager. The loader is
    // switched on only once a request is sure to be sent.
    if (!Validate() || EventManager::Instance == nullptr) {
        return;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    EventManager::Instance->UploadBankDocument(
        inputAccountHolderName->Text(), inputAccountNumber->Text(), inputSortCode->Text(),
        Answer<EventResponse<std::string>>(
            this, AnswerOpening{.logLine = "UploadBankDocument: "},
            [](AddBankAccountPanel& self, EventResponse<std::string>& response) {
                // The server's message is shown for success and failure alike; only success moves
                // on to the documents.
                ShowAnswerMessage(response.message);
                if (response.IsSuccess()) {
                    self.ShowStep(true);
                }
            }));
}

void AddBankAccountPanel::OnDOBPickerTap() {
    if (Utility::Instance == nullptr) {
        return;
    }
    // The picker answers later, so the panel is held weakly and a date picked after it is gone is
    // ignored.
    engine::Weak<AddBankAccountPanel> self(this);
    Utility::Instance->OpenDatePicker([self](const DateTimeLocal& date) {
        if (!self) {
            return;
        }
        // The date is kept beside its text because the upload formats it anew as year, month and
        // day instead of parsing the field.
        self->dateDOB = date;
        self->inputDOB->SetText(Utility::GetDateString(date));
        engine::Log::Info("OnDOBPickerTap(): " + Utility::GetDateString(date));
    });
}

void AddBankAccountPanel::OnPictureButtonTap() {
    MyExtension::Open(photoUtility);
}

// The sprite is the mark of a filled slot: OnDoc1PictureSelected sets it and CancelSlot clears it.
bool AddBankAccountPanel::SlotFilled(const Slot& slot) const {
    const engine::Image* image = this->*slot.image;
    return image->Sprite() != nullptr;
}

void AddBankAccountPanel::OnDoc1PictureSelected(std::shared_ptr<engine::Texture> texture) {
    if (!texture) {
        return;
    }
    // Strictly in order: the slot after the filled ones, and only when no gap lies before.
    const Slot* free = nullptr;
    // Counts the filled slots from the front. With only the first filled, the count is 1 and the
    // second slot is taken. With the first cancelled and the second still filled, the count is 0
    // but a later slot is occupied, so no slot is free and the picture is dropped. With all three
    // filled the count is 3 and nothing is taken either.
    std::size_t filled = 0;
    while (filled < SLOTS.size() && SlotFilled(SLOTS[filled])) {
        ++filled;
    }
    if (filled < SLOTS.size() &&
        std::none_of(SLOTS.begin() + static_cast<std::ptrdiff_t>(filled), SLOTS.end(),
                     [this](const Slot& slot) { return SlotFilled(slot); })) {
        free = &SLOTS[filled];
    }
    if (free == nullptr) {
        return;
    }
    // The arrow binds tighter than the member-pointer operator, so this reads free->picture first
    // and applies it to this.
    this->*free->picture = texture;
    (this->*free->object)->SetActive(true);
    (this->*free->add)->SetActive(false);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    engine::Image* image = this->*free->image;
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    this->*free->base64 = GetBase64String(this->*free->picture);
    selectedDocumentDataList.push_back(this->*free->base64);
}

void AddBankAccountPanel::CancelSlot(const Slot& slot) {
    (this->*slot.object)->SetActive(false);
    (this->*slot.image)->SetSprite(nullptr);
    (this->*slot.add)->SetActive(true);
    // A reference to the slot's own text, so the list entry has to be found and erased before that
    // text is cleared below.
    const std::string& base64 = this->*slot.base64;
    // The entry is matched by content, not by slot number. Two slots with the same picture have
    // equal entries, and erasing the first match still leaves one for the other slot.
    const auto match =
        std::find(selectedDocumentDataList.begin(), selectedDocumentDataList.end(), base64);
    if (match != selectedDocumentDataList.end()) {
        selectedDocumentDataList.erase(match);
    }
    (this->*slot.base64).clear();
    (this->*slot.picture).reset();
}

void AddBankAccountPanel::CancleDoc1() {
    CancelSlot(SLOTS[0]);
}
void AddBankAccountPanel::CancleDoc2() {
    CancelSlot(SLOTS[1]);
}
void AddBankAccountPanel::CancleDoc3() {
    CancelSlot(SLOTS[2]);
}

// Returns the picture as base64 of its PNG bytes, or an empty string when there is no texture or
// the encoding yields no bytes.
std::string AddBankAccountPanel::GetBase64String(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) {
        return "";
    }
    const std::vector<std::uint8_t> png = texture->EncodePng();
    if (png.empty()) {
        return "";
    }
    return base64::Encode(png);
}

bool AddBankAccountPanel::ValidateDocument() {
    std::string failure;
    // Length is counted in UTF-16 units, not bytes: "é" counts as one although UTF-8 stores it in
    // two bytes, while most emoji count as two or more.
    if (TextCase::Utf16Length(inputName->Text()) <
        static_cast<std::size_t>(UnityConstants::InputData::minimumUsernameLength)) {
        failure = "Minimum name length should be " +
                  std::to_string(UnityConstants::InputData::minimumUsernameLength);
    } else if (!Utility::ValidateEmail(inputEmail->Text())) {
        failure = EMAIL_INVALID;
    } else if (inputDOB->Text().empty()) {
        failure = DOB_INVALID;
    }
    if (!failure.empty()) {
        ShowAnswerMessage(failure);
    }
    return failure.empty();
}

void AddBankAccountPanel::OnDocumentSubmitButtonTap() {
    if (!ValidateDocument()) {
        return;
    }
    // The personal data is checked before the pictures, and exactly three entries are required:
    // after one CancleDoc the list is down to two and the upload is refused with a message.
    if (selectedDocumentDataList.size() != DOCUMENT_COUNT) {
        ShowAnswerMessage(UPLOAD_THREE);
        return;
    }
    if (EventManager::Instance == nullptr) {
        return;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    EventManager::Instance->UploadDocuments(
        inputName->Text(), inputEmail->Text(), Utility::GetDateStringYearMonthDay(dateDOB),
        selectedDocumentDataList,
        Answer<EventResponse<std::string>>(
            this, AnswerOpening{.logLine = "UploadBankDocument: "},
            [](AddBankAccountPanel& self, EventResponse<std::string>& response) {
                // The document step stays up after a failure, so the player can correct the data
                // and submit again; success then switches away from it.
                self.ShowStep(true);
                ShowAnswerMessage(response.message);
                if (response.IsSuccess()) {
                    WalletPanel::SwitchTo(&self, &WalletPanel::withdrawMoney);
                }
            }));
}
