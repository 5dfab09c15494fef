#pragma once
// The scene singleton base: every scene component the game reaches through `Instance()`
// derives from SingletonMono<T, how>, where `how` says what a read does while no instance
// is known:
//
//   SelfRegistered — the component registers itself when it awakes (RegisterInstance());
//                    Instance() only returns it, and is null before that.
//   FindOrCreate   — Instance() finds an active T in the loaded scenes, or makes one on a new
//                    empty object.
//   CreateLasting  — Instance() makes one on a new object named after the type that survives
//                    scene loads.
//
// A destroyed instance reads as absent (the engine's null test), so the next read follows the
// rule again.

#include <string>

#include "platform/scene/Engine.h"

namespace hi {

enum class SingletonRule { SelfRegistered, FindOrCreate, CreateLasting };

template <class T, SingletonRule How = SingletonRule::FindOrCreate>
class SingletonMono : public Component {
public:
    static T* Instance() {
        if constexpr (How == SingletonRule::FindOrCreate) {
            if (!_instance) _instance = Ref<T>(Engine::Get().FindObjectOfType<T>());
            if (!_instance) _instance = Ref<T>(Engine::Get().CreateGameObject()->template AddComponent<T>());
        } else if constexpr (How == SingletonRule::CreateLasting) {
            if (!_instance) {
                GameObject* go = Engine::Get().CreateGameObject(std::string(T::kSingletonName));
                _instance = Ref<T>(go->template AddComponent<T>());
                Engine::Get().DontDestroyOnLoad(go);
            }
        }
        return _instance.Get();
    }

protected:
    // Self-registered singletons call this when they awake: the newest one is the instance.
    void RegisterInstance() { _instance = Ref<T>(static_cast<T*>(this)); }

private:
    static inline Ref<T> _instance;
};

}  // namespace hi
