#pragma once
// A small physics scene for tests: one engine stepping exactly once per frame, helpers that
// build bodies and colliders, and a component that logs every contact callback.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace hi::test {

// Logs "self>Hook>other" per callback, object names on both sides.
inline std::vector<std::string>& ContactCalls() {
    static std::vector<std::string> calls;
    return calls;
}

class ContactLog : public Component {
public:
    void OnTriggerEnter(Collider& other) override { Log("Enter", other); }
    void OnTriggerStay(Collider& other) override { Log("Stay", other); }
    void OnTriggerExit(Collider& other) override { Log("Exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        last = c;
        ++collisions;
        Log("Collision", *c.collider);
    }
    Collision last;
    int collisions = 0;

private:
    void Log(const char* hook, Collider& other) {
        ContactCalls().push_back(name() + ">" + hook + ">" + other.name());
    }
};

enum class BodyKind { Static, Kinematic, Dynamic };

class PhysicsScene : public ::testing::Test {
protected:
    void SetUp() override {
        ContactCalls().clear();
        Physics::SetGravity({0, 0, 0});
    }
    // One frame, one physics step of 0.02 s.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02);
    }
    // Calls logged by the next step only.
    std::vector<std::string> StepCalls() {
        ContactCalls().clear();
        Step();
        return ContactCalls();
    }
    GameObject* Object(const char* name, Vec3 pos, BodyKind kind = BodyKind::Static,
                       Transform* parent = nullptr) {
        GameObject* go = engine.CreateGameObject(name, parent);
        go->transform()->SetPosition(pos);
        go->AddComponent<ContactLog>();
        if (kind != BodyKind::Static)
            go->AddComponent<Rigidbody>()->SetIsKinematic(kind == BodyKind::Kinematic);
        return go;
    }
    SphereCollider* Sphere(GameObject* go, float radius, bool trigger = false) {
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    BoxCollider* Box(GameObject* go, Vec3 size, bool trigger = false) {
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }

    Engine engine;
};

}  // namespace hi::test
