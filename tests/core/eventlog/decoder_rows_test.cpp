// The pooled row store, the decoding of a whole loaded log and the summary mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/eventlog/decoder.h"
#include "core/eventlog/fls_builder.h"
#include "core/eventlog/loader.h"
#include "core/eventlog/test_decoder_records.h"

using namespace lumo::eventlog;
using fls_test::ImageBuilder;
using fls_test::Stamp;
using lumo::text::Locale;

namespace {

DecodedRow makeRow(std::initializer_list<std::pair<int, const char*>> cells) {
    DecodedRow r;
    for (const auto& [i, t] : cells) r[static_cast<std::size_t>(i)] = t;
    return r;
}

TEST(DecodedRowsStore, KeepsRowsInOrderAndUndecodedRowsEmpty) {
    DecodedRows rows;
    rows.append(makeRow({{0, "Пуск"}, {1, " питание"}, {4, "380"}}));
    rows.appendUndecoded();
    rows.append(makeRow({{0, "Стоп"}, {1, " оператор"}, {4, "380"}, {33, "12,5"}}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows.hasCells(0));
    EXPECT_FALSE(rows.hasCells(1));
    EXPECT_EQ(rows.cell(0, 0), "Пуск");
    EXPECT_EQ(rows.cell(0, 4), "380");
    EXPECT_EQ(rows.cell(0, 5), "");
    EXPECT_EQ(rows.cell(1, 0), "");
    EXPECT_EQ(rows.cell(2, 33), "12,5");
    // Out of range reads empty instead of failing.
    EXPECT_EQ(rows.cell(2, 34), "");
    EXPECT_EQ(rows.cell(2, -1), "");
    EXPECT_EQ(rows.cell(3, 0), "");
    EXPECT_FALSE(rows.hasCells(3));
    EXPECT_EQ(rows.row(1), DecodedRow{});
    EXPECT_EQ(rows.row(2)[1], " оператор");
}

TEST(DecodedRowsStore, PoolsEachDistinctTextOnce) {
    DecodedRows rows;
    for (int i = 0; i < 1000; ++i) rows.append(makeRow({{0, "Токи"}, {1, " "}, {7, "50"}, {10, "100"}}));
    // The empty text and four distinct ones.
    EXPECT_EQ(rows.textCount(), 5u);
}

TEST(DecodedRowsStore, SetCellChangesOneCellOfOneRow) {
    DecodedRows rows;
    rows.append(makeRow({{4, "380"}}));
    rows.append(makeRow({{4, "380"}}));
    rows.appendUndecoded();
    const std::string_view before = rows.cell(1, 4);
    rows.setCell(0, 4, "0");
    rows.setCell(2, 4, "x");   // no cells: ignored
    rows.setCell(0, 34, "x");  // no such cell: ignored
    EXPECT_EQ(rows.cell(0, 4), "0");
    EXPECT_EQ(rows.cell(1, 4), "380");
    EXPECT_EQ(before, "380");
    EXPECT_FALSE(rows.hasCells(2));
}

TEST(DecodedRowsStore, ViewsStayValidWhileTheStoreGrows) {
    DecodedRows rows;
    rows.append(makeRow({{1, " 090 Номинальный ток ПЭД=49,5 А"}}));
    const std::string_view first = rows.cell(0, 1);
    for (int i = 0; i < 50000; ++i) rows.append(makeRow({{4, std::to_string(i).c_str()}}));
    rows.setCell(0, 2, std::string(100000, 'x'));  // longer than an arena chunk
    EXPECT_EQ(first, " 090 Номинальный ток ПЭД=49,5 А");
    EXPECT_EQ(rows.cell(0, 2).size(), 100000u);
    EXPECT_EQ(rows.cell(50000, 4), "49999");
}

TEST(DecodedRowsStore, FortyThousandRowsStayCompact) {
    DecodedRows rows;
    rows.reserve(40000);
    for (int i = 0; i < 40000; ++i) {
        const std::string a = std::to_string(370 + i % 20);
        const std::string f = std::to_string(i % 500 / 10) + "," + std::to_string(i % 10);
        rows.append(makeRow({{0, "Токи"},
                             {1, " "},
                             {2, "12:00:00"},
                             {3, "01.01.2012"},
                             {4, a.c_str()},
                             {5, a.c_str()},
                             {6, a.c_str()},
                             {7, f.c_str()},
                             {10, a.c_str()},
                             {11, "12"}}));
    }
    // 34 references of 4 bytes per row and a few hundred distinct texts: far below the
    // ~50 MB that 34 strings per row would take.
    EXPECT_LT(rows.memoryUsage(), std::size_t{8} << 20);
    EXPECT_EQ(rows.cell(39999, 7), "49,9");
}

// ---- A whole log ----

LoadedLog loadOrDie(ImageBuilder& b) {
    LoadedLog log;
    EXPECT_TRUE(log.loadImage(b.bytes));
    return log;
}

void put(ImageBuilder& b, std::uint8_t code, const Stamp& t, std::initializer_list<std::pair<std::size_t, int>> words) {
    const std::size_t at = b.record(code, t);
    for (const auto& [o, v] : words) b.put16(at + o, static_cast<std::uint16_t>(v));
    b.sealRecord(at, 2u * (code & 0x0Fu));
}

TEST(BuildDecodedRows, OneRowPerRecordWithTheHeaderLast) {
    ImageBuilder b;
    const Stamp t{2012, 5, 6, 10, 0, 0};
    b.header(1421, t.plusSeconds(600));
    b.record(0x03, t.withSource(1));
    put(b, 0x56, t.plusSeconds(1), {{5, 380}, {7, 381}, {9, 382}});
    b.write(0, 2, 45, t.plusSeconds(2));
    b.padTo(2048);
    const LoadedLog log = loadOrDie(b);
    const DecodedRows rows = buildDecodedRows(log, Locale::ruRU(), false);
    ASSERT_EQ(rows.size(), log.size());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(std::string(rows.cell(0, 0)) + std::string(rows.cell(0, 1)), "Пуск оператор");
    EXPECT_EQ(rows.cell(1, 6), "382");
    EXPECT_EQ(rows.cell(2, 1), " 073 Автозапуск время=45 сек");
    EXPECT_EQ(rows.cell(3, 0), "Чтение журнала");
    EXPECT_EQ(rows.cell(3, 2), "10:10:00");
    // The header's measured words as the test builder writes them: 100 + k at 11 + 2k.
    EXPECT_EQ(rows.cell(3, 4), "100");
}

TEST(BuildDecodedRows, HeaderWithoutAValidTimeHasNoCells) {
    ImageBuilder b;
    b.header(1421, Stamp{2012, 13, 1, 0, 0, 0});
    b.record(0x03, Stamp{2012, 5, 6, 10, 0, 0});
    b.padTo(1024);
    const LoadedLog log = loadOrDie(b);
    const DecodedRows rows = buildDecodedRows(log, Locale::ruRU(), false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows.hasCells(0));
    EXPECT_FALSE(rows.hasCells(1));
}

// A 1421 log: voltages, currents, a stop by the operator, telemetry, a write, a start on
// power, telemetry again; the header (read later) comes last.
ImageBuilder log1421() {
    ImageBuilder b;
    const Stamp t{2012, 5, 6, 10, 0, 0};
    b.header(1421, t.plusSeconds(600));
    put(b, 0x5A, t, {{5, 380}, {7, 381}, {9, 382}, {11, 1}, {13, 540}, {15, 999}, {17, 45}});
    put(b, 0x3C, t.plusSeconds(1),
        {{5, 100}, {7, 80}, {9, 500}, {11, 70}, {13, 85}, {15, 101}, {17, 102}, {19, 103}, {21, 4}});
    b.record(0x13, t.plusSeconds(2).withSource(1));
    put(b, 0x74, t.plusSeconds(3), {{5, 7}});
    b.write(0, 2, 45, t.plusSeconds(4));
    b.record(0x03, t.plusSeconds(5).withSource(0));
    put(b, 0x74, t.plusSeconds(6), {{5, 8}});
    b.padTo(1024);
    return b;
}

TEST(SummaryMode, OffShowsOnlyWhatEachRecordCarries) {
    ImageBuilder b = log1421();
    const LoadedLog log = loadOrDie(b);
    const DecodedRows rows = buildDecodedRows(log, Locale::ruRU(), false);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.cell(2, 4), "");
    EXPECT_EQ(rows.cell(3, 4), "");
    EXPECT_EQ(rows.cell(3, 24), "7");
}

TEST(SummaryMode, Family1421FillsGapsAndZeroesAfterAStop) {
    ImageBuilder b = log1421();
    const LoadedLog log = loadOrDie(b);
    const DecodedRows rows = buildDecodedRows(log, Locale::ruRU(), true);
    ASSERT_EQ(rows.size(), 8u);
    // Currents row: voltages from the voltage row.
    EXPECT_EQ(rows.cell(1, 4), "380");
    EXPECT_EQ(rows.cell(1, 7), "50");
    // The stop row zeroes frequency and currents before it is filled; voltages stay.
    EXPECT_EQ(rows.cell(2, 0), "Стоп");
    EXPECT_EQ(rows.cell(2, 4), "380");
    EXPECT_EQ(rows.cell(2, 7), "0");
    EXPECT_EQ(rows.cell(2, 10), "0");
    EXPECT_EQ(rows.cell(2, 11), "0");
    EXPECT_EQ(rows.cell(2, 16), "0");
    EXPECT_EQ(rows.cell(2, 30), "0");
    EXPECT_EQ(rows.cell(2, 31), "0");
    EXPECT_EQ(rows.cell(2, 8), "540");  // Ud is not zeroed
    EXPECT_EQ(rows.cell(2, 19), "45");  // nor the IGBT temperature
    EXPECT_EQ(rows.cell(2, 32), "1");   // cell 32 takes part
    EXPECT_EQ(rows.cell(2, 20), "");    // cell 20 does not
    // Telemetry after the stop: still zero.
    EXPECT_EQ(rows.cell(3, 7), "0");
    EXPECT_EQ(rows.cell(3, 24), "7");
    // A write is never filled.
    EXPECT_EQ(rows.cell(4, 4), "");
    // "Пуск питание" clears the memory.
    EXPECT_EQ(rows.cell(5, 4), "");
    EXPECT_EQ(rows.cell(6, 4), "");
    EXPECT_EQ(rows.cell(6, 24), "8");
}

TEST(SummaryMode, Family1405FillsOnlyProtectiveStops) {
    ImageBuilder b;
    const Stamp t{2012, 5, 6, 10, 0, 0};
    b.header(1405, t.plusSeconds(60));
    put(b, 0x56, t, {{5, 380}, {7, 381}, {9, 382}});
    put(b, 0x77, t.plusSeconds(1), {{5, 11}, {7, 12}, {9, 13}, {11, 14}});
    put(b, 0x38, t.plusSeconds(2), {{5, 100}});
    const std::size_t stop = b.record(0x4C, t.plusSeconds(3));
    b.bytes[stop + 5] = 2;  // " Дверь"
    b.sealRecord(stop, 24);
    b.padTo(2048);
    const LoadedLog log = loadOrDie(b);
    const DecodedRows rows = buildDecodedRows(log, Locale::ruRU(), true);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.cell(2, 4), "");  // currents row: not a stop
    EXPECT_EQ(rows.cell(3, 0), "Останов");
    EXPECT_EQ(rows.cell(3, 1), " Дверь");
    EXPECT_EQ(rows.cell(3, 4), "380");
    EXPECT_EQ(rows.cell(3, 6), "382");
    // The stop's own cells 12..15 are "0" (its payload words), so they are kept.
    EXPECT_EQ(rows.cell(3, 12), "0");
    EXPECT_EQ(rows.cell(3, 15), "14");
}

