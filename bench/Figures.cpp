/*
 * Keeps measured values and their budgets by name while the benchmarks run, so that a later one
 * can look up an earlier value and one table, sorted by name, can be printed at the end.
 */
#include "bench/Figures.h"

#include <cstdio>
#include <map>

namespace vorlask::bench {

namespace {
struct Figure {
    double value;
    // Only the pointer is kept, so the text must last until the table is printed, as a string
    // literal does.
    const char* unit;
    double budget;
};
std::map<std::string, Figure>& figures() {
    static std::map<std::string, Figure> all;
    return all;
}
}  // namespace

void record(benchmark::State& state, const std::string& name, double value, const char* unit,
            double budget) {
    // A name recorded again replaces its earlier figure.
    figures()[name] = {value, unit, budget};
    state.counters[unit] = value;
}

std::optional<double> recorded(const std::string& name) {
    const auto found = figures().find(name);
    if (found == figures().end()) {
        return std::nullopt;
    }
    return found->second.value;
}

void printFigures() {
    std::printf("\n%-44s %14s %14s\n", "figure", "measured", "budget");
    for (const auto& [name, figure] : figures()) {
        // A value equal to its budget still counts as ok.
        std::printf("%-44s %10.3f %-5s %8.1f %-5s %s\n", name.c_str(), figure.value, figure.unit,
                    figure.budget, figure.unit, figure.value <= figure.budget ? "ok" : "OVER");
    }
}

}  // namespace vorlask::bench
