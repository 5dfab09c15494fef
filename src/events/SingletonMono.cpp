/*
 * Holds the engine-facing half of the scene singleton template: searching loaded components with a
 * caller's test, and creating the object for a new one.
 */
#include "events/SingletonMono.h"

#include "platform/scene/Engine.h"

namespace hi::detail {

Component* FindSceneSingleton(bool (*pick)(Component*)) {
    for (Component* c : Engine::Get().FindObjectsOfType<Component>())
        if (pick(c)) return c;
    // Null tells the find-or-create rule to make a new instance.
    return nullptr;
}

GameObject* CreateSceneSingletonObject(const char* name, bool lasting) {
    Engine& engine = Engine::Get();
    GameObject* go = name ? engine.CreateGameObject(name) : engine.CreateGameObject();
    if (lasting) engine.DontDestroyOnLoad(go);
    return go;
}

}  // namespace hi::detail
