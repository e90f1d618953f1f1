/*
 * Runs the registered benchmarks, then prints the table of figures they recorded.
 */
#include <benchmark/benchmark.h>

#include "bench/Figures.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vorlask::bench::printFigures();
    return 0;
}
