#pragma once
// Handles to scene objects and components that test null once their target is destroyed.

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace hi {

// Shared between a scene object (or component) and every handle to it. The owner clears
// `alive` when it is really removed; handles keep the token, never the owner, alive.
// Tokens come from a pool and are counted by hand: the scene lives on the main thread only.
struct LifeToken {
    std::uint32_t refs = 0;
    bool alive = true;
    static LifeToken* Acquire();  // a fresh token with one reference
    static void Release(LifeToken* t);
};

// A counted reference to a LifeToken.
class TokenRef {
public:
    TokenRef() = default;
    TokenRef(std::nullptr_t) {}
    explicit TokenRef(LifeToken* t) : t_(t) {}  // adopts one reference
    TokenRef(const TokenRef& o) : t_(o.t_) {
        if (t_) ++t_->refs;
    }
    TokenRef(TokenRef&& o) noexcept : t_(std::exchange(o.t_, nullptr)) {}
    TokenRef& operator=(TokenRef o) noexcept {
        std::swap(t_, o.t_);
        return *this;
    }
    ~TokenRef() {
        if (t_) LifeToken::Release(t_);
    }
    LifeToken* operator->() const { return t_; }
    explicit operator bool() const { return t_ != nullptr; }
    void reset() { TokenRef().swap(*this); }
    void swap(TokenRef& o) noexcept { std::swap(t_, o.t_); }

private:
    LifeToken* t_ = nullptr;
};

// Base of everything a handle can point at.
class Object {
public:
    // Scene objects and components come from pools of exact sizes: a field of plants makes
    // three of them per plant, and the general heap would add a header and rounding to each.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* p, std::size_t, std::align_val_t align) { ::operator delete(p, align); }

    Object() : token_(LifeToken::Acquire()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }

    const TokenRef& Token() const { return token_; }
    // True until the object is removed at the end of the frame it was destroyed in.
    bool IsAlive() const { return token_->alive; }

protected:
    friend class Engine;
    void MarkDead() { token_->alive = false; }
    // Lives and dies with `owner` (an object's transform with its object): one token for both.
    void ShareLifeOf(const Object& owner) { token_ = owner.token_; }

private:
    TokenRef token_;
};

// A handle: tests as null after its target is destroyed, like the engine's null test.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->Token() : TokenRef()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.Get()), token_(o.Get() ? o.Get()->Token() : TokenRef()) {}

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
    TokenRef token_;
};

}  // namespace hi
