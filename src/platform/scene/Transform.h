#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// Every scene object has exactly one Transform, its first component.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace hi {

enum class Space { Self, World };

// Told whenever a watched transform's world pose changes (its own move or a parent's), and when
// its object's layer changes. Physics watches static colliders this way instead of polling
// every one of them each step.
class TransformWatcher {
public:
    virtual void OnTransformChanged(Transform& t) = 0;
    virtual void OnLayerChanged(GameObject& go) { (void)go; }

protected:
    ~TransformWatcher() = default;
};

class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    // Reparents; with `worldPositionStays` the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<std::size_t>(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Finds a descendant by a path of child names separated by '/'.
    Transform* Find(std::string_view path) const;
    Transform* root();

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    // Turns so that forward points at `target`.
    void LookAt(Vec3 target, Vec3 worldUp = Vec3::Up());
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Translate(Vec3 delta, Space space = Space::Self);

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }

    // Grows whenever the world pose of this transform changes (its own or a parent's move);
    // physics and rendering compare it to skip unchanged objects.
    std::uint32_t version() const { return version_; }
    // One watcher per transform (nullptr: none); the watcher clears itself before it goes away.
    void SetWatcher(TransformWatcher* w) { watcher_ = w; }
    TransformWatcher* watcher() const { return watcher_; }

private:
    friend class GameObject;
    friend class Engine;
    void MarkWorldDirty();
    void DetachFromParent();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{};
    mutable Quat worldRotation_{};
    mutable bool worldDirty_ = true;
    std::uint32_t version_ = 0;
    TransformWatcher* watcher_ = nullptr;
};

}  // namespace hi
