#include <gtest/gtest.h>

#include <filesystem>

#include "core/platform/program_dir.h"

// The test program runs from the build tree's tests folder.
TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
    auto folder = lumo::platform::programFolder();
    EXPECT_TRUE(std::filesystem::exists(folder / "test_platform"));
}
