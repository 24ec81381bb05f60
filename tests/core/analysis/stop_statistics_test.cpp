// The stop statistics: names per family and version (from the document's tables and the
// short-name tables), colours, counting in the interval, unnamed codes, percentages and
// the total line; generated logs of four families counted against their own bytes.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/analysis/stop_statistics.h"
#include "core/analysis/stop_statistics_names.h"
#include "sim/log_generator.h"
#include "stats_test_log.h"

namespace {

using namespace lumo::analysis;
using lumo::eventlog::LoadedLog;
using stats_test::Ev;
using stats_test::hours;

struct NameCase {
    std::uint16_t family;
    std::uint16_t version;
    bool second;
    int code;
    const char* name;  // nullptr: no name
};

class StopName : public ::testing::TestWithParam<NameCase> {};

TEST_P(StopName, AsTheTablesSay) {
    const NameCase& c = GetParam();
    const auto name =
        c.second ? secondStopName(c.code, c.version, c.family) : firstStopName(c.code, c.version, c.family);
    if (c.name == nullptr) {
        EXPECT_FALSE(name.has_value()) << *name;
    } else {
        ASSERT_TRUE(name.has_value());
        EXPECT_EQ(*name, c.name);
    }
}

const NameCase kNames[] = {
    {1405, 1405, true, 4, "Ав.стоп"},
    {1301, 1301, true, 4, "Тепл.инт"},
    {1403, 1403, false, 1, "R изоляции"},
    {1403, 1403, false, 15, nullptr},
    {1405, 1407, false, 16, "Перегрев"},
    {1409, 1408, false, 24, "Резерв 4"},
    {1301, 1301, false, 22, "22"},
    {1303, 1303, false, 25, nullptr},
    {1304, 1305, false, 1, "Связь"},
    {1201, 1201, false, 1, "Контакт."},
    {1201, 1201, false, 27, "Уровень"},
    {1423, 1423, false, 11, "PприеMin"},
    {1423, 1423, false, 49, "CBA"},
    {1423, 1423, false, 57, nullptr},
    {1421, 1422, false, 9, "Конт Ман"},
    {1421, 1421, false, 9, "Дискр.вход1"},
    {1421, 1422, false, 11, "Дав.приеMin"},
    {1424, 1429, false, 11, "P приеме"},
    {1424, 1425, false, 11, "ДавлПрие"},
    {1419, 1420, false, 11, "Давл.окр"},
    {1424, 1433, false, 12, "P компен"},
    {1424, 1426, false, 17, "Давл буф"},
    {1421, 1422, false, 17, "Давл буф"},
    {1410, 1410, false, 17, "Дав.уст"},
    {1424, 1431, false, 18, "P затруб"},
    {1424, 1427, false, 19, "P линей"},
    {1424, 1428, false, 20, "УровМах"},
    {1412, 1413, false, 21, "Резерв 1"},
    {1415, 1415, false, 21, "дис. Uпит"},
    {1417, 1417, false, 22, "Резерв 2"},
    {1424, 1427, false, 22, "Резерв 2"},
    {1424, 1428, false, 22, "ТурбВращ"},
    {1424, 1426, false, 23, "Недогруз"},
    {1424, 1425, false, 23, "Резерв 3"},
    {1421, 1422, false, 24, "Резерв 2"},
    {1421, 1422, false, 60, "Недог 36"},
    {1424, 1427, false, 50, "Р затруб"},
    {1424, 1427, false, 60, nullptr},
    {1424, 1426, false, 50, nullptr},
    {1421, 1421, false, 25, nullptr},
    {1202, 1202, false, 14, "РприеMin"},
    {1202, 1202, false, 41, "Дис U 53"},
    {1202, 1202, false, 42, nullptr},
    {1202, 1202, true, 1, nullptr},
    {1308, 1309, false, 1, "Связь   "},
    {1308, 1308, true, 3, "Ток.защ."},
    {1308, 1308, true, 15, "47       "},
    {1308, 1308, true, 16, nullptr},
    {1412, 1412, true, 1, "Сил.ключ"},
    {1412, 1413, true, 1, "Торм.модуль"},
    {1412, 1412, true, 15, "ТурбВращ"},
    {1412, 1412, true, 16, nullptr},
    {1419, 1420, true, 7, "Низкое напр. Ud"},
    {1419, 1419, true, 7, "Низкое напр."},
    {1424, 1424, true, 8, "Высокое напр. Ud"},
    {1421, 1422, true, 19, "Рез 1 ПЧ"},
    {1424, 1433, true, 24, "Рез 6 ПЧ"},
    {1421, 1421, true, 19, nullptr},
    {1423, 1423, true, 24, "Резерв 6 ПЧ"},
    {1302, 1302, true, 13, "АврВыход"},
    {1301, 1301, true, 13, nullptr},
    {1304, 1306, true, 4, "Перегруз"},
    {1201, 1201, true, 1, nullptr},
    {1421, 1421, false, 0, nullptr},
    {1421, 1421, false, 65, nullptr},
    {1421, 1421, true, 33, nullptr},
    {9999, 9999, false, 1, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Tables, StopName, ::testing::ValuesIn(kNames));

TEST(StopColours, PaletteAndOwnColours) {
    EXPECT_EQ(stopPaletteColour(0), (Rgb{255, 255, 255}));
    EXPECT_EQ(stopPaletteColour(17), (Rgb{0, 10, 10}));
    EXPECT_EQ(stopPaletteColour(64), (Rgb{0, 202, 202}));
    EXPECT_EQ(stopPaletteColour(65), (Rgb{255, 255, 255}));
    EXPECT_EQ(stopPaletteColour(-1), (Rgb{255, 255, 255}));
    // 1202 and 1308: the palette entry of the code, of code + 32 for second codes.
    EXPECT_EQ(firstStopColour(14, 1202), (Rgb{160, 64, 0}));
    EXPECT_EQ(secondStopColour(3, 1308), (Rgb{32, 160, 64}));
    // Every named code of one chart of the other families has a colour of its own.
    for (const std::uint16_t family :
         {1403, 1405, 1409, 1410, 1412, 1415, 1417, 1419, 1421, 1423, 1424, 1301, 1302, 1303, 1304, 1201}) {
        std::set<std::tuple<int, int, int>> seen;
        int named = 0;
        for (int code = 1; code <= 64; ++code)
            if (firstStopName(code, 1422, family) || firstStopName(code, family, family)) {
                const Rgb c = firstStopColour(code, family);
                seen.insert({c.red, c.green, c.blue});
                ++named;
            }
        for (int code = 1; code <= 32; ++code)
            if (secondStopName(code, 1422, family) || secondStopName(code, family, family)) {
                const Rgb c = secondStopColour(code, family);
                seen.insert({c.red, c.green, c.blue});
                ++named;
            }
        EXPECT_EQ(static_cast<int>(seen.size()), named) << family;
        EXPECT_EQ(seen.count({255, 255, 255}), 0u) << family;
    }
}

LoadedLog stopsLog(std::uint16_t version, std::uint8_t code, const std::vector<std::pair<int, int>>& stops) {
    LoadedLog log;
    std::vector<Ev> events;
    int minute = 0;
    for (const auto& [first, second] : stops)
        events.push_back(
            {code, hours(1, minute++), 0, static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)});
    stats_test::load(log, version, hours(5), events);
    return log;
}

TEST(StopStatistics, RowsTotalAndTexts) {
    // 1405: first code 2 "Дверь" twice, second code 4 "Ав.стоп" once, first 20 unnamed.
    const LoadedLog log = stopsLog(1405, 0x49, {{2, 0}, {2, 4}, {20, 0}});
    const StopStatistics s = refreshStopStatistics(log, hours(0), hours(5), lumo::text::Locale::ruRU());
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[0].name, "Дверь");
    EXPECT_EQ(s.rows[0].countText, "2");
    EXPECT_EQ(s.rows[0].percentText, "66,67");
    EXPECT_FALSE(s.rows[0].second);
    EXPECT_EQ(s.rows[1].name, "Ав.стоп");
    EXPECT_EQ(s.rows[1].countText, "1");
    EXPECT_EQ(s.rows[1].percentText, "33,33");
    EXPECT_TRUE(s.rows[1].second);
    EXPECT_EQ(s.counters.first[20], 1);
    EXPECT_EQ(s.total, 3);
    EXPECT_EQ(s.totalText, "Всего: 3 остановов");
    EXPECT_EQ(s.title, "Статистика остановов с  01.03.2010 00:00:00 по  01.03.2010 05:00:00");
    EXPECT_EQ(s.foot, "Общее время - 0 сут 05 час 00 мин 00 сек");
    const auto slices = s.slices();
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0].label, "Дверь");
    EXPECT_EQ(slices[0].value, 2.0);
    EXPECT_EQ(slices[0].colour, stopPaletteColour(2));
}

