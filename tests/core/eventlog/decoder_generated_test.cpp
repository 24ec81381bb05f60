// Whole generated logs of every family, decoded: the simulator lays its images out from
// the record format on its own, so these logs exercise the decoder with the real family
// tables, every event code and the texts of every family.

#include <gtest/gtest.h>

#include <string>

#include "core/eventlog/decoder.h"
#include "core/eventlog/loader.h"
#include "sim/log_generator.h"

using namespace lumo::eventlog;
using lumo::text::Locale;

namespace {

class GeneratedLogs : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(GeneratedLogs, EveryRecordDecodesWithTheTextsOfItsKind) {
    lumo::sim::LogOptions logOptions;
    logOptions.version = GetParam();
    logOptions.records = 1500;
    logOptions.everyCode = true;
    logOptions.seed = GetParam();
    LoadedLog log;
    ASSERT_TRUE(log.loadImage(lumo::sim::generateLog(logOptions)));
    for (const bool summary : {false, true}) {
        const DecodedRows rows = buildDecodedRows(log, Locale::ruRU(), summary);
        ASSERT_EQ(rows.size(), log.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_TRUE(rows.hasCells(i)) << i;
            const RecordView r = log.record(i);
            ASSERT_EQ(rows.cell(i, 0), kindText(r.code())) << i;
            EXPECT_EQ(rows.cell(i, 2).size(), 8u) << i;   // HH:mm:ss
            EXPECT_EQ(rows.cell(i, 3).size(), 10u) << i;  // dd.MM.yyyy
            if (isSetpointWrite(r.code())) {
                const std::string head = " " + log.params().at(r.group(), r.parameter()).name + "=";
                EXPECT_EQ(std::string(rows.cell(i, 1)).rfind(head, 0), 0u) << i << " " << rows.cell(i, 1);
            }
            // Value cells are numbers only (written with the decimal comma).
            if (!isSetpointWrite(r.code()) && r.code() != code::Key && r.code() != code::Message) {
                for (int c = 4; c < kCellCount; ++c) {
                    const std::string_view t = rows.cell(i, c);
                    if (!t.empty()) {
                        EXPECT_TRUE(lumo::text::parseNumber(t, Locale::ruRU())) << i << " " << c << " " << t;
                    }
                }
            }
        }
    }
}

// One version of each family, and the versions with texts of their own.
INSTANTIATE_TEST_SUITE_P(Versions, GeneratedLogs,
                         ::testing::Values(1403, 1407, 1409, 1410, 1413, 1415, 1417, 1420, 1421, 1422, 1423, 1424, 1426,
                                           1432, 1301, 1302, 1303, 1305, 1308, 1311, 1201, 1202));

}  // namespace
