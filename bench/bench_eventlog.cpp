// Opening a full event log as the viewer does: a 524 488-byte image holding about 40 000
// records is loaded, every record decoded (summary mode on) and the list built; then the
// pieces one by one, refiltering, and the texts of one screen of lines.
//
// Counters: "records" per open log, "store_MB" the bytes the open log holds by its own
// count (ListDocument::memoryUsage) and "heap_MB" the heap growth while one stays open
// (glibc's allocator statistics; 0 elsewhere).
#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <memory>

#include "core/eventlog/decoder.h"
#include "core/eventlog/list_document.h"
#include "core/eventlog/loader.h"
#include "sim/log_generator.h"

namespace {

using namespace lumo;

const std::vector<std::uint8_t>& fullLog() {
    static const std::vector<std::uint8_t> image = [] {
        sim::LogSpec spec;
        spec.version = 1421;
        spec.records = 0;  // as many as fill the memory
        spec.seed = 11;
        return sim::generateLog(spec);
    }();
    return image;
}

std::size_t heapInUse() {
#if defined(__GLIBC__)
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

void BM_OpenFullLog(benchmark::State& state) {
    const auto& image = fullLog();
    std::size_t records = 0, store = 0, heap = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto doc = eventlog::ListDocument::openImage(image, {});
        if (!doc) {
            state.SkipWithError("the generated log did not load");
            return;
        }
        heap = heapInUse() - before;
        records = doc->log().size();
        store = doc->memoryUsage();
        benchmark::DoNotOptimize(doc->list().lineCount());
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["store_MB"] = static_cast<double>(store) / 1e6;
    state.counters["heap_MB"] = static_cast<double>(heap) / 1e6;
    state.counters["image_bytes"] = static_cast<double>(image.size());
}
BENCHMARK(BM_OpenFullLog)->Unit(benchmark::kMillisecond);

void BM_LoadOnly(benchmark::State& state) {
    const auto& image = fullLog();
    for (auto _ : state) {
        eventlog::LoadedLog log;
        benchmark::DoNotOptimize(log.loadImage(image));
    }
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond);

void BM_DecodeAllRows(benchmark::State& state) {
    eventlog::LoadedLog log;
    log.loadImage(fullLog());
    const auto locale = text::Locale::ruRU();
    for (auto _ : state) {
        auto rows = eventlog::buildDecodedRows(log, locale, true);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_DecodeAllRows)->Unit(benchmark::kMillisecond);

// A kind box clicked: the index vector rebuilt over the whole log.
void BM_Refilter(benchmark::State& state) {
    auto doc = eventlog::ListDocument::openImage(fullLog(), {});
    auto& list = doc->list();
    bool on = false;
    for (auto _ : state) {
        list.setKindChecked(eventlog::EventKind::Currents, on);
        on = !on;
        list.applyFilter();
        benchmark::DoNotOptimize(list.lineCount());
    }
}
BENCHMARK(BM_Refilter)->Unit(benchmark::kMicrosecond);

// One screen of 40 lines drawn: texts and colours on demand.
void BM_DrawOneScreen(benchmark::State& state) {
    auto doc = eventlog::ListDocument::openImage(fullLog(), {});
    const std::size_t lines = doc->list().lineCount();
    std::size_t top = 0;
    for (auto _ : state) {
        for (std::size_t l = top; l < top + 40 && l < lines; ++l) benchmark::DoNotOptimize(doc->lineColour(l));
        top = (top + 997) % (lines > 40 ? lines - 40 : 1);
    }
}
BENCHMARK(BM_DrawOneScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
