// Opening a full event log as the viewer does: a 524 488-byte image holding about 40 000
// records is loaded and the list built (rows are decoded when read, not at opening); then
// the first screen the viewer draws (the last lines), the pieces one by one, refiltering,
// and the texts of one screen of lines.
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
#include "core/eventlog/fls_format.h"
#include "core/eventlog/list_document.h"
#include "core/eventlog/loader.h"
#include "sim/log_generator.h"

namespace {

using namespace lumo;

const std::vector<std::uint8_t>& fullLog() {
    static const std::vector<std::uint8_t> image = [] {
        sim::LogOptions logOptions;
        logOptions.version = 1421;
        logOptions.records = 0;  // as many as fill the memory
        logOptions.seed = 11;
        return sim::generateLog(logOptions);
    }();
    return image;
}

// A log packed with short records: 40 000 measurement records (currents, voltages and the
// one-word telemetry records) every 15 seconds, after a 1421 header, zeros to 524 488 bytes.
// The generator's station life writes longer records on average and fills the memory
// with about 27 000; this is the worst case the viewer meets.
const std::vector<std::uint8_t>& denseLog() {
    static const std::vector<std::uint8_t> image = [] {
        std::vector<std::uint8_t> b(eventlog::kStandardFileSize, 0);
        for (int i = 0; i < 5; ++i) b[static_cast<std::size_t>(i)] = 0xAA;
        const auto put16 = [&](std::size_t at, int v) {
            b[at] = static_cast<std::uint8_t>(v);
            b[at + 1] = static_cast<std::uint8_t>(v >> 8);
        };
        put16(5, 1421);
        const int read[6] = {0, 0, 12, 1, 6, 12};  // second, minute, hour, day, month, year - 2000
        for (int k = 0; k < 6; ++k) put16(41 + 2 * static_cast<std::size_t>(k), read[k]);
        static constexpr std::uint8_t kCycle[] = {0x3C, 0x58, 0x74, 0x84, 0x94, 0xA4, 0x79};
        std::uint32_t seed = 12345;
        std::size_t at = eventlog::kHeaderSize;
        for (int n = 0; n < 40000; ++n) {
            const std::uint8_t code = kCycle[n % 7];
            const std::size_t len = eventlog::recordLength(code);
            if (at + len > b.size()) break;
            const int t = n * 15;  // seconds from 1 January 2011
            const int day = t / 86400, hour = t / 3600 % 24, minute = t / 60 % 60, second = t % 60;
            const int month = 1 + day / 28, mday = 1 + day % 28;
            const std::uint32_t stamp = (11u << 28) | (static_cast<std::uint32_t>(month) << 24) |
                                        (static_cast<std::uint32_t>(mday) << 19) |
                                        (static_cast<std::uint32_t>(hour) << 14) |
                                        (static_cast<std::uint32_t>(minute) << 8) | static_cast<std::uint32_t>(second);
            b[at] = code;
            for (int k = 0; k < 4; ++k)
                b[at + 1 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(stamp >> (24 - 8 * k));
            for (std::size_t o = 5; o + 2 < len; o += 2) {
                seed = seed * 1103515245u + 12345u;
                put16(at + o, 200 + static_cast<int>((seed >> 16) % 200));
            }
            unsigned sum = 0;
            for (std::size_t k = 0; k + 1 < len; ++k) sum += b[at + k];
            b[at + len - 1] = static_cast<std::uint8_t>(sum);
            at += len;
        }
        return b;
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

void openLog(benchmark::State& state, const std::vector<std::uint8_t>& image) {
    std::size_t records = 0, store = 0, heap = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto doc = eventlog::ListDocument::openImage(image, {}).value();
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
// The generator's full 1421 station log.
void BM_OpenFullLog(benchmark::State& state) { openLog(state, fullLog()); }
BENCHMARK(BM_OpenFullLog)->Unit(benchmark::kMillisecond);
// 40 000 short records.
void BM_OpenDenseLog(benchmark::State& state) { openLog(state, denseLog()); }
BENCHMARK(BM_OpenDenseLog)->Unit(benchmark::kMillisecond);

// Open, then the texts of the 40 lines the viewer shows first (the end of the log, where
// the current line is): what stands between choosing a file and a list to work with.
void BM_OpenAndDrawFirstScreen(benchmark::State& state) {
    std::size_t decoded = 0;
    for (auto _ : state) {
        auto doc = eventlog::ListDocument::openImage(fullLog(), {}).value();
        const std::size_t lines = doc->list().lineCount();
        for (std::size_t l = lines > 40 ? lines - 40 : 0; l < lines; ++l) benchmark::DoNotOptimize(doc->lineTexts(l));
        decoded = doc->rows().decodedCount();
    }
    state.counters["rows_decoded"] = static_cast<double>(decoded);
}
BENCHMARK(BM_OpenAndDrawFirstScreen)->Unit(benchmark::kMillisecond);

// Open, then every row decoded in order (what an export or a graph over the whole log reads).
void BM_OpenAndDecodeEveryRow(benchmark::State& state) {
    for (auto _ : state) {
        auto doc = eventlog::ListDocument::openImage(fullLog(), {}).value();
        doc->rows().decodeAll();
        benchmark::DoNotOptimize(doc->rows().decodedCount());
    }
}
BENCHMARK(BM_OpenAndDecodeEveryRow)->Unit(benchmark::kMillisecond);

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
    if (const Outcome loaded = log.loadImage(fullLog()); !loaded) {
        state.SkipWithError(loaded.text().c_str());
        return;
    }
    const auto locale = text::Locale::ruRU();
    for (auto _ : state) {
        auto rows = eventlog::buildDecodedRows(log, locale, true);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_DecodeAllRows)->Unit(benchmark::kMillisecond);

// A kind box clicked: the index vector rebuilt over the whole log.
void BM_Refilter(benchmark::State& state) {
    auto doc = eventlog::ListDocument::openImage(fullLog(), {}).value();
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
    auto doc = eventlog::ListDocument::openImage(fullLog(), {}).value();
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
