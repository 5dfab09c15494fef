/*
 * Holds one process-wide map from names to type records, which ComponentRegistration fills at
 * static initialisation, and shortens C++ type names for types that have no registered name.
 */
#include "platform/scene/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

namespace hi {

struct ComponentRegistry::Impl {
    std::map<std::string, const ComponentType*, std::less<>> byName;
};

ComponentRegistry::ComponentRegistry() : impl_(std::make_unique<Impl>()) {}

ComponentRegistry& ComponentRegistry::Get() {
    // Built on first call, so a static registration in another source file can use it whatever
    // order the files are initialised in.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(const ComponentType* type) {
    // emplace leaves an existing entry alone, so adding the same record twice does nothing.
    auto [it, inserted] = impl_->byName.emplace(type->name, type);
    if (!inserted && it->second != type)
        throw std::logic_error("component type registered twice: " + type->name);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = impl_->byName.find(name);
    return it == impl_->byName.end() ? nullptr : it->second;
}

namespace detail {
std::string DemangledName(const std::type_info& t) {
    int status = 0;
    char* s = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && s ? s : t.name();
    std::free(s);
    if (auto pos = out.rfind("::"); pos != std::string::npos) out = out.substr(pos + 2);
    return out;
}
}  // namespace detail

}  // namespace hi
