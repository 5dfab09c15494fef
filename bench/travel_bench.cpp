// Travelling from the island map: from the press of an island's travel button to a field the
// car can drive in (the old island gone, the new one standing and through its first frame).
// The whole main scene runs, with the HUD, the windows and the SDK stand-ins, headless.
//
//   build/release/bench/hi_bench --benchmark_filter=Travel

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/PublisherSettings.h"
#include "platform/sdk/SdkStandIns.h"
#include "platform/ui/UIModule.h"
#include "save/UserData.h"
#include "ui/UIManager.h"
#include "ui/windows/UILevelItem.h"
#include "world/field/LevelManager.h"
#include "world/field/TestCell.h"

namespace hi {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLargest = 32;  // the last island has the most plants

struct MainScene {
    MainScene() {
        Resources::SetBaseDir(HI_BENCH_ASSETS_DIR);
        UIModule::Install(engine);
        PublisherSettings publisher;
        publisher.readyDelay = 0;
        InstallSdkStandIns(engine, AdSettings{}, publisher);
        engine.AddModule(Renderer::CreateNull());
        engine.LoadScene("MainScene");
        for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
        // Every island open: the one before the largest has a star.
        UserData::Instance().UpdateLevelInfo(kLargest - 1, 1);
    }
    // Presses the travel button of island `level` in the open map, then runs the frame after.
    void Travel(int level) {
        UIManager::Instance()->ShowMapUI();
        engine.Frame(kFrame);
        std::string path = "Canvas/MapWindow/Panel/ScrollView/Content/Island" + std::to_string(level);
        GameObject* entry = engine.Find(path);
        if (UILevelItem* item = entry ? entry->GetComponent<UILevelItem>() : nullptr)
            item->OnTravalBtnClick();
        engine.Frame(kFrame);
    }
    Engine engine;
};

void BM_TravelFromTheMap(benchmark::State& state) {
    const int target = static_cast<int>(state.range(0));
    const int other = target == 1 ? 2 : 1;
    MainScene scene;
    double ms = 0;
    int plants = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Travel(other);
        UIManager::Instance()->ShowMapUI();
        scene.engine.Frame(kFrame);
        GameObject* entry =
            scene.engine.Find("Canvas/MapWindow/Panel/ScrollView/Content/Island" + std::to_string(target));
        UILevelItem* item = entry ? entry->GetComponent<UILevelItem>() : nullptr;
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        if (item) item->OnTravalBtnClick();
        scene.engine.Frame(kFrame);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        TestCell* field = LevelManager::Instance() ? LevelManager::Instance()->GetLevel() : nullptr;
        plants = field ? field->AllCount() : 0;
    }
    if (UserData::Instance().StageLevel() != target)
        state.SkipWithError("the travel did not reach the island");
    state.counters["ms_per_travel"] = benchmark::Counter(ms / static_cast<double>(state.iterations()));
    state.counters["plants"] = plants;
}
BENCHMARK(BM_TravelFromTheMap)->Arg(1)->Arg(kLargest)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace hi
