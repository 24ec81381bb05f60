// Cold costs: every iteration starts a fresh process, as a user does, so nothing is warm
// but the page cache. Wall time from the spawn to the end of the process is the
// iteration's time; counters give the best run ("best_ms") and the peak resident memory
// of the process ("peak_MB", the largest of the runs).
//
// The reference is a naive Python reader of the same log (bench/naive_log_reader.py:
// header, seam, records, kinds, time order, fill; no text). BM_LogInfoAgainstNaiveReader
// runs both side by side, in turns, and reports the ratio of their best times
// ("ratio" = lumo-cli / Python; the bar is 0.25). Both print the counts of the
// log, which are compared first, so the two are known to read the same thing.
//
// The window program is measured from its `main` to its first painted frame (it prints
// that time when LUMO_FIRST_FRAME_EXIT is set) on the offscreen platform and on two
// cores: "main_to_frame_ms" is the best of the runs; the bar is 300 ms. A figure past its
// bar makes the benchmark report an error.
//
// LUMO_BENCH_CLI=/path/to/lumo-cli and LUMO_BENCH_GUI=/path/to/lumo measure other builds.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sim/log_generator.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    double ms = 0;
    double peakMB = 0;
    bool ok = false;
    std::string out;  // stdout, when asked for
    std::string err;  // stderr, when asked for
};

const fs::path& workFolder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("lumo-bench-startup-" + std::to_string(::getpid()));
        fs::create_directories(d / "runtime");
        fs::permissions(d / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directories(d / "home");
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(workFolder(), ec);
        });
        return d;
    }();
    return dir;
}

