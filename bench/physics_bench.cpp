// The harvest workload through our physics layer (engine=ours) or straight on Bullet
// (engine=bullet), one configuration per process so that peak memory is its own:
//   physics_bench ours 100000 [frames]
// Prints one RESULT line (peak_rss_mb in MiB, peak_bytes_per_plant the whole process's peak over
// the plant count); with HI_BENCH_SLOW set, also every frame over 2 ms on stderr; with
// HI_BENCH_PHASES set, our engine's time per frame by phase of the physics step.

#include "physics_bench.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>

#include "platform/log/Log.h"

namespace hi::bench {

HarvestSetup::Point HarvestSetup::CarAt(int frame) const {
    const float lo = -3.0f, hi = static_cast<float>(side) + 2.0f, lane = hi - lo, join = 4.0f;
    const int lanes = (rows + 3) / 4;
    float s = kCarSpeed * kStep * static_cast<float>(frame);
    for (int k = 0; k < lanes; ++k) {
        float z = 1.5f + 4.0f * static_cast<float>(k);
        bool forward = k % 2 == 0;
        if (s <= lane) return {forward ? lo + s : hi - s, z};
        s -= lane;
        float end = forward ? hi : lo;
        if (k == lanes - 1) return {end, z};  // parked
        if (s <= join) return {end, z + s};
        s -= join;
    }
    return {lo, 1.5f};
}

}  // namespace hi::bench

int main(int argc, char** argv) {
    using namespace hi::bench;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ours|bullet PLANTS [FRAMES]\n", argv[0]);
        return 2;
    }
    hi::Log::SetConsole(false);
    std::string engine = argv[1];
    HarvestSetup setup(std::atoi(argv[2]), argc > 3 ? std::atoi(argv[3]) : 3000);
    if (setup.plants <= 0 || setup.frames <= 0 || (engine != "ours" && engine != "bullet")) {
        std::fprintf(stderr, "bad arguments\n");
        return 2;
    }
    setup.phases = std::getenv("HI_BENCH_PHASES") != nullptr;
    HarvestResult r = engine == "ours" ? RunOurs(setup) : RunBullet(setup);

    std::vector<double> ms;
    ms.reserve(r.frameSeconds.size());
    for (double s : r.frameSeconds) ms.push_back(s * 1000.0);
    double wall = std::accumulate(r.frameSeconds.begin(), r.frameSeconds.end(), 0.0);
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) {
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))];
    };
    if (std::getenv("HI_BENCH_SLOW"))
        for (std::size_t i = 0; i < ms.size(); ++i)
            if (ms[i] > 2.0) std::fprintf(stderr, "slow frame %zu: %.2f ms\n", i, ms[i]);
    if (setup.phases) {
        double f = 1000.0 / setup.frames;
        std::fprintf(stderr,
                     "PHASES engine=%s plants=%d ms_sync=%.4f ms_query=%.4f ms_step=%.4f ms_callbacks=%.4f "
                     "ms_rest_of_frame=%.4f\n",
                     engine.c_str(), setup.plants, r.syncSeconds * f, r.querySeconds * f, r.stepSeconds * f,
                     r.callbackSeconds * f, r.engineSeconds * f);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "RESULT engine=%s plants=%d frames=%d cuts=%d drops_collected=%d setup_s=%.3f wall_s=%.3f "
        "ms_per_physics_frame=%.4f median_frame_ms=%.4f p99_frame_ms=%.4f max_frame_ms=%.4f "
        "peak_rss_mb=%.1f peak_bytes_per_plant=%.0f\n",
        engine.c_str(), setup.plants, setup.frames, r.cuts, r.collected, r.setupSeconds, wall,
        wall * 1000.0 / setup.frames, at(0.5), at(0.99), sorted.back(),
        static_cast<double>(usage.ru_maxrss) / 1024.0,
        static_cast<double>(usage.ru_maxrss) * 1024.0 / setup.plants);
    return 0;
}
