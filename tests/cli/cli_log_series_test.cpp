// lumo-cli log series end to end: the points of a graph of a hand-built log with known
// values, the interval options, the box listing for an unknown name, usage errors and a
// generated log.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

#include "core/analysis/series_test_log.h"
#include "sim/log_generator.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using lumo::testing::binaryPath;
using lumo::testing::outputLines;
using lumo::testing::run;
using lumo::testing::writeFile;
using series_test::hms;

using lumo::testing::kCli;

class CliLogSeries : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::random_device rd;
        s_dir = fs::temp_directory_path() / ("lumo_cli_series_" + std::to_string(rd()));
        fs::create_directories(s_dir);
        // Voltages at 10:01 and 10:02, power lost at 10:02:30 and back at 10:05; a protective
        // stop at 10:06 with the current 123 at a rated voltage of 760, a start by the timer at 10:07.
        series_test::LogBuilder b(1421);
        b.write(50, 10, 760, hms(9, 0, 1))
            .values(0x58, hms(10, 1), {380, 381, 382, 500, 540})
            .values(0x58, hms(10, 2), {390, 391, 392, 500, 540})
            .stop(hms(10, 2, 30), 0)
            .start(hms(10, 5), 0)
            .values(0x58, hms(10, 5, 10), {400, 401, 402, 500, 540})
            .protectiveStop(0x4D, hms(10, 6), {123, 60, 495})
            .start(hms(10, 7), 2);
        writeFile(s_dir / "small.fls", b.image());
        lumo::sim::LogOptions logOptions;
        logOptions.version = 1424;
        logOptions.records = 1500;
        logOptions.seed = 4;
        writeFile(s_dir / "generated.fls", lumo::sim::generateLog(logOptions));
    }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }

    static std::string file(const char* name) { return (s_dir / name).string(); }

    static fs::path s_dir;
};

fs::path CliLogSeries::s_dir;

// The rows are summarised as the viewer opens a log: the stop and the start after it repeat
// the last voltage.
TEST_F(CliLogSeries, VoltageFallsBeforeThePowerStart) {
    const auto r = run({kCli, "log", "series", file("small.fls"), "--box", "Uab,В", "--locale", "C"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(outputLines(r.out),
              (std::vector<std::string>{"01.03.2010 10:01:00.000\t380", "01.03.2010 10:02:00.000\t390",
                                        "01.03.2010 10:02:30.000\t390", "01.03.2010 10:02:30.010\t0",
                                        "01.03.2010 10:05:00.000\t0", "01.03.2010 10:05:10.000\t400",
                                        "01.03.2010 10:06:00.000\t400", "01.03.2010 10:07:00.000\t400"}));
    const auto plain =
        run({kCli, "log", "series", file("small.fls"), "--box", "Uab,В", "--no-summary", "--locale", "C"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(outputLines(plain.out).size(), 6u) << plain.out;
}

TEST_F(CliLogSeries, IntervalOptionsInterpolateTheEdges) {
    const auto r = run({kCli, "log", "series", file("small.fls"), "--box", "CheckBox1", "--from", "01.03.2010 10:01:30",
                        "--to", "01.03.2010 10:05:05", "--locale", "C"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = outputLines(r.out);
    ASSERT_EQ(out.size(), 6u) << r.out;
    EXPECT_EQ(out.front(), "01.03.2010 10:01:30.000\t385");
    EXPECT_EQ(out.back(), "01.03.2010 10:05:05.000\t200");
}

TEST_F(CliLogSeries, MotorCurrentAtTheProtectiveStopInTheRussianLocale) {
    const auto r = run({kCli, "log", "series", file("small.fls"), "--box", "checkbox4", "--from", "01.03.2010 10:06:00",
                        "--locale", "ru_RU"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(outputLines(r.out),
              (std::vector<std::string>{"01.03.2010 10:06:00.000\t61,5", "01.03.2010 10:06:00.010\t0",
                                        "01.03.2010 10:07:00.000\t0"}));
}

TEST_F(CliLogSeries, UnknownBoxListsTheFamilysBoxes) {
    for (const char* name : {"Uab", "CheckBox36"}) {
        const auto r = run({kCli, "log", "series", file("small.fls"), "--box", name});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("CheckBox1\tUab,В\n"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("CheckBox24\tТ IGBT, Гр\n"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("CheckBox36\t"), std::string::npos) << r.err;  // 1424 only
    }
    const auto none = run({kCli, "log", "series", file("generated.fls")});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.err.find("CheckBox36\tUвых, В\n"), std::string::npos) << none.err;
}

TEST_F(CliLogSeries, UsageErrorsAndFailedLoads) {
    EXPECT_EQ(run({kCli, "log", "series", file("small.fls"), "--box", "CheckBox1", "--from", "32.01.2010"}).exitCode,
              2);
    EXPECT_EQ(run({kCli, "log", "series", file("small.fls"), "--box", "CheckBox1", "--to", "2010-03-01"}).exitCode, 2);
    EXPECT_EQ(run({kCli, "log", "series", file("small.fls"), "--box", "CheckBox1", "--bogus"}).exitCode, 2);
    EXPECT_EQ(run({kCli, "log", "series", "--box", "CheckBox1"}).exitCode, 2);
    const auto missing = run({kCli, "log", "series", file("absent.fls"), "--box", "CheckBox1"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Ошибка при работе с файлом"), std::string::npos) << missing.err;
}

TEST_F(CliLogSeries, EveryBoxOfAGeneratedLogGivesSortedPoints) {
    for (const char* box : {"CheckBox1", "CheckBox4", "CheckBox13", "CheckBox23", "CheckBox36"}) {
        const auto r = run({kCli, "log", "series", file("generated.fls"), "--box", box, "--locale", "C"});
        ASSERT_EQ(r.exitCode, 0) << box << r.err;
        const auto out = outputLines(r.out);
        EXPECT_FALSE(out.empty()) << box;
        std::vector<std::string> times;
        for (const std::string& l : out) {
            const auto tab = l.find('\t');
            ASSERT_EQ(tab, 23u) << l;
            // dd.MM.yyyy HH:mm:ss.zzz sorts as time within one year when read year first.
            times.push_back(l.substr(6, 4) + l.substr(3, 2) + l.substr(0, 2) + l.substr(11, 12));
        }
        EXPECT_TRUE(std::is_sorted(times.begin(), times.end())) << box;
    }
}

}  // namespace
