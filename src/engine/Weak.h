#pragma once
// Weak<T>: a handle to a node or component that the holder does not own. It reads as empty
// once the object is destroyed, so "if the object still exists" is `if (handle)`.

#include "engine/Assert.h"
#include "engine/Object.h"

#include <concepts>
#include <cstddef>
#include <memory>

namespace engine {

template <class T> class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : ptr_(object) {
        if (object != nullptr) {
            life_ = static_cast<const Object*>(object)->GetLifeline();
        }
    }
    template <class U>
    requires std::convertible_to<U*, T*> Weak(const Weak<U>& other) : Weak(other.Get()) {}

    explicit operator bool() const { return ptr_ != nullptr && life_ && life_->alive; }

    // The object, or null once it is destroyed.
    T* Get() const { return *this ? ptr_ : nullptr; }

    T* operator->() const {
        ENGINE_ASSERT(*this, "Weak handle used after its object was destroyed; test it first.");
        return ptr_;
    }
    T& operator*() const { return *operator->(); }

    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Weak& a, const Weak& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Weak& a, const T* b) { return a.Get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const detail::Lifeline> life_;
};

} // namespace engine