TEST(SummaryMode, Family1308ZeroesCurrentsAfterAProtectiveStop) {
    ImageBuilder b;
    const Stamp t{2012, 5, 6, 10, 0, 0};
    b.header(1308, t.plusSeconds(60));
    put(b, 0x56, t, {{5, 380}, {7, 381}, {9, 382}});
    put(b, 0x3B, t.plusSeconds(1), {{5, 125}, {7, 126}, {9, 127}, {11, 3}, {13, 500}, {15, 501}, {17, 7}, {19, 88}});
    put(b, 0x4C, t.plusSeconds(2), {{7, 130}, {13, 5}});
    put(b, 0x74, t.plusSeconds(3), {{5, 9}});
    b.padTo(2048);
    const LoadedLog log = loadOrDie(b);
    const DecodedRows rows = buildDecodedRows(log, Locale::ruRU(), true);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.cell(1, 4), "380");
    EXPECT_EQ(rows.cell(1, 13), "12,5");
    // The protective stop shows its own words.
    EXPECT_EQ(rows.cell(2, 13), "13");
    EXPECT_EQ(rows.cell(2, 16), "5");
    EXPECT_EQ(rows.cell(2, 4), "380");
    // After it the remembered cells 9..16 read "0"; the voltages stay.
    EXPECT_EQ(rows.cell(3, 4), "380");
    EXPECT_EQ(rows.cell(3, 13), "0");
    EXPECT_EQ(rows.cell(3, 16), "0");
    EXPECT_EQ(rows.cell(3, 24), "9");
}

