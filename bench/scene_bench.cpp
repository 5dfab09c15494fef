// The scene runtime's costs: instantiating a small template, and one frame over many components.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>

#include "platform/scene/Engine.h"

namespace hi {
namespace {

// Both callbacks do a single addition or subtraction, so a frame over many of these measures
// mostly the cost of reaching and calling components.
class Spin final : public Component {
public:
    float angle = 0, speed = 90;
    void Update() override { angle += speed * 0.016f; }
    void FixedUpdate() override { angle -= 0.001f; }
    void Reflect(FieldVisitor& v) override {
        v.Field("angle", angle);
        v.Field("speed", speed);
    }
};
class Tag final : public Component {
public:
    int kind = 1;
    Ref<GameObject> other;
    void Reflect(FieldVisitor& v) override {
        v.Field("kind", kind);
        v.Field("other", other);
    }
};
class Holder final : public Component {
public:
    // Short enough for std::string's inline buffer in the common libraries, so it adds no heap
    // block of its own to bytes_per_instance.
    std::string label = "plant";
    Vec3 offset;
    void Reflect(FieldVisitor& v) override {
        v.Field("label", label);
        v.Field("offset", offset);
    }
};

// A root with four children, each with three components.
GameObject* MakeTemplate(Engine& e) {
    GameObject* root = e.CreateAssetObject("Plant");
    auto dress = [](GameObject* go) {
        go->AddComponent<Spin>();
        go->AddComponent<Tag>();
        go->AddComponent<Holder>();
    };
    dress(root);
    for (int i = 0; i < 4; ++i) {
        GameObject* c = e.CreateAssetObject("Part" + std::to_string(i));
        c->transform()->SetParent(root->transform(), false);
        dress(c);
    }
    return root;
}

void BM_InstantiateFiveObjectTemplate(benchmark::State& state) {
    Engine engine;
    GameObject* proto = MakeTemplate(engine);
    std::vector<GameObject*> made;
    // Reserved before the first heap reading, so the vector's own memory stays out of the
    // difference. Past 200000 iterations it would grow inside the loop and add to both the time
    // and the bytes.
    made.reserve(200000);
    std::size_t before = mallinfo2().uordblks;
    for (auto _ : state) made.push_back(engine.Instantiate(proto));
    std::size_t after = mallinfo2().uordblks;
    // One instance is the whole tree of five objects and fifteen components. All instances stay
    // alive until the second reading, so the difference is memory still held.
    state.counters["bytes_per_instance"] =
        benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(made.size()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateFiveObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_FrameOverComponents(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.CreateGameObject("S")->AddComponent<Spin>();
    engine.Frame(0.02);  // Start calls
    // A separate clock around the whole loop gives the total needed for the per-component figure:
    // 1 ms per frame over 10000 components is 100 ns each, including their share of the engine's
    // fixed cost. The count n must not be zero.
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine.Frame(0.02);  // one physics step and one update each
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_component"] =
        benchmark::Counter(ns / (static_cast<double>(state.iterations()) * static_cast<double>(n)));
}
BENCHMARK(BM_FrameOverComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hi
