// The event-log report of a 40 000-line log: the report and its supplement computed from
// the open log (every line selected), then both laid out into one PDF file as lumo-cli
// log report --pdf writes it.
//
// Counters: "rows" printed by the report, "pages" of the PDF.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <memory>

#include "core/eventlog/fls_format.h"
#include "core/eventlog/list_document.h"
#include "core/reports/event_log_report.h"
#include "print/report_painter.h"

namespace {

using namespace lumo;

// 40 000 measurement records (currents, voltages and the one-word telemetry records) every
// 15 seconds after a 1421 header: the most lines a log file holds.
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

std::unique_ptr<eventlog::ListDocument> openDense() {
    auto doc = eventlog::ListDocument::openImage(denseLog(), {}).value();
    if (doc) doc->list().selectAll();
    return doc;
}

void BM_BuildEventLogReport(benchmark::State& state) {
    const auto doc = openDense();
    if (!doc) {
        state.SkipWithError("the generated log did not load");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto reports = reports::buildEventLogReports(*doc, {"bench.fls"});
        rows = reports.front().rows.size();
        benchmark::DoNotOptimize(reports);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BuildEventLogReport)->Unit(benchmark::kMillisecond);

void BM_EventLogReportToPdf(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench_report";
    static char* argv[] = {name, nullptr};
    static const auto app = print::makeOffscreenApplication(argc, argv);
    const auto doc = openDense();
    if (!doc) {
        state.SkipWithError("the generated log did not load");
        return;
    }
    const auto file = std::filesystem::temp_directory_path() / "lumo_bench_report.pdf";
    int pages = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto reports = reports::buildEventLogReports(*doc, {"bench.fls"});
        rows = reports.front().rows.size();
        std::string error;
        if (!print::writeReportsPdf(file, reports, QStringLiteral("18.12.2026 13:00:00"), &error, &pages)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    std::filesystem::remove(file);
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_EventLogReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
