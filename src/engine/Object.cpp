/*
 * Allocates the shared flag on first request; one made after destruction starts out dead, and
 * expiring without one does nothing.
 */
#include "engine/Object.h"

namespace engine {

Object::~Object() {
    Expire();
}

std::shared_ptr<const detail::Lifeline> Object::GetLifeline() const {
    if (!lifeline_) {
        lifeline_ = std::make_shared<detail::Lifeline>();
        lifeline_->alive = !destroyed_;
    }
    return lifeline_;
}

void Object::Expire() {
    if (lifeline_) {
        lifeline_->alive = false;
    }
}

} // namespace engine
