// What the atomic writer does beyond the rename: the order of its system calls as strace,
// an independent observer, records them (the file on the device before the rename, the
// folder after it), the temporary names it never opens, and the temporaries of dead
// writers it clears.

#include "core/text/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace lumo::text {
namespace {

namespace fs = std::filesystem;

class Scratch : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("lumo_durable_" + std::to_string(std::random_device{}()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    static std::string content(const fs::path& p) {
        std::string s;
        return readFile(p, s) ? s : "<missing>";
    }
    static void put(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
    fs::path m_dir;
};

// The child writes LUMO_DURABLE_TARGET when run with this test's name; strace watches it.
TEST(AtomicFileTraced, DISABLED_WriteForTheTrace) {
    const char* target = std::getenv("LUMO_DURABLE_TARGET");
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(writeFileAtomically(target, std::string(100000, 'n')));
}

std::string selfPath() { return fs::read_symlink("/proc/self/exe").string(); }

TEST_F(Scratch, TheFileIsOnTheDeviceBeforeTheRenameAndTheFolderAfterIt) {
    if (std::system("strace -V >/dev/null 2>&1") != 0)
        GTEST_FAIL() << "strace is not installed (Debian package strace)";
    const fs::path target = m_dir / "f.ini";
    put(target, "old");
    const fs::path log = m_dir / "trace";
    // LeakSanitizer cannot run under ptrace: the traced child of a sanitizer build goes without it.
    const std::string cmd =
        "ASAN_OPTIONS=detect_leaks=0 LUMO_DURABLE_TARGET='" + target.string() + "' strace -f -qq -o '" + log.string() +
        "' -e trace=openat,fsync,fdatasync,rename,renameat,renameat2,close '" + selfPath() +
        "' --gtest_also_run_disabled_tests --gtest_filter=AtomicFileTraced.DISABLED_WriteForTheTrace" +
        " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    ASSERT_EQ(content(target), std::string(100000, 'n'));

    // The calls on the temporary file and the folder, in order, with descriptor numbers
    // replaced by what they stand for.
    std::ifstream in(log);
    std::string line;
    std::string tempFd, folderFd;
    std::vector<std::string> calls;
    const std::regex openTemp("openat\\(.*\"" + target.string() +
                              "\\.lumo-tmp-[0-9]+-[0-9]+\", ([A-Z_|]+).*= ([0-9]+)");
    const std::regex openFolder("openat\\(.*\"" + m_dir.string() + "\", ([A-Z_|]+).*= ([0-9]+)");
    const std::regex renameCall("rename(at2?)?\\(.*\\.lumo-tmp-[0-9]+-[0-9]+\".*\"" + target.string() + "\".*= 0");
    const std::regex onFd("(fsync|fdatasync|close)\\(([0-9]+)\\) += 0");
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, openTemp)) {
            tempFd = m[2];
            calls.push_back(std::string("open temporary ") +
                            (m[1].str().find("O_EXCL") != std::string::npos ? "exclusive" : "shared"));
        } else if (std::regex_search(line, m, openFolder)) {
            folderFd = m[2];
            calls.push_back(std::string("open folder") +
                            (m[1].str().find("O_DIRECTORY") != std::string::npos ? "" : " (no O_DIRECTORY)"));
        } else if (std::regex_search(line, renameCall)) {
            calls.push_back("rename");
        } else if (std::regex_search(line, m, onFd)) {
            const std::string fd = m[2];
            const std::string what = fd == tempFd ? "temporary" : fd == folderFd ? "folder" : "";
            if (!what.empty()) {
                calls.push_back(m[1].str() + " " + what);
                if (m[1] == "close") {
                    (fd == tempFd ? tempFd : folderFd).clear();
                }
            }
        }
    }
    // The folder is read first, for temporaries left behind; the write starts at the
    // temporary file.
    const auto start = std::find(calls.begin(), calls.end(), "open temporary exclusive");
    calls.erase(calls.begin(), start);
    const std::vector<std::string> expected{"open temporary exclusive",
                                            "fsync temporary",
                                            "close temporary",
                                            "rename",
                                            "open folder",
                                            "fsync folder",
                                            "close folder"};
    EXPECT_EQ(calls, expected);
}

