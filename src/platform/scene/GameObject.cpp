#include "platform/scene/GameObject.h"

#include "platform/scene/Engine.h"

#include <unordered_set>

namespace hi {

GameObject::GameObject(std::string_view name, int sceneId) : name_(InternName(name)), sceneId_(sceneId) {}

const std::string* GameObject::InternName(std::string_view name) {
    // Never freed: names come from templates, scenes and code, a small set; the scene lives
    // on the main thread only.
    static auto* names = new std::unordered_set<std::string>();
    // Set elements keep their address when the table grows, so pointers handed out earlier stay
    // valid.
    return &*names->emplace(name).first;
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = static_cast<std::uint8_t>(layer);
    // Counted for those that compare layers they read before; an object with nothing but its
    // transform (one just made, being set up) has had nothing read it.
    if (components_.size() > 1) ++Engine::Get().layerChanges_;
    if (TransformWatcher* w = transform()->watcher()) w->OnLayerChanged(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::Get().RefreshActive(this);
}

Component* GameObject::AddComponent(const ComponentType& type) {
    std::unique_ptr<Component> c = type.create();
    Component* raw = c.get();
    AttachComponent(std::move(c), type);
    return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, const ComponentType& type) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->type_ = &type;
    raw->hooks_ = type.hooks;
    raw->contacts_ = type.contacts;
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        raw->Awake();
        if (activeInHierarchy_ && raw->enabled_) Engine::Get().EnableComponent(raw);
    }
}

}  // namespace hi
