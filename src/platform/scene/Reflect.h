#pragma once
// Declared fields of components. A component lists its authored fields once, in `Reflect`;
// template and scene files, and cloning, all go through that list.
//
//   void Reflect(FieldVisitor& v) override {
//       v.Field("m_Speed", m_Speed);
//       v.Field("m_Target", m_Target);   // Ref<GameObject>, Ref<SomeComponent>, vectors of them
//   }

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace hi {

class Component;
class GameObject;

// Type-erased access to one `Ref<T>` field whose T is a component type.
struct ComponentRefAccess {
    void* ref = nullptr;
    Component* (*get)(void* ref) = nullptr;
    // Stores `c` if it is a T (returns false otherwise); nullptr clears.
    bool (*set)(void* ref, Component* c) = nullptr;
    // The first T on `go`, or nullptr.
    Component* (*findOn)(GameObject* go) = nullptr;
};

// Type-erased access to a `std::vector<Ref<T>>` field.
struct ComponentRefListAccess {
    void* list = nullptr;
    std::size_t (*size)(void* list) = nullptr;
    void (*resize)(void* list, std::size_t n) = nullptr;
    ComponentRefAccess (*at)(void* list, std::size_t i) = nullptr;
};

template <class T>
ComponentRefAccess MakeComponentRefAccess(Ref<T>& r);

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, Vec2& v) = 0;
    virtual void Field(const char* name, Vec3& v) = 0;
    virtual void Field(const char* name, Color& v) = 0;
    virtual void Field(const char* name, std::vector<int>& v) = 0;
    virtual void Field(const char* name, std::vector<float>& v) = 0;
    virtual void Field(const char* name, std::vector<std::string>& v) = 0;
    virtual void Field(const char* name, std::vector<Vec3>& v) = 0;
    virtual void Field(const char* name, Ref<GameObject>& v) = 0;
    virtual void Field(const char* name, std::vector<Ref<GameObject>>& v) = 0;
    virtual void ComponentRefField(const char* name, ComponentRefAccess access) = 0;
    virtual void ComponentRefListField(const char* name, ComponentRefListAccess access) = 0;

    // Enums are stored as their integer value. The field itself is visited (never a copy of
    // it): a visitor may keep the field's address, as cloning does.
    template <class E>
    requires std::is_enum_v<E>
    void Field(const char* name, E& v) {
        static_assert(std::is_same_v<std::underlying_type_t<E>, int>, "a reflected enum is stored as an int");
        Field(name, reinterpret_cast<int&>(v));
    }

    template <class T>
    requires std::is_base_of_v<Component, T>
    void Field(const char* name, Ref<T>& r) { ComponentRefField(name, MakeComponentRefAccess(r)); }

    template <class T>
    requires std::is_base_of_v<Component, T>
    void Field(const char* name, std::vector<Ref<T>>& list) {
        ComponentRefListAccess a;
        a.list = &list;
        a.size = [](void* l) { return static_cast<std::vector<Ref<T>>*>(l)->size(); };
        a.resize = [](void* l, std::size_t n) { static_cast<std::vector<Ref<T>>*>(l)->resize(n); };
        a.at = [](void* l, std::size_t i) {
            return MakeComponentRefAccess((*static_cast<std::vector<Ref<T>>*>(l))[i]);
        };
        ComponentRefListField(name, a);
    }
};

}  // namespace hi
