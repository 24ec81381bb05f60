// What a crash in the middle of a save leaves behind, for every kind of file the programs
// write: a log read from the simulated controller (.fls), a setpoints file (.ust),
// OptSPO.ini, SPO.ini and the event-list export as CSV, XLS and XLSX.
//
// The product's own code makes each file. When it enters the atomic writer, the test
// forks one writer per fault point from that moment (so the device read before it is done
// once), and each child kills itself with SIGKILL from the writer's fault-point hook at
// its point: on entry, after creating the temporary file, after each piece of content,
// after the flush, the close, the rename and the folder flush. SIGKILL is only ever taken
// between system calls, so stopping the writer at each boundary of its calls, with the
// content cut into small pieces, reaches every state a killed writer can leave on disk;
// timed kills would mostly land before or after the short write and never show that they
// had hit it. A child that is not killed proves that its file did not go through the
// atomic writer.
//
// After each kill the target must be the old file, whole, up to the rename and the new
// one, whole, from it on; only the killed writer's temporary file may stand beside it.
// Those temporaries stay for the later kills, and at the end the test process itself
// finishes the write beside all of them, which must succeed and remove them once old.

#include "core/acquire/acquire_support.h"
#include "core/acquire/controller_read.h"
#include "core/app/ini.h"
#include "core/app/recent_files.h"
#include "core/app/settings.h"
#include "core/eventlog/list_document.h"
#include "core/model/param_table.h"
#include "core/model/setpoints_file.h"
#include "core/reports/event_list_export.h"
#include "core/text/atomic_file.h"
#include "core/text/locale.h"
#include "sim/log_generator.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lumo {
namespace {

namespace fs = std::filesystem;
using acquire::test::ScratchDir;

// --- The fault points --------------------------------------------------------------------

std::atomic<int> g_stepsLeft{-1};  // a child kills itself at the step that takes this to 0
std::vector<text::AtomicWriteStep> g_steps;
bool g_inChild = false;

void countOrKill(text::AtomicWriteStep step) {
    g_steps.push_back(step);
    if (g_stepsLeft.fetch_sub(1) == 1) ::kill(::getpid(), SIGKILL);
}

std::string content(const fs::path& p) {
    std::string bytes;
    return text::readFile(p, bytes) ? bytes : std::string("<missing>");
}

bool isTemporary(const fs::path& p) { return p.filename().string().find(text::kTemporaryMarker) != std::string::npos; }

std::set<fs::path> temporariesIn(const fs::path& folder) {
    std::set<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (isTemporary(e.path())) found.insert(e.path());
    return found;
}

// The temporaries whose writer's process id has been taken by another process since:
// those must stay.
std::set<fs::path> ofLiveWriters(const std::set<fs::path>& temporaries) {
    std::set<fs::path> live;
    for (const auto& t : temporaries) {
        const std::string name = t.filename().string();
        const auto at = name.rfind(text::kTemporaryMarker) + text::kTemporaryMarker.size();
        const pid_t pid = static_cast<pid_t>(std::stol(name.substr(at)));
        if (::kill(pid, 0) == 0 || errno == EPERM) live.insert(t);
    }
    return live;
}

// --- The writers ------------------------------------------------------------------------

// One kind of file: `write` saves it into `root` by the product's code and returns the
// file it wrote (empty on failure); `old` is what stands there before (valid for the
// product, which reads some files before it writes them); `chunk` the longest single
// write.
struct Kind {
    const char* name;
    std::size_t chunk;
    std::function<std::string()> old;
    std::function<fs::path(const fs::path& root)> write;
    // A workbook holds its creation time: two writes are compared by their cells.
    bool comparedByReader = false;
};

const eventlog::EventTime kReadTime{2026, 12, 16, 9, 5, 7};

// The controller log read, from a fresh simulated controller, as `lumo-cli log read` and
// the window program do it.
fs::path readControllerLog(const fs::path& root) {
    sim::registerSimPorts();
    sim::resetDevices();
    const std::string port = "sim:controller:1421";
    sim::deviceFor(port)->setClock({9, 7, 14, 5, 3, 7}, false);
    link::Link link(acquire::test::uniqueName("crash_lock"));
    if (!acquire::test::openByLinkTest(link, port)) return {};
    acquire::ControllerReadOptions o;
    o.archiveRoot = root;
    o.now = [] { return kReadTime; };
    std::atomic<bool> stop{false};
    const auto r = acquire::readControllerLog(link, o, {}, stop);
    return r ? r->file : fs::path();
}

// The event-list export of the first lines of a generated log, with the document it reads
// its rows from (the export refers to it and must not outlive it).
struct ListExport {
    decltype(eventlog::ListDocument::openImage({}, eventlog::OpenOptions{}).value()) document;
    std::optional<reports::EventListExport> rows;
    explicit operator bool() const { return rows.has_value(); }
    const reports::EventListExport& operator*() const { return *rows; }
};

ListExport eventListExport() {
    sim::LogOptions generated;
    generated.records = 400;
    const auto image = sim::generateLog(generated);
    ListExport e;
    e.document = eventlog::ListDocument::openImage(image, eventlog::OpenOptions{}).value();
    if (!e.document) return e;
    e.document->list().clearSelection();
    for (std::size_t line = 0; line < 60; ++line) e.document->list().setSelected(line, true);
    e.rows = reports::buildEventListExport(*e.document);
    return e;
}

std::vector<Kind> kinds() {
    std::vector<Kind> k;
    k.push_back({"fls", 4096,
                 [] {
                     sim::LogOptions generated;
                     generated.seed = 7;
                     const auto image = sim::generateLog(generated);
                     return std::string(image.begin(), image.end());
                 },
                 [](const fs::path& root) { return readControllerLog(root); }});
    k.push_back({"ust", 16384, [] { return model::setpointsFileBytes(*model::familyTable(1308), 1308); },
                 [](const fs::path& root) {
                     const fs::path file = root / "куст_1_скважина_2.ust";
                     return model::saveSetpointsFile(*model::familyTable(1421), 1421, file).ok() ? file : fs::path();
                 }});
    k.push_back({"OptSPO.ini", 4,
                 [] { return std::string("[Port]\r\nPort=COM3\r\nSpeed=9600\r\n[Other]\r\nKeep=1\r\n"); },
                 [](const fs::path& root) {
                     app::SettingsLocation location{root, root, true};
                     app::Settings settings = app::initialSettings(root);
                     app::Settings edited = settings;
                     edited.portName = "COM7";
                     edited.speed = "115200";
                     return app::applySettings(settings, edited, location).ok() ? location.optSpoPath() : fs::path();
                 }});
    k.push_back({"SPO.ini", 2, [] { return std::string("[FilesGEv]\r\n0=C:\\old.fls\r\n[1421]\r\nKeep=1\r\n"); },
                 [](const fs::path& root) {
                     app::RecentFiles recent;
                     for (const char* f : {"C:\\Архив\\a.fls", "C:\\Архив\\b.fls", "C:\\Архив\\c.ust"}) recent.add(f);
                     const fs::path file = root / app::kSpoFileName;
                     return recent.save(file, file) ? file : fs::path();
                 }});
    k.push_back({"csv", 128, [] { return std::string("№;Дата;\r\n1;01.01.2020;\r\n"); },
                 [](const fs::path& root) {
                     const auto e = eventListExport();
                     const fs::path file = root / "список.csv";
                     return e && reports::writeEventListCsv(file, *e) ? file : fs::path();
                 }});
    k.push_back({"xls", 256, [] { return std::string(2000, 'o'); },
                 [](const fs::path& root) {
                     const auto e = eventListExport();
                     const fs::path file = root / "список.xls";
                     return e && reports::writeEventListSpreadsheet(file, *e, text::Locale::ruRU()) ? file : fs::path();
                 }});
    Kind xlsx{"xlsx", 64, [] { return std::string(3000, 'o'); },
              [](const fs::path& root) {
                  const auto e = eventListExport();
                  const fs::path file = root / "список.xlsx";
                  return e && reports::writeEventListSpreadsheet(file, *e, text::Locale::ruRU()) ? file : fs::path();
              }};
    xlsx.comparedByReader = true;
    k.push_back(xlsx);
    return k;
}

// --- The XLSX reader -----------------------------------------------------------------------

// openpyxl opens each file and gives its cells; they must all be the same workbook.
std::string workbooksRead(const std::vector<fs::path>& files) {
    std::string cmd = std::string(fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3") +
                      " -c '\n"
                      "import sys, zipfile, openpyxl\n"
                      "out = []\n"
                      "for f in sys.argv[1:]:\n"
                      "    assert zipfile.ZipFile(f).testzip() is None, f\n"
                      "    ws = openpyxl.load_workbook(f, read_only=True).active\n"
                      "    out.append(repr([[c for c in r] for r in ws.iter_rows(values_only=True)]))\n"
                      "print(len(set(out)), len(out))\n"
                      "'";
    for (const auto& f : files) cmd += " '" + f.string() + "'";
    const lumo::testing::RunResult read = lumo::testing::shell(cmd);
    return read.exitCode == 0 ? read.out : read.out + " (the reader failed)";
}

// --- The test ----------------------------------------------------------------------------

// The kill loop, run when the product enters the atomic writer: one child per fault point
// resumes the write from here and dies at its point; the test process waits for it and
// looks at the folder.
struct KillLoop {
    const Kind* kind = nullptr;
    fs::path target;
    std::string old;
    std::size_t steps = 0;      // after entering
    std::size_t renamedAt = 0;  // the rename is step renamedAt (from 1)
    bool ran = false;

    std::vector<std::string> afterRename;  // the target after each kill past the rename
    std::set<fs::path> leftovers;
    std::size_t kills = 0;

    void run();
};

KillLoop* g_loop = nullptr;

void forkAtEntry(text::AtomicWriteStep step) {
    if (step == text::AtomicWriteStep::Begin && g_loop != nullptr && !g_loop->ran) g_loop->run();
}

void KillLoop::run() {
    ran = true;
    text::setAtomicWriteHook(nullptr);
    const std::string& name = kind->name;
    for (std::size_t k = 0; k <= steps; ++k) {
        ASSERT_TRUE(text::writeFileAtomically(target, old));
        const pid_t pid = ::fork();
        if (pid == 0) {
            g_inChild = true;
            ::alarm(60);  // a child that hangs fails the test instead of holding it
            if (k == 0) ::kill(::getpid(), SIGKILL);
            g_stepsLeft = static_cast<int>(k);
            text::setAtomicWriteHook(&countOrKill, kind->chunk);
            return;  // into the product's write
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << name << " point " << k << ": the writer was not killed there, so this file does not go "
            << "through the atomic writer (status " << status << ")";
        ++kills;
        const bool renamed = k >= renamedAt;
        const std::string now = content(target);
        if (renamed) {
            afterRename.push_back(now);
        } else {
            EXPECT_EQ(now.size(), old.size()) << name << " point " << k;
            EXPECT_TRUE(now == old) << name << " point " << k << ": not the old file";
        }
        // Only the killed writer's own temporary file is new beside the target.
        std::set<fs::path> added;
        for (const auto& t : temporariesIn(target.parent_path()))
            if (!leftovers.count(t)) added.insert(t);
        if (k == 0 || renamed) {
            EXPECT_TRUE(added.empty()) << name << " point " << k;
        } else {
            ASSERT_EQ(added.size(), 1u) << name << " point " << k;
            const std::string own = std::string(text::kTemporaryMarker) + std::to_string(pid) + "-";
            EXPECT_NE(added.begin()->filename().string().find(own), std::string::npos) << added.begin()->filename();
        }
        leftovers.insert(added.begin(), added.end());
    }
    EXPECT_EQ(leftovers.size(), renamedAt - 1) << name << ": every kill between creation and rename leaves one";
    // The write the test process now finishes finds them old, their writers gone.
    const auto longAgo = fs::file_time_type::clock::now() - text::kStaleTemporaryAge - std::chrono::minutes(1);
    for (const auto& t : leftovers) fs::last_write_time(t, longAgo);
    ASSERT_TRUE(text::writeFileAtomically(target, old));
}

class CrashSafety : public ::testing::TestWithParam<Kind> {};

TEST_P(CrashSafety, AKilledWriterLeavesTheOldFileOrTheNewOneWhole) {
    const Kind& kind = GetParam();
    ScratchDir dir;
    const fs::path root = dir.path();
    const std::string old = kind.old();

    // A whole write, its steps counted; where it goes (a log's name comes from what the
    // device holds) and what it holds. Files the product reads before writing them are
    // given their old content first.
    g_steps.clear();
    g_stepsLeft = -1;
    text::setAtomicWriteHook(&countOrKill, kind.chunk);
    fs::path target = kind.write(root);
    ASSERT_FALSE(target.empty()) << kind.name;
    ASSERT_TRUE(text::writeFileAtomically(target, old));
    g_steps.clear();
    ASSERT_EQ(kind.write(root), target) << kind.name;
    text::setAtomicWriteHook(nullptr);
    const std::vector<text::AtomicWriteStep> steps(g_steps.begin() + 1, g_steps.end());
    ASSERT_EQ(g_steps.front(), text::AtomicWriteStep::Begin);
    const std::string reference = content(target);
    ASSERT_TRUE(reference != old) << kind.name;
    ASSERT_EQ(std::count(steps.begin(), steps.end(), text::AtomicWriteStep::Renamed), 1)
        << kind.name << ": the product writes the file exactly once";
    ASSERT_GE(std::count(steps.begin(), steps.end(), text::AtomicWriteStep::Wrote), 8)
        << kind.name << ": too few pieces to cut the content at";
    if (kind.comparedByReader) {
        fs::copy_file(target, root / "reference.xlsx");
    }

    KillLoop loop;
    loop.kind = &kind;
    loop.target = target;
    loop.old = old;
    loop.steps = steps.size();
    loop.renamedAt = static_cast<std::size_t>(std::find(steps.begin(), steps.end(), text::AtomicWriteStep::Renamed) -
                                              steps.begin() + 1);
    g_loop = &loop;
    text::setAtomicWriteHook(&forkAtEntry);
    const fs::path finished = kind.write(root);
    if (g_inChild) ::_exit(3);  // a child that outlived its point: the parent reports it
    text::setAtomicWriteHook(nullptr);
    g_loop = nullptr;
    ASSERT_TRUE(loop.ran) << kind.name;
    if (HasFatalFailure()) return;
    RecordProperty("kill_points", static_cast<int>(loop.kills));
    std::printf("%s: %zu kill points, %zu temporaries left behind\n", kind.name, loop.kills, loop.leftovers.size());

    // The write finished beside every temporary file the kills left: the new file, and
    // the old temporaries removed.
    EXPECT_EQ(finished, target) << kind.name;
    const std::string fresh = content(target);
    for (std::size_t i = 0; i < loop.afterRename.size(); ++i)
        EXPECT_TRUE(loop.afterRename[i] == fresh) << kind.name << ": not the new file after the rename";
    if (kind.comparedByReader) {
        fs::copy_file(target, root / "finished.xlsx");
        EXPECT_EQ(workbooksRead({root / "reference.xlsx", root / "finished.xlsx"}), "1 2\n")
            << "the same whole workbook";
    } else {
        EXPECT_TRUE(fresh == reference) << kind.name;
    }
    const auto remaining = temporariesIn(target.parent_path());
    EXPECT_EQ(remaining, ofLiveWriters(remaining)) << kind.name;
}

void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

INSTANTIATE_TEST_SUITE_P(EveryFileKind, CrashSafety, ::testing::ValuesIn(kinds()), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (c == '.') c = '_';
    return n;
});

}  // namespace
}  // namespace lumo
