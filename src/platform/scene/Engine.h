#pragma once
// The scene runtime: owns every scene object, runs the frame loop, time, delayed calls,
// routines, instantiation, destruction and scene loading.
//
// One Engine exists per run (tests make one per case); game code reaches it through the
// free functions at the bottom (Instantiate, Destroy, FindObjectOfType, Time, ...).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Routine.h"

namespace hi {

class Resources;

// Where a module stands among the others in every phase it joins: earlier ones run first,
// whatever order they were installed in. Input is read by the UI before the SDK stand-ins
// advance; the renderer comes last because it draws what the others (the UI's draw list) put
// into the frame.
enum class ModuleOrder : std::uint8_t { Ui, AdSdk, PublisherSdk, Physics, Tweens, Audio, Renderer };

// A system that joins the frame at fixed phases (physics, tweens, input, rendering).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual ModuleOrder order() const = 0;
    virtual void OnInput() {}
    // One physics step of `dt` seconds, after every FixedUpdate of that step.
    virtual void OnPhysicsStep(float dt) { (void)dt; }
    // After delayed calls and routines; `dt` is game time, `unscaledDt` real time.
    virtual void OnTweens(float dt, float unscaledDt) { (void)dt, (void)unscaledDt; }
    virtual void OnRender() {}
    // A scene object is about to be removed for good.
    virtual void OnObjectRemoved(GameObject& go) { (void)go; }
    // A scene file was built into `roots` (its objects, active or not, before they join the
    // world): what is wrong with its content for this module, or empty. A fault ends the run
    // as any other malformed scene does.
    virtual std::string CheckBuiltScene(const std::string& scene,
                                        const std::vector<GameObject*>& roots) const {
        (void)scene, (void)roots;
        return {};
    }
};

// The held load of a scene (see Engine::LoadSceneAsync).
struct SceneLoadOperation {
    std::string sceneName;
    // While false the loaded scene waits just before activation.
    bool allowSceneActivation = true;
    bool isDone = false;
    float progress = 0;
};

enum class FramePhase { Input, Start, Physics, Update, Delayed, Tweens, LateUpdate, Cleanup, Render, Count };

struct EngineSettings {
    std::uint32_t seed = 0;
    float fixedDeltaTime = 0.02f;
    float maxDeltaTime = 1.0f / 3.0f;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run; there is exactly one at a time.
    static Engine& Get();
    static bool Exists();

