#pragma once
// The in-app store of the platform. A purchase button (IAPButton) is bound to one product;
// Purchase() runs the store's purchase flow and ends in exactly one of its two events:
// completed with the product, or failed with the product and a reason. This machine has no
// store: the purchase flow is a sheet the screen design provides (StoreSheet), where the
// player confirms or cancels and no money is charged. With no sheet every purchase fails.
//
//     button->onPurchaseComplete.Add(owner, [](const StoreProduct& p) { ... });
//     button->Purchase();

#include "engine/Behaviour.h"
#include "engine/Event.h"

#include <functional>
#include <string>
#include <vector>

struct StoreProduct {
    std::string productId;
    // The chips the product gives.
    double value = 0;
};

// The products on sale, in the order the shop shows them; the application sets them from
// its configuration before the screens are built.
struct InAppStore {
    static const std::vector<StoreProduct>& Products();
    static void SetProducts(std::vector<StoreProduct> products);
    // One product per chip value, with ids "chips.<value>".
    static std::vector<StoreProduct> ProductsForValues(const std::vector<double>& values);
};

// The purchase flow's confirmation: calls back once with true (bought) or false (cancelled).
class StoreSheet {
public:
    virtual ~StoreSheet() = default;
    virtual void Ask(const StoreProduct& product, std::function<void(bool)> onClosed) = 0;

    // Null until the screen design sets one.
    static StoreSheet* Current();
    static void SetCurrent(StoreSheet* sheet);
};

class IAPButton : public engine::Behaviour {
public:
    static constexpr const char* REASON_CANCELLED = "The purchase was cancelled";
    static constexpr const char* REASON_NO_STORE = "The store is not available";
    static constexpr const char* REASON_BUSY = "A purchase is already running";

    StoreProduct product;

    engine::Event<const StoreProduct&> onPurchaseComplete;
    engine::Event<const StoreProduct&, const std::string&> onPurchaseFailed;

    void Purchase();

private:
    // One flow at a time per button: a second tap while the sheet is up fails at once.
    bool purchasing = false;
};
