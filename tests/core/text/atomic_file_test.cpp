// Atomic writes against what already stands at the path: a file, a symbolic link (also
// relative, chained and dangling) and things that are no regular file.

#include "core/text/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace lumo::text {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        m_dir = fs::temp_directory_path() / ("lumo_atomic_" + std::to_string(rd()));
        fs::create_directories(m_dir / "a");
        fs::create_directories(m_dir / "b");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static std::string content(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void put(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
    // Nothing but the expected entries: no temporary file left in either folder.
    std::size_t entries(const fs::path& folder) const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path m_dir;
};

TEST_F(AtomicFile, ReplacesARegularFile) {
    put(m_dir / "a" / "f.csv", "old");
    ASSERT_TRUE(writeFileAtomically(m_dir / "a" / "f.csv", "new"));
    EXPECT_EQ(content(m_dir / "a" / "f.csv"), "new");
    EXPECT_EQ(entries(m_dir / "a"), 1u);
}

struct LinkCase {
    const char* name;
    const char* linkTarget;  // as stored in the link a/l.csv
    bool targetExists;
};

class AtomicFileThroughLink : public AtomicFile, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AtomicFileThroughLink, WritesTheTargetInItsFolderAndKeepsTheLink) {
    const LinkCase& c = GetParam();
    const fs::path target = m_dir / "b" / "t.csv";
    if (c.targetExists) put(target, "old");
    const std::string stored = std::string(c.linkTarget) == "ABSOLUTE" ? target.string() : c.linkTarget;
    if (std::string(c.name) == "chain") {
        fs::create_symlink("../b/m.csv", m_dir / "a" / "l.csv");
        fs::create_symlink("t.csv", m_dir / "b" / "m.csv");
    } else {
        fs::create_symlink(stored, m_dir / "a" / "l.csv");
    }
    const Outcome written = writeFileAtomically(m_dir / "a" / "l.csv", "new");
    ASSERT_TRUE(written) << written.text();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_dir / "a" / "l.csv")));
    EXPECT_EQ(content(target), "new");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(entries(m_dir / "a"), 1u);  // the link only: the temporary went to the target's folder
}

INSTANTIATE_TEST_SUITE_P(Links, AtomicFileThroughLink,
                         ::testing::Values(LinkCase{"relative", "../b/t.csv", true},
                                           LinkCase{"absolute", "ABSOLUTE", true},
                                           LinkCase{"dangling", "../b/t.csv", false}, LinkCase{"chain", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFile, RefusesWhatIsNoRegularFileAndLeavesItAlone) {
    const fs::path fifo = m_dir / "a" / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(fifo, m_dir / "b" / "to_pipe");
    const fs::path folder = m_dir / "a" / "folder.csv";
    fs::create_directories(folder);
    for (const fs::path& p : {fifo, m_dir / "b" / "to_pipe", folder}) {
        const Outcome written = writeFileAtomically(p, "new");
        EXPECT_TRUE(written.is(Fault::CannotWrite)) << p;
        EXPECT_NE(written.text().find("Не удалось записать файл"), std::string::npos) << written.text();
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_dir / "b" / "to_pipe")));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(entries(m_dir / "a"), 2u);
    EXPECT_EQ(entries(m_dir / "b"), 1u);
}

TEST_F(AtomicFile, RefusesADeviceNode) {
    // /dev/null is a character device on every POSIX system; as root the rename would
    // have replaced it.
    const Outcome written = writeFileAtomically("/dev/null", "new");
    EXPECT_TRUE(written.is(Fault::CannotWrite));
    EXPECT_EQ(written.text(), "Не удалось записать файл /dev/null: это не обычный файл");
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status("/dev/null")));
}

TEST_F(AtomicFile, RefusesALinkThatLoops) {
    fs::create_symlink("l2", m_dir / "a" / "l1");
    fs::create_symlink("l1", m_dir / "a" / "l2");
    const Outcome written = writeFileAtomically(m_dir / "a" / "l1", "new");
    EXPECT_FALSE(written);
    EXPECT_NE(written.text().find("символических ссылок"), std::string::npos) << written.text();
}

}  // namespace
}  // namespace lumo::text
