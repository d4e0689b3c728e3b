#pragma once
// A reference to an object or component that reads as null once its target is destroyed.
#include <memory>

namespace engine {

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) { reset(target); }
    void reset(T* target = nullptr) {
        ptr_ = target;
        token_ = target ? target->lifeToken() : std::weak_ptr<void>();
    }
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

} // namespace engine
