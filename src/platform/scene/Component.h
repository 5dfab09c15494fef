#pragma once
// Components: the behaviour attached to scene objects, with the engine's lifecycle hooks.
//
// Order: Awake (once, when first active) -> OnEnable (every activation) -> Start (once,
// before the first FixedUpdate/Update) -> FixedUpdate / Update / LateUpdate -> OnDisable
// (deactivation and before destruction) -> OnDestroy.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Routine.h"

namespace hi {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ComponentType;
class Engine;

// What a component is to the engine's modules, told without a dynamic_cast: a type (and its
// subclasses) says so with `static constexpr ComponentKind kComponentKind = ...;` and its
// type record carries it.
enum class ComponentKind : std::uint8_t { Other, Collider, Rigidbody };

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    // Behaviour switch; a disabled component gets no frame calls.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    const ComponentType& Type() const { return *type_; }
    // Overrides a trigger or collision hook (the physics world calls no other component).
    bool hasContactHooks() const { return contacts_; }

    template <class T>
    T* GetComponent() const;

    // Lifecycle hooks, called by the engine only.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics contacts; `other` is the collider of the other object.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }

    // Authored fields, for templates, scene files and cloning.
    virtual void Reflect(FieldVisitor& v) { (void)v; }

    // Calls `fn` after `delay` seconds of game time, also while the object is inactive;
    // dropped if this component is destroyed. `name` identifies it for Cancel/IsInvoking.
    void Invoke(std::string name, float delay, std::function<void()> fn);
    // As Invoke, then again every `rate` seconds.
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Runs `r` at once up to its first wait; it stops when this object is deactivated or
    // destroyed, or by StopRoutine.
    void StartRoutine(std::string name, Routine r);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

private:
    friend class Engine;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    // Flags in bits: a component per plant and its transform, thousands of each.
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool onEnabled_ : 1 = false;  // OnEnable has run without a matching OnDisable
    bool started_ : 1 = false;
    bool startQueued_ : 1 = false;
    bool destroyQueued_ : 1 = false;
    bool contacts_ : 1 = true;  // its type's, kept here: the physics world asks per callback
    std::uint8_t hooks_ = 0;
    int hookRow_ = -1;  // the engine's record of its places in the frame-call lists, or -1
};

}  // namespace hi
