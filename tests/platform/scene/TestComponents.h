#pragma once
// Small components that record what the engine calls on them.

#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace hi::test {

// Every lifecycle call, as "name:Hook", in order.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public Component {
public:
    std::string tag = "r";
    Ref<GameObject> target;
    int counter = 0;
    void Awake() override { Calls().push_back(tag + ":Awake"); }
    void OnEnable() override { Calls().push_back(tag + ":OnEnable"); }
    void Start() override { Calls().push_back(tag + ":Start"); }
    void FixedUpdate() override { Calls().push_back(tag + ":FixedUpdate"); }
    void Update() override { Calls().push_back(tag + ":Update"); }
    void LateUpdate() override { Calls().push_back(tag + ":LateUpdate"); }
    void OnDisable() override { Calls().push_back(tag + ":OnDisable"); }
    void OnDestroy() override { Calls().push_back(tag + ":OnDestroy"); }
    void Reflect(FieldVisitor& v) override {
        v.Field("tag", tag);
        v.Field("target", target);
        v.Field("counter", counter);
    }
};

// Refers to another component and to a list of objects, for reference remapping.
class Linker : public Component {
public:
    Ref<Recorder> recorder;
    std::vector<Ref<GameObject>> objects;
    Vec3 offset;
    enum class Side : int { Left, Right };
    Side side = Side::Left;
    void Reflect(FieldVisitor& v) override {
        v.Field("recorder", recorder);
        v.Field("objects", objects);
        v.Field("offset", offset);
        v.Field("side", side);
    }
};

}  // namespace hi::test