// A hook that notes the temporary file's name when it is created.
fs::path g_folder;
std::vector<fs::path> g_created;
void noteCreated(AtomicWriteStep step) {
    if (step != AtomicWriteStep::Created) return;
    for (const auto& e : fs::directory_iterator(g_folder))
        if (e.path().filename().string().find(kTemporaryMarker) != std::string::npos) g_created.push_back(e.path());
}

TEST_F(Scratch, ATakenTemporaryNameIsPassedOverNeverOpened) {
    const fs::path target = m_dir / "f.csv";
    g_folder = m_dir;
    g_created.clear();
    setAtomicWriteHook(&noteCreated);
    ASSERT_TRUE(writeFileAtomically(target, "first"));
    ASSERT_EQ(g_created.size(), 1u);
    // The next names are this process's counter plus one and two: one is a link to a
    // file of someone else's, the other a file.
    const std::string name = g_created[0].filename().string();
    const auto dash = name.rfind('-');
    const unsigned long n = std::stoul(name.substr(dash + 1));
    const fs::path victim = m_dir / "victim";
    put(victim, "keep");
    fs::create_symlink(victim, m_dir / (name.substr(0, dash + 1) + std::to_string(n + 1)));
    put(m_dir / (name.substr(0, dash + 1) + std::to_string(n + 2)), "taken");
    g_created.clear();
    ASSERT_TRUE(writeFileAtomically(target, "second"));
    setAtomicWriteHook(nullptr);
    EXPECT_EQ(content(target), "second");
    EXPECT_EQ(content(victim), "keep");
    EXPECT_EQ(content(m_dir / (name.substr(0, dash + 1) + std::to_string(n + 2))), "taken");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_dir / (name.substr(0, dash + 1) + std::to_string(n + 1)))));
}

// A process id that no process has now: a child that has ended and been reaped.
unsigned long deadProcessId() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return static_cast<unsigned long>(pid);
}

struct Leftover {
    const char* what;
    std::string name;   // in the target's folder; "{dead}" "{live}" "{self}" replaced
    bool old;           // last modified before the stale age
    bool link = false;  // a symbolic link, not a file
    bool removed;
};

TEST_F(Scratch, OnlyOldTemporariesOfDeadWritersAreCleared) {
    const Leftover cases[] = {
        {"dead writer, old", "f.csv.lumo-tmp-{dead}-3", true, false, true},
        {"of another target, dead writer, old", "g.fls.lumo-tmp-{dead}-0", true, false, true},
        {"dead writer, recent", "f.csv.lumo-tmp-{dead}-4", false, false, false},
        {"running writer", "f.csv.lumo-tmp-{live}-5", true, false, false},
        {"this process", "f.csv.lumo-tmp-{self}-6", true, false, false},
        {"a link by that name", "h.csv.lumo-tmp-{dead}-7", true, true, false},
        {"no counter", "f.csv.lumo-tmp-{dead}", true, false, false},
        {"no process", "f.csv.lumo-tmp--1", true, false, false},
        {"something after", "f.csv.lumo-tmp-{dead}-1.bak", true, false, false},
        {"another program's", "f.csv.tmp12345", true, false, false},
        {"only the marker", ".lumo-tmp-{dead}-1", true, false, false},
    };
    const std::string dead = std::to_string(deadProcessId());
    const std::string live = std::to_string(::getppid());
    const std::string self = std::to_string(::getpid());
    const auto longAgo = fs::file_time_type::clock::now() - kStaleTemporaryAge - std::chrono::minutes(1);
    std::vector<fs::path> paths;
    for (const Leftover& c : cases) {
        std::string name = c.name;
        for (const auto& [key, value] : {std::pair{"{dead}", dead}, {"{live}", live}, {"{self}", self}})
            if (const auto at = name.find(key); at != std::string::npos)
                name.replace(at, std::string(key).size(), value);
        const fs::path p = m_dir / name;
        if (c.link) {
            put(m_dir / "link_target", "x");
            fs::create_symlink(m_dir / "link_target", p);
        } else {
            put(p, "x");
            if (c.old) fs::last_write_time(p, longAgo);
        }
        paths.push_back(p);
    }
    ASSERT_TRUE(writeFileAtomically(m_dir / "f.csv", "new"));
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(fs::exists(fs::symlink_status(paths[i])), !cases[i].removed) << cases[i].what;
    EXPECT_EQ(content(m_dir / "f.csv"), "new");
}

}  // namespace
}  // namespace lumo::text
