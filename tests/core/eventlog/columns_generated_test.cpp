// The columns, the setpoints at a record and the assignment table on realistic logs of
// every family from the log generator: the indexed SetpointAt and sensorStateAt agree
// with plain scans written from their definitions, and every line fills its column set.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "core/eventlog/columns.h"
#include "core/eventlog/decode_tables.h"
#include "core/eventlog/decoder.h"
#include "core/eventlog/io_assignment.h"
#include "sim/log_generator.h"

using namespace lumo::eventlog;

namespace {

struct GenCase {
    std::uint16_t version;
};
void PrintTo(const GenCase& c, std::ostream* os) { *os << c.version; }

// Plain scans over `EventList`, as the definitions read.
struct Reference {
    const LoadedLog& log;
    std::vector<std::int32_t> loaded;  // `value` of every cell after loading
    HiddenSnapshotBlock hidden;

    std::int32_t raw(int g, int p, std::uint16_t w) const {
        return log.params().at(g, p).min < 0 ? std::int32_t{static_cast<std::int16_t>(w)} : std::int32_t{w};
    }
    bool writes(std::size_t k, int g, int p) const {
        const RecordView r = log.record(k);
        return isSetpointWrite(r.code()) && r.group() == g && r.parameter() == p;
    }
    std::int32_t loadedValue(int g, int p) const { return loaded[static_cast<std::size_t>(g * 43 + p)]; }

    std::int32_t setpointAt(std::size_t i, int g, int p) const {
        for (std::size_t k = i + 1; k-- > 0;)
            if (writes(k, g, p)) return raw(g, p, log.record(k).newValue());
        if (log.family() == 1202 || isFamily1417To1424(log.family())) {
            for (std::size_t k = i + 1; k < log.size(); ++k)
                if (writes(k, g, p) && log.code(k) == 0x26) return raw(g, p, log.record(k).previousValue());
            return loadedValue(g, p);
        }
        if (hidden.hidden() && static_cast<std::int64_t>(i) < hidden.start) {
            const auto start = static_cast<std::size_t>(hidden.start);
            bool between = false;
            for (std::size_t k = i + 1; k < start; ++k) between = between || writes(k, g, p);
            if (!between)
                for (std::size_t k = start; k < start + hidden.size && k < log.size(); ++k)
                    if (writes(k, g, p)) return raw(g, p, log.record(k).newValue());
        }
        return loadedValue(g, p);
    }

    std::int32_t sensorAt(std::size_t i, int g, int p) const {
        std::optional<std::int32_t> v;
        for (std::size_t k = 0; k <= i && k < log.size(); ++k)
            if (writes(k, g, p) && log.code(k) == 0x26) v = raw(g, p, log.record(k).newValue());
        if (v) return *v;
        for (std::size_t k = i + 1; k < log.size(); ++k)
            if (writes(k, g, p) && log.code(k) == 0x26) return raw(g, p, log.record(k).previousValue());
        return loadedValue(g, p);
    }
};

class ColumnsOnGeneratedLogs : public ::testing::TestWithParam<GenCase> {
protected:
    void SetUp() override {
        lumo::sim::LogOptions logOptions;
        logOptions.version = GetParam().version;
        logOptions.records = 3000;
        logOptions.seed = 7;
        logOptions.everyCode = true;
        gen = lumo::sim::generateLogWithFacts(logOptions);
        ASSERT_TRUE(log.loadImage(gen.image));
        // The first complete snapshot block, as the viewer would hide it.
        if (!gen.snapshotBlocks.empty() && gen.snapshot.n > 0) {
            const auto& list = log.eventList();
            const auto at = std::find(list.begin(), list.end(), gen.snapshotBlocks.front());
            if (at != list.end()) hidden = {at - list.begin(), static_cast<std::size_t>(gen.snapshot.n)};
        }
    }

