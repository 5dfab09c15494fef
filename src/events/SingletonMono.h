#pragma once
// The scene singleton base: every scene component the game reaches through `Instance()`
// derives from SingletonMono<T, how>, where `how` says what a read does while no instance
// is known:
//
//   SelfRegistered — the component registers itself when it awakes (RegisterInstance());
//                    Instance() only returns it, and is null before that.
//   FindOrCreate   — Instance() finds an active T in the loaded scenes, or makes one on a new
//                    empty object.
//   CreateLasting  — Instance() makes one on a new object named T::kSingletonName that
//                    survives scene loads.
//
// A destroyed instance reads as absent (the engine's null test), so the next read follows the
// rule again.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace hi {

enum class SingletonRule { SelfRegistered, FindOrCreate, CreateLasting };

namespace detail {
// The first enabled component of an active object of the loaded scenes that `pick` accepts.
Component* FindSceneSingleton(bool (*pick)(Component*));
// A new object of the running scene; null `name` gives the engine's default name, `lasting`
// makes it survive scene loads.
GameObject* CreateSceneSingletonObject(const char* name, bool lasting);
}  // namespace detail

template <class T, SingletonRule How = SingletonRule::FindOrCreate>
class SingletonMono : public Component {
public:
    static T* Instance() {
        if constexpr (How == SingletonRule::FindOrCreate) {
            if (!_instance)
                _instance = Ref<T>(static_cast<T*>(detail::FindSceneSingleton(&IsFirstOfItsObject)));
            if (!_instance)
                _instance =
                    Ref<T>(detail::CreateSceneSingletonObject(nullptr, false)->template AddComponent<T>());
        } else if constexpr (How == SingletonRule::CreateLasting) {
            if (!_instance)
                _instance = Ref<T>(
                    detail::CreateSceneSingletonObject(T::kSingletonName, true)->template AddComponent<T>());
        }
        return _instance.Get();
    }

protected:
    // Self-registered singletons call this when they awake: the newest one is the instance.
    void RegisterInstance() { _instance = Ref<T>(static_cast<T*>(this)); }

private:
    // What a search by type finds on an object: its first T.
    static bool IsFirstOfItsObject(Component* c) { return c->gameObject()->template GetComponent<T>() == c; }

    static inline Ref<T> _instance;
};

}  // namespace hi
