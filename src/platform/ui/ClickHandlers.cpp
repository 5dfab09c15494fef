/*
 * Keeps a table from handler names to type-erased test and call functions, and finds the component
 * that answers to a name. Call, Has and FindUpward all go through Lookup, so they agree on which
 * objects handle a method.
 */
#include "platform/ui/ClickHandlers.h"

#include <map>

#include "platform/scene/GameObject.h"

namespace hi {
namespace {

struct Entry {
    std::function<bool(const Component&)> handles;
    std::function<void(Component&)> call;
};

// Filled during static initialisation, from every file that registers handlers.
std::multimap<std::string, Entry, std::less<>>& Table() {
    // Built on first use, so registrations in other files work whatever order their statics are
    // initialised in.
    static std::multimap<std::string, Entry, std::less<>> table;
    return table;
}

// The registration and component of `go` that handle `method`, first component first.
bool Lookup(const GameObject& go, std::string_view method, Component** component, const Entry** entry) {
    auto [lo, hi] = Table().equal_range(method);
    if (lo == hi) return false;
    // Components form the outer loop, so their order on the object decides before registration
    // order does. One name may have several entries, one for each class that registered it.
    for (Component* c : go.GetComponents<Component>())
        for (auto it = lo; it != hi; ++it)
            if (it->second.handles(*c)) {
                *component = c;
                *entry = &it->second;
                return true;
            }
    return false;
}

}  // namespace

void ClickHandlers::Add(std::string method, std::function<bool(const Component&)> handles,
                        std::function<void(Component&)> call) {
    Table().emplace(std::move(method), Entry{std::move(handles), std::move(call)});
}

bool ClickHandlers::Call(GameObject& go, std::string_view method) {
    Component* c = nullptr;
    const Entry* e = nullptr;
    if (!Lookup(go, method, &c, &e)) return false;
    // Only a component accepted by handles may be passed here, as the registered call casts it
    // without a check.
    e->call(*c);
    return true;
}

bool ClickHandlers::Has(const GameObject& go, std::string_view method) {
    Component* c = nullptr;
    const Entry* e = nullptr;
    return Lookup(go, method, &c, &e);
}

GameObject* ClickHandlers::FindUpward(GameObject& from, std::string_view method) {
    for (Transform* t = from.transform(); t; t = t->parent())
        if (Has(*t->gameObject(), method)) return t->gameObject();
    return nullptr;
}

}  // namespace hi
