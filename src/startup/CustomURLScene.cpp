/*
 * Lets the user pick a server address and stores the pick. Start restores the saved index and runs
 * DropdownValueChange, which fills the address field for it; SumbitButtonTap writes index and
 * address to the settings and calls loadMainScene. With no settings store the screen still works,
 * but nothing is remembered.
 */
#include "startup/CustomURLScene.h"

#include "engine/Dropdown.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SettingsStore.h"
#include "engine/Wiring.h"
#include "net/ServerDetails.h"
#include "engine/Services.h"

#include <string>

namespace {

engine::SettingsStore* Settings() {
    engine::SettingsStore* settings = engine::Services::Get().settings;
    if (settings == nullptr) {
        engine::Log::Error("CustomURLScene: no stored settings");
    }
    return settings;
}

} // namespace

void CustomURLScene::Awake() {
    engine::RequireWired(*this, {{"dropdownServerList", dropdownServerList},
                                 {"inptSocketURL", inptSocketURL},
                                 {"txtEgUrl", txtEgUrl}});
}

void CustomURLScene::Start() {
    engine::SettingsStore* settings = Settings();
    const int index = settings != nullptr ? settings->GetInt(SERVER_INDEX, 0) : 0;
    // Set silently and followed by one direct call, so the field is filled once even when the
    // index equals the dropdown's present value.
    dropdownServerList->SetValueWithoutNotify(index);
    DropdownValueChange(index);
}

void CustomURLScene::DropdownValueChange(int index) {
    using UnityConstants::ServerDetails;
    std::string url;
    switch (index) {
    case 0:
        if (engine::SettingsStore* settings = Settings()) {
            url = settings->GetString(DROPDOWN_CUSTOM_URL, "");
        }
        break;
    case 1:
        url = ServerDetails::ProductionBaseUrl();
        break;
    case 2:
        url = ServerDetails::StagingUrl();
        break;
    case 3:
        url = ServerDetails::DevelopmentUrl();
        break;
    // An index outside 0 to 3 leaves the address empty and the field read-only.
    default:
        break;
    }
    const bool typed = index == 0;
    inptSocketURL->SetText(url);
    inptSocketURL->SetReadOnly(!typed);
    txtEgUrl->GetNode()->SetActive(typed);
}

void CustomURLScene::SumbitButtonTap() {
    const int index = dropdownServerList->Value();
    const std::string url = inptSocketURL->Text();
    if (engine::SettingsStore* settings = Settings()) {
        settings->SetInt(SERVER_INDEX, index);
        settings->SetString(CUSTOM_URL, url);
        // Only a typed address is kept under this key. Submitting index 1 stores the production
        // address as CUSTOM_URL, and the address typed earlier still comes back when index 0 is
        // chosen again.
        if (index == 0) {
            settings->SetString(DROPDOWN_CUSTOM_URL, url);
        }
    }
    engine::Log::Info("CustomURLScene: server " + std::to_string(index) + " at " + url);
    if (loadMainScene) {
        loadMainScene();
    } else {
        engine::Log::Error("CustomURLScene: no main scene to load");
    }
}
