/*
 * Holds the single Services object that the whole process shares.
 */
#include "shell/Services.h"

namespace {
// Built on the first call, so it is ready even during static initialisation.
Services& Storage() {
    static Services services;
    return services;
}
} // namespace

Services& Services::Get() {
    return Storage();
}

void Services::Reset() {
    // Assigns in place, so references from Get stay valid and see the emptied fields.
    Storage() = Services{};
}
