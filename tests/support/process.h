#pragma once
// Running the built programs from tests: a command with captured output and exit code, a
// shell command line's output, and
// a background server (lumo-sim) that is stopped when the test ends.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace lumo::testing {

struct RunResult {
    int exitCode = -1;
    std::string out;  // stdout
    std::string err;  // stderr
};

inline std::string binaryPath(const std::string& relative) { return std::string(LUMO_BINARY_DIR) + "/" + relative; }
// The programs under test, as the build made them.
inline const std::string kCli = binaryPath("src/cli/lumo-cli");
inline const std::string kSim = binaryPath("src/sim/lumo-sim");

// Quotes a word for /bin/sh.
inline std::string shellQuote(const std::string& w) {
    std::string q = "'";
    for (char c : w) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string readFile(const std::filesystem::path& p) {
    std::string s;
    if (FILE* f = std::fopen(p.c_str(), "rb")) {
        std::array<char, 4096> buf;
        std::size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) s.append(buf.data(), n);
        std::fclose(f);
    }
    return s;
}

// Writes `bytes` as the whole file (a log image for the programs to read).
inline void writeFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A program's output, line by line, without the line ends.
inline std::vector<std::string> outputLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A /bin/sh command line: its exit status (-1 when it could not be started) and its standard
// output, bytes as they came (its own "2>&1" keeps the errors too; `err` stays empty).
inline RunResult shell(const std::string& command) {
    RunResult r;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        const int status = ::pclose(p);
        r.exitCode = status == -1 ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return r;
}

// The standard output of a /bin/sh command line, whatever its exit status.
inline std::string commandOutput(const std::string& command) { return shell(command).out; }

inline RunResult run(const std::vector<std::string>& argv) {
    auto dir = std::filesystem::temp_directory_path() /
               ("lumo-run-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir);
    std::string cmd;
    for (auto& a : argv) cmd += shellQuote(a) + " ";
    cmd += "</dev/null >" + shellQuote((dir / "out").string()) + " 2>" + shellQuote((dir / "err").string());
    int status = std::system(cmd.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(dir / "out");
    r.err = readFile(dir / "err");
    std::filesystem::remove_all(dir);
    return r;
}

// A program running in the background; SIGTERM and reaped when destroyed.
class Background {
public:
    explicit Background(const std::vector<std::string>& argv) {
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (posix_spawn(&m_pid, args[0], nullptr, nullptr, args.data(), environ) != 0) m_pid = -1;
    }
    ~Background() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    bool started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};

// Waits (bounded) until a path exists, e.g. the symlink lumo-sim creates.
inline bool waitForPath(const std::filesystem::path& p, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace lumo::testing
