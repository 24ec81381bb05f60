// The generated event logs are read back by the real loader: every family loads, with the
// version, family, kind counts, record order and ring seam the generator says it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "core/app/ini.h"
#include "core/eventlog/decoder.h"
#include "core/eventlog/loader.h"
#include "core/eventlog/stop_texts.h"
#include "core/model/family_map.h"
#include "sim/log_generator.h"
#ifndef _WIN32
#include "support/process.h"
#endif

namespace lumo::sim {
namespace {

using eventlog::DecodedRows;
using eventlog::EventKind;
using eventlog::LoadedLog;

struct FamilyCase {
    std::uint16_t version;
    std::uint16_t family;
};

// One version of each family, and the versions whose block or layout differs.
const FamilyCase kFamilyCases[] = {
    {1403, 1403}, {1407, 1405}, {1408, 1409}, {1410, 1410}, {1412, 1412}, {1414, 1412}, {1415, 1415},
    {1417, 1417}, {1420, 1419}, {1421, 1421}, {1422, 1421}, {1423, 1423}, {1426, 1424}, {1433, 1424},
    {1301, 1301}, {1302, 1302}, {1303, 1303}, {1305, 1304}, {1311, 1308}, {1201, 1201}, {1202, 1202},
};

LoadedLog load(const GeneratedLog& g, const model::FamilyMap& map = model::familyMap()) {
    LoadedLog log;
    const Outcome r = log.loadImage(g.image, map);
    EXPECT_TRUE(r);
    return log;
}

// The loader's view agrees with what the generator wrote: sizes, kinds, order, seam.
void expectSameLog(const GeneratedLog& g, const LoadedLog& log, bool withHeader) {
    ASSERT_EQ(g.image.size(), eventlog::kStandardFileSize);
    ASSERT_EQ(log.size(), g.records + (withHeader ? 1 : 0));
    for (int k = 1; k < eventlog::kKindCount; ++k)
        EXPECT_EQ(log.kindList(static_cast<EventKind>(k)).size(), g.kinds[static_cast<std::size_t>(k)]) << "kind " << k;
    std::vector<std::uint32_t> expected = g.offsets;
    if (withHeader) expected.push_back(0);
    EXPECT_EQ(log.eventList(), expected);
    EXPECT_EQ(log.seam(), g.seam);
    EXPECT_EQ(log.hasHeader(), withHeader);
}

class EveryFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(EveryFamily, FullRingWithHeaderLoads) {
    const FamilyCase c = GetParam();
    LogOptions logOptions;
    logOptions.version = c.version;
    logOptions.seed = c.version;
    const GeneratedLog g = generateLogWithFacts(logOptions);
    ASSERT_EQ(g.family, std::optional<std::uint16_t>{c.family});
    const LoadedLog log = load(g);
    EXPECT_EQ(log.version(), c.version);
    EXPECT_EQ(log.family(), c.family);
    expectSameLog(g, log, true);
    ASSERT_TRUE(g.seam.has_value());
    EXPECT_GT(*g.seam, 0u);
    // A full ring: tens of thousands of records, nearly the whole memory taken.
    EXPECT_GT(g.records, 20000u);
    EXPECT_GT(log.fillPercent(), 95.0);
    EXPECT_LT(log.fillPercent(), 100.0);
    // Every kind of event occurs.
    for (int k = 1; k <= 9; ++k) EXPECT_GT(g.kinds[static_cast<std::size_t>(k)], 0u) << "kind " << k;
    EXPECT_GT(g.versionRecords, 0u);
    EXPECT_GT(g.powerLosses, 0u);
    EXPECT_GT(g.clockSettings, 0u);
    EXPECT_GT(g.sensorChanges, 0u);
}

TEST_P(EveryFamily, WithoutHeaderTheVersionComesFromTheRecords) {
    const FamilyCase c = GetParam();
    LogOptions logOptions;
    logOptions.version = c.version;
    logOptions.seed = 1000u + c.version;
    logOptions.withHeader = false;
    logOptions.records = 6000;
    const GeneratedLog g = generateLogWithFacts(logOptions);
    const LoadedLog log = load(g);
    EXPECT_EQ(log.version(), c.version);
    EXPECT_EQ(log.family(), c.family);
    expectSameLog(g, log, false);
    EXPECT_EQ(g.records, 6000u);
    EXPECT_TRUE(g.seam.has_value());
}

// What a viewer would show reads like a station: every row decodes, stop codes have the
// family's texts, voltages are mains voltages.
TEST_P(EveryFamily, DecodedRowsArePlausible) {
    const FamilyCase c = GetParam();
    LogOptions logOptions;
    logOptions.version = c.version;
    logOptions.seed = 77u + c.version;
    logOptions.records = 8000;
    const GeneratedLog g = generateLogWithFacts(logOptions);
    const LoadedLog log = load(g);
    const DecodedRows rows = eventlog::buildDecodedRows(log, text::Locale::C(), false);
    ASSERT_EQ(rows.size(), log.size());
    std::size_t trips = 0, voltages = 0;
    auto number = [](std::string_view t) { return std::stod(std::string(t)); };
    for (std::size_t i = 0; i < log.size(); ++i) {
        ASSERT_TRUE(rows.hasCells(i)) << i;
        const auto kind = log.kind(i);
        if (kind == EventKind::ProtectiveStop) {
            ++trips;
            const auto r = log.record(i);
            const std::string detail =
                eventlog::stopDetailText(r.code(), r.firstStopCode(), r.secondStopCode(), log.version(), log.family());
            EXPECT_EQ(detail.find('?'), std::string::npos) << detail;
            if (c.family != 1403) {
                EXPECT_NE(detail, " ") << int(r.firstStopCode()) << "/" << int(r.secondStopCode());
            }
        }
        if (kind == EventKind::Voltage || kind == EventKind::Header) {
            ++voltages;
            const double uab = number(rows.cell(i, 4));
            EXPECT_GT(uab, 280) << i;
            EXPECT_LT(uab, 420) << i;
        }
    }
    EXPECT_GT(trips, 0u);
    EXPECT_GT(voltages, 0u);
}

// The list computes the motor currents and the load from the tap voltage (50, 10), the
// rated motor current (59, 0) and cos f (50, 12) in force: the simulated drive makes them
// what a pump motor draws, tens of amperes near its rated load.
TEST_P(EveryFamily, MotorCurrentsAndLoadOfTheSimulatedDriveArePlausible) {
    const FamilyCase c = GetParam();
    if (!model::is14xx(c.family)) return;
    LogOptions logOptions;
    logOptions.version = c.version;
    logOptions.seed = 5u + c.version;
    logOptions.records = 4000;
    const GeneratedLog g = generateLogWithFacts(logOptions);
    const LoadedLog log = load(g);
    const DecodedRows rows = eventlog::buildDecodedRows(log, text::Locale::C(), false);
    const auto& params = log.params();
    // In force at a record: the last write before it, else the value after loading.
    std::map<std::pair<int, int>, double> inForce;
    for (const auto& [gr, p] : {std::pair{50, 10}, std::pair{59, 0}, std::pair{50, 12}})
        inForce[{gr, p}] = static_cast<double>(params.at(gr, p).value);
    std::vector<double> currents;
    std::size_t loads = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const auto r = log.record(i);
        if (eventlog::isSetpointWrite(r.code())) {
            if (auto it = inForce.find({r.group(), r.parameter()}); it != inForce.end()) it->second = r.newValue();
            continue;
        }
        if (!rows.hasCells(i) || rows.cell(i, 10).empty() || !rows.cell(i, 22).empty()) continue;
        const double full = std::stod(std::string(rows.cell(i, 10)));
        const double tap = inForce[{50, 10}];
        if (full < 5) continue;  // stopped
        ASSERT_GT(tap, 0) << i;
        const double motor = full * 380 / tap;
        EXPECT_GT(motor, 2) << i;  // an underload trip draws little
        EXPECT_LT(motor, 100) << i;
        currents.push_back(motor);
        const double rated = inForce[{59, 0}] / params.at(59, 0).divisor;
        const double cosPhi = inForce[{50, 12}] / params.at(50, 12).divisor;
        // Without a rated current or cos f in force the list leaves the load empty.
        if (c.family == 1403 || rows.cell(i, 11).empty() || rated == 0 || cosPhi == 0) continue;
        const double active = std::stod(std::string(rows.cell(i, 11)));
        const double load = active * 380 * 100 / (tap * rated * cosPhi);
        EXPECT_GT(load, 25) << i;
        EXPECT_LT(load, 180) << i;
        ++loads;
    }
    ASSERT_FALSE(currents.empty());
    std::nth_element(currents.begin(), currents.begin() + static_cast<std::ptrdiff_t>(currents.size() / 2),
                     currents.end());
    const double median = currents[currents.size() / 2];
    EXPECT_GT(median, 10);
    EXPECT_LT(median, 60);
    // The demo station's log carries its rating (a log that does not shows the table's).
    if (c.version == 1421) {
        EXPECT_GT(loads, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, EveryFamily, ::testing::ValuesIn(kFamilyCases),
                         [](const auto& info) { return "v" + std::to_string(info.param.version); });

TEST(LogGenerator, SameSeedSameBytesOtherSeedOtherBytes) {
    LogOptions logOptions;
    logOptions.version = 1419;
    logOptions.records = 3000;
    logOptions.seed = 42;
    const auto a = generateLog(logOptions);
    EXPECT_EQ(generateLog(logOptions), a);
    logOptions.seed = 43;
    EXPECT_NE(generateLog(logOptions), a);
}

TEST(LogGenerator, UnwrappedRingHasNoSeamAndStartsAtCommissioning) {
    LogOptions logOptions;
    logOptions.version = 1304;
    logOptions.seamInside = false;
    logOptions.withHeader = false;
    logOptions.records = 2500;
    const GeneratedLog g = generateLogWithFacts(logOptions);
    const LoadedLog log = load(g);
    expectSameLog(g, log, false);
    EXPECT_FALSE(g.seam.has_value());
    EXPECT_EQ(g.offsets.front(), 0u);
    // Memory after the records is erased flash, then the file's zero padding.
    const std::size_t used = log.record(log.size() - 1).size() + log.eventList().back();
    EXPECT_EQ(g.image[used], 0xFF);
    EXPECT_EQ(g.image.back(), 0x00);
    // The first power-up names the version and commissioning names the pad and well.
    EXPECT_EQ(log.version(), 1304);
    EXPECT_EQ(log.params().at(3, 6).value, g.pad);
    EXPECT_EQ(log.params().at(3, 1).value, g.well);
}

TEST(LogGenerator, SeamLiesWhereTheNewestShareEnds) {
    for (double share : {0.1, 0.5, 0.9}) {
        LogOptions logOptions;
        logOptions.version = 1421;
        logOptions.newestShare = share;
        logOptions.records = 8000;
        const GeneratedLog g = generateLogWithFacts(logOptions);
        const LoadedLog log = load(g);
        expectSameLog(g, log, true);
        ASSERT_TRUE(g.seam.has_value());
        // Bytes before the seam hold about that share of the records.
        std::size_t before = 0;
        for (std::uint32_t off : g.offsets)
            if (off < *g.seam) ++before;
        EXPECT_NEAR(static_cast<double>(before) / static_cast<double>(g.records), share, 0.05) << share;
    }
}

TEST(LogGenerator, HeaderHoldsVersionIdentityAndAReadingTimeAfterTheNewestRecord) {
    LogOptions logOptions;
    logOptions.version = 1423;
    logOptions.pad = 12;
    logOptions.well = 345;
    logOptions.records = 4000;
    const GeneratedLog g = generateLogWithFacts(logOptions);
    ASSERT_EQ(g.image.size(), 524488u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g.image[static_cast<std::size_t>(i)], 0xAA);
    auto le16 = [&](std::size_t at) { return g.image[at] | g.image[at + 1] << 8; };
    EXPECT_EQ(le16(5), 1423);
    EXPECT_EQ(le16(7), 12);
    EXPECT_EQ(le16(9), 345);
    EXPECT_GT(le16(11), 300);  // U AB in volts
    for (std::size_t i = 53; i < 128; ++i) EXPECT_EQ(g.image[i], 0) << i;
    const LoadedLog log = load(g);
    // The header comes last, after the newest record.
    EXPECT_GT(log.timeSeconds(log.size() - 1), log.timeSeconds(log.size() - 2));
    EXPECT_EQ(log.params().at(3, 1).value, 12);
    EXPECT_EQ(log.params().at(3, 2).value, 345);
}

// Time goes back only at a clock setting; the station starts and stops from every source.
TEST(LogGenerator, StationLifeIsPlausible) {
    LogOptions logOptions;
    logOptions.version = 1421;
    logOptions.withHeader = false;
    logOptions.seed = 7;
    const GeneratedLog g = generateLogWithFacts(logOptions);
    const LoadedLog log = load(g);
    expectSameLog(g, log, false);
    std::set<int> startSources, stopSources;
    std::size_t backSteps = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const auto r = log.record(i);
        if (r.code() == eventlog::code::Start) startSources.insert(static_cast<int>(r.startSource()));
        if (r.code() == eventlog::code::Stop) stopSources.insert(static_cast<int>(r.startSource()));
        if (i > 0 && log.timeSeconds(i) < log.timeSeconds(i - 1)) {
            ++backSteps;
            EXPECT_TRUE(eventlog::isSetpointWrite(r.code()) && r.group() == 11 && r.parameter() <= 5)
                << "time goes back at record " << i;
        }
    }
    EXPECT_EQ(startSources, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(stopSources, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(backSteps, g.clockSettingsBack);
    EXPECT_GT(g.clockSettingsBack, 0u);
    EXPECT_TRUE(log.outOfOrder());
}

// A station with a telemetry system does not use the analog inputs 1 to 4: while a
// telemetry type is set its sensors come from the telemetry system or over a link, so the
// viewer, which switches the analog-input sources off under a telemetry type, keeps them on.
TEST(LogGenerator, UnderATelemetryTypeTheSensorsComeFromTheTelemetryOrALink) {
    const int sources[] = {4, 5, 6, 7, 8, 9, 16, 17, 18, 19};
    for (std::uint16_t version : {1417, 1421, 1424}) {
        for (std::uint64_t seed : {2u, 7u}) {
            LogOptions logOptions;
            logOptions.version = version;
            logOptions.records = 4000;
            logOptions.seed = seed;
            const GeneratedLog g = generateLogWithFacts(logOptions);
            const LoadedLog log = load(g);
            std::map<std::pair<int, int>, int> state;
            std::size_t onUnderTelemetry = 0;
            for (std::size_t i = 0; i < log.size(); ++i) {
                const auto r = log.record(i);
                if (eventlog::isSetpointWrite(r.code())) {
                    state[{r.group(), r.parameter()}] = r.newValue();
                    continue;
                }
                if (state[{3, 7}] == 0) continue;
                for (int gr : sources) {
                    const int v = state[{gr, 0}];
                    EXPECT_FALSE(v >= 1 && v <= 4)
                        << version << " seed " << seed << " record " << i << " (" << gr << ",0)";
                    if (v > 4) ++onUnderTelemetry;
                }
            }
            EXPECT_GT(onUnderTelemetry, 0u) << version << " seed " << seed;
        }
    }
}

// A previous value recorded with a write is the value the log last gave that setpoint.
TEST(LogGenerator, WritesWithPreviousValueFollowTheReplayedState) {
    LogOptions logOptions;
    logOptions.version = 1417;
    logOptions.seamInside = false;
    logOptions.records = 20000;
    const GeneratedLog g = generateLogWithFacts(logOptions);
    const LoadedLog log = load(g);
    std::map<std::pair<int, int>, std::uint16_t> state;
    std::size_t checked = 0, sensorChanges = 0;
    for (std::uint32_t i : log.kindList(eventlog::EventKind::Write)) {
        const auto r = log.record(i);
        const auto cell = std::make_pair(r.group(), r.parameter());
        if (r.code() == eventlog::code::WriteWithPrevious) {
            if (auto it = state.find(cell); it != state.end()) {
                EXPECT_EQ(r.previousValue(), it->second) << cell.first << "," << cell.second;
                ++checked;
            }
            if (r.parameter() == 0 && ((r.group() >= 4 && r.group() <= 9) || (r.group() >= 14 && r.group() <= 19)))
                ++sensorChanges;
        }
        state[cell] = r.newValue();
    }
    EXPECT_GT(checked, 10u);
    EXPECT_EQ(sensorChanges, g.sensorChanges);
    EXPECT_GT(sensorChanges, 0u);
}

TEST(LogGenerator, EveryCodeOccursWhenAsked) {
    LogOptions logOptions;
    logOptions.version = 1424;
    logOptions.everyCode = true;
    const GeneratedLog g = generateLogWithFacts(logOptions);
    for (std::uint8_t code : eventlog::kEventCodes) EXPECT_GT(g.codes[code], 0u) << int(code);
    const LoadedLog log = load(g);
    std::map<std::uint8_t, std::size_t> seen;
    for (std::size_t i = 0; i + 1 < log.size(); ++i) ++seen[log.code(i)];
    for (std::uint8_t code : eventlog::kEventCodes) EXPECT_EQ(seen[code], g.codes[code]) << int(code);
}

// A snapshot block as SPO.ini configures it: N writes, (3, 0) at position M, plus the
// per-version addition to the length.
TEST(LogGenerator, SnapshotBlockFollowsTheConfiguredSetting) {
    const model::FamilyMap map = model::FamilyMap::fromIni(app::IniFile::parse("[SizeInitBlock1421]\n0=40\n1=7\n"));
    struct Case {
        std::uint16_t version;
        int length;
    };
    for (const Case c : {Case{1421, 40}, Case{1422, 46}}) {
        LogOptions logOptions;
        logOptions.version = c.version;
        logOptions.families = &map;
        logOptions.records = 5000;
        const GeneratedLog g = generateLogWithFacts(logOptions);
        EXPECT_EQ(g.snapshot, (model::SnapshotSetting{c.length, 7}));
        const LoadedLog log = load(g, map);
        ASSERT_FALSE(g.snapshotBlocks.empty());
        for (std::uint32_t start : g.snapshotBlocks) {
            const auto& list = log.eventList();
            const auto at = static_cast<std::size_t>(std::find(list.begin(), list.end(), start) - list.begin());
            ASSERT_LE(at + static_cast<std::size_t>(c.length), list.size());
            for (int k = 0; k < c.length; ++k)
                EXPECT_TRUE(eventlog::isSetpointWrite(log.code(at + static_cast<std::size_t>(k))));
            const auto version = log.record(at + 6);
            EXPECT_EQ(version.group(), 3);
            EXPECT_EQ(version.parameter(), 0);
            EXPECT_EQ(version.newValue(), c.version);
        }
    }
}

// After a firmware update the last version record names the new version: a log without
// header loads as the new version; the update itself records the previous one.
TEST(LogGenerator, FirmwareUpdateInsideTheLog) {
    for (bool withHeader : {false, true}) {
        LogOptions logOptions;
        logOptions.version = 1420;
        logOptions.previousVersion = 1419;
        logOptions.withHeader = withHeader;
        logOptions.records = 12000;
        const GeneratedLog g = generateLogWithFacts(logOptions);
        ASSERT_TRUE(g.firmwareUpdate.has_value());
        const LoadedLog log = load(g);
        expectSameLog(g, log, withHeader);
        EXPECT_EQ(log.version(), 1420);
        std::size_t before = 0, after = 0;
        bool updated = false;
        for (std::uint32_t i : log.kindList(eventlog::EventKind::Write)) {
            const auto r = log.record(i);
            if (r.group() != 3 || r.parameter() != 0) continue;
            if (log.eventList()[i] == *g.firmwareUpdate) {
                EXPECT_EQ(r.code(), eventlog::code::WriteWithPrevious);
                EXPECT_EQ(r.newValue(), 1420);
                EXPECT_EQ(r.previousValue(), 1419);
                updated = true;
                continue;
            }
            EXPECT_EQ(r.newValue(), updated ? 1420 : 1419);
            ++(updated ? after : before);
        }
        EXPECT_TRUE(updated);
        EXPECT_GT(before, 0u);
    }
}

TEST(LogGenerator, WithoutConfiguredBlockTheFamilyStillWritesOneAndFamily1403None) {
    LogOptions logOptions;
    logOptions.version = 1308;
    const model::FamilyMap builtIn;
    logOptions.families = &builtIn;
    const auto s = snapshotFor(logOptions);
    EXPECT_GT(s.n, 0);
    EXPECT_GE(s.n, s.m);
    EXPECT_GT(s.m, 0);
    logOptions.version = 1403;
    EXPECT_EQ(snapshotFor(logOptions), model::SnapshotSetting{});
    logOptions.version = 1406;  // no family
    EXPECT_EQ(snapshotFor(logOptions), model::SnapshotSetting{});
    // Such a controller's log names its version, which no family knows.
    logOptions.records = 500;
    const GeneratedLog g = generateLogWithFacts(logOptions);
    EXPECT_FALSE(g.family.has_value());
    LoadedLog log;
    EXPECT_TRUE(log.loadImage(g.image).is(Fault::BadFormat));
}

TEST(LogGenerator, RecordCountIsCutToWhatFits) {
    LogOptions logOptions;
    logOptions.version = 1405;
    logOptions.records = 1000000;
    const GeneratedLog g = generateLogWithFacts(logOptions);
    EXPECT_LT(g.records, 1000000u);
    EXPECT_GT(g.records, 20000u);
    expectSameLog(g, load(g), true);
}

// Short logs of every family, with and without header, wrapped or not, every code or not:
// the loader finds exactly what was written. Without a header a log needs a version record
// to load, which a log shorter than the snapshot block's version position does not hold.
TEST(LogGenerator, VariedLogsAgreeWithTheLoader) {
    for (const auto& c : kFamilyCases)
        for (std::uint64_t seed : {3u, 4u}) {
            LogOptions logOptions;
            logOptions.version = c.version;
            logOptions.seed = seed * 1000 + c.version;
            logOptions.records = seed == 3 ? 20 : 400;
            logOptions.withHeader = seed == 4;
            logOptions.seamInside = c.version % 3 != 0;
            logOptions.everyCode = c.version % 2 == 0;
            logOptions.newestShare = 0.05 + static_cast<double>(c.version % 10) / 10.0;
            const GeneratedLog g = generateLogWithFacts(logOptions);
            LoadedLog log;
            const Outcome r = log.loadImage(g.image);
            if (!logOptions.withHeader && g.versionRecords == 0) {
                EXPECT_TRUE(r.is(Fault::BadFormat)) << c.version;
                continue;
            }
            ASSERT_TRUE(r) << c.version << " seed " << seed;
            EXPECT_EQ(log.version(), c.version);
            expectSameLog(g, log, logOptions.withHeader);
        }
}

// A folder of its own under the temporary folder, removed with the test.
struct TempDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("lumo-gen-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

TEST(GenLogCommand, WritesTheFileTheGeneratorMakes) {
    TempDir dir;
    const auto file = (dir.path / "log.fls").string();
    std::ostringstream out, err;
    const int rc =
        genLogCommand({"--version", "1202", "--records", "700", "--seed", "5", "--no-header", "-o", file}, out, err);
    ASSERT_EQ(rc, 0) << err.str();
    LogOptions logOptions;
    logOptions.version = 1202;
    logOptions.records = 700;
    logOptions.seed = 5;
    logOptions.withHeader = false;
    LoadedLog log;
    ASSERT_TRUE(log.load(file));
    EXPECT_EQ(log.image(), generateLog(logOptions));
    EXPECT_EQ(log.version(), 1202);
    EXPECT_EQ(log.size(), 700u);
    EXPECT_NE(out.str().find("700 records"), std::string::npos) << out.str();
}

TEST(GenLogCommand, BadArgumentsAndUnwritableFilesFailWithoutAFile) {
    TempDir dir;
    const auto file = (dir.path / "x.fls").string();
    const std::vector<std::vector<std::string>> bad = {
        {"-o", file},                    // no version
        {"--version", "1421"},           // no file
        {"--version", "0", "-o", file},  // version out of range
        {"--version", "1421", "--records", "-1", "-o", file},
        {"--version", "1421", "--records", "12x", "-o", file},
        {"--version", "1421", "--seed", "-o", file},
        {"--version", "1421", "--colour", "-o", file},
        {"--version", "1421", "-o"},
    };
    for (const auto& args : bad) {
        std::ostringstream out, err;
        EXPECT_EQ(genLogCommand(args, out, err), 2) << args.back();
        EXPECT_NE(err.str().find("Usage"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    std::ostringstream out, err;
    const auto missing = (dir.path / "no-such-folder" / "x.fls").string();
    EXPECT_EQ(genLogCommand({"--version", "1421", "--records", "10", "-o", missing}, out, err), 1);
    EXPECT_FALSE(err.str().empty());
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(LogGenerator, CachedImageIsTheGeneratedOne) {
    LogOptions logOptions;
    logOptions.version = 1309;
    logOptions.records = 400;
    const auto first = generateLogCached(logOptions);
    EXPECT_EQ(first, generateLog(logOptions));
    EXPECT_EQ(generateLogCached(logOptions), first);
}

// Two descriptions that differ only in the firmware update inside them are two logs: the
// cache once handed the first one out for both.
TEST(LogGenerator, CachedImageOfAnUpdatedControllerIsItsOwn) {
    LogOptions logOptions;
    logOptions.version = 1420;
    logOptions.records = 12000;
    const auto plain = generateLogCached(logOptions);
    logOptions.previousVersion = 1419;
    const auto updated = generateLogCached(logOptions);
    EXPECT_NE(updated, plain);
    EXPECT_EQ(updated, generateLog(logOptions));
}

#ifndef _WIN32
TEST(GenLogCommand, LumoSimProgramWritesALoadableLog) {
    TempDir dir;
    const auto file = (dir.path / "sim.fls").string();
    const auto r =
        lumo::testing::run({lumo::testing::kSim, "gen-log", "--version", "1433", "--records", "1500", "-o", file});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(std::filesystem::file_size(file), eventlog::kStandardFileSize);
    LoadedLog log;
    ASSERT_TRUE(log.load(file));
    EXPECT_EQ(log.version(), 1433);
    EXPECT_EQ(log.family(), 1424);
    EXPECT_EQ(log.size(), 1501u);
    EXPECT_TRUE(log.seam().has_value());
}
#endif

}  // namespace
}  // namespace lumo::sim
