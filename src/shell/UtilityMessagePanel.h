#pragma once
// The one message and confirmation popup. Each operation replaces the texts and the button
// actions of whatever the popup showed before, so the actions of an earlier popup never run
// once a new one is shown. Opening it from hidden brings it in front of its siblings.

#include "engine/Behaviour.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Button;
class Label;
class Node;
} // namespace engine

class UtilityMessagePanel : public engine::Behaviour {
public:
    engine::Button* btnPositiveAction = nullptr;
    engine::Button* btnNegativeAction = nullptr;
    engine::Button* btnOk = nullptr;
    engine::Label* txtTitle = nullptr;
    engine::Label* txtMessage = nullptr;
    engine::Label* txtPositiveButton = nullptr;
    engine::Label* txtNegativeButton = nullptr;
    engine::Label* txtOkButton = nullptr;
    // The container of the title, hidden when there is no title; the title label's own node
    // when null.
    engine::Node* titleContainer = nullptr;

    void DisplayMessagePopup(const std::string& title, const std::string& message,
                             std::function<void()> playerAction = {});
    void DisplayMessagePopup(const std::string& title, const std::string& message,
                             const std::string& okButtonText, std::function<void()> playerAction);
    void DisplayConfirmationPopup(const std::string& title, const std::string& message,
                                  std::function<void(bool)> positiveAction);
    void DisplayConfirmationPopup(const std::string& title, const std::string& message,
                                  const std::string& positiveButtonText,
                                  const std::string& negativeButtonText,
                                  std::function<void()> positiveAction,
                                  std::function<void()> negativeAction = {});

    // Empty hides the title container; anything else is shown in upper case.
    void SetTitle(const std::string& title);

    void OnCloseButtonTap();
    void OnClickSound();
    void HidePopup();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    enum class Kind { Message, Confirmation };
    void Prepare(const std::string& title, const std::string& message, Kind kind);
    void Show();
    // The closing step of an action list: hides the popup unless the action replaced it.
    std::function<void()> HideUnlessReplaced();

    std::uint64_t generation_ = 0;
};