// The generator's full 1421 log, written once.
const std::string& fullLogFile() {
    static const std::string path = [] {
        lumo::sim::LogOptions generated;
        generated.version = 1421;
        const std::vector<std::uint8_t> image = lumo::sim::generateLog(generated);
        const fs::path p = workFolder() / "full1421.fls";
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        return p.string();
    }();
    return path;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts argv with `env` added to the environment, waits for its end; stdout and stderr
// go to files when kept, else to /dev/null. With `twoCores` the process runs on the first
// two CPUs this one may use.
Run run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}, bool keepOutput = false,
        bool twoCores = false) {
    Run r;
    const fs::path outFile = workFolder() / "stdout.txt", errFile = workFolder() / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, keepOutput ? outFile.c_str() : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, keepOutput ? errFile.c_str() : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e) envStrings.emplace_back(*e);
    envStrings.insert(envStrings.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    cpu_set_t saved;
    CPU_ZERO(&saved);
    sched_getaffinity(0, sizeof saved, &saved);
    if (twoCores) {
        cpu_set_t two;
        CPU_ZERO(&two);
        int taken = 0;
        for (int c = 0; c < CPU_SETSIZE && taken < 2; ++c)
            if (CPU_ISSET(c, &saved)) {
                CPU_SET(c, &two);
                ++taken;
            }
        sched_setaffinity(0, sizeof two, &two);
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    if (twoCores) sched_setaffinity(0, sizeof saved, &saved);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    r.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (keepOutput) {
        r.out = readFile(outFile);
        r.err = readFile(errFile);
    }
    return r;
}

// The targets are bars: a figure past its limit turns the benchmark into an error that
// names both, so a run that misses one cannot be read as a pass.
void bar(benchmark::State& state, const char* what, double value, double limit) {
    if (state.error_occurred() || value <= limit) return;
    const std::string message =
        std::string(what) + " " + std::to_string(value) + " is past its limit " + std::to_string(limit);
    state.SkipWithError(message.c_str());
}

// Runs a command once per iteration and reports its best time and peak memory.
void coldRuns(benchmark::State& state, const std::vector<std::string>& argv) {
    double best = 1e300, peak = 0;
    for (auto _ : state) {
        const Run r = run(argv);
        if (!r.ok) {
            state.SkipWithError("the command failed");
            return;
        }
        state.SetIterationTime(r.ms / 1000.0);
        best = std::min(best, r.ms);
        peak = std::max(peak, r.peakMB);
    }
    state.counters["best_ms"] = best;
    state.counters["peak_MB"] = peak;
}

// LUMO_BENCH_CLI and LUMO_BENCH_GUI name other builds of the programs, so that a build
// before a change and one after it are measured side by side with the same benchmark.
std::string programPath(const char* variable, const char* built) {
    const char* other = std::getenv(variable);
    return other != nullptr && *other != '\0' ? other : built;
}

const std::string kCli = programPath("LUMO_BENCH_CLI", LUMO_CLI_PROGRAM);
const std::vector<std::string> kNaiveReader = {LUMO_PYTHON3, LUMO_NAIVE_READER};

// A fresh `lumo-cli crc 01`: the fixed cost of every command (bar: 15 ms).
void BM_ColdCrc(benchmark::State& state) {
    coldRuns(state, {kCli, "crc", "01"});
    bar(state, "best_ms", state.counters["best_ms"], 15.0);
}
BENCHMARK(BM_ColdCrc)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColdLogInfo(benchmark::State& state) { coldRuns(state, {kCli, "log", "info", fullLogFile()}); }
BENCHMARK(BM_ColdLogInfo)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColdNaiveReader(benchmark::State& state) {
    auto argv = kNaiveReader;
    argv.push_back(fullLogFile());
    coldRuns(state, argv);
}
BENCHMARK(BM_ColdNaiveReader)->UseManualTime()->Unit(benchmark::kMillisecond);

// "kind N: count" of the reader and "<caption>: count" of lumo-cli, in kind order.
std::vector<long> countsOf(const std::string& out, bool cli) {
    std::vector<long> counts;
    std::istringstream in(out);
    std::string line;
    int kindLines = 0;
    while (std::getline(in, line)) {
        const auto colon = line.rfind(": ");
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(0, colon);
        const char* value = line.c_str() + colon + 2;
        if (key == "records") counts.push_back(std::atol(value));
        else if (!cli && key.rfind("kind ", 0) == 0) counts.push_back(std::atol(value));
        else if (cli && kindLines < 9 && key != "result" && key != "version" && key != "family") {
            counts.push_back(std::atol(value));
            ++kindLines;
        }
    }
    return counts;
}

// lumo-cli log info against the naive reader, in turns, in one run.
void BM_LogInfoAgainstNaiveReader(benchmark::State& state) {
    const std::vector<std::string> cli = {kCli, "log", "info", fullLogFile()};
    auto reader = kNaiveReader;
    reader.push_back(fullLogFile());
    const Run c = run(cli, {}, true), p = run(reader, {}, true);
    if (!c.ok || !p.ok) {
        state.SkipWithError("lumo-cli or the reference reader failed");
        return;
    }
    if (countsOf(c.out, true) != countsOf(p.out, false) || countsOf(c.out, true).size() != 10) {
        state.SkipWithError("lumo-cli and the reference reader count the log differently");
        return;
    }
    double bestCli = 1e300, bestPython = 1e300;
    for (auto _ : state) {
        const Run a = run(cli), b = run(reader);
        state.SetIterationTime(a.ms / 1000.0);
        bestCli = std::min(bestCli, a.ms);
        bestPython = std::min(bestPython, b.ms);
    }
    state.counters["cli_ms"] = bestCli;
    state.counters["python_ms"] = bestPython;
    state.counters["ratio"] = bestCli / bestPython;
    bar(state, "lumo-cli / reference reader", bestCli / bestPython, 0.25);
}
BENCHMARK(BM_LogInfoAgainstNaiveReader)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every decoded row as tab-separated text (bar: a peak of 30 MB).
void BM_ColdLogRowsTsv(benchmark::State& state) {
    coldRuns(state, {kCli, "log", "rows", fullLogFile(), "--tsv"});
    bar(state, "peak_MB", state.counters["peak_MB"], 30.0);
}
BENCHMARK(BM_ColdLogRowsTsv)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColdLogListTsv(benchmark::State& state) { coldRuns(state, {kCli, "log", "list", fullLogFile(), "--tsv"}); }
BENCHMARK(BM_ColdLogListTsv)->UseManualTime()->Unit(benchmark::kMillisecond);

// The event-list export of every line to CSV and to an .xlsx workbook.
void BM_ColdLogExportCsv(benchmark::State& state) {
    coldRuns(state, {kCli, "log", "export", fullLogFile(), "--csv", (workFolder() / "out.csv").string()});
}
BENCHMARK(BM_ColdLogExportCsv)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColdLogExportXlsx(benchmark::State& state) {
    coldRuns(state, {kCli, "log", "export", fullLogFile(), "--xlsx", (workFolder() / "out.xlsx").string()});
}
BENCHMARK(BM_ColdLogExportXlsx)->UseManualTime()->Unit(benchmark::kMillisecond);

#ifdef LUMO_GUI_PROGRAM
// The window program from its main to the first frame: /0 the main window alone, /1 with
// the full log on the command line (the event list's first lines painted).
void BM_WindowFirstFrame(benchmark::State& state) {
    std::vector<std::string> argv = {programPath("LUMO_BENCH_GUI", LUMO_GUI_PROGRAM)};
    if (state.range(0) == 1) argv.push_back(fullLogFile());
    const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "LUMO_FIRST_FRAME_EXIT=1",
                                          "XDG_RUNTIME_DIR=" + (workFolder() / "runtime").string(),
                                          "HOME=" + (workFolder() / "home").string(),
                                          "XDG_CONFIG_HOME=" + (workFolder() / "home" / ".config").string()};
    double best = 1e300, bestFrame = 1e300, peak = 0;
    for (auto _ : state) {
        const Run r = run(argv, env, true, true);
        const auto at = r.err.find("first frame: ");
        if (!r.ok || at == std::string::npos) {
            state.SkipWithError(("the window program showed no frame: " + r.err).c_str());
            return;
        }
        state.SetIterationTime(r.ms / 1000.0);
        best = std::min(best, r.ms);
        bestFrame = std::min(bestFrame, std::atof(r.err.c_str() + at + 13));
        peak = std::max(peak, r.peakMB);
    }
    state.counters["best_ms"] = best;
    state.counters["main_to_frame_ms"] = bestFrame;
    state.counters["peak_MB"] = peak;
    bar(state, "main_to_frame_ms", bestFrame, 300.0);
}
BENCHMARK(BM_WindowFirstFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
#endif

}  // namespace

BENCHMARK_MAIN();
