#pragma once
// The chip shop: one purchase button per store product. A completed purchase is first put in
// the stored queue, then reported to the server; only the server's acceptance takes it out of
// the queue, so a refused or unanswered report is sent again later (BackgroundManager).

#include "engine/Behaviour.h"

class InAppPurchasePanel : public engine::Behaviour {
public:
    void OnCloseButtonTap();
    // Reports one completed purchase of `balance` chips.
    void CallInAppPurchaseEvent(double balance);
};
