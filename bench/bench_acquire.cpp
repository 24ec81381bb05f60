// Reading a whole event log over a pseudo-terminal, against the wire-time floor: the
// simulated device (served in this process by the pty server, as lumo-sim serves it) paces
// its answers at 115200 baud, 11 bits a byte, and the log read of the program talks to it
// through the POSIX serial port. The floor counts every byte both ways of every exchange the
// read makes; floor_ratio = floor / elapsed, so 1.0 means our side adds no time of its own.
//
// Controller: the version read, the two 14xx header reads, the window address (two echoes)
// and 4096 block reads of 8 + 133 bytes. Registrator: the window address and 4469 block reads,
// every 9th answered by 37 bytes instead of 133.

#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "core/acquire/controller_read.h"
#include "core/acquire/registrator_read.h"
#include "core/acquire/registrator_state.h"
#include "core/link/link.h"
#include "core/link/serial_port.h"
#include "core/text/locale.h"
#include "sim/pty_server.h"
#include "sim/sim.h"

namespace {

using namespace lumo;

constexpr int kBaud = 115200;

double wireSeconds(double bytes) { return bytes * 11.0 / kBaud; }

// A device served on a pseudo-terminal by a thread of this process, and a link to it.
class PtyBench {
public:
    PtyBench(sim::DeviceKind kind, std::uint16_t version)
        : m_dir(std::filesystem::temp_directory_path() /
                ("lumo-bench-acquire-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(m_dir);
        sim::DeviceOptions options = sim::defaultOptions(kind);
        options.pacing = true;
        options.listenBaud = kBaud;
        m_device = std::make_shared<sim::Device>(kind, version, options);
        m_server = std::make_unique<sim::PtyServer>(m_device);
        const std::string path = (m_dir / "tty").string();
        std::string error;
        if (!m_server->open(path, error)) {
            m_error = error;
            return;
        }
        m_thread = std::thread([this] { m_server->serve([this] { return m_stop.load(); }, 5); });
        auto opened = link::openSerialPort(path);
        if (!opened->port) {
            m_error = "cannot open " + path;
            return;
        }
        m_link.attachPort(std::move(opened->port), path);
        const bool lines = kind == sim::DeviceKind::Registrator;
        // The time-outs of a slow line: a read returns as soon as its bytes are there, so they
        // cost nothing, but on a loaded machine the 100 ms of 115200 baud can expire before
        // the serving thread runs, which would measure the machine instead of the read.
        if (!m_link.applyLineSettings({kBaud, lines, lines}) ||
            !m_link.setTimeouts(link::ReadTimeouts::forSpeed(1200))) {
            m_error = "cannot set up " + path;
            return;
        }
        m_link.setSpeed(kBaud);
        m_link.setAddress(1);
    }
    ~PtyBench() {
        m_link.closePort();
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        m_server.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    const std::string& error() const { return m_error; }
    link::Link& link() { return m_link; }
    std::filesystem::path archive() const { return m_dir / "archive"; }

private:
    std::filesystem::path m_dir;
    std::shared_ptr<sim::Device> m_device;
    std::unique_ptr<sim::PtyServer> m_server;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    link::Link m_link;
    std::string m_error;
};

// Argument 1: with the link monitor recording every frame, as while "Монитор обмена" is
// open; 0 without. The two run side by side: the monitor must cost the read nothing
// measurable (within 2 %).
void BM_ControllerLogOverPty(benchmark::State& state) {
    PtyBench bench(sim::DeviceKind::Controller, 1421);
    if (!bench.error().empty()) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    link::LinkMonitor monitor;
    if (state.range(0) != 0) bench.link().setObserver(&monitor);
    const std::atomic<bool> stop{false};
    acquire::ControllerReadOptions options;
    options.archiveRoot = bench.archive();
    double floorSeconds = 0;
    for (auto _ : state) {
        const auto r = acquire::readControllerLog(bench.link(), options, {}, stop);
        if (!r || !r->headerWritten) {
            state.SkipWithError(r ? "the header was not read" : r.text().c_str());
            break;
        }
        // Version (8 + 7), header reads 0x5000 x 33 (8 + 71) and 0x515D x 6 (8 + 17), the
        // two window echoes (8 + 8 each), the blocks.
        floorSeconds += wireSeconds(15 + 79 + 25 + 2 * 16 + acquire::kControllerBlocks * (8.0 + 133.0));
    }
    state.counters["wire_floor_s"] = benchmark::Counter(floorSeconds, benchmark::Counter::kAvgIterations);
    state.counters["floor_ratio"] = benchmark::Counter(floorSeconds, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 524288);
    state.counters["frames_seen"] = static_cast<double>(monitor.counters().requests + monitor.counters().answers);
    bench.link().setObserver(nullptr);
}

void BM_RegistratorLogOverPty(benchmark::State& state) {
    PtyBench bench(sim::DeviceKind::Registrator, 0);
    if (!bench.error().empty()) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    // The log table comes from the state read, done once before the timed reads.
    const auto read = acquire::howFullRegistrator(bench.link(), text::Locale::ruRU());
    const acquire::RegistratorState& registrator = *read;
    if (!read || registrator.lines.empty()) {
        state.SkipWithError(read ? "the registrator lists no log" : read.text().c_str());
        return;
    }
    const std::atomic<bool> stop{false};
    acquire::RegistratorReadOptions options;
    options.archiveRoot = bench.archive();
    double floorSeconds = 0;
    for (auto _ : state) {
        auto selection = acquire::selectionFromLines({registrator.lines.front().text}, registrator);
        const auto r = acquire::readRegistratorLogs(bench.link(), selection, options, {}, stop);
        if (!r) {
            state.SkipWithError(r.text().c_str());
            break;
        }
        double bytes = 2 * 16;
        for (int i = 0; i < acquire::kRegistratorBlocks; ++i)
            bytes += 8.0 + static_cast<double>(acquire::registratorBlockLength(i));
        floorSeconds += wireSeconds(bytes);
    }
    state.counters["wire_floor_s"] = benchmark::Counter(floorSeconds, benchmark::Counter::kAvgIterations);
    state.counters["floor_ratio"] = benchmark::Counter(floorSeconds, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 524416);
}

// A whole log takes about a minute at 115200 baud: one read each.
// Run with --benchmark_enable_random_interleaving=true: the two kinds alternate, so a machine
// that gets busier during the run does not count against one of them.
BENCHMARK(BM_ControllerLogOverPty)
    ->ArgName("monitor")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_RegistratorLogOverPty)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