TEST(StopStatistics, FirstCodeOfSeventyCountsNowhere) {
    const LoadedLog log = stopsLog(1421, 0x4D, {{70, 0}, {70, 5}, {64, 40}});
    const StopStatistics s = refreshStopStatistics(log, hours(0), hours(5), lumo::text::Locale::ruRU());
    // The second code 5 ("Ток.защ.") counts; 70 counts in no table; 64 and 40 are unnamed
    // for 1421.
    ASSERT_EQ(s.rows.size(), 1u);
    EXPECT_EQ(s.rows[0].name, "Ток.защ.");
    EXPECT_EQ(s.rows[0].percentText, "100");
    EXPECT_EQ(s.total, 1);
    EXPECT_EQ(s.counters.first[64], 1);
    EXPECT_EQ(s.counters.second[5], 1);
}

TEST(StopStatistics, OnlyTheIntervalCounts) {
    const LoadedLog log = stopsLog(1421, 0x4D, {{2, 0}, {2, 0}, {2, 0}, {2, 0}});  // 01:00 .. 01:03
    const auto s = refreshStopStatistics(log, hours(1, 1), hours(1, 2), lumo::text::Locale::ruRU());
    EXPECT_EQ(s.total, 2);  // both ends included
    EXPECT_EQ(refreshStopStatistics(log, hours(2), hours(3), lumo::text::Locale::ruRU()).total, 0);
    EXPECT_TRUE(refreshStopStatistics(log, hours(2), hours(3), lumo::text::Locale::ruRU()).rows.empty());
}

