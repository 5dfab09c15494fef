#pragma once
// The registry of component types: name, factory and which frame hooks a type overrides.
// Scene and template files name component types; the registry builds them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/Component.h"

namespace hi {

enum ComponentHooks : std::uint8_t {
    kHookUpdate = 1,
    kHookFixedUpdate = 2,
    kHookLateUpdate = 4,
    kHookStart = 8,
};

struct ComponentType {
    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
    std::uint8_t hooks = 0;
    ComponentKind kind = ComponentKind::Other;
    // Overrides a trigger or collision hook: the physics world calls only such components.
    bool contacts = true;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Get();
    // Makes `type` findable by its name; a second type with the same name is an error.
    void Add(const ComponentType* type);
    // The type named `name`, or nullptr.
    const ComponentType* Find(std::string_view name) const;

private:
    struct Impl;
    ComponentRegistry();
    std::unique_ptr<Impl> impl_;
};

namespace detail {
template <class T>
std::uint8_t HooksOf() {
    std::uint8_t h = 0;
    if (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) h |= kHookUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) h |= kHookFixedUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) h |= kHookLateUpdate;
    if (!std::is_same_v<decltype(&T::Start), decltype(&Component::Start)>) h |= kHookStart;
    return h;
}
template <class T>
bool HasContactHooks() {
    return !std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Component::OnTriggerEnter)> ||
           !std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Component::OnTriggerStay)> ||
           !std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Component::OnTriggerExit)> ||
           !std::is_same_v<decltype(&T::OnCollisionEnter), decltype(&Component::OnCollisionEnter)>;
}
std::string DemangledName(const std::type_info& t);
template <class T>
constexpr ComponentKind KindOf() {
    if constexpr (requires { T::kComponentKind; })
        return T::kComponentKind;
    else
        return ComponentKind::Other;
}
}  // namespace detail

// The type record of T, built on first use. Registered types carry their registered name.
template <class T>
ComponentType& TypeOf() {
    static ComponentType type{detail::DemangledName(typeid(T)),
                              []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
                              detail::HooksOf<T>(), detail::KindOf<T>(), detail::HasContactHooks<T>()};
    return type;
}

// Registers T under `name` at static initialisation:
//   static const ComponentRegistration<PlayerLogic> kReg("PlayerLogic");
template <class T>
struct ComponentRegistration {
    explicit ComponentRegistration(const char* name) {
        ComponentType& t = TypeOf<T>();
        t.name = name;
        ComponentRegistry::Get().Add(&t);
    }
};

}  // namespace hi
