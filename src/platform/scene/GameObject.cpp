#include "platform/scene/GameObject.h"

#include "platform/scene/Engine.h"

namespace hi {

GameObject::GameObject(Engine& engine, std::string name, int sceneId)
    : engine_(&engine), name_(std::move(name)), sceneId_(sceneId) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    ++engine_->layerChanges_;
    if (TransformWatcher* w = transform_ ? transform_->watcher() : nullptr) w->OnLayerChanged(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->RefreshActive(this);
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
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        raw->Awake();
        if (activeInHierarchy_ && raw->enabled_) engine_->EnableComponent(raw);
    }
}

}  // namespace hi
