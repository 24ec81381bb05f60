// The graph page of a whole log: every check box of the family drawn over the whole
// interval, as the viewer does when the user ticks them all, on the generator's full 1421
// station log and on a dense log of 40 000 short records; then single series of each rule
// (steady, running with the rated voltage looked up per record, sensors checked per record).
//
// Counters: "records" per log, "points" drawn in all.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/analysis/chart_page.h"
#include "core/analysis/series_builder.h"
#include "core/eventlog/fls_format.h"
#include "core/eventlog/list_document.h"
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

// 40 000 records every 15 seconds after a 1421 header: currents, voltages and telemetry,
// with a start, a protective stop and a stop by power now and then, zeros to 524 488 bytes.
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
        static constexpr std::uint8_t kCycle[] = {0x3C, 0x58, 0x74, 0x84, 0x79, 0x3C, 0x58, 0x94, 0xA4, 0x79};
        std::uint32_t seed = 12345;
        std::size_t at = eventlog::kHeaderSize;
        for (int n = 0; n < 40000; ++n) {
            std::uint8_t code = kCycle[n % 10];
            if (n % 500 == 499) code = 0x4D;
            if (n % 500 == 0) code = 0x03;
            if (n % 2000 == 1999) code = 0x13;
            const std::size_t len = eventlog::recordLength(code);
            if (at + len > b.size()) break;
            const int t = n * 15;  // seconds from 1 January 2011
            const int day = t / 86400, hour = t / 3600 % 24, minute = t / 60 % 60, second = t % 60;
            const int month = 1 + day / 28, mday = 1 + day % 28;
            const std::uint32_t source = code == 0x13 ? 0u : 1u;
            const std::uint32_t stamp =
                (11u << 28) | (static_cast<std::uint32_t>(month) << 24) | (static_cast<std::uint32_t>(mday) << 19) |
                (static_cast<std::uint32_t>(hour) << 14) | (static_cast<std::uint32_t>(minute) << 8) | (source << 6) |
                static_cast<std::uint32_t>(second);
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

std::unique_ptr<eventlog::ListDocument> open(const std::vector<std::uint8_t>& image) {
    return eventlog::ListDocument::openImage(image, {}).value();
}

// Every box of the family ticked on a page of an open log.
void drawAll(benchmark::State& state, const std::vector<std::uint8_t>& image) {
    const auto doc = open(image);
    if (!doc) {
        state.SkipWithError("the log did not load");
        return;
    }
    std::size_t points = 0;
    for (auto _ : state) {
        analysis::ChartPage page(*doc);
        page.show();
        points = 0;
        for (const analysis::ChartBox& b : page.boxes()) {
            page.setChecked(b.number, true);
            points += page.series(b.number)->points.size();
        }
        benchmark::DoNotOptimize(page.visibleValue());
    }
    state.counters["records"] = static_cast<double>(doc->log().size());
    state.counters["points"] = static_cast<double>(points);
}
void BM_AllSeriesFullLog(benchmark::State& state) { drawAll(state, fullLog()); }
BENCHMARK(BM_AllSeriesFullLog)->Unit(benchmark::kMillisecond);
void BM_AllSeriesDenseLog(benchmark::State& state) { drawAll(state, denseLog()); }
BENCHMARK(BM_AllSeriesDenseLog)->Unit(benchmark::kMillisecond);

// One box over the dense log: 1 voltage (steady), 4 motor current (running, SetpointAt per
// record), 13 intake pressure (sensorStateAt per record), 23 current imbalance.
void BM_OneSeriesDenseLog(benchmark::State& state) {
    const auto doc = open(denseLog());
    const auto box = analysis::chartBox(static_cast<int>(state.range(0)), 1421, 1421);
    const analysis::SeriesSource source{doc->log(), doc->rows(), doc->history(), doc->locale(), doc->summary()};
    const analysis::ChartInterval all{doc->list().logStart(), doc->list().logEnd()};
    for (auto _ : state) benchmark::DoNotOptimize(analysis::seriesPoints(source, *box, all).size());
}
BENCHMARK(BM_OneSeriesDenseLog)->Arg(1)->Arg(4)->Arg(13)->Arg(23)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
