#pragma once

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace vorlask::bench {

// A measured figure with its budget, shown in the table after all benchmarks have run.
void record(benchmark::State& state, const std::string& name, double value, const char* unit,
            double budget);
// A figure recorded before; nothing if its benchmark did not run (filtered out).
std::optional<double> recorded(const std::string& name);
void printFigures();

}  // namespace vorlask::bench
