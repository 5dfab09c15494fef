// Write-through cost of the preference store on the data directory's file system: one set
// (median, 99th percentile, worst, checkpoints included), back to back and in sales of 90
// gold writes, which must never cost a 16 ms frame.
//
// The store lives in a scratch folder beside the game's data directory (HI_BENCH_DATA_DIR,
// else $XDG_DATA_HOME/harvester, else ~/.local/share/harvester), removed afterwards.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace hi {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path BenchDir() {
    fs::path base;
    if (const char* d = std::getenv("HI_BENCH_DATA_DIR"); d && *d)
        base = d;
    else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        base = fs::path(x) / "harvester";
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = fs::path(h) / ".local" / "share" / "harvester";
    else
        base = fs::temp_directory_path();
    return base / ("bench-prefs-" + std::to_string(::getpid()));
}

struct ScratchStore {
    fs::path dir = BenchDir();
    std::unique_ptr<PrefsStore> prefs;
    ScratchStore() {
        fs::create_directories(dir);
        prefs = PrefsStore::OpenDir(dir, nullptr);
    }
    ~ScratchStore() {
        prefs.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

double Percentile(std::vector<double>& v, double p) {
    std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
    return v[i];
}

void ReportLatencies(benchmark::State& state, std::vector<double>& us) {
    double total = 0;
    for (double u : us) total += u;
    state.counters["median_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["max_us"] = *std::max_element(us.begin(), us.end());
    state.counters["sets_per_s"] = static_cast<double>(us.size()) / (total / 1e6);
}

// Gold writes back to back without a pause, each timed on its own. Harsher than play: the
// background checkpoint never catches up, so every 4096 sets the writer copies the log itself.
void BM_PrefsSetFloat(benchmark::State& state) {
    ScratchStore store;
    if (!store.prefs) return state.SkipWithError("store not opened");
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(state.max_iterations));
    float gold = 100;
    for (auto _ : state) {
        gold += 2.4f;
        auto t0 = Clock::now();
        bool ok = store.prefs->SetFloat("Data_gold", gold);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        benchmark::DoNotOptimize(ok);
    }
    ReportLatencies(state, us);
}
BENCHMARK(BM_PrefsSetFloat)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// Play's pattern: sales of 90 gold writes, with a pause between sales (20 ms here, seconds
// in play). Per-set figures, and the worst whole sale as sale_max_us.
void BM_PrefsSales(benchmark::State& state) {
    ScratchStore store;
    if (!store.prefs) return state.SkipWithError("store not opened");
    std::vector<double> us;
    double worstSale = 0;
    float gold = 100;
    for (auto _ : state) {
        auto saleStart = Clock::now();
        for (int drop = 0; drop < 90; ++drop) {
            gold += 2.0f;
            auto t0 = Clock::now();
            store.prefs->SetFloat("Data_gold", gold);
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        worstSale =
            std::max(worstSale, std::chrono::duration<double, std::micro>(Clock::now() - saleStart).count());
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        state.ResumeTiming();
    }
    ReportLatencies(state, us);
    state.counters["sale_max_us"] = worstSale;
}
BENCHMARK(BM_PrefsSales)->Iterations(200)->Unit(benchmark::kMillisecond);

// Reads, as UserData's start does them (about thirty keys).
void BM_PrefsGetInt(benchmark::State& state) {
    ScratchStore store;
    if (!store.prefs) return state.SkipWithError("store not opened");
    store.prefs->SetInt("StageLevel", 3);
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs->GetInt("StageLevel", 1));
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hi
