#pragma once
// The bank account and identity documents: step 1 sends the bank account, step 2 the
// player's name, e-mail and date of birth with exactly three document pictures (base64 PNG
// texts, in the order they were chosen). Pictures fill the three slots strictly in order; a
// picture that finds no free slot at the end of the filled ones is ignored. Accepted
// documents lead on to the withdrawal form.

#include "engine/Behaviour.h"
#include "shell/Utility.h"

class PhotoUtility;

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class Image;
class InputField;
class Texture;
} // namespace engine

class AddBankAccountPanel : public engine::Behaviour {
public:
    static constexpr const char* ACCOUNT_NAME_EMPTY = "Account Name is Empty.";
    static constexpr const char* ACCOUNT_NUMBER_EMPTY = "Account Number is Empty.";
    static constexpr const char* SORT_CODE_EMPTY = "Sort Code is Empty.";
    static constexpr const char* EMAIL_INVALID = "Email is invalid";
    static constexpr const char* DOB_INVALID = "Date of Birth is invalid";
    static constexpr const char* UPLOAD_THREE = "Upload 3 Documents";
    static constexpr std::size_t DOCUMENT_COUNT = 3;

    engine::Node* panelAccountDetails = nullptr;
    engine::Node* panelUploadDocs = nullptr;
    engine::Node* Doc1Img = nullptr;
    engine::Node* Doc2Img = nullptr;
    engine::Node* Doc3Img = nullptr;
    engine::Node* BtnAdd1 = nullptr;
    engine::Node* BtnAdd2 = nullptr;
    engine::Node* BtnAdd3 = nullptr;
    engine::InputField* inputAccountHolderName = nullptr;
    engine::InputField* inputAccountNumber = nullptr;
    engine::InputField* inputSortCode = nullptr;
    engine::InputField* inputName = nullptr;
    engine::InputField* inputEmail = nullptr;
    engine::InputField* inputDOB = nullptr;
    DateTimeLocal dateDOB;
    // The photo tool's object, shown by the picture button; none on this machine yet.
    PhotoUtility* photoUtility = nullptr;
    std::shared_ptr<engine::Texture> userDoc1Picture, userDoc2Picture, userDoc3Picture;
    engine::Image* imgDoc1Picture = nullptr;
    engine::Image* imgDoc2Picture = nullptr;
    engine::Image* imgDoc3Picture = nullptr;
    std::vector<std::string> selectedDocumentDataList;
    std::string base64StringDoc1, base64StringDoc2, base64StringDoc3;

    void OnBackButtonTap();
    void OnNextButtonTap();
    void OnDOBPickerTap();
    void OnPictureButtonTap();
    void CancleDoc1();
    void CancleDoc2();
    void CancleDoc3();
    void OnDocumentSubmitButtonTap();
    void OnSubmitButtonTap();
    // Every cropped picture of the photo tool.
    void OnDoc1PictureSelected(std::shared_ptr<engine::Texture> texture);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    struct Slot {
        std::shared_ptr<engine::Texture> AddBankAccountPanel::*picture;
        engine::Node* AddBankAccountPanel::*object;
        engine::Node* AddBankAccountPanel::*add;
        engine::Image* AddBankAccountPanel::*image;
        std::string AddBankAccountPanel::*base64;
    };
    static const std::array<Slot, DOCUMENT_COUNT> SLOTS;

    bool Validate();
    bool ValidateDocument();
    static std::string GetBase64String(const std::shared_ptr<engine::Texture>& texture);
    void RestData();
    void CancelSlot(const Slot& slot);
    bool SlotFilled(const Slot& slot) const;
    void ShowStep(bool documents);
};
