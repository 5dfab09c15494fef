// Google Benchmark entry point for the in-process suites.
#include <benchmark/benchmark.h>

#include "platform/log/Log.h"

int main(int argc, char** argv) {
    hi::Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
