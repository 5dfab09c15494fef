#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// Every scene object has exactly one Transform, its first component.

#include <cstdint>
#include <memory>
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

// The children of a transform in sibling order, for range-for. The list underneath may hold
// gaps where children left (see Transform::children_); walking it skips them.
class ChildList {
public:
    class iterator {
    public:
        iterator(Transform* const* p, Transform* const* end) : p_(p), end_(end) { Skip(); }
        Transform* operator*() const { return *p_; }
        iterator& operator++() {
            ++p_;
            Skip();
            return *this;
        }
        bool operator==(const iterator& o) const { return p_ == o.p_; }

    private:
        void Skip() {
            while (p_ != end_ && !*p_) ++p_;
        }
        Transform* const* p_;
        Transform* const* end_;
    };
    ChildList(const std::vector<Transform*>& list, std::size_t count) : list_(list), count_(count) {}
    iterator begin() const { return {list_.data(), list_.data() + list_.size()}; }
    iterator end() const { return {list_.data() + list_.size(), list_.data() + list_.size()}; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    const std::vector<Transform*>& list_;
    std::size_t count_;
};

class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    // Reparents; with `worldPositionStays` the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(Kids().size() - Gaps()); }
    // Constant time while no child has left since the list was last closed up; else a walk.
    Transform* GetChild(int i) const;
    ChildList children() const { return {Kids(), Kids().size() - Gaps()}; }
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

    Vec3 position() const {
        if (worldDirty_) Refresh();
        return {world_[3][0], world_[3][1], world_[3][2]};
    }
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

    Mat4 localToWorldMatrix() const {
        if (worldDirty_) Refresh();
        Mat4 m;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r) m.m[c][r] = world_[c][r];
        return m;
    }
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }

    // Grows whenever the world pose of this transform changes (its own or a parent's move);
    // physics and rendering compare it to skip unchanged objects.
    std::uint32_t version() const { return version_; }  // 31 bits, wrapping
    // One watcher per transform (nullptr: none); the watcher clears itself before it goes away.
    void SetWatcher(TransformWatcher* w) { watcher_ = w; }
    TransformWatcher* watcher() const { return watcher_; }

private:
    friend class GameObject;
    friend class Engine;
    void MarkWorldDirty();
    // Leaves the parent's child list in constant time: the entry becomes a gap.
    void DetachFromParent();
    void AppendChild(Transform* child);
    // Closes the gaps of the child list, keeping the order.
    void CloseGaps();
    // The children of a parent, in sibling order, with a gap (nullptr) where a child left: a
    // field that loses one plant of thousands each frame must not shift the rest each time.
    // The engine closes the gaps once they are half the list, so walks stay within twice the
    // children.
    struct Children {
        std::vector<Transform*> list;
        std::uint32_t gaps = 0;
        bool closeQueued = false;
    };
    // The child list; most objects (every plant) have none and keep no list.
    const std::vector<Transform*>& Kids() const { return children_ ? children_->list : NoChildren(); }
    std::uint32_t Gaps() const { return children_ ? children_->gaps : 0; }
    std::vector<Transform*>& MutableKids() { return MutableChildren().list; }
    Children& MutableChildren();
    static const std::vector<Transform*>& NoChildren();
    // Brings the world cache up to date (it is out of date).
    void Refresh() const;

    // Ordered to pack into 160 bytes (a transform per object, thousands of plants): no padding
    // anywhere, the world pose cached as the three rows of an affine matrix that are not
    // always (0, 0, 0, 1), the world rotation worked out when asked.
    std::uint32_t version_ : 31 = 0;
    mutable std::uint32_t worldDirty_ : 1 = 1;
    std::uint32_t slot_ = 0;  // index in the parent's child list
    Transform* parent_ = nullptr;
    std::unique_ptr<Children> children_;
    TransformWatcher* watcher_ = nullptr;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable float world_[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};  // [column][row]
};

}  // namespace hi
