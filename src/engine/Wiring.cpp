/*
 * Gathers the names of the null fields before reporting, so one message lists them all, as in
 * "inputEmail, btnLogin".
 */
#include "engine/Wiring.h"

#include "engine/Assert.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <string>

namespace engine {

bool RequireWired(const Component& owner, std::initializer_list<WiredField> fields) {
    std::string missing;
    for (const auto& [name, pointer] : fields) {
        if (pointer == nullptr) {
            missing.append(missing.empty() ? "" : ", ").append(name);
        }
    }
    if (missing.empty()) {
        return true;
    }
    // A component may have no node; the message then says "a component".
    const Node* node = owner.GetNode();
    const std::string message = "the screen design left fields of " +
                                (node != nullptr ? node->Name() : std::string("a component")) +
                                " unwired: " + missing;
    // Logged first, because the assert may stop the program.
    Log::Error(message);
    ENGINE_ASSERT(false, message);
    return false;
}

} // namespace engine
