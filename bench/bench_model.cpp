// Building the 18 shared family tables from the compiled-in data and making the copy every
// window takes of one of them; and the cold first use of one family, as a program that
// opens one log pays it (run first, once: it is only cold once per process).
#include <benchmark/benchmark.h>

#include "core/model/family_data.h"
#include "core/model/param_table.h"

namespace {

using namespace lumo::model;

// The first familyTable(1421) of the process: the data files parsed and that one table
// built. Registered first so that nothing before it has warmed the tables.
void BM_FirstUseOfFamily(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(familyTable(1421));
}
BENCHMARK(BM_FirstUseOfFamily)->Iterations(1)->Unit(benchmark::kMillisecond);

// Parsing the data files and building all 18 tables.
void BM_ParseAndBuildAllFamilies(benchmark::State& state) {
    const auto sources = embeddedFamilySources();
    for (auto _ : state) {
        const FamilyData data = FamilyData::parse(sources);
        for (auto f : kFamilies) {
            ParamTable t;
            benchmark::DoNotOptimize(buildFamilyTable(data, f, t).ok());
            benchmark::DoNotOptimize(t);
        }
    }
}
BENCHMARK(BM_ParseAndBuildAllFamilies)->Unit(benchmark::kMillisecond);

// Building the 18 tables from data already parsed.
void BM_BuildAllFamilies(benchmark::State& state) {
    const FamilyData& data = embeddedFamilyData();
    for (auto _ : state) {
        for (auto f : kFamilies) {
            ParamTable t;
            benchmark::DoNotOptimize(buildFamilyTable(data, f, t).ok());
        }
    }
}
BENCHMARK(BM_BuildAllFamilies)->Unit(benchmark::kMillisecond);

// One window's copy of the 1421 table, links re-established.
void BM_CopyFamilyTable(benchmark::State& state) {
    benchmark::DoNotOptimize(familyTable(1421));
    for (auto _ : state) benchmark::DoNotOptimize(copyFamilyTable(1421));
}
BENCHMARK(BM_CopyFamilyTable)->Unit(benchmark::kMicrosecond);

// A copy patched for the largest patch (1422, 148 cells).
void BM_CopyAndPatch1422(benchmark::State& state) {
    benchmark::DoNotOptimize(familyTable(1421));
    for (auto _ : state) {
        auto copy = copyFamilyTable(1421);
        applyVersionPatch(1422, *copy);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyAndPatch1422)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
