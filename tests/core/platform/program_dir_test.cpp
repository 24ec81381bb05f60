#include <gtest/gtest.h>

#include <filesystem>

#include "core/platform/program_dir.h"

// The test program runs from the build tree's tests folder.
TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
    auto folder = lumo::platform::programFolder();
    EXPECT_TRUE(std::filesystem::exists(folder / "test_platform"));
}

#include <random>

#include "core/platform/data_dir.h"

// Installed (<prefix>/bin beside <prefix>/share/lumo) the data is in share/lumo; in a build
// tree or a folder of its own it is beside the program.
TEST(DataFolder, ShareLumoBesideTheProgramsFolderElseTheProgramsFolder) {
    namespace fs = std::filesystem;
    std::random_device rd;
    const fs::path prefix = fs::temp_directory_path() / ("lumo_prefix_" + std::to_string(rd()));
    fs::create_directories(prefix / "bin");
    EXPECT_EQ(lumo::platform::dataFolderFor(prefix / "bin"), prefix / "bin");
    fs::create_directories(prefix / "share" / "lumo");
    EXPECT_EQ(lumo::platform::dataFolderFor(prefix / "bin"), prefix / "share" / "lumo");
    // The build tree's tests have no share/lumo next to them.
    EXPECT_EQ(lumo::platform::dataFolder(), lumo::platform::programFolder());
    fs::remove_all(prefix);
}
