// Write failures that only the operating system can produce.
#include "core/app/ini.h"

#include "core/text/atomic_file.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

namespace lumo::app {
namespace {

namespace fs = std::filesystem;

class IniSavePosix : public ::testing::Test {
protected:
    void SetUp() override {
        m_target = m_dir / "OptSPO.ini";
        std::ofstream(m_target, std::ios::binary) << "[Common]\r\nPath=old\r\n";
    }
    std::string targetContent() const {
        std::string bytes;
        EXPECT_TRUE(lumo::text::readFile(m_target, bytes));
        return bytes;
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }
    lumo::testing::ScratchDir m_scratch{"lumo_ini_posix"};
    const fs::path m_dir = m_scratch.path();
    fs::path m_target;
};

TEST_F(IniSavePosix, ReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::permissions(m_dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    IniFile ini;
    ini.setValue("Common", "Path", "new");
    const Outcome saved = ini.save(m_target);
    EXPECT_TRUE(saved.is(Fault::CannotWrite));
    EXPECT_FALSE(saved.text().empty());
    EXPECT_EQ(targetContent(), "[Common]\r\nPath=old\r\n");
}

TEST_F(IniSavePosix, DiskFullWhileWritingKeepsTheOldFile) {
    // A file-size limit makes the write itself fail, even for root, like a full disk.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    IniFile ini;
    ini.setValue("Common", "Path", std::string(4096, 'x'));
    const Outcome saved_ok = ini.save(m_target);

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(saved_ok.is(Fault::CannotWrite));
    EXPECT_NE(saved_ok.text().find("OptSPO.ini"), std::string::npos) << saved_ok.text();
    EXPECT_EQ(targetContent(), "[Common]\r\nPath=old\r\n");
    EXPECT_EQ(entries(), 1u);  // the temporary file is gone
}

}  // namespace
}  // namespace lumo::app
