/*
 * Keeps a label's parameter values and writes the translated text again when one is set or the
 * language changes. Awake() registers the listener with this object as its owner, and OnDestroy()
 * removes it by the same owner.
 */
#include "platform/LocalizationParamsManager.h"

#include "engine/Label.h"
#include "engine/Wiring.h"
#include "platform/Localization.h"

void LocalizationParamsManager::Awake() {
    engine::RequireWired(*this, {{"label", label}});
    Localization::Get().OnLocalize.Add(this, [this] { Refresh(); });
    Refresh();
}

void LocalizationParamsManager::OnDestroy() {
    Localization::Get().OnLocalize.Remove(this);
}

void LocalizationParamsManager::SetParameterValue(const std::string& name,
                                                  const std::string& value) {
    parameters_[name] = value;
    Refresh();
}

const std::string& LocalizationParamsManager::ParameterValue(const std::string& name) const {
    static const std::string none;
    const auto found = parameters_.find(name);
    return found != parameters_.end() ? found->second : none;
}

void LocalizationParamsManager::Refresh() {
    // SetParameterValue() may come before the label is wired; the value is kept for the next
    // Refresh().
    if (label != nullptr) {
        label->SetText(Localization::Get().Translate(key, parameters_));
    }
}
