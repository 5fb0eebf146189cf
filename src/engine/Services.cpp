/*
 * Holds one Services object, built on first use; Reset overwrites it in place, so earlier
 * references stay valid.
 */
#include "engine/Services.h"

namespace engine {
namespace {
Services& Storage() {
    static Services services;
    return services;
}
} // namespace

Services& Services::Get() {
    return Storage();
}

void Services::Reset() {
    Storage() = Services{};
}

} // namespace engine
