#include "engine/Component.h"

#include "engine/Node.h"

namespace engine {

const std::string& Component::Name() const {
    return node_->Name();
}

RectTransform& Component::Rect() const {
    return node_->Rect();
}

} // namespace engine
