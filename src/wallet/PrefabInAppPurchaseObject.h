#pragma once
// One product of the chip shop: its title, and the handlers of its purchase button's store
// events. The completed purchase goes to the registry's chip shop; a failed one changes
// nothing.

#include "engine/Behaviour.h"

#include <string>

namespace engine {
class Label;
}
struct StoreProduct;

class PrefabInAppPurchaseObject : public engine::Behaviour {
public:
    engine::Label* txtProductTitle = nullptr;
    // The chips the product gives, also the amount reported to the server.
    double productValue = 0;

    // "<sprite name="icon-dollar"> 500 Chips".
    static std::string ProductTitle(double value);

    void PurchaseComplete(const StoreProduct& product);
    void PurchaseFail(const StoreProduct& product, const std::string& reason);

protected:
    void Awake() override;
    void OnEnable() override;
};
