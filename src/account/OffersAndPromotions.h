#pragma once
// The offers and promotions page: the player's consent to be contacted by SMS, e-mail and
// telephone. While the page is open every change of a toggle sends all three states once
// ("OffersAndPromotion"); the session takes them when the server accepts.

#include "engine/Behaviour.h"
#include "net/EventResponse.h"

namespace engine {
class Toggle;
}

class OffersAndPromotions : public engine::Behaviour {
public:
    engine::Toggle* toggleSms = nullptr;
    engine::Toggle* toggleEmail = nullptr;
    engine::Toggle* toggleTelephone = nullptr;

    // The toggles take the session's consents; called while the page is closed.
    void SetOfferData();
    void OnSettingOnTap();
    void SettingOnDataHandler(const EventResponse<>& response);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
