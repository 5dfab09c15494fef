// Rendering a field of plants: draw calls per frame and CPU time per frame, for 1 000 and
// 10 000 objects of 3 meshes and 5 materials, through the null backend and through OpenGL in
// a 540 x 960 window. The window cases need a display: run them with bench/render_bench.sh
// (a virtual one) or on a desktop.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"

namespace hi {
namespace {

constexpr const char* kMeshes[] = {"cone", "sphere", "box"};
constexpr int kMaterials = 5;

// A square field of `count` plants, all in view of a camera high above it: the worst case of
// an island seen in play, where the view culls most of them.
void BuildField(Engine& engine, int count) {
    for (int m = 0; m < kMaterials; ++m) {
        Material* mat = Material::Create("BenchPlant" + std::to_string(m), "lit");
        mat->SetColor("_Color", {0.2f + 0.15f * static_cast<float>(m), 0.8f, 0.3f, 1});
    }
    GameObject* cam = engine.CreateGameObject("Camera");
    cam->transform()->SetPosition({0, 120, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    cam->AddComponent<Camera>();
    engine.CreateGameObject("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, -30, 0});
    int side = 1;
    while (side * side < count) ++side;
    const float spacing = 50.0f / static_cast<float>(side);
    for (int i = 0; i < count; ++i) {
        GameObject* go = engine.CreateGameObject("Plant");
        float x = static_cast<float>(i % side) * spacing - 25,
              z = static_cast<float>(i / side) * spacing - 25;
        go->transform()->SetPosition({x, 0.3f, z});
        go->transform()->SetLocalScale(Vec3::One() * (spacing * 0.7f));
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMeshName(kMeshes[i % 3]);
        r->SetMaterialName("BenchPlant" + std::to_string((i / 3) % kMaterials));
    }
}

void Report(benchmark::State& state, const Renderer& renderer, double renderMs, std::int64_t frames) {
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["batches"] = renderer.stats().batches;
    state.counters["in_view"] = renderer.stats().instances;
    state.counters["coarse"] = renderer.stats().coarse;
    state.counters["render_cpu_ms"] = frames ? renderMs / static_cast<double>(frames) : 0;
}

void BM_RenderFrameNull(benchmark::State& state) {
    Engine engine;
    Renderer& renderer = engine.AddModule(Renderer::CreateNull());
    BuildField(engine, static_cast<int>(state.range(0)));
    engine.Frame(1.0 / 60);
    double renderMs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.Frame(1.0 / 60);
        renderMs += renderer.stats().cpuMs;
        ++frames;
    }
    Report(state, renderer, renderMs, frames);
    Material::UnloadAll();
}
BENCHMARK(BM_RenderFrameNull)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RenderFrameOpenGL(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run bench/render_bench.sh");
        return;
    }
    Resources::SetBaseDir(HI_BENCH_ASSETS_DIR);  // the shaders
    std::string error;
    WindowSettings settings;
    settings.vsync = false;  // measure the work, not the monitor
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Engine engine;
        auto owned = window->CreateRenderer(error);
        if (!owned) {
            state.SkipWithError(error.c_str());
            return;
        }
        Renderer& renderer = engine.AddModule(std::move(owned));
        BuildField(engine, static_cast<int>(state.range(0)));
        engine.Frame(1.0 / 60);
        window->SwapBuffers();
        double renderMs = 0;
        std::int64_t frames = 0;
        for (auto _ : state) {
            window->PollEvents();
            engine.Frame(1.0 / 60);
            window->SwapBuffers();
            renderMs += renderer.stats().cpuMs;
            ++frames;
        }
        Report(state, renderer, renderMs, frames);
    }
    Material::UnloadAll();
}
BENCHMARK(BM_RenderFrameOpenGL)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hi