    // --- objects ---
    // A new empty object in the active scene (or under `parent`), active.
    GameObject* CreateGameObject(std::string name = "New Game Object", Transform* parent = nullptr);
    // An empty asset object: part of a template, never active, never updated.
    GameObject* CreateAssetObject(std::string name);
    // Copies `original` (a template or a live object) with its whole tree under `parent`,
    // remapping references that point inside the tree. An active copy's Awake and OnEnable
    // run before this returns.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    // Copies several roots as one tree: references between them are remapped too.
    std::vector<GameObject*> InstantiateMany(const std::vector<const GameObject*>& originals, int sceneId,
                                             Transform* parent);
    // Removes at the end of the frame, after `delay` seconds of game time.
    void Destroy(GameObject* go, float delay = 0);
    void Destroy(Component* c, float delay = 0);
    // Removes at once (templates being unloaded, tests).
    void DestroyImmediate(GameObject* go);
    void DontDestroyOnLoad(GameObject* go);
    // Every live object of the loaded scenes (not assets), in creation order.
    template <class Fn>
    void ForEachObject(Fn&& fn) const {
        for (const auto& o : objects_)
            if (o) fn(*o);
    }
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : objects_)
            if (o && o->activeInHierarchy())
                if (T* t = o->GetComponent<T>(); t && t->enabled()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (o && o->activeInHierarchy())
                for (T* t : o->GetComponents<T>())
                    if (t->enabled()) out.push_back(t);
        return out;
    }
    // Finds an active root object by name, then descends by '/'-separated child names.
    GameObject* Find(std::string_view path) const;
    std::size_t ObjectCount() const { return liveObjects_; }
    // Grows whenever the layer of a live object with components changes: while it stands
    // still, systems that keep layers of their own need not compare them object by object.
    std::uint64_t layerChanges() const { return layerChanges_; }

    // --- scenes ---
    // Loads scene `name` (assets/scenes/NAME.json) replacing the loaded scenes; activation
    // waits while the operation's allowSceneActivation is false.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Loads and activates at the end of the current frame (or at once before the first frame).
    void LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return activeSceneName_; }
    int ActiveSceneId() const { return activeSceneId_; }

    // --- frame ---
    // One frame of `realDt` seconds: input, starts, physics steps, updates, delayed calls and
    // routines, tweens, late updates, removal of destroyed objects, rendering.
    void Frame(double realDt);
    double PhaseSeconds(FramePhase p) const { return phaseSeconds_[static_cast<int>(p)]; }

    // --- time ---
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return settings_.fixedDeltaTime; }
    double gameTime() const { return gameTime_; }
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool inFixedStep() const { return inFixedStep_; }

    RandomSource& random() { return random_; }
    Resources& resources() { return *resources_; }

    // --- modules ---
    template <class T>
    T* GetModule() const {
        auto it = moduleIndex_.find(std::type_index(typeid(T)));
        return it == moduleIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // Installs `m` in its place in the module order (after those of the same order).
    template <class T>
    T& AddModule(std::unique_ptr<T> m) {
        T& ref = *m;
        moduleIndex_[std::type_index(typeid(T))] = m.get();
        InsertModule(std::move(m));
        return ref;
    }

    // --- fatal content errors ---
    // A malformed scene or template: the run cannot go on sensibly. The app checks this
    // after each frame and exits with code 2 and the message.
    void ReportFatal(std::string message);
    const std::string& fatalError() const { return fatal_; }

    // --- used by components ---
    void AddDelayed(Component* owner, std::string name, double delay, double repeat,
                    std::function<void()> fn);
    void CancelDelayed(const Component* owner, std::string_view name, bool all);
    bool HasDelayed(const Component* owner, std::string_view name) const;
    void AddRoutine(Component* owner, std::string name, Routine r);
    void StopRoutines(const Component* owner, std::string_view name, bool all);
    bool HasRoutine(const Component* owner, std::string_view name) const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct Delayed {
        Component* owner;
        TokenRef token;
        std::string name;
        double due;
        double repeat;  // <= 0: once
        std::uint64_t seq;
        std::function<void()> fn;
    };
    struct RoutineState {
        Component* owner;
        TokenRef token;
        std::string name;
        Routine::Handle handle;
        double wakeGame = 0;
        double wakeReal = 0;
        bool stopped = false;
        bool running = false;
    };
    struct PendingDestroy {
        Object* target;
        TokenRef token;
        bool isObject;
        double due;
    };
    struct PendingScene {
        std::shared_ptr<SceneLoadOperation> op;
        std::shared_ptr<const Resources::ParsedScene> parsed;  // read, not yet built
        std::vector<GameObject*> roots;                        // staged asset roots
        bool staged = false;
    };

    GameObject* NewObject(std::string_view name, int sceneId);
    void RegisterHooks(Component* c);
    void UnregisterHooks(Component* c);
    void QueueStart(Component* c);
    void ActivateTree(GameObject* go);
    void DeactivateTree(GameObject* go);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void RefreshActive(GameObject* go);
    void SetSceneRecursive(GameObject* go, int sceneId);
    // Removes `go` and its subtree now.
    void RemoveObjectNow(GameObject* go);
    // `parent`'s child list is half gaps: close them at the end of the frame, when no walk
    // over the list is under way.
    void QueueCloseGaps(Transform* parent);
    void CloseChildGaps();
    void RemoveComponentNow(Component* c);
    void ResumeRoutine(RoutineState& r);

    void RunPendingStarts();
    // As many fixed steps as game time calls for: each runs every FixedUpdate, then the
    // modules' physics step.
    void RunPhysicsSteps();
    void RunFixedUpdates();
    void RunUpdates();
    void RunDelayedCalls();
    void RunRoutines();
    void RunLateUpdates();
    void RemoveDestroyed();
    void ProcessSceneLoads();
    void CompactHookLists();
    void ActivateStagedScene(PendingScene& p);
    void InsertModule(std::unique_ptr<EngineModule> m);
    template <class Fn>
    void ForEachModule(Fn&& fn);

    EngineSettings settings_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // nullptr slots are compacted away
    std::size_t liveObjects_ = 0;
    std::vector<std::unique_ptr<GameObject>> assets_;
    std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_;
    // Where a registered component sits in the three lists above (-1: not in that one), one
    // row per component with frame hooks: most components (every collider) have none and pay
    // nothing for them.
    using HookRow = std::array<int, 3>;
    std::vector<HookRow> hookRows_;
    std::vector<int> freeHookRows_;
    bool hookListsDirty_ = false;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Delayed> delayed_;
    std::uint64_t delayedSeq_ = 0;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<Ref<Transform>> closeGaps_;
    std::vector<PendingScene> pendingScenes_;

    std::vector<std::unique_ptr<EngineModule>> modules_;  // in module order
    // The positions of the module walks under way (a walk can start inside another's call).
    std::vector<std::size_t*> moduleWalks_;
    std::unordered_map<std::type_index, EngineModule*> moduleIndex_;
    std::unique_ptr<Resources> resources_;
    RandomSource random_;

    std::string activeSceneName_;
    int activeSceneId_ = 1;
    int nextSceneId_ = 2;
    static constexpr int kDontDestroySceneId = 0;

    float timeScale_ = 1;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double gameTime_ = 0;
    double unscaledTime_ = 0;
    double fixedAccumulator_ = 0;
    std::uint64_t frameCount_ = 0;
    std::uint64_t layerChanges_ = 0;
    int targetFrameRate_ = 60;
    bool inFixedStep_ = false;
    bool inFrame_ = false;
    std::array<double, static_cast<int>(FramePhase::Count)> phaseSeconds_{};
    std::string fatal_;
};

