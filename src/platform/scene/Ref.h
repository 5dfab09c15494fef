#pragma once
// Handles to scene objects and components that test null once their target is destroyed.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace hi {

// Shared between a scene object (or component) and every handle to it. The owner clears
// `alive` when it is really removed; handles keep the token, never the owner, alive.
struct LifeToken {
    bool alive = true;
};

// Base of everything a handle can point at.
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    // True until the object is removed at the end of the frame it was destroyed in.
    bool IsAlive() const { return token_->alive; }

protected:
    friend class Engine;
    void MarkDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
};

// A handle: tests as null after its target is destroyed, like the engine's null test.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->Token() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.Get()), token_(o.Get() ? o.Get()->Token() : nullptr) {}

    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace hi
