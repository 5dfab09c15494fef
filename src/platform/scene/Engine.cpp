/*
 * Runs the scene: it owns the game objects and assets, clones and destroys them, switches them on
 * and off, and drives each frame through fixed phases. Activation puts a component into the
 * frame-call lists and the start queue, and Frame then works through these lists. Game code can
 * change the scene from inside almost any callback, so walks go by index, removed entries become
 * null, and the lists are closed up at the end of the frame. Destroy only queues; the objects go
 * in the cleanup phase, after LateUpdate. Life tokens and Refs let queued work notice that its
 * target is gone.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <utility>

#include "platform/log/Log.h"
#include "platform/scene/EngineDetail.h"
#include "platform/scene/Resources.h"

namespace hi {
namespace {

// The engine that Get returns: set by the constructor, and cleared by the destructor only if no
// later engine has replaced it.
Engine* gEngine = nullptr;

using detail::kTimeEpsilon;
using detail::TakeDue;

using Clock = std::chrono::steady_clock;

// Times one phase of the frame into the engine's per-phase table.
// Times the frame's phases one after another: End(p) gives phase p the time since the
// previous End (or since the clock was made).
class PhaseClock {
public:
    explicit PhaseClock(std::array<double, static_cast<int>(FramePhase::Count)>& slots)
        : slots_(slots), last_(Clock::now()) {}
    void End(FramePhase p) {
        const Clock::time_point now = Clock::now();
        // Overwrites the slot, so the table holds the latest frame's times and not a sum.
        slots_[static_cast<int>(p)] = std::chrono::duration<double>(now - last_).count();
        last_ = now;
    }

private:
    std::array<double, static_cast<int>(FramePhase::Count)>& slots_;
    Clock::time_point last_;
};

// Copies reflected fields from a source component into its clone. The source's fields are
// collected in declaration order, then the clone's fields are visited in the same order.
struct FieldAddress {
    // One entry per reflected field, with one of the three members filled: the address of a plain
    // field, or the accessors of a component reference or of a list of them. The type behind
    // `field` is not stored; AssignVisitor knows it from visiting the same field on the clone.
    void* field;
    ComponentRefAccess ref;
    ComponentRefListAccess list;
};

// Stores addresses, not values, so the source has to stay alive and unchanged in shape until
// AssignVisitor has read it.
class CollectVisitor final : public FieldVisitor {
public:
    std::vector<FieldAddress> fields;
    void Field(const char*, int& v) override { Push(&v); }
    void Field(const char*, float& v) override { Push(&v); }
    void Field(const char*, bool& v) override { Push(&v); }
    void Field(const char*, std::string& v) override { Push(&v); }
    void Field(const char*, Vec2& v) override { Push(&v); }
    void Field(const char*, Vec3& v) override { Push(&v); }
    void Field(const char*, Color& v) override { Push(&v); }
    void Field(const char*, std::vector<int>& v) override { Push(&v); }
    void Field(const char*, std::vector<float>& v) override { Push(&v); }
    void Field(const char*, std::vector<std::string>& v) override { Push(&v); }
    void Field(const char*, std::vector<Vec3>& v) override { Push(&v); }
    void Field(const char*, Ref<GameObject>& v) override { Push(&v); }
    void Field(const char*, std::vector<Ref<GameObject>>& v) override { Push(&v); }
    void ComponentRefField(const char*, ComponentRefAccess a) override { fields.push_back({nullptr, a, {}}); }
    void ComponentRefListField(const char*, ComponentRefListAccess a) override {
        fields.push_back({nullptr, {}, a});
    }

private:
    void Push(void* p) { fields.push_back({p, {}, {}}); }
};

// Old-to-new pointers of one cloning. Trees are small (a plant is a handful of objects), so
// a flat list beats a hash map; a large tree (a whole scene) switches to a hash index.
template <class T>
class PointerMap {
public:
    void Add(const T* from, T* to) {
        pairs_.emplace_back(from, to);
        // Up to 48 pairs are searched one by one. The 49th builds the index from the whole list,
        // itself included, and each later pair is added singly.
        if (!index_.empty() || pairs_.size() > kLinearLimit) {
            if (index_.empty())
                for (auto& [f, t] : pairs_) index_.emplace(f, t);
            else
                index_.emplace(from, to);
        }
    }
    // The copy of `p`, or `p` itself when it lies outside the copied trees.
    T* Map(T* p) const {
        if (!p) return p;
        if (!index_.empty()) {
            auto it = index_.find(p);
            return it == index_.end() ? p : it->second;
        }
        for (auto& [f, t] : pairs_)
            if (f == p) return t;
        return p;
    }
    void Reserve(std::size_t n) { pairs_.reserve(n); }

private:
    static constexpr std::size_t kLinearLimit = 48;
    std::vector<std::pair<const T*, T*>> pairs_;
    std::unordered_map<const T*, T*> index_;
};

struct CloneMap {
    PointerMap<GameObject> objects;
    PointerMap<Component> components;
    GameObject* MapObject(GameObject* g) const { return objects.Map(g); }
    Component* MapComponent(Component* c) const { return components.Map(c); }
};

// Walks the clone's fields while i_ steps through the collected ones, one per visit. A component's
// Reflect must therefore visit the same fields in the same order whatever values they hold; one
// skipped field would make every later cast read the wrong type.
class AssignVisitor final : public FieldVisitor {
public:
    AssignVisitor(const std::vector<FieldAddress>& src, const CloneMap& map) : src_(src), map_(map) {}
    void Field(const char*, int& v) override { Copy(v); }
    void Field(const char*, float& v) override { Copy(v); }
    void Field(const char*, bool& v) override { Copy(v); }
    void Field(const char*, std::string& v) override { Copy(v); }
    void Field(const char*, Vec2& v) override { Copy(v); }
    void Field(const char*, Vec3& v) override { Copy(v); }
    void Field(const char*, Color& v) override { Copy(v); }
    void Field(const char*, std::vector<int>& v) override { Copy(v); }
    void Field(const char*, std::vector<float>& v) override { Copy(v); }
    void Field(const char*, std::vector<std::string>& v) override { Copy(v); }
    void Field(const char*, std::vector<Vec3>& v) override { Copy(v); }
    void Field(const char*, Ref<GameObject>& v) override {
        // A reference to an object inside the copied trees becomes a reference to its copy; one to
        // an object outside still points at that object.
        const auto& s = *static_cast<Ref<GameObject>*>(src_[i_++].field);
        v = Ref<GameObject>(map_.MapObject(s.Get()));
    }
    void Field(const char*, std::vector<Ref<GameObject>>& v) override {
        const auto& s = *static_cast<std::vector<Ref<GameObject>>*>(src_[i_++].field);
        v.clear();
        v.reserve(s.size());
        for (const auto& r : s) v.emplace_back(map_.MapObject(r.Get()));
    }
    void ComponentRefField(const char*, ComponentRefAccess a) override {
        const FieldAddress& s = src_[i_++];
        a.set(a.ref, map_.MapComponent(s.ref.get(s.ref.ref)));
    }
    void ComponentRefListField(const char*, ComponentRefListAccess a) override {
        const FieldAddress& s = src_[i_++];
        std::size_t n = s.list.size(s.list.list);
        // Resized first, because the loop writes through accessors to entries that must already
        // exist.
        a.resize(a.list, n);
        for (std::size_t k = 0; k < n; ++k) {
            ComponentRefAccess from = s.list.at(s.list.list, k);
            ComponentRefAccess to = a.at(a.list, k);
            to.set(to.ref, map_.MapComponent(from.get(from.ref)));
        }
    }

private:
    template <class T>
    void Copy(T& v) {
        v = *static_cast<const T*>(src_[i_++].field);
    }
    const std::vector<FieldAddress>& src_;
    const CloneMap& map_;
    std::size_t i_ = 0;
};

void CopyFields(Component& from, Component& to, const CloneMap& map) {
    // Clearing keeps the vector's memory, so cloning many components seldom allocates here.
    static CollectVisitor collect;  // reused: cloning runs on the main thread only
    collect.fields.clear();
    from.Reflect(collect);
    AssignVisitor assign(collect.fields, map);
    to.Reflect(assign);
}

}  // namespace

template <class Fn>
void Engine::ForEachModule(Fn&& fn) {
    // By index: a module may be created from inside another's callback (the first tween
    // started by a trigger), which grows the list while we walk it; InsertModule moves the
    // walk's position along when it inserts at or before it.
    std::size_t i = 0;
    // Each running walk registers the address of its own index. Walks nest, so the last one
    // registered is the first to finish.
    moduleWalks_.push_back(&i);
    for (; i < modules_.size(); ++i) fn(*modules_[i]);
    moduleWalks_.pop_back();
}

// Keeps the modules sorted by order(); a new one goes behind those of equal order.
void Engine::InsertModule(std::unique_ptr<EngineModule> m) {
    auto at = std::upper_bound(modules_.begin(), modules_.end(), m->order(),
                               [](ModuleOrder o, const auto& other) { return o < other->order(); });
    auto pos = static_cast<std::size_t>(at - modules_.begin());
    modules_.insert(at, std::move(m));
    // With a walk at index 2, an insert at 1 moves the running module to 3; raising the index to 3
    // keeps that module from being called twice. An insert behind the walk needs no change, and
    // the walk reaches the new module by itself.
    for (std::size_t* walk : moduleWalks_)
        if (pos <= *walk) ++*walk;
}

// ----------------------------------------------------------------------------------------
// Engine lifetime

Engine::Engine(EngineSettings settings) : settings_(settings), random_(settings.seed) {
    gEngine = this;
    resources_ = std::make_unique<Resources>(*this);
}

Engine::~Engine() {
    // Remove live objects first (their OnDisable/OnDestroy may still use modules), then
    // assets, then the modules.
    for (auto& o : objects_)
        if (o && !o->transform()->parent()) DestroyImmediate(o.get());
    // Coroutine frames are not freed by dropping their records, so those still held are destroyed
    // by hand first.
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    delayed_.clear();
    pendingScenes_.clear();
    // Assets were never activated, so they get no OnDisable or OnDestroy. They are only marked
    // dead, so that tokens still held elsewhere show it.
    for (auto& a : assets_) {
        if (!a) continue;
        for (auto& c : a->components_) c->MarkDead();
        a->MarkDead();
    }
    assets_.clear();
    objects_.clear();
    resources_.reset();
    modules_.clear();
    moduleIndex_.clear();
    if (gEngine == this) gEngine = nullptr;
}

// Needs a living engine; ask Exists first where there may be none.
Engine& Engine::Get() {
    return *gEngine;
}
bool Engine::Exists() {
    return gEngine != nullptr;
}

void Engine::ReportFatal(std::string message) {
    // Only the first fatal message is logged and kept; later ones are dropped.
    if (fatal_.empty()) {
        Log::Error(message);
        fatal_ = std::move(message);
    }
}

// ----------------------------------------------------------------------------------------
// Objects

GameObject* Engine::NewObject(std::string_view name, int sceneId) {
    // Makes the object with its transform as first component and files it by scene id. It does not
    // activate anything; that is left to the caller.
    auto go = std::unique_ptr<GameObject>(new GameObject(name, sceneId));
    GameObject* raw = go.get();
    auto t = std::make_unique<Transform>();
    t->gameObject_ = raw;
    t->type_ = &TypeOf<Transform>();
    // The transform gets no lifecycle calls: this flag keeps ActivateTree from waking it, and
    // EnableComponent turns it away.
    t->awoken_ = true;
    t->ShareLifeOf(*raw);
    raw->components_.push_back(std::move(t));
    // A negative scene id marks an asset. Assets have their own list, are not counted as live and
    // are never activated by RefreshActive. index_ remembers the slot, so that removal can clear
    // it without a search.
    if (sceneId < 0) {
        raw->index_ = static_cast<std::uint32_t>(assets_.size());
        assets_.push_back(std::move(go));
    } else {
        raw->index_ = static_cast<std::uint32_t>(objects_.size());
        objects_.push_back(std::move(go));
        ++liveObjects_;
    }
    return raw;
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    GameObject* go = NewObject(name, parent ? parent->gameObject()->sceneId_ : activeSceneId_);
    // Joined to the parent first, since RefreshActive works out the activity from the parent's.
    if (parent) parent->AppendChild(go->transform());
    RefreshActive(go);
    return go;
}

GameObject* Engine::CreateAssetObject(std::string name) {
    return NewObject(name, -1);
}

GameObject* Engine::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    int scene = parent ? parent->gameObject()->sceneId_ : activeSceneId_;
    // The copy is built as a root and joined to the parent afterwards. Its Awake and OnEnable
    // therefore run inside this call, before it has its parent or final place.
    auto roots = InstantiateMany({original}, scene, nullptr);
    GameObject* copy = roots.front();
    if (parent) {
        if (worldPositionStays) {
            copy->transform()->SetParent(parent, true);
        } else {
            copy->transform()->SetParent(parent, false);
        }
    } else {
        // A root copy keeps the original's world pose.
        copy->transform()->SetPositionAndRotation(original->transform()->position(),
                                                  original->transform()->rotation());
    }
    // Activity is settled: InstantiateMany activated the copy as a root and SetParent refreshed
    // it under its parent; another walk over a large tree (a whole island) would change nothing.
    return copy;
}

GameObject* Engine::Instantiate(const GameObject* original, Vec3 position, Quat rotation, Transform* parent) {
    if (!original) return nullptr;
    int scene = parent ? parent->gameObject()->sceneId_ : activeSceneId_;
    auto roots = InstantiateMany({original}, scene, nullptr);
    GameObject* copy = roots.front();
    if (parent) copy->transform()->SetParent(parent, false);
    copy->transform()->SetPositionAndRotation(position, rotation);
    return copy;  // activity settled, as above
}

std::vector<GameObject*> Engine::InstantiateMany(const std::vector<const GameObject*>& originals, int sceneId,
                                                 Transform* parent) {
    // Three passes, because a field may refer to any object of the copied trees: all copies must
    // exist before references are remapped, and all fields must be set before the first Awake
    // reads them.
    CloneMap map;
    std::vector<std::pair<Component*, Component*>> pairs;
    // Pass 1: the object trees and empty components, inactive in hierarchy for now.
    auto build = [&](auto& self, const GameObject* src, Transform* newParent) -> GameObject* {
        GameObject* dst = NewObject(*src->name_, sceneId);
        dst->layer_ = src->layer_;
        dst->activeSelf_ = src->activeSelf_;
        map.objects.Add(src, dst);
        Transform* st = src->transform();
        Transform* dt = dst->transform();
        dt->localPosition_ = st->localPosition_;
        dt->localRotation_ = st->localRotation_;
        dt->localScale_ = st->localScale_;
        map.components.Add(st, dt);
        dst->components_.reserve(src->components_.size());
        // Gaps are null entries left by removed children, so they need no room in the copy.
        if (std::size_t kids = st->Kids().size() - st->Gaps()) dt->MutableKids().reserve(kids);
        if (newParent) newParent->AppendChild(dt);
        for (const auto& c : src->components_) {
            // NewObject has already made the transform, and its pose is copied above.
            if (c.get() == st || c->destroyQueued_) continue;
            std::unique_ptr<Component> nc = c->type_->create();
            nc->gameObject_ = dst;
            nc->type_ = c->type_;
            nc->hooks_ = c->type_->hooks;
            nc->contacts_ = c->type_->contacts;
            // Only the enabled switch is taken over. The awoken and started flags stay false, so
            // the copy goes through its own Awake and Start.
            nc->enabled_ = c->enabled_;
            map.components.Add(c.get(), nc.get());
            pairs.emplace_back(c.get(), nc.get());
            dst->components_.push_back(std::move(nc));
        }
        for (Transform* child : st->children()) {
            // A child already marked for destruction is left out with everything below it.
            if (child->gameObject_->destroyQueued_) continue;
            self(self, child->gameObject_, dt);
        }
        return dst;
    };
    std::vector<GameObject*> roots;
    roots.reserve(originals.size());
    // One map serves all originals, so if A refers to B and both are copied in this call, the copy
    // of A refers to the copy of B.
    for (const GameObject* o : originals) roots.push_back(build(build, o, parent));
    // Pass 2: authored fields, with references into the copied trees remapped.
    for (auto& [from, to] : pairs) CopyFields(*from, *to, map);
    // Pass 3: activation, parents first.
    for (GameObject* r : roots) RefreshActive(r);
    return roots;
}

void Engine::Destroy(GameObject* go, float delay) {
    if (!go || go->destroyQueued_) return;
    if (go->isAsset()) return;  // templates are not destroyed by game code
    // Only queued: RemoveDestroyed takes it once game time reaches the due time, so a delay of 2
    // asked at 10 is due at 12. The token tells later whether the target still lives, without
    // touching the pointer.
    pendingDestroy_.push_back({go, go->Token(), true, gameTime_ + std::max(0.0f, delay)});
    // A delayed destruction leaves the object unmarked, so a later call without delay can still
    // remove it sooner.
    if (delay <= 0) go->destroyQueued_ = true;
}

void Engine::Destroy(Component* c, float delay) {
    // The transform cannot be removed on its own; it goes with its object.
    if (!c || c->destroyQueued_ || c == c->gameObject_->transform()) return;
    pendingDestroy_.push_back({c, c->Token(), false, gameTime_ + std::max(0.0f, delay)});
}

// Removes the object before returning instead of at the end of the frame, and unlike Destroy it
// accepts assets too. The pointer is invalid afterwards.
void Engine::DestroyImmediate(GameObject* go) {
    if (!go || !go->IsAlive()) return;
    RemoveObjectNow(go);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->isAsset()) return;
    // The whole tree moves, from its root down, so parent and child never end up in different
    // scenes here.
    Transform* root = go->transform()->root();
    SetSceneRecursive(root->gameObject_, kDontDestroySceneId);
}

void Engine::SetSceneRecursive(GameObject* go, int sceneId) {
    go->sceneId_ = sceneId;
    for (Transform* c : go->transform()->children()) SetSceneRecursive(c->gameObject_, sceneId);
}

// Splits the path at its first slash: "Island/Dock/Boat" looks for a root named "Island" and then
// for "Dock/Boat" below it. If several roots share the name, the next one is tried when the rest
// is not found. Inactive objects do not count.
GameObject* Engine::Find(std::string_view path) const {
    std::string_view head = path.substr(0, path.find('/'));
    std::string_view rest = head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view{};
    for (const auto& o : objects_) {
        if (!o || o->transform()->parent_ || !o->activeInHierarchy_ || *o->name_ != head) continue;
        if (rest.empty()) return o.get();
        if (Transform* t = o->transform()->Find(rest); t && t->gameObject_->activeInHierarchy_)
            return t->gameObject_;
    }
    return nullptr;
}

void Engine::RemoveObjectNow(GameObject* go) {
    // Children first, last first, so that every OnDisable/OnDestroy still sees its parent
    // alive; the last child leaves from the end of the list (with any gaps before it), and
    // one made meanwhile goes too.
    Transform* t = go->transform();
    while (!t->Kids().empty()) {
        if (Transform* child = t->Kids().back()) {
            RemoveObjectNow(child->gameObject_);
        } else {
            // A null at the end is a gap; dropping it must lower the gap count too, or the number
            // of real children would come out wrong.
            t->MutableKids().pop_back();
            --t->children_->gaps;
        }
    }
    if (go->activeInHierarchy_) {
        // Cleared before the OnDisable calls, so that they already see the object as inactive.
        go->activeInHierarchy_ = false;
        for (std::size_t i = 0; i < go->components_.size(); ++i) DisableComponent(go->components_[i].get());
    }
    // OnDestroy goes only to components that had their Awake. All of them get it before the first
    // is marked dead, so they can still reach one another.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->awoken_ && c != go->transform()) c->OnDestroy();
    }
    // Modules are told while the object and its components are still whole.
    ForEachModule([&](EngineModule& m) { m.OnObjectRemoved(*go); });
    for (auto& c : go->components_) {
        UnregisterHooks(c.get());
        StopRoutines(c.get(), {}, true);
        if (c.get() != go->transform()) c->MarkDead();  // the transform dies with the object's token
    }
    go->MarkDead();
    std::unique_ptr<GameObject>& slot = go->sceneId_ < 0 ? assets_[go->index_] : objects_[go->index_];
    if (go->sceneId_ >= 0) --liveObjects_;
    go->transform()->DetachFromParent();
    // Frees the object but leaves a null slot, so the indices of the other objects stay right
    // until RemoveDestroyed closes up the list.
    slot.reset();
}

void Engine::QueueCloseGaps(Transform* parent) {
    closeGaps_.emplace_back(parent);
}

void Engine::CloseChildGaps() {
    // Kept as Refs, since a parent may have been destroyed after it was queued.
    for (Ref<Transform>& parent : closeGaps_)
        if (Transform* p = parent.Get()) p->CloseGaps();
    closeGaps_.clear();
}

void Engine::RemoveComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    DisableComponent(c);
    if (c->awoken_) c->OnDestroy();
    UnregisterHooks(c);
    StopRoutines(c, {}, true);
    c->MarkDead();
    auto& list = go->components_;
    // Erasing deletes the component, so nothing may use `c` after this.
    list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
}

// ----------------------------------------------------------------------------------------
// Activation

void Engine::RefreshActive(GameObject* go) {
    Transform* p = go->transform()->parent_;
    // Active means switched on itself, not an asset, not marked for destruction, and below an
    // active parent if it has one.
    bool should = go->activeSelf_ && go->sceneId_ >= 0 && !go->destroyQueued_ &&
                  (p ? p->gameObject_->activeInHierarchy_ : true);
    if (should == go->activeInHierarchy_) {
        // Children may still differ (a reparented subtree); walk them too.
        for (std::size_t i = 0; i < go->transform()->Kids().size(); ++i)
            if (Transform* c = go->transform()->Kids()[i]) RefreshActive(c->gameObject_);
        return;
    }
    if (should)
        ActivateTree(go);
    else
        DeactivateTree(go);
}

void Engine::ActivateTree(GameObject* go) {
    go->activeInHierarchy_ = true;
    // An Awake or OnEnable may switch the object off again; the test then ends the walk, and the
    // components not yet reached wait for the next activation.
    for (std::size_t i = 0; i < go->components_.size() && go->activeInHierarchy_; ++i) {
        Component* c = go->components_[i].get();
        if (!c->awoken_) {
            // Set before the call, so that an Awake which causes another activation does not run
            // twice. A disabled component still gets its Awake here, but no OnEnable.
            c->awoken_ = true;
            c->Awake();
        }
        if (go->activeInHierarchy_ && c->enabled_ && !c->onEnabled_) EnableComponent(c);
    }
    // Children can be added or removed by the calls above: index, not iterators.
    for (std::size_t i = 0; i < go->transform()->Kids().size() && go->activeInHierarchy_; ++i)
        if (Transform* c = go->transform()->Kids()[i]) RefreshActive(c->gameObject_);
}

// The object's own components go first, then the children, which RefreshActive switches off
// because their parent is now inactive.
void Engine::DeactivateTree(GameObject* go) {
    go->activeInHierarchy_ = false;
    for (std::size_t i = 0; i < go->components_.size(); ++i) DisableComponent(go->components_[i].get());
    for (std::size_t i = 0; i < go->transform()->Kids().size(); ++i)
        if (Transform* c = go->transform()->Kids()[i]) RefreshActive(c->gameObject_);
}

void Engine::EnableComponent(Component* c) {
    if (c->onEnabled_ || c == c->gameObject_->transform()) return;
    c->onEnabled_ = true;
    // Done before OnEnable, so that an OnEnable which disables its own component finds the entries
    // and can take them out again.
    RegisterHooks(c);
    if (!c->started_) {
        // Without a Start or a frame call for it to precede, a start is a no-op: skip the
        // queue (a field of plants would fill it with a hundred thousand colliders).
        if (c->hooks_)
            QueueStart(c);
        else
            c->started_ = true;
    }
    c->OnEnable();
}

void Engine::DisableComponent(Component* c) {
    // Without an earlier OnEnable there is nothing to undo, which keeps the two calls paired.
    // Clearing the flag before OnDisable also stops a nested call here.
    if (!c->onEnabled_) return;
    c->onEnabled_ = false;
    UnregisterHooks(c);
    StopRoutines(c, {}, true);
    c->OnDisable();
}

void Engine::QueueStart(Component* c) {
    // A component switched off and on again before the start phase keeps its one place in the
    // queue.
    if (c->startQueued_) return;
    c->startQueued_ = true;
    pendingStarts_.emplace_back(c);
}

void Engine::RegisterHooks(Component* c) {
    // A component with only a Start needs no row.
    if (!(c->hooks_ & (kHookUpdate | kHookFixedUpdate | kHookLateUpdate))) return;
    if (c->hookRow_ < 0) {
        if (freeHookRows_.empty()) {
            c->hookRow_ = static_cast<int>(hookRows_.size());
            hookRows_.emplace_back();
        } else {
            c->hookRow_ = freeHookRows_.back();
            freeHookRows_.pop_back();
        }
        // The row holds the component's positions in the update, fixed and late lists, in that
        // order; -1 means it is not in that list. Rows of disabled components are reused.
        hookRows_[static_cast<std::size_t>(c->hookRow_)] = {-1, -1, -1};
    }
    HookRow& row = hookRows_[static_cast<std::size_t>(c->hookRow_)];
    auto add = [](std::vector<Component*>& list, int& slot, Component* comp) {
        if (slot >= 0) return;
        // Appending makes the call order the order of activation.
        slot = static_cast<int>(list.size());
        list.push_back(comp);
    };
    if (c->hooks_ & kHookUpdate) add(updaters_, row[0], c);
    if (c->hooks_ & kHookFixedUpdate) add(fixedUpdaters_, row[1], c);
    if (c->hooks_ & kHookLateUpdate) add(lateUpdaters_, row[2], c);
}

void Engine::UnregisterHooks(Component* c) {
    if (c->hookRow_ < 0) return;
    HookRow& row = hookRows_[static_cast<std::size_t>(c->hookRow_)];
    auto remove = [this](std::vector<Component*>& list, int& slot) {
        if (slot < 0) return;
        // The entry becomes null instead of being erased, because one of the Run loops may be
        // walking this list by index right now.
        list[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        hookListsDirty_ = true;
    };
    remove(updaters_, row[0]);
    remove(fixedUpdaters_, row[1]);
    remove(lateUpdaters_, row[2]);
    freeHookRows_.push_back(c->hookRow_);
    c->hookRow_ = -1;
}

// Closes the holes without changing the order: A, null, B becomes A, B, and B's stored position
// changes from 2 to 1. Must not run while a list is being walked, so Frame calls it in the cleanup
// phase.
void Engine::CompactHookLists() {
    if (!hookListsDirty_) return;
    hookListsDirty_ = false;
    auto compact = [this](std::vector<Component*>& list, std::size_t which) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            // UnregisterHooks finds the entry through this number; a stale one would blank out
            // another component.
            hookRows_[static_cast<std::size_t>(list[w]->hookRow_)][which] = static_cast<int>(w);
            ++w;
        }
        list.resize(w);
    };
    compact(updaters_, 0);
    compact(fixedUpdaters_, 1);
    compact(lateUpdaters_, 2);
}

// ----------------------------------------------------------------------------------------
// The frame

void Engine::Frame(double realDt) {
    inFrame_ = true;
    ++frameCount_;
    // A negative time counts as 0 and a long stall is cut: with maxDeltaTime at 0.1, a pause of 2
    // seconds moves the game on by 0.1.
    double dt = std::clamp(realDt, 0.0, static_cast<double>(settings_.maxDeltaTime));
    unscaledDeltaTime_ = static_cast<float>(dt);
    unscaledTime_ += dt;
    deltaTime_ = static_cast<float>(dt * timeScale_);
    // One clock reading per phase boundary: each phase ends where the next begins.
    PhaseClock phases(phaseSeconds_);
    ForEachModule([&](EngineModule& m) { m.OnInput(); });
    phases.End(FramePhase::Input);
    // Before physics and updates, so that Start comes ahead of a component's first FixedUpdate and
    // Update.
    RunPendingStarts();
    phases.End(FramePhase::Start);
    RunPhysicsSteps();
    phases.End(FramePhase::Physics);
    // Moved on after physics, so physics steps still see the previous frame's game time, while
    // updates and delayed calls see the new one.
    gameTime_ += dt * timeScale_;
    RunUpdates();
    phases.End(FramePhase::Update);
    RunDelayedCalls();
    RunRoutines();
    phases.End(FramePhase::Delayed);
    ForEachModule([&](EngineModule& m) { m.OnTweens(deltaTime_, unscaledDeltaTime_); });
    phases.End(FramePhase::Tweens);
    RunLateUpdates();
    phases.End(FramePhase::LateUpdate);
    // Objects destroyed during the frame stay in memory up to here. The holes they leave in the
    // call lists and child lists are closed just below.
    RemoveDestroyed();
    ProcessSceneLoads();
    CompactHookLists();
    CloseChildGaps();
    phases.End(FramePhase::Cleanup);
    inFrame_ = false;
    ForEachModule([&](EngineModule& m) { m.OnRender(); });
    phases.End(FramePhase::Render);
}

void Engine::RunPendingStarts() {
    // Starts queued while running Start (objects made in Start) run in this same phase.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        // The pointer is taken out before Start runs, since a Start that queues more may move the
        // vector.
        Component* c = pendingStarts_[i].Get();
        if (!c) continue;
        // Cleared even if the start is skipped below, or the next OnEnable could not queue it
        // again.
        c->startQueued_ = false;
        if (c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again on its next OnEnable
        c->started_ = true;
        c->Start();
    }
    pendingStarts_.clear();
}

void Engine::RunPhysicsSteps() {
    fixedAccumulator_ += static_cast<double>(unscaledDeltaTime_) * timeScale_;
    const double step = settings_.fixedDeltaTime;
    // Time left over carries on to the next frame: with steps of 0.02, a frame of 0.05 runs two
    // steps and keeps 0.01. The epsilon stops a rounding error from delaying a step that is just
    // due. At time scale 0 nothing is added, so physics stands still.
    while (fixedAccumulator_ + kTimeEpsilon >= step) {
        fixedAccumulator_ -= step;
        inFixedStep_ = true;
        RunFixedUpdates();
        ForEachModule([&](EngineModule& m) { m.OnPhysicsStep(settings_.fixedDeltaTime); });
        inFixedStep_ = false;
    }
}

void Engine::RunFixedUpdates() {
    // Components enabled during this pass are appended behind n and wait for the next one. Removal
    // only writes nulls, so the list cannot become shorter than n meanwhile.
    std::size_t n = fixedUpdaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = fixedUpdaters_[i];
        // A component enabled after the start phase is listed but not started, so it is passed
        // over until its Start has run.
        if (c && c->started_) c->FixedUpdate();
    }
}

void Engine::RunUpdates() {
    // The same rules as in RunFixedUpdates: what an Update enables gets its own first Update in
    // the next frame, after its Start.
    std::size_t n = updaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (c && c->started_) c->Update();
    }
}

void Engine::RunLateUpdates() {
    // A component enabled earlier in this frame is already counted here, but the started_ test
    // still holds it back.
    std::size_t n = lateUpdaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->started_) c->LateUpdate();
    }
}

void Engine::RemoveDestroyed() {
    if (pendingDestroy_.empty()) return;
    // A separate list, because an OnDestroy may call Destroy and add to pendingDestroy_ while this
    // one is being worked through.
    std::vector<PendingDestroy> due;
    TakeDue(
        pendingDestroy_, due, [](const PendingDestroy& d) { return !d.token->alive; },
        [this](const PendingDestroy& d) { return d.due <= gameTime_ + kTimeEpsilon; });
    // Last asked first.
    for (auto it = due.rbegin(); it != due.rend(); ++it) {
        if (!it->token->alive) continue;  // went with a destroyed parent
        if (it->isObject)
            RemoveObjectNow(static_cast<GameObject*>(it->target));
        else
            RemoveComponentNow(static_cast<Component*>(it->target));
    }
    // Objects removed leave null slots: keep the list dense for FindObjectOfType and friends.
    if (liveObjects_ * 2 < objects_.size()) {
        // Runs when more than half the slots are empty: 49 live objects in 100 slots close up, 50
        // do not. The order stays, and each index_ is rewritten because RemoveObjectNow finds the
        // slot through it.
        std::erase(objects_, nullptr);
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = static_cast<std::uint32_t>(i);
    }
}

}  // namespace hi
