// The family data format (parser and statements), the shared tables and their copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/model/family_data.h"
#include "core/model/param_table.h"

namespace lumo::model {
namespace {

FamilyData parseOne(const std::string& text) { return FamilyData::parse({{"t.txt", text}}); }

// Builds family `code` from one small file; fails the test on an error.
ParamTable build(const std::string& text, std::uint16_t code) {
    const FamilyData d = parseOne(text);
    EXPECT_TRUE(d.globalErrors().empty());
    ParamTable t;
    const Outcome built = d.buildFamily(code, t);
    EXPECT_TRUE(built) << built.text();
    return t;
}

std::string buildError(const std::string& text, std::uint16_t code) {
    const FamilyData d = parseOne(text);
    if (!d.globalErrors().empty()) return d.globalErrors().front();
    ParamTable t;
    return d.buildFamily(code, t).text();
}

TEST(FamilyDataFormat, RecordLineSetsEveryField) {
    const ParamTable t = build(
        "family 1421\n"
        "(0,2) 1 3 1/3 | \"073 Автозапуск время\" | max 9999 min 5 fac 30 val 40 div 10 | \"сек\"\n"
        "(4,4) 1 3 5/3 | \"Нижний предел\" | max 9999 link | \" \"  # comment\n",
        1421);
    const ParamRecord& r = t.at(0, 2);
    EXPECT_EQ(r.name, "073 Автозапуск время");
    EXPECT_EQ(r.kind, 1);
    EXPECT_EQ(r.access, 3);
    EXPECT_EQ(r.menu, 1);
    EXPECT_EQ(r.item, 3);
    EXPECT_EQ(r.max, 9999);
    EXPECT_EQ(r.min, 5);
    EXPECT_EQ(r.factory, 30);
    EXPECT_EQ(r.value, 40);
    EXPECT_EQ(r.divisor, 10);
    EXPECT_EQ(r.labels, std::vector<std::string>{"сек"});
    EXPECT_EQ(t.at(4, 4).link, 1 + cellIndex(4, 3));
    EXPECT_EQ(t.at(0, 0), defaultRecord());
}

TEST(FamilyDataFormat, OmittedNumbersTakeTheirDefaults) {
    const ParamTable t = build("family 1409\n(60,1) 3 1 0/0 | \"Напряжение \\\"Ud\\\"\" | fac 7 | \"В\"\n", 1409);
    const ParamRecord& r = t.at(60, 1);
    EXPECT_EQ(r.name, "Напряжение \"Ud\"");
    EXPECT_EQ(r.value, 7);  // the value follows the factory value
    EXPECT_EQ(r.divisor, 1);
    EXPECT_EQ(r.max, 0);
}

TEST(FamilyDataFormat, BaseStartsFromTheOtherFamilysFinalContent) {
    const ParamTable t = build(
        "family 1410\nbase 1409\nset (0,0) max 2 label 2 \"Откл.\"\nremove (0,1)\n"
        "family 1409\n(0,0) 0 3 1/1 | \"Режим\" | max 1 | \"Ручной\" \"Автомат.\"\n"
        "(0,1) 1 3 1/2 | \"Второй\" | | \" \"\n",
        1410);
    EXPECT_EQ(t.at(0, 0).max, 2);
    EXPECT_EQ(t.at(0, 0).labels, (std::vector<std::string>{"Ручной", "Автомат.", "Откл."}));
    EXPECT_EQ(t.at(0, 1), defaultRecord());
}

TEST(FamilyDataFormat, SetOverRangesAndCodes) {
    const ParamTable t = build(
        "family 1415\n"
        "(4,0) 0 3 3/1 | \"Контроль давл.\" | max 1 | \"Откл.\" \"Вкл.\"\n"
        "(4,2) 1 3 3/2 | \"Тип входа\" | | \" \"\n"
        "(4,3) 1 3 3/3 | \"099 Старый код\" | | \" \"\n"
        "set (4,0..5) code 150 access 2\n"
        "set (4,2) menu 6/9 relabel \" \" -> \"атм\"\n",
        1415);
    EXPECT_EQ(t.at(4, 0).name, "150 Контроль давл.");
    EXPECT_EQ(t.at(4, 2).name, "151 Тип входа");  // the default cell (4,1) takes no code
    EXPECT_EQ(t.at(4, 3).name, "152 Старый код");
    EXPECT_EQ(t.at(4, 2).menu, 6);
    EXPECT_EQ(t.at(4, 2).item, 9);
    EXPECT_EQ(t.at(4, 2).labels.front(), "атм");
    // A `set` on a default cell edits it like any other (here: access 2 on (4,1), (4,4), (4,5)).
    EXPECT_EQ(t.at(4, 1).access, 2);
    EXPECT_EQ(t.at(4, 1).name, "Неопределенный параметр");
}

TEST(FamilyDataFormat, RenameCutsTheNameTo35Characters) {
    const ParamTable t = build(
        "family 1421\n(16,0) 0 3 3/1 | \"240 Источник сигнала усть.давл.\" | max 1 | \"a\" \"b\"\n"
        "set (16,0) rename \"усть.давл.\" -> \"давл. буф на устье скв.\"\n",
        1421);
    EXPECT_EQ(t.at(16, 0).name, "240 Источник сигнала давл. буф на у");
    EXPECT_EQ(charCount(t.at(16, 0).name), 35u);
}

TEST(FamilyDataFormat, CopyGroupSubstitutesAndShifts) {
    const ParamTable t = build(
        "family 1421\n"
        "(4,0) 0 3 3/1 | \"150 Контроль давл. окр.\" | max 1 | \"Откл.\" \"Вкл.\"\n"
        "(4,4) 1 3 3/2 | \"154 Нижн. предел давл. окр.\" | max 400 link | \"атм\"\n"
        "(5,7) 1 3 3/9 | \"stale\" | | \" \"\n"
        "copygroup 4 -> 5 codes +13 items +11 menu 4 \"окр.\" -> \"комп.\"\n",
        1421);
    EXPECT_EQ(t.at(5, 0).name, "163 Контроль давл. комп.");
    EXPECT_EQ(t.at(5, 4).name, "167 Нижн. предел давл. комп.");
    EXPECT_EQ(t.at(5, 4).item, 13);
    EXPECT_EQ(t.at(5, 4).menu, 4);
    EXPECT_EQ(t.at(5, 4).link, 1 + cellIndex(5, 3));  // the copy's link points into its own group
    EXPECT_EQ(t.at(5, 7), defaultRecord());           // the target group is replaced whole
    EXPECT_EQ(t.at(4, 0).name, "150 Контроль давл. окр.");
}

TEST(FamilyDataFormat, MoveMenu) {
    const ParamTable t = build(
        "family 1415\n(0,0) 0 3 6/1 | \"a\" | | \"x\"\n(0,1) 0 3 7/1 | \"b\" | | \"x\"\n"
        "movemenu 7 -> 8\nmovemenu 6 -> 7\n",
        1415);
    EXPECT_EQ(t.at(0, 0).menu, 7);
    EXPECT_EQ(t.at(0, 1).menu, 8);
}

struct BadCase {
    const char* what;
    const char* text;
    const char* message;  // expected part of the error, with its file:line
};

class FamilyDataErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(FamilyDataErrors, NameFileLineAndReason) {
    const std::string err = buildError(GetParam().text, 1421);
    EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FamilyDataErrors,
    ::testing::Values(
        BadCase{"unknown", "family 1421\nfrobnicate (0,0)\n", "t.txt:2: unknown statement"},
        BadCase{"badNumber", "family 1421\n(0,0) 1 3 1/1 | \"a\" | max 12x | \" \"\n", "t.txt:2: expected max"},
        BadCase{"cellRange", "family 1421\n(72,0) 1 3 1/1 | \"a\" | | \" \"\n", "t.txt:2: group out of range"},
        BadCase{"paramRange", "family 1421\nremove (0,43)\n", "t.txt:2: parameter out of range"},
        BadCase{"string", "family 1421\n(0,0) 1 3 1/1 | \"a | | \" \"\n", "t.txt:2:"},
        BadCase{"unterminated", "family 1421\nset (0,0) name \"abc\n", "t.txt:2: unterminated string"},
        BadCase{"beforeFamily", "(0,0) 1 3 1/1 | \"a\" | | \" \"\nfamily 1421\n", "t.txt:1: statement before"},
        BadCase{"duplicate", "family 1421\nfamily 1421\n", "t.txt:2: family 1421 is already defined at t.txt:1"},
        BadCase{"baseLate", "family 1421\nremove (0,0)\nbase 1419\n", "t.txt:3: `base` must directly follow"},
        BadCase{"baseMissing", "family 1421\nbase 1419\n", "t.txt:2: no family 1419"},
        BadCase{"baseCycle", "family 1421\nbase 1419\nfamily 1419\nbase 1421\n", "circular"},
        BadCase{"labels",
                "family 1421\nset (0,0) labels \"0\" \"1\" \"2\" \"3\" \"4\" \"5\" \"6\" \"7\" \"8\" \"9\" "
                "\"10\" \"11\" \"12\" \"13\" \"14\" \"15\" \"16\" \"17\" \"18\" \"19\" \"20\" \"21\" \"22\" "
                "\"23\" \"24\" \"25\" \"26\" \"27\" \"28\" \"29\" \"30\" \"31\" \"32\" \"33\" \"34\"\n",
                "t.txt:2: more than 34 labels"},
        BadCase{"noField", "family 1421\nset (0,0)\n", "t.txt:2: set without a field"},
        BadCase{"unknownField", "family 1421\nset (0,0) colour 3\n", "t.txt:2: unknown field \"colour\""},
        BadCase{"kind", "family 1421\n(0,0) 4 3 1/1 | \"a\" | | \" \"\n", "t.txt:2: kind out of range"},
        BadCase{"menu", "family 1421\nset (0,0) menu 16/1\n", "t.txt:2: menu out of range"},
        BadCase{"codeOverflow", "family 1421\n(4,0) 1 3 1/1 | \"990 a\" | | \" \"\ncopygroup 4 -> 5 codes +20\n",
                "t.txt:3: the code of"},
        BadCase{"rangeRecord", "family 1421\n(0,0..2) 1 3 1/1 | \"a\" | | \" \"\n",
                "t.txt:2: a record line names one cell"},
        BadCase{"includeInFamily", "family 1421\ninclude 1425\n", "t.txt:2: `include` belongs to a patch"},
        BadCase{"trailing", "family 1421\nremove (0,0) (0,1)\n", "t.txt:2: unexpected"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FamilyDataFormat, ByteOrderMarkAndWindowsLineEnds) {
    const ParamTable t =
        build("\xEF\xBB\xBF# saved by Notepad\r\nfamily 1409\r\n(0,0) 1 3 1/1 | \"a\" | max 5 | \"x\"\r\n", 1409);
    EXPECT_EQ(t.at(0, 0).max, 5);
    EXPECT_EQ(t.at(0, 0).labels, std::vector<std::string>{"x"});
}

TEST(FamilyDataFormat, OneBrokenFamilyLeavesTheOthersIntact) {
    const FamilyData d = parseOne(
        "family 1409\n(0,0) 1 3 1/1 | \"a\" | | \" \"\n"
        "family 1301\n(0,0) 1 3 1/1 | \"b\" | max x | \" \"\n");
    ParamTable t;
    EXPECT_TRUE(d.buildFamily(1409, t));
    EXPECT_EQ(t.at(0, 0).name, "a");
    EXPECT_NE(d.buildFamily(1301, t).text().find("t.txt:4:"), std::string::npos);
    EXPECT_NE(d.buildFamily(1202, t).text().find("no data for family 1202"), std::string::npos);
}

TEST(FamilyDataFormat, PatchesIncludeAndRelabelAll) {
    const FamilyData d = parseOne(
        "family 1421\n(4,1) 3 1 0/0 | \"Давление\" | | \"атм\"\n(5,1) 3 1 0/0 | \"Давление 2\" | | \"атм\"\n"
        "patch 1425\nset (4,1) div 10\n"
        "patch 1426\ninclude 1425\nrelabel-all \"атм\" -> \"МПа\"\n");
    ParamTable t;
    ASSERT_TRUE(d.buildFamily(1421, t));
    ASSERT_TRUE(d.applyPatch(1426, t));
    EXPECT_EQ(t.at(4, 1).divisor, 10);
    EXPECT_EQ(t.at(4, 1).labels.front(), "МПа");
    EXPECT_EQ(t.at(5, 1).labels.front(), "МПа");
    ParamTable u;
    ASSERT_TRUE(d.buildFamily(1421, u));
    EXPECT_TRUE(d.applyPatch(1400, u));  // no patch: no change
    ParamTable v;
    ASSERT_TRUE(d.buildFamily(1421, v));
    EXPECT_EQ(u, v);
}

TEST(FamilyDataFormat, AWindowsPatchStaysOutOfALogsTable) {
    const FamilyData d = parseOne(
        "family 1304\n(3,15) 3 1 0/0 | \"Скрытая\" | | \" \"\n(3,14) 3 1 0/0 | \"Предел\" | | \" \"\n"
        "patch 1304 windows\nset (3,15) access 0\n"
        "patch 1306\nset (3,14) max 7\n"
        "patch 1305\ninclude 1306\ninclude 1304\n");
    ASSERT_TRUE(d.globalErrors().empty());
    EXPECT_FALSE(parseOne("patch 1307 window\n").globalErrors().empty()) << "only the word `windows` marks a patch";
    ParamTable family;
    ASSERT_TRUE(d.buildFamily(1304, family));
    const auto patched = [&](std::uint16_t v, bool forLog) {
        ParamTable t = family;
        const Outcome applied = forLog ? d.applyLogPatch(v, t) : d.applyPatch(v, t);
        EXPECT_TRUE(applied) << v << ": " << applied.text();
        return t;
    };
    // The windows get every edit; a log the limits only, also through an include.
    EXPECT_EQ(patched(1305, false).at(3, 15).access, 0);
    EXPECT_EQ(patched(1305, false).at(3, 14).max, 7);
    EXPECT_EQ(patched(1305, true).at(3, 15).access, family.at(3, 15).access);
    EXPECT_EQ(patched(1305, true).at(3, 14).max, 7);
    EXPECT_EQ(patched(1304, true), family);
    EXPECT_TRUE(d.hasPatch(1304));
    EXPECT_FALSE(d.hasLogPatch(1304));
    EXPECT_TRUE(d.hasLogPatch(1305));
    EXPECT_FALSE(d.hasLogPatch(1400));
}

// ---- the shared tables ------------------------------------------------------------------

TEST(FamilyTables, EmptyTableHoldsTheDefaultRecordEverywhere) {
    const ParamTable t;
    ASSERT_EQ(t.cells().size(), static_cast<std::size_t>(kCells));
    for (const auto& r : t.cells()) ASSERT_EQ(r, defaultRecord());
    EXPECT_EQ(defaultRecord().name, "Неопределенный параметр");
    EXPECT_EQ(defaultRecord().divisor, 1);
}

TEST(FamilyTables, Cell70_42IsTheDefaultRecordInEveryFamily) {
    for (auto f : kFamilies) {
        ASSERT_NE(familyTable(f), nullptr) << f;
        EXPECT_EQ(familyTable(f)->at(70, 42), defaultRecord()) << f;
    }
}

TEST(FamilyTables, UnknownFamily) {
    EXPECT_EQ(familyTable(1422), nullptr);
    EXPECT_EQ(familyTable(0), nullptr);
    EXPECT_FALSE(copyFamilyTable(9999).has_value());
}

TEST(FamilyTables, ConstructionResetsWriteTargetAndLinks) {
    for (auto f : kFamilies) {
        if (f == 1403) continue;
        for (const auto& r : familyTable(f)->cells()) {
            ASSERT_EQ(r.write, 0) << f;
            ASSERT_EQ(r.target, r.value) << f << " " << r.name;
            if (is14xx(f)) {
                ASSERT_EQ(r.link, 0) << f << " " << r.name;
            }
        }
    }
    // Family 1403 skips that step: its records keep the stored target (0).
    EXPECT_EQ(familyTable(1403)->at(3, 0).value, 1403);
    EXPECT_EQ(familyTable(1403)->at(3, 0).target, 0);
}

TEST(FamilyTables, CopiesAreIndependentOfTheSharedTable) {
    auto a = copyFamilyTable(1421);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(*a, *familyTable(1421));
    a->at(0, 2).value = 77;
    a->at(0, 2).name = "changed";
    auto b = copyFamilyTable(1421);
    EXPECT_EQ(familyTable(1421)->at(0, 2).value, 30);
    EXPECT_EQ(b->at(0, 2).value, 30);
    EXPECT_EQ(b->at(0, 2).name, "073 Автозапуск время");
}

TEST(FamilyTables, CopyLinksPointIntoTheCopy) {
    int linked = 0;
    for (auto f : kFamilies) {
        auto copy = copyFamilyTable(f);
        for (int g = 0; g < kGroups; ++g)
            for (int p = 0; p < kParamsPerGroup; ++p) {
                const ParamRecord& r = copy->at(g, p);
                if (r.link == 0) continue;
                ++linked;
                EXPECT_FALSE(is14xx(f)) << f;
                EXPECT_EQ(copy->linked(r), &copy->at(g, 3)) << f << " (" << g << "," << p << ")";
            }
    }
    EXPECT_GT(linked, 0) << "the 13xx and 12xx data hold linked records";
    const ParamTable t;
    EXPECT_EQ(t.linked(t.at(0, 0)), nullptr);
}

TEST(FamilyTables, UnitOfALinkedRecordFollowsItsSelector) {
    auto copy = copyFamilyTable(1304);
    const ParamRecord& low = copy->at(4, 4);
    ASSERT_NE(copy->linked(low), nullptr);
    copy->at(4, 3).value = 1;
    EXPECT_EQ(copy->linked(low)->label(copy->linked(low)->value), "атм");
    copy->at(4, 3).value = 3;
    EXPECT_EQ(copy->linked(low)->label(copy->linked(low)->value), "Гр");
}

TEST(FamilyTables, ConcurrentFirstUseSeesOneTable) {
    std::vector<const ParamTable*> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = familyTable(1308); });
    for (auto& t : threads) t.join();
    for (auto* p : seen) EXPECT_EQ(p, seen.front());
}

TEST(FamilyTables, CompiledInDataIsTheSourceFolder) {
    // A stale build (data edited, library not rebuilt) would test yesterday's tables.
    const auto dir = std::filesystem::path(LUMO_SOURCE_DIR) / "data" / "families";
    std::size_t onDisk = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".txt") ++onDisk;
    const auto sources = embeddedFamilySources();
    EXPECT_EQ(sources.size(), onDisk);
    for (const auto& s : sources) {
        std::ifstream in(dir / s.name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(text.str() == s.text) << s.name << " differs from the compiled-in copy: rebuild";
    }
}

}  // namespace
}  // namespace lumo::model
