#pragma once
// A component's reference to another object or component: Ref<GameObject>, Ref<Image>…
//
//  - It reads null once its target is destroyed (like WeakRef).
//  - When the tree holding the component is copied with GameObject::instantiate, the copy's
//    reference points at the copy's counterpart when the target is inside the copied tree,
//    and at the same target otherwise. Nothing to write for it: a Ref made by copying while a
//    tree is copied enlists with that copy and is repointed once the whole copy exists.
//
// It is used like a pointer: ref->field, ref.get(), `T* p = ref`, `ref = p`, `if (ref)`.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {

// The copy of one object tree in progress on this thread: the references made by copying
// meanwhile, to be repointed from the originals to the copies.
class CloneSession {
public:
    using RemapFn = void (*)(void* ref, const CloneMap& map);

    CloneSession() : previous_(active_) { active_ = this; }
    ~CloneSession() { end(); }
    CloneSession(const CloneSession&) = delete;
    CloneSession& operator=(const CloneSession&) = delete;

    static CloneSession* active() { return active_; }
    void enlist(void* ref, RemapFn fn) { refs_.push_back({ref, fn}); }
    // A reference destroyed before the copy was finished (a temporary of a copy constructor).
    void forget(const void* ref) {
        for (std::size_t i = refs_.size(); i-- > 0;)
            if (refs_[i].ref == ref) {
                refs_.erase(refs_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    // Ends the session (references made from now on are plain copies) and repoints every
    // reference it enlisted.
    void finish(const CloneMap& map) {
        end();
        const auto refs = std::move(refs_);
        refs_.clear();
        for (const Entry& e : refs) e.fn(e.ref, map);
    }

private:
    struct Entry {
        void* ref;
        RemapFn fn;
    };
    void end() {
        if (active_ == this) active_ = previous_;
    }
    static inline thread_local CloneSession* active_ = nullptr;
    CloneSession* previous_;
    std::vector<Entry> refs_;
};

} // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(const Ref& other) : ptr_(other.ptr_), token_(other.token_) { enlist(); }
    Ref(Ref&& other) noexcept : ptr_(other.ptr_), token_(std::move(other.token_)) { enlist(); }
    ~Ref() {
        if (auto* session = detail::CloneSession::active()) session->forget(this);
    }
    Ref& operator=(const Ref& other) {
        ptr_ = other.ptr_;
        token_ = other.token_;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        ptr_ = other.ptr_;
        token_ = std::move(other.token_);
        return *this;
    }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        reset(nullptr);
        return *this;
    }

    void reset(T* target = nullptr) {
        ptr_ = target;
        token_ = target ? target->lifeToken() : std::weak_ptr<void>();
    }
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

private:
    void enlist() {
        if (auto* session = detail::CloneSession::active()) session->enlist(this, &remap);
    }
    static void remap(void* self, const CloneMap& map) {
        auto& ref = *static_cast<Ref*>(self);
        if (T* target = ref.get()) ref.reset(map.counterpart(target));
    }

    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

} // namespace engine
