/*
 * Carries three contact consents between the toggles, the server and the session. SetOfferData
 * copies the session into the toggles; a later change by the player goes to the server through
 * OnSettingOnTap, and SettingOnDataHandler writes the toggles back to the session once the answer
 * is not a failure.
 */
#include "account/OffersAndPromotions.h"

#include "connection/EventManager.h"
#include "engine/Log.h"
#include "engine/Toggle.h"
#include "engine/Wiring.h"
#include "shell/Answer.h"
#include "shell/GameAssetData.h"
#include "shell/UIManager.h"

namespace {

// Gives null when there is no UIManager or it has no session state, so callers must test the
// result.
GameAssetData* Session() {
    auto* ui = UIManager::Instance;
    return ui != nullptr ? ui->gameAssetData : nullptr;
}

} // namespace

void OffersAndPromotions::Awake() {
    engine::RequireWired(*this, {{"toggleSms", toggleSms},
                                 {"toggleEmail", toggleEmail},
                                 {"toggleTelephone", toggleTelephone}});
}

// Must run while the listeners are off: with the page open, each toggle that changes here would
// send a request of its own. Without a session the toggles keep their state.
void OffersAndPromotions::SetOfferData() {
    if (const GameAssetData* session = Session()) {
        toggleSms->SetIsOn(session->IsSms());
        toggleEmail->SetIsOn(session->IsEmail());
        toggleTelephone->SetIsOn(session->IsTelephone());
    }
}

void OffersAndPromotions::OnEnable() {
    for (engine::Toggle* toggle : {toggleSms, toggleEmail, toggleTelephone}) {
        // The new value is ignored, because the handler reads all three toggles itself.
        toggle->onValueChanged.Add(this, [this](bool) { OnSettingOnTap(); });
    }
}

void OffersAndPromotions::OnDisable() {
    for (engine::Toggle* toggle : {toggleSms, toggleEmail, toggleTelephone}) {
        toggle->onValueChanged.Remove(this);
    }
}

void OffersAndPromotions::OnSettingOnTap() {
    auto* events = EventManager::Instance;
    if (events == nullptr) {
        engine::Log::Error("OffersAndPromotions: no EventManager to send the consents");
        return;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    events->OffersAndPromotion(toggleSms->IsOn(), toggleEmail->IsOn(), toggleTelephone->IsOn(),
                               Answer<EventResponse<>>(
                                   this, "Setting On",
                                   [](OffersAndPromotions& self, EventResponse<>& response) {
                                       self.SettingOnDataHandler(response);
                                   }));
}

void OffersAndPromotions::SettingOnDataHandler(const EventResponse<>& response) {
    // The message is shown for acceptance and refusal alike. After a refusal the session keeps its
    // old consents, while the toggles stay as the player set them.
    ShowAnswerMessage(response.message);
    if (!response.IsNotFail()) {
        return;
    }
    if (GameAssetData* session = Session()) {
        session->SetIsSms(toggleSms->IsOn());
        session->SetIsEmail(toggleEmail->IsOn());
        session->SetIsTelephone(toggleTelephone->IsOn());
    }
}