// A full controller log: 40 000 records of currents, voltages, telemetry and writes.
TEST(BuildDecodedRows, AFullLogStaysCompact) {
    ImageBuilder b;
    b.header(1421, Stamp{2012, 6, 1, 0, 0, 0});
    for (int i = 0; i < 40000; ++i) {
        const int s = i * 10;
        const Stamp t{2012, 5, 1 + s / 86400, s / 3600 % 24, s / 60 % 60, s % 60};
        switch (i % 4) {
        case 0: put(b, 0x3C, t, {{5, 100 + i % 7}, {7, 80}, {9, 500 - i % 13}, {11, 70}, {13, 85}}); break;
        case 1: put(b, 0x5A, t, {{5, 380 + i % 5}, {7, 381}, {9, 382}, {13, 540}}); break;
        case 2: put(b, 0x77, t, {{5, i % 300}, {7, 12}, {9, 13}, {11, 14}}); break;
        default: b.write(0, 2, static_cast<std::uint16_t>(i % 100), t); break;
        }
    }
    const LoadedLog log = loadOrDie(b);
    ASSERT_EQ(log.size(), 40001u);
    for (const bool summary : {false, true}) {
        const DecodedRows rows = buildDecodedRows(log, Locale::ruRU(), summary);
        ASSERT_EQ(rows.size(), log.size());
        EXPECT_LT(rows.memoryUsage(), std::size_t{12} << 20);
        EXPECT_EQ(rows.cell(0, 0), "Токи");
        EXPECT_EQ(rows.cell(1, 4), "381");
        EXPECT_EQ(rows.cell(40000, 0), "Чтение журнала");
        // Summary fills the currents row 4 with the voltages of row 1.
        EXPECT_EQ(rows.cell(4, 4), summary ? "381" : "");
    }
}