    lumo::sim::GeneratedLog gen;
    LoadedLog log;
    HiddenSnapshotBlock hidden;
};

TEST_P(ColumnsOnGeneratedLogs, SetpointsAtARecordAgreeWithPlainScans) {
    // The scans below only prove something where the log has a block and sensor changes.
    // (The blocks of 1415 .. 1424 hold some 350 records: a short log rarely keeps one whole.)
    if (log.family() != 1403 && !isFamily1415To1424(log.family())) {
        EXPECT_TRUE(hidden.hidden());
    }
    if (isFamily1417To1424(log.family())) {
        EXPECT_GT(gen.sensorChanges, 0u);
    }
    Reference ref{log, {}, hidden};
    for (int c = 0; c < lumo::model::kCells; ++c) ref.loaded.push_back(log.params().cell(c).value);
    SetpointHistory h(log);
    h.setHiddenBlock(hidden);

    std::set<std::pair<int, int>> cells = {{50, 10}, {50, 12}, {59, 0}, {4, 0}, {5, 0}, {3, 7}, {16, 0}};
    for (const std::uint32_t w : log.kindList(EventKind::Write))
        cells.insert({log.record(w).group(), log.record(w).parameter()});
    std::vector<std::size_t> points = {0, 1, log.size() - 1};
    if (hidden.hidden()) {
        const auto s = static_cast<std::size_t>(hidden.start);
        points.insert(points.end(), {s > 0 ? s - 1 : 0, s, s + hidden.size - 1, s + hidden.size});
    }
    for (std::size_t i = 0; i < log.size(); i += 97) points.push_back(i);
    for (const std::size_t i : points) {
        if (i >= log.size()) continue;
        for (const auto& [g, p] : cells)
            ASSERT_EQ(h.setpointAt(i, g, p), ref.setpointAt(i, g, p))
                << "record " << i << " (" << g << ", " << p << ")";
        const SensorState s = h.sensorStateAt(i);
        const std::int32_t tms = ref.sensorAt(i, 3, 7);
        ASSERT_EQ(s.telemetryType, tms) << "record " << i;
        for (const int g : SensorState::kGroups) {
            std::int32_t v = ref.sensorAt(i, g, 0);
            if (tms >= 1 && v >= 1 && v <= 4) v = 0;
            ASSERT_EQ(s.enable(g), v) << "record " << i << " group " << g;
        }
    }
}

TEST_P(ColumnsOnGeneratedLogs, EveryLineFillsItsColumnSet) {
    const SetpointHistory h(log);
    const IoAssignmentTable io = buildIoAssignment(h, lumo::text::Locale::ruRU());
    ASSERT_FALSE(io.rows.empty());
    for (const auto& row : io.rows) ASSERT_EQ(row.size(), io.captions.size());
    const ColumnSet set = buildColumnSet(log.version(), log.family(), io.sensorUsed);
    const EventColumns columns(h, lumo::text::Locale::ruRU());
    for (const bool summary : {false, true}) {
        const DecodedRows rows = buildDecodedRows(log, lumo::text::Locale::ruRU(), summary);
        for (std::size_t i = 0; i < log.size(); ++i) {
            const std::vector<std::string> line = columns.lineTexts(rows, i, std::to_string(i + 1));
            ASSERT_EQ(line.size(), rows.hasCells(i) ? set.size() : 0u) << "record " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, ColumnsOnGeneratedLogs,
                         ::testing::Values(GenCase{1403}, GenCase{1407}, GenCase{1409}, GenCase{1410}, GenCase{1412},
                                           GenCase{1413}, GenCase{1415}, GenCase{1417}, GenCase{1419}, GenCase{1422},
                                           GenCase{1423}, GenCase{1426}, GenCase{1301}, GenCase{1302}, GenCase{1303},
                                           GenCase{1305}, GenCase{1311}, GenCase{1201}, GenCase{1202}),
                         [](const auto& info) { return "V" + std::to_string(info.param.version); });

}  // namespace
