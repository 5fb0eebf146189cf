/*
 * Keeps the products on sale and the sheet that confirms purchases. Purchase() marks the button
 * busy, hands the sheet a callback and returns; the callback clears the mark and raises one of the
 * two events.
 */
#include "platform/InAppStore.h"

#include "engine/Weak.h"

#include <cstdio>
#include <utility>

namespace {

std::vector<StoreProduct>& ProductList() {
    static std::vector<StoreProduct> products =
        InAppStore::ProductsForValues({100, 500, 1000, 2500});
    return products;
}

StoreSheet* currentSheet = nullptr;

} // namespace

const std::vector<StoreProduct>& InAppStore::Products() {
    return ProductList();
}

void InAppStore::SetProducts(std::vector<StoreProduct> products) {
    ProductList() = std::move(products);
}

std::vector<StoreProduct> InAppStore::ProductsForValues(const std::vector<double>& values) {
    std::vector<StoreProduct> products;
    for (const double value : values) {
        char id[64];
        std::snprintf(id, sizeof id, "chips.%g", value);
        products.push_back(StoreProduct{id, value});
    }
    return products;
}

StoreSheet* StoreSheet::Current() {
    return currentSheet;
}

void StoreSheet::SetCurrent(StoreSheet* sheet) {
    currentSheet = sheet;
}

void IAPButton::Purchase() {
    if (purchasing) {
        onPurchaseFailed.Invoke(product, REASON_BUSY);
        return;
    }
    StoreSheet* sheet = StoreSheet::Current();
    if (sheet == nullptr) {
        onPurchaseFailed.Invoke(product, REASON_NO_STORE);
        return;
    }
    // Set before Ask(), because a sheet that answers at once would otherwise leave the button
    // busy.
    purchasing = true;
    engine::Weak<IAPButton> self(this);
    sheet->Ask(product, [self](bool bought) {
        // The button may be destroyed while the sheet is open; the answer is then dropped.
        if (!self) {
            return;
        }
        // Cleared before the events, so that a listener can start the next purchase.
        self->purchasing = false;
        if (bought) {
            self->onPurchaseComplete.Invoke(self->product);
        } else {
            self->onPurchaseFailed.Invoke(self->product, REASON_CANCELLED);
        }
    });
}