TEST(SummaryMode, Family1403IsNeverProcessed) {
    ImageBuilder b;
    const Stamp t{2012, 5, 6, 10, 0, 0};
    b.header(1403, t.plusSeconds(60));
    put(b, 0x56, t, {{5, 380}, {7, 381}, {9, 382}});
    b.record(0x49, t.plusSeconds(1));
    b.padTo(2048);
    const LoadedLog log = loadOrDie(b);
    const DecodedRows rows = buildDecodedRows(log, Locale::ruRU(), true);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.cell(1, 4), "");
}

}  // namespace

namespace {

// Any payload of any code, in a log of any family with its real table, decodes to a
// row of 34 cells without reading past the record; a view cut short never decodes.
TEST(DecodeRobustness, AnyPayloadInEveryFamily) {
    std::uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    const Locale ru = Locale::ruRU();
    for (const std::uint16_t family : lumo::model::kFamilies) {
        const auto params = lumo::model::copyFamilyTable(family);
        ASSERT_TRUE(params);
        const DecodeContext ctx{*params, family, family, ru};
        for (const std::uint8_t code : kEventCodes) {
            for (int round = 0; round < 20; ++round) {
                decoder_test::Bytes b = decoder_test::record(code, Stamp{2012, 5, 6, 10, 0, 0});
                for (std::size_t i = 5; i + 1 < b.size(); ++i) b[i] = next();
                if (isSetpointWrite(code)) {
                    b[5] = static_cast<std::uint8_t>(b[5] % 72);
                    b[6] = static_cast<std::uint8_t>(b[6] % 43);
                }
                decoder_test::seal(b);
                const auto row = decodeRecord(decoder_test::view(b), ctx);
                ASSERT_TRUE(row) << int(code);
                EXPECT_NE((*row)[0], "???");
                EXPECT_FALSE((*row)[1].empty() && code != 0x49 && code != 0x4C && code != 0x4D) << int(code);
                // Cut short: the time stamp is gone, so no row.
                const lumo::eventlog::RecordView cut(std::span<const std::uint8_t>(b.data(), 4));
                EXPECT_FALSE(decodeRecord(cut, ctx));
            }
        }
    }
}

}  // namespace
