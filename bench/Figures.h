#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace vorlask::bench {

// A measured figure with its budget, shown in the table after all benchmarks have run.
void record(benchmark::State& state, const std::string& name, double value, const char* unit,
            double budget);
// A figure recorded before, or 0 if none was.
double recorded(const std::string& name);
void printFigures();

}  // namespace vorlask::bench
