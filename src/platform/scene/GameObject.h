#pragma once
// Scene objects: a name, a layer, an own active flag, a transform and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentList.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Transform.h"

namespace hi {

class Engine;

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return *name_; }
    void SetName(std::string_view n) { name_ = InternName(n); }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    // Activation cascades to children; inactive objects get no frame calls and leave physics.
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Templates and scene data not yet instantiated are assets: never active, never updated.
    bool isAsset() const { return sceneId_ < 0; }
    int sceneId() const { return sceneId_; }

    // Always the first component: every object has one from the start and never loses it.
    Transform* transform() const { return static_cast<Transform*>(components_[0].get()); }
    // Rises with creation among live objects: the order FindObjectOfType visits them in.
    std::size_t sceneOrder() const { return index_; }

    // The one shared copy of a name: a field of thousands of plants keeps one "Plant".
    static const std::string* InternName(std::string_view name);

    // Adds a component; on an active object its Awake and OnEnable run before this returns.
    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AttachComponent(std::move(c), TypeOf<T>());
        return raw;
    }
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = CastComponent<T>(c.get()); t && !c->destroyQueued_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = CastComponent<T>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const ComponentList& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    GameObject(std::string_view name, int sceneId);
    // `c` as a T, or nullptr. A final type is told by its type record alone: the UI asks for
    // its rectangles and canvases many times a frame, and a failed dynamic_cast walks the
    // class hierarchy comparing type names.
    template <class T>
    static T* CastComponent(Component* c) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            return &c->Type() == &TypeOf<std::remove_cv_t<T>>() ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    void AttachComponent(std::unique_ptr<Component> c, const ComponentType& type);

    // Ordered to pack into 64 bytes: an object per plant, thousands of plants.
    const std::string* name_;                         // interned
    [[no_unique_address]] ComponentList components_;  // the fields below fill its tail
    int sceneId_ = -1;
    std::uint32_t index_ = 0;  // slot in the engine's object list
    std::uint8_t layer_ = 0;   // 0..31
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isAsset()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        if (!includeInactive && !go->activeSelf()) continue;
        if (T* t = go->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto walk = [&](auto& self, const GameObject* go) -> void {
        if (!includeInactive && !go->activeSelf()) return;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
        for (Transform* child : go->transform()->children()) self(self, child->gameObject());
    };
    walk(walk, this);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
ComponentRefAccess MakeComponentRefAccess(Ref<T>& r) {
    ComponentRefAccess a;
    a.ref = &r;
    a.get = [](void* p) -> Component* { return static_cast<Ref<T>*>(p)->Get(); };
    a.set = [](void* p, Component* c) {
        auto* ref = static_cast<Ref<T>*>(p);
        if (!c) {
            ref->Reset();
            return true;
        }
        T* t = dynamic_cast<T*>(c);
        if (!t) return false;
        *ref = Ref<T>(t);
        return true;
    };
    a.findOn = [](GameObject* go) -> Component* { return go ? go->GetComponent<T>() : nullptr; };
    return a;
}

}  // namespace hi