// --- the engine's verbs for game code ---
inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
    return Engine::Get().Instantiate(original, parent, worldPositionStays);
}
inline GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation,
                               Transform* parent = nullptr) {
    return Engine::Get().Instantiate(original, position, rotation, parent);
}
inline void Destroy(GameObject* go, float delay = 0) {
    Engine::Get().Destroy(go, delay);
}
inline void Destroy(Component* c, float delay = 0) {
    Engine::Get().Destroy(c, delay);
}
inline void DontDestroyOnLoad(GameObject* go) {
    Engine::Get().DontDestroyOnLoad(go);
}
template <class T>
T* FindObjectOfType() {
    return Engine::Get().FindObjectOfType<T>();
}

// Game time, as the frame loop keeps it.
struct Time {
    static float deltaTime() { return Engine::Get().deltaTime(); }
    static float unscaledDeltaTime() { return Engine::Get().unscaledDeltaTime(); }
    static float fixedDeltaTime() { return Engine::Get().fixedDeltaTime(); }
    static float timeScale() { return Engine::Get().timeScale(); }
    static void SetTimeScale(float s) { Engine::Get().SetTimeScale(s); }
    static float time() { return static_cast<float>(Engine::Get().gameTime()); }
    static float unscaledTime() { return static_cast<float>(Engine::Get().unscaledTime()); }
    static std::uint64_t frameCount() { return Engine::Get().frameCount(); }
};

struct Application {
    static void SetTargetFrameRate(int fps) { Engine::Get().SetTargetFrameRate(fps); }
    static int targetFrameRate() { return Engine::Get().targetFrameRate(); }
};

// Seedable random numbers with inclusive ranges.
struct Random {
    // An integer from `lo` to `hi`, both included.
    static int Range(int lo, int hi) { return Engine::Get().random().IntInclusive(lo, hi); }
    // A float in [lo, hi], both ends included.
    static float Range(float lo, float hi) { return Engine::Get().random().FloatInclusive(lo, hi); }
    static float value() { return Engine::Get().random().FloatInclusive(0, 1); }
};

}  // namespace hi
