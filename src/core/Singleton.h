#pragma once
// The two generic singleton bases.
//
// SingletonBase<T>: a plain object built on first read of Instance() and kept for the run.
// SingletonMono<T>: a scene component; Instance() finds an active T in the loaded scenes,
// or, when there is none (or the last one was destroyed), makes one on a new empty object.

#include <memory>

#include "platform/scene/Engine.h"

namespace hi {

template <class T>
class SingletonBase {
public:
    static T& Instance() {
        if (!mInstance) mInstance = std::make_unique<T>();
        return *mInstance;
    }

private:
    static inline std::unique_ptr<T> mInstance;
};

template <class T>
class SingletonMono : public Component {
public:
    static T* Instance() {
        if (!_instance) {
            _instance = Ref<T>(Engine::Get().FindObjectOfType<T>());
            if (!_instance) {
                GameObject* go = Engine::Get().CreateGameObject();
                _instance = Ref<T>(go->AddComponent<T>());
            }
        }
        return _instance.Get();
    }

private:
    static inline Ref<T> _instance;
};

}  // namespace hi