TEST(StopStatistics, FamiliesOfTheShortNames) {
    // 1308: S3 of the first code and of the second code + 32, palette colours.
    const LoadedLog log1308 = stopsLog(1308, 0x4C, {{1, 3}});
    const auto s = refreshStopStatistics(log1308, hours(0), hours(5), lumo::text::Locale::ruRU());
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[0].name, "Связь   ");
    EXPECT_EQ(s.rows[0].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(s.rows[1].name, "Ток.защ.");
    EXPECT_EQ(s.rows[1].colour, (Rgb{32, 160, 64}));
    EXPECT_EQ(s.rows[0].percentText, "50");
    // 1202: S2, no second names.
    const LoadedLog log1202 = stopsLog(1202, 0x4D, {{14, 3}});
    const auto t = refreshStopStatistics(log1202, hours(0), hours(5), lumo::text::Locale::ruRU());
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].name, "РприеMin");
}

TEST(StopPercent, RoundedToHundredths) {
    const auto ru = lumo::text::Locale::ruRU();
    EXPECT_EQ(percentText(1, 3, ru), "33,33");
    EXPECT_EQ(percentText(2, 3, ru), "66,67");
    EXPECT_EQ(percentText(1, 8, ru), "12,5");
    EXPECT_EQ(percentText(7, 7, ru), "100");
    EXPECT_EQ(percentText(1, 32, ru), "3,13");  // 3.125: a half goes up
    EXPECT_EQ(percentText(1, 0, ru), "0");
    EXPECT_EQ(percentText(1, 3, lumo::text::Locale::C()), "33.33");
}

// Generated logs of four families: the counters agree with the stop codes read straight
// from the image's bytes, the percentages add up to 100 within rounding.
TEST(StopStatistics, GeneratedLogs) {
    for (const std::uint16_t version : {1421, 1304, 1202, 1308}) {
        SCOPED_TRACE(version);
        lumo::sim::LogOptions logOptions;
        logOptions.version = version;
        logOptions.records = 0;  // a full ring
        logOptions.seed = 11;
        const lumo::sim::GeneratedLog g = lumo::sim::generateLogWithFacts(logOptions);
        StopCounters expected;
        std::size_t protective = 0;
        for (const std::uint32_t at : g.offsets) {
            const std::uint8_t code = g.image[at];
            if (code != 0x49 && code != 0x4C && code != 0x4D) continue;
            ++protective;
            if (g.image[at + 5] < 65) ++expected.first[g.image[at + 5]];
            if (g.image[at + 6] < 33) ++expected.second[g.image[at + 6]];
        }
        ASSERT_GT(protective, 20u);
        LoadedLog log;
        ASSERT_TRUE(log.loadImage(g.image));
        const auto& byTime = log.eventsByTime();
        const StopStatistics s = refreshStopStatistics(log, log.timeSeconds(byTime.front()),
                                                       log.timeSeconds(byTime.back()), lumo::text::Locale::C());
        EXPECT_EQ(s.counters.first, expected.first);
        EXPECT_EQ(s.counters.second, expected.second);
        ASSERT_FALSE(s.rows.empty());
        double sum = 0;
        std::int64_t total = 0;
        for (const StopRow& row : s.rows) {
            EXPECT_FALSE(row.name.empty());
            EXPECT_GT(row.count, 0);
            sum += std::stod(row.percentText);
            total += row.count;
            if (version == 1202 || version == 1308) {
                EXPECT_EQ(row.colour, stopPaletteColour(row.second ? row.code + 32 : row.code));
            }
        }
        EXPECT_EQ(total, s.total);
        EXPECT_NEAR(sum, 100.0, 0.005 * static_cast<double>(s.rows.size()));
    }
}

}  // namespace
