// The benchmarks' main: one engine state for the whole run, made before any benchmark and
// destroyed after the last, so what a benchmark leaves in the scene goes with it.
#include <benchmark/benchmark.h>

#include "engine/engine_state.h"

int main(int argc, char** argv) {
    engine::EngineState engineState;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
