/*
 * Keeps a tree of local poses and works out world poses from it on demand. A change to a local
 * pose or a parent marks the whole subtree dirty, and the next read of a matrix or position
 * rebuilds the cache through the parents. Child lists may hold null gaps, so each child's slot_ is
 * a raw list index, which differs from its sibling index once a gap precedes it. Detaching and
 * appending leave the dirty marking to their caller.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace hi {

void Transform::MarkWorldDirty() {
    // Children's world poses hang on ours: bump the whole subtree.
    worldDirty_ = 1;
    ++version_;
    // The dirty bit is already set, so a watcher that reads the position here gets the new one;
    // the children are not marked yet.
    if (watcher_) watcher_->OnTransformChanged(*this);
    for (Transform* c : Kids())
        if (c) c->MarkWorldDirty();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    Transform* p = parent_;
    parent_ = nullptr;
    std::vector<Transform*>& sib = p->MutableKids();
    if (slot_ + 1 == sib.size()) {
        // The last one: gaps before it need not stay either.
        sib.pop_back();
        // With [A, null, C], C leaving also drops the null, giving [A] and gaps 0. The last entry
        // of a non-empty list is thus a live child.
        while (!sib.empty() && !sib.back()) {
            sib.pop_back();
            --p->children_->gaps;
        }
        return;
    }
    sib[slot_] = nullptr;
    Children& kids = *p->children_;
    ++kids.gaps;
    // In a list of four, two gaps do not queue (4 > 4 fails) but a third does (6 > 4). The flag
    // keeps the parent from being queued again before CloseGaps clears it.
    if (kids.gaps * 2 > sib.size() && !kids.closeQueued) {
        kids.closeQueued = true;
        Engine::Get().QueueCloseGaps(p);
    }
}

void Transform::AppendChild(Transform* child) {
    child->parent_ = this;
    std::vector<Transform*>& kids = MutableKids();
    child->slot_ = static_cast<std::uint32_t>(kids.size());
    kids.push_back(child);
}

void Transform::CloseGaps() {
    if (!children_) return;
    children_->closeQueued = false;
    if (children_->gaps == 0) return;
    std::vector<Transform*>& kids = children_->list;
    std::size_t w = 0;
    // The write index never passes the read position, so compacting in place overwrites no child
    // still to be visited.
    for (Transform* c : kids) {
        if (!c) continue;
        c->slot_ = static_cast<std::uint32_t>(w);
        kids[w++] = c;
    }
    kids.resize(w);
    children_->gaps = 0;
}

Transform::Children& Transform::MutableChildren() {
    if (!children_) children_ = std::make_unique<Children>();
    return *children_;
}

const std::vector<Transform*>& Transform::NoChildren() {
    static const std::vector<Transform*> none;
    return none;
}

Transform* Transform::GetChild(int i) const {
    if (Gaps() == 0) return Kids()[static_cast<std::size_t>(i)];
    // The index counts down on live children only: in [A, null, C], GetChild(1) passes A, skips
    // the null and returns C.
    for (Transform* c : Kids())
        if (c && i-- == 0) return c;
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read the world pose before detaching, since it depends on the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    DetachFromParent();
    if (parent) parent->AppendChild(this);
    GameObject* go = gameObject();
    int scene = parent ? parent->gameObject()->sceneId() : go->sceneId();
    if (!go->isAsset() && scene >= 0 && scene != go->sceneId()) Engine::Get().SetSceneRecursive(go, scene);
    if (worldPositionStays) {
        Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
        localPosition_ = parent ? parent->InverseTransformPoint(wp) : wp;
        localRotation_ = parent ? parent->rotation().Inverse() * wr : wr;
        // Undoes the per-axis product of lossyScale: world scale 2 under a parent scale of 4
        // becomes local 0.5. A zero parent axis cannot be divided out, so the world value is
        // stored.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    MarkWorldDirty();
    if (!go->isAsset()) Engine::Get().RefreshActive(go);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->Kids();
    return static_cast<int>(std::count_if(sib.begin(), sib.begin() + slot_, [](Transform* t) { return t; }));
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    // Without gaps slot_ equals the sibling index, and the renumbering loop below can dereference
    // every entry.
    parent_->CloseGaps();
    auto& sib = parent_->MutableKids();
    sib.erase(sib.begin() + slot_);
    // Clamped after the removal: with three children, index 3 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    for (std::size_t i = 0; i < sib.size(); ++i) sib[i]->slot_ = static_cast<std::uint32_t>(i);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

// Takes the first child matching each name and never backtracks to a namesake. An empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        std::string_view head = path.substr(0, path.find('/'));
        path = head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view{};
        const Transform* next = nullptr;
        for (Transform* c : cur->Kids())
            if (c && c->gameObject()->name() == head) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkWorldDirty();
}
void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q;
    MarkWorldDirty();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkWorldDirty();
}

void Transform::Refresh() const {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    // Asking the parent for its matrix refreshes dirty ancestors first.
    Mat4 world = parent_ ? parent_->localToWorldMatrix() * local : local;
    // The bottom row of a product of affine matrices stays (0, 0, 0, 1): only the rest is kept.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) world_[c][r] = world.m[c][r];
    worldDirty_ = 0;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = parent_ ? parent_->rotation().Inverse() * q : q;
    // One marking covers both changes, so the subtree is walked and watchers are told once.
    MarkWorldDirty();
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Quat::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Translate(Vec3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    return localToWorldMatrix().Inverse().MultiplyPoint(p);
}

}  // namespace hi
