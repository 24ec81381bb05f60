#pragma once
// The independent reader of the files we write: the system's Python 3 with the readers
// deps.sh installs (python3-xlrd, python3-openpyxl), running a script of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/process.h"

namespace lumo::testing {

// The distribution's interpreter carries the readers; a python3 earlier on PATH (a private
// install) may not.
inline std::string python3() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// Whether that interpreter can import `module`.
inline bool pythonHas(const std::string& module) {
    return shell(python3() + " -c 'import " + module + "' >/dev/null 2>&1").exitCode == 0;
}

// Writes `script` to `scriptFile` and runs it over `file`, its output in UTF-8 (with its
// errors too when `withErrors`). A script that fails fails the test, with what it printed.
inline std::string pythonOutput(const std::string& script, const std::filesystem::path& scriptFile,
                                const std::filesystem::path& file, bool withErrors = false) {
    std::ofstream(scriptFile, std::ios::binary) << script;
    const RunResult read = shell("PYTHONIOENCODING=utf-8 " + python3() + " " + shellQuote(scriptFile.string()) + " " +
                                 shellQuote(file.string()) + (withErrors ? " 2>&1" : ""));
    EXPECT_EQ(read.exitCode, 0) << read.out;
    return read.out;
}

}  // namespace lumo::testing
