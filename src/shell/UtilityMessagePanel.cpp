/*
 * Shows a popup by filling one shared panel, binding its buttons and then opening it. The Display
 * overloads first call Prepare, which counts the new popup in `generation_` and picks the button
 * set, then write the button texts, bind the click handlers and call Show. A handler reaches the
 * panel through a weak reference and runs its caller's action even when the panel is gone.
 * Handlers that hide after the action compare the count they captured with the current one, so
 * Prepare has to run before they are built.
 */
#include "shell/UtilityMessagePanel.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "shell/MyExtension.h"
#include "shell/SoundManager.h"
#include "shell/TextCase.h"

#include <utility>

namespace {

void SetLabel(engine::Label* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

void ShowButton(engine::Button* button, bool show) {
    if (button != nullptr) {
        button->GetNode()->SetActive(show);
    }
}

// The button runs exactly `action` from now on.
void Bind(engine::Button* button, std::function<void()> action) {
    if (button == nullptr) {
        return;
    }
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

} // namespace

// Works on the container when one is wired, otherwise on the label's own node, so an empty title
// takes its space away together with its text. It leaves `generation_` alone: a new title on the
// popup in view does not count as a new popup.
void UtilityMessagePanel::SetTitle(const std::string& title) {
    engine::Node* container = titleContainer;
    if (container == nullptr && txtTitle != nullptr) {
        container = txtTitle->GetNode();
    }
    if (title.empty()) {
        MyExtension::Close(container);
        return;
    }
    MyExtension::Open(container);
    SetLabel(txtTitle, TextCase::ToUpper(title));
}

// Raising the count marks the popup shown so far as replaced. The kind then decides the buttons: a
// message shows only OK, a confirmation only the positive and negative pair, so switching kinds
// leaves no button of the other kind visible.
void UtilityMessagePanel::Prepare(const std::string& title, const std::string& message, Kind kind) {
    ++generation_;
    SetTitle(title);
    SetLabel(txtMessage, message);
    ShowButton(btnOk, kind == Kind::Message);
    ShowButton(btnPositiveAction, kind == Kind::Confirmation);
    ShowButton(btnNegativeAction, kind == Kind::Confirmation);
}

void UtilityMessagePanel::Show() {
    MyExtension::Open(this);
}

// Captures the count at the moment of the call. Example: a popup prepared as 4 holds 4; if its
// action displays another popup, the count becomes 5, the two differ and the panel stays open. If
// the action opens nothing, both are 4 and the panel is hidden.
std::function<void()> UtilityMessagePanel::HideUnlessReplaced() {
    // An action that showed a new popup has replaced this one; hiding now would hide the new
    // popup the moment it appeared.
    engine::Weak<UtilityMessagePanel> self(this);
    const std::uint64_t shown = generation_;
    return [self, shown] {
        if (UtilityMessagePanel* panel = self.Get();
            panel != nullptr && panel->generation_ == shown) {
            panel->HidePopup();
        }
    };
}

void UtilityMessagePanel::DisplayMessagePopup(const std::string& title, const std::string& message,
                                              std::function<void()> playerAction) {
    DisplayMessagePopup(title, message, "OK", std::move(playerAction));
}

void UtilityMessagePanel::DisplayMessagePopup(const std::string& title, const std::string& message,
                                              const std::string& okButtonText,
                                              std::function<void()> playerAction) {
    Prepare(title, message, Kind::Message);
    SetLabel(txtOkButton, okButtonText);
    engine::Weak<UtilityMessagePanel> self(this);
    // The capture calls HideUnlessReplaced while the handler is being built, after Prepare, so it
    // holds this popup's own count. Calling it inside the body after the action would compare the
    // count with itself and hide a popup that the action had just opened.
    Bind(btnOk, [self, action = std::move(playerAction), hide = HideUnlessReplaced()] {
        if (self) {
            self->OnClickSound();
        }
        // The action may be left out, and calling an empty std::function throws.
        if (action) {
            action();
        }
        hide();
    });
    Show();
}

// One callback serves both buttons, so it is copied into each handler rather than moved: true for
// the positive button, false for the negative one. Closing the popup through OnCloseButtonTap
// calls it with neither.
void UtilityMessagePanel::DisplayConfirmationPopup(const std::string& title,
                                                   const std::string& message,
                                                   std::function<void(bool)> positiveAction) {
    Prepare(title, message, Kind::Confirmation);
    SetLabel(txtPositiveButton, "YES");
    SetLabel(txtNegativeButton, "NO");
    engine::Weak<UtilityMessagePanel> self(this);
    // Hides before answering, so a popup opened by the callback is not closed by this click and no
    // count is needed.
    Bind(btnPositiveAction, [self, positiveAction] {
        if (self) {
            self->OnClickSound();
            self->HidePopup();
        }
        if (positiveAction) {
            positiveAction(true);
        }
    });
    // Answers first and hides afterwards, hence the count check: the callback may have put a new
    // popup in this same panel.
    Bind(btnNegativeAction, [self, positiveAction, hide = HideUnlessReplaced()] {
        if (self) {
            self->OnClickSound();
        }
        if (positiveAction) {
            positiveAction(false);
        }
        hide();
    });
    Show();
}

void UtilityMessagePanel::DisplayConfirmationPopup(const std::string& title,
                                                   const std::string& message,
                                                   const std::string& positiveButtonText,
                                                   const std::string& negativeButtonText,
                                                   std::function<void()> positiveAction,
                                                   std::function<void()> negativeAction) {
    Prepare(title, message, Kind::Confirmation);
    SetLabel(txtPositiveButton, positiveButtonText);
    SetLabel(txtNegativeButton, negativeButtonText);
    engine::Weak<UtilityMessagePanel> self(this);
    // Hidden before the action runs, so a popup that the action opens stays on screen.
    Bind(btnPositiveAction, [self, action = std::move(positiveAction)] {
        if (self) {
            self->OnClickSound();
            self->HidePopup();
        }
        if (action) {
            action();
        }
    });
    // With a negative action the popup stays: that action decides (it quits the app).
    Bind(btnNegativeAction, [self, action = std::move(negativeAction)] {
        if (self) {
            self->OnClickSound();
        }
        if (action) {
            action();
        } else if (self) {
            self->HidePopup();
        }
    });
    Show();
}

// Hides without running a button action, so callers must not rely on getting an answer from each
// popup.
void UtilityMessagePanel::OnCloseButtonTap() {
    HidePopup();
}

void UtilityMessagePanel::OnClickSound() {
    if (SoundManager::Instance != nullptr) {
        SoundManager::Instance->MouseClick1();
    }
}

void UtilityMessagePanel::HidePopup() {
    MyExtension::Close(this);
}

void UtilityMessagePanel::Awake() {
    // The title container is optional: without one the title label's own node is hidden.
    engine::RequireWired(*this, {{"btnPositiveAction", btnPositiveAction},
                                 {"btnNegativeAction", btnNegativeAction},
                                 {"btnOk", btnOk},
                                 {"txtTitle", txtTitle},
                                 {"txtMessage", txtMessage},
                                 {"txtPositiveButton", txtPositiveButton},
                                 {"txtNegativeButton", txtNegativeButton},
                                 {"txtOkButton", txtOkButton}});
}

// Runs on becoming enabled, not on each Display call: a popup replaced while already open keeps
// its place among its siblings.
void UtilityMessagePanel::OnEnable() {
    GetNode()->SetAsLastSibling();
}
