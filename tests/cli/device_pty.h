#pragma once
// The device tests' common ground: lumo-sim serving a device on a pseudo-terminal in a
// scratch folder (which also serves as the archive root).

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/process.h"

namespace lumo::testing {

// A pseudo-terminal has no speed; a slow one gives the read time-outs room on a loaded machine.
inline const std::string kPtySpeed = "1200";

// A scratch folder, removed at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& what)
        : m_dir(std::filesystem::temp_directory_path() / ("lumo-cli-" + what + "-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(m_dir);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_dir; }
    std::string text() const { return m_dir.string(); }
    // A file in the folder, and where lumo-sim links its pseudo-terminal when a test starts
    // it by hand.
    std::string file(const std::string& name) const { return (m_dir / name).string(); }
    std::string link() const { return file("ttyLUMO"); }
    // Every file in the archive's log folder (any name: a left-over temporary file counts).
    std::vector<std::filesystem::path> logFolderFiles() const {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(m_dir / "Archivs" / "Fls", ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            files.push_back(it->path());
        return files;
    }

private:
    std::filesystem::path m_dir;
};

// lumo-sim serving one device on a pseudo-terminal linked at <folder>/tty, until destroyed.
class SimOnPty {
public:
    SimOnPty(const ScratchFolder& folder, std::vector<std::string> args)
        : m_link((folder.path() / "tty").string()), m_sim(command(m_link, std::move(args))) {
        m_ready = m_sim.started() && waitForPath(m_link);
    }
    bool ready() const { return m_ready; }
    const std::string& port() const { return m_link; }
    // lumo-cli with the device's port and the pseudo-terminal's speed after the given words.
    RunResult cli(std::vector<std::string> words) const {
        std::vector<std::string> argv{kCli};
        argv.insert(argv.end(), words.begin(), words.end());
        argv.insert(argv.end(), {"--port", m_link, "--speed", kPtySpeed});
        return run(argv);
    }

private:
    static std::vector<std::string> command(const std::string& link, std::vector<std::string> args) {
        std::vector<std::string> argv{kSim, "--link", link};
        argv.insert(argv.end(), args.begin(), args.end());
        return argv;
    }
    std::string m_link;
    Background m_sim;
    bool m_ready = false;
};

}  // namespace lumo::testing
