/*
 * Backs component casts with type ids and tables indexed by them.
 */
#include "engine/Component.h"

#include "engine/Node.h"

namespace engine {

namespace detail {

ComponentTypeId NextComponentTypeId() {
    static ComponentTypeId next = 0;
    // Counting up first makes the first id 1, keeping 0 for no type.
    return ++next;
}

std::vector<std::int8_t>& GrowKindTable(std::vector<std::int8_t>& table, ComponentTypeId id) {
    if (table.size() <= id) {
        // Id 20 gives 36 entries, the new ones marked unasked.
        table.resize(static_cast<std::size_t>(id) + 16, -1);
    }
    return table;
}

} // namespace detail

const std::string& Component::Name() const {
    return node_->Name();
}

RectTransform& Component::Rect() const {
    return node_->Rect();
}

} // namespace engine
