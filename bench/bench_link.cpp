// Reading the controller's memory window over a paced simulated line, against the wire-time
// floor: every block is an 8-byte request and a 133-byte answer, 11 bits a byte. Our side
// should add no idle time of its own, so the ratio floor / elapsed should stay near 1.

#include <benchmark/benchmark.h>

#include <chrono>

#include "core/link/frames.h"
#include "core/link/link.h"
#include "core/link/link_monitor.h"
#include "core/link/serial_port.h"
#include "sim/sim.h"

namespace {

using namespace lumo;

void BM_WindowRead(benchmark::State& state) {
    const int baud = static_cast<int>(state.range(0));
    const int blocks = static_cast<int>(state.range(1));
    sim::registerSimPorts();
    auto opened = link::openSerialPort("sim:controller:1421:pacing");
    if (!opened->port) {
        state.SkipWithError("cannot open the simulated port");
        return;
    }
    link::Link l;
    l.attachPort(std::move(opened->port), "sim:controller:1421:pacing");
    if (!l.applyLineSettings({baud, false, false}) || !l.setTimeouts(link::ReadTimeouts::forSpeed(baud))) {
        state.SkipWithError("cannot set up the simulated port");
        return;
    }
    l.setSpeed(baud);

    std::array<std::uint8_t, 133> answer{};
    double floorSeconds = 0;
    for (auto _ : state) {
        for (std::uint16_t reg : {link::kWindowHigh, link::kWindowLow}) {
            auto req = link::writeSingleRequest(1, reg, 0);
            if (l.exchange(req, answer, 8, 31) != 8) state.SkipWithError("window address not echoed");
        }
        auto req = link::readHoldingRequest(1, link::kWindowBlock, 64);
        for (int i = 0; i < blocks; ++i) {
            std::size_t n = l.exchange(req, answer, answer.size(), 31);
            if (n != answer.size()) {
                state.SkipWithError("short block");
                break;
            }
            benchmark::DoNotOptimize(answer);
        }
        floorSeconds += (2.0 * (8 + 8) + blocks * (8.0 + 133.0)) * 11.0 / baud;
    }
    state.counters["wire_floor_s"] = benchmark::Counter(floorSeconds, benchmark::Counter::kAvgIterations);
    // floor / elapsed: 1.0 means the link adds nothing to the wire time.
    state.counters["floor_ratio"] = benchmark::Counter(floorSeconds, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * blocks * 128);
}

BENCHMARK(BM_WindowRead)->Args({115200, 256})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// What the monitor spends on one block of a log read (the request and its 133-byte answer:
// copy, decode, count, keep), against the 12 ms the pair takes on the wire at 115200 baud.
void BM_MonitorRecordsABlockExchange(benchmark::State& state) {
    link::LinkMonitor monitor(20000);
    const auto req = link::readHoldingRequest(1, link::kWindowBlock, 64);
    std::vector<std::uint8_t> answer(133, 0x11);
    answer[0] = 1;
    answer[1] = 3;
    answer[2] = 128;
    for (auto _ : state) {
        monitor.onLinkEvent({link::LinkEvent::Kind::Request, req, 1, {}, "/dev/ttyUSB0"});
        monitor.onLinkEvent(
            {link::LinkEvent::Kind::Answer, answer, 1, std::chrono::microseconds{11500}, "/dev/ttyUSB0"});
    }
    state.counters["share_of_wire_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * ((8.0 + 133.0) * 11.0 / 115200),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MonitorRecordsABlockExchange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
