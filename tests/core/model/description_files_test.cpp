#include <gtest/gtest.h>

#include "core/model/description_files.h"
#include "core/model/station.h"
#include "scratch_dir.h"

namespace lumo::model {
namespace {

using testing::ScratchDir;
using testing::writeCp1251;

// A hand-made table with the telling rows of family 1421.
ParamTable table1421(std::int32_t version = 1421, std::int32_t rated = 630, std::int32_t switches = 0) {
    ParamTable t;
    auto& mode = t.at(0, 0);
    mode.kind = 0;
    mode.access = 3;
    mode.max = 1;
    mode.labels = {"Ручной", "Автомат."};
    auto& restart = t.at(0, 2);
    restart.kind = 1;
    restart.access = 3;
    restart.max = 9999;
    restart.min = 5;
    restart.factory = 30;
    restart.labels = {"сек"};
    auto& ver = t.at(3, 0);
    ver.kind = 1;
    ver.access = 2;
    ver.max = 9999;
    ver.min = 1;
    ver.factory = 1421;
    ver.value = version;
    auto& current = t.at(59, 0);
    current.kind = 1;
    current.access = 3;
    current.max = 20000;
    current.divisor = 10;
    current.labels = {"А"};
    auto& list = t.at(0, 1);  // three labels, but only 0..1 allowed
    list.kind = 0;
    list.access = 3;
    list.max = 1;
    list.labels = {"Нет", "Да", "Иногда"};
    auto& signedParam = t.at(31, 1);
    signedParam.kind = 1;
    signedParam.max = 100;
    signedParam.min = -100;
    t.at(11, 12).kind = 1;
    t.at(11, 12).value = rated;
    t.at(50, 0).value = switches;
    return t;
}

std::filesystem::path writeFile(const ScratchDir& dir, const char* name, const std::string& utf8) {
    const auto p = dir.file(name);
    writeCp1251(p, utf8);
    return p;
}

TEST(DescriptionFiles, SplitsAtEverySemicolon) {
    using V = std::vector<std::string>;
    EXPECT_EQ(splitDescriptionLine("a;b;"), (V{"a", "b"}));
    EXPECT_EQ(splitDescriptionLine(";a"), (V{"", "a"}));
    EXPECT_EQ(splitDescriptionLine("a;;b"), (V{"a", "", "b"}));
    EXPECT_EQ(splitDescriptionLine("\"a;b\""), (V{"\"a", "b\""}));
    EXPECT_EQ(splitDescriptionLine(";"), (V{""}));
    EXPECT_EQ(splitDescriptionLine(""), V{});
    std::string many;
    for (int i = 1; i <= 200; ++i) many += std::to_string(i) + ";";
    const V cut = splitDescriptionLine(many);
    ASSERT_EQ(cut.size(), 150u);
    EXPECT_EQ(cut.back(), "150");
}

TEST(DescriptionFiles, LoadKeepsTheRowLimitAndCountsEmptyLines) {
    ScratchDir dir;
    std::string text;
    for (int i = 1; i <= 450; ++i) text += (i == 3 ? std::string() : "строка;" + std::to_string(i)) + "\r\n";
    const auto path = writeFile(dir, "Уставки1421.csv", text);
    DescriptionFiles files;
    ASSERT_TRUE(files.load(path, 1421, 400));
    const DescriptionSlot* s = files.slot(1421);
    EXPECT_EQ(s->rowCount, 400);
    EXPECT_EQ(s->columnCount, 150);
    EXPECT_EQ(s->cell(1, 1), "строка");
    EXPECT_EQ(s->cell(3, 1), "");
    EXPECT_EQ(s->cell(400, 2), "400");
    EXPECT_EQ(s->cell(401, 2), "");
    EXPECT_EQ(s->cell(2, 3), "");

    // A line of two fields that ends with ";" leaves column 3 empty; the column count is
    // the limit whatever the lines hold.
    const auto two = writeFile(dir, "Уставки1419.csv", "a;b;\n;c");
    ASSERT_TRUE(files.load(two, 1419, 400));
    EXPECT_EQ(files.slot(1419)->rowCount, 2);
    EXPECT_EQ(files.slot(1419)->columnCount, 150);
    EXPECT_EQ(files.slot(1419)->rows[0].size(), 2u);
    EXPECT_EQ(files.slot(1419)->cell(2, 1), "");
    EXPECT_EQ(files.slot(1419)->cell(2, 2), "c");
}

TEST(DescriptionFiles, MissingOrWronglyNamedFilesLeaveTheSlotEmpty) {
    ScratchDir dir;
    DescriptionFiles files;
    const auto txt = writeFile(dir, "Уставки1421.txt", "a;b\n");
    EXPECT_TRUE(files.load(txt, 1421, 400).is(Fault::Unsupported));
    EXPECT_TRUE(files.load(dir.file("Уставки1409.csv"), 1409, 300).is(Fault::CannotRead));
    EXPECT_TRUE(files.load(dir.path(), 1410, 300).is(Fault::Unsupported));  // a folder is no file
    for (std::uint16_t s : {1421, 1409, 1410, 1424}) {
        EXPECT_EQ(files.slot(s)->rowCount, 0);
        EXPECT_EQ(files.slot(s)->columnCount, 0);
    }
    EXPECT_EQ(files.slot(1999), nullptr);
    EXPECT_NE(files.slot(kGeneralSlot), nullptr);
}

TEST(StationKey, Texts) {
    EXPECT_EQ(ratedCurrentText(630), "630");
    EXPECT_EQ(ratedCurrentText(999), "999");
    EXPECT_EQ(ratedCurrentText(1000), "1К0");
    EXPECT_EQ(ratedCurrentText(1400), "1К4");
    EXPECT_EQ(ratedCurrentText(1600), "1К6");
    EXPECT_EQ(ratedCurrentText(2000), "2К0");
    EXPECT_EQ(ratedCurrentText(1250), "");

    EXPECT_EQ(stationKey(table1421(1421, 630), 1421), "ЗЕ06 - 630");
    EXPECT_EQ(stationKey(table1421(1421, 400, 8), 1421), "ЗЕ06 - 400-1");
    EXPECT_EQ(stationKey(table1421(1421, 400, 10), 1421), "ЗЕ06 - 400-2");
    EXPECT_EQ(stationKey(table1421(1421, 400, 9), 1421), "ЗЕ06 - 400");
    EXPECT_EQ(stationKey(table1421(1421, 1000, 8), 1421), "ЗЕ06 - 1К0");
    EXPECT_EQ(stationKey(table1421(1421, 1250, 8), 1421), "ЗЕ06 - ");
    ParamTable older;
    older.at(50, 0).value = 1000;
    EXPECT_EQ(stationKey(older, 1304), "ЗЕ02 - 1К0");
    EXPECT_EQ(stationKey(older, 1202), "ЗЕ01 - 400");
}

TEST(DescriptionFiles, SlotPerVersion) {
    const FamilyMap map;
    struct Case {
        std::uint16_t version;
        std::optional<std::uint16_t> slot;
    };
    const Case cases[] = {
        {1405, kGeneralSlot}, {1407, kGeneralSlot}, {1408, 1409},         {1412, 1412},         {1413, 1413},
        {1414, 1412},         {1420, 1419},         {1422, 1421},         {1424, 1424},         {1426, 1424},
        {1427, std::nullopt}, {1433, std::nullopt}, {1308, std::nullopt}, {1310, std::nullopt}, {1403, std::nullopt},
        {1406, std::nullopt}, {1305, 1304},         {1201, 1201},
    };
    for (const auto& c : cases) EXPECT_EQ(descriptionSlotFor(c.version, map), c.slot) << c.version;
}

TEST(DescriptionFiles, FactoryNumbers) {
    struct Case {
        const char* text;
        std::int32_t divisor;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"45", 1, 45},
        {"12.5", 1, 12},
        {"12,5", 10, 125},
        {"40 сек", 1, 40},
        {",5", 10, 5},
        {"12,", 1, 12},
        {"0,25", 10, 2},
        {"0,35", 10, 4},
        {"2,5", 1, 2},
        {"3,5", 1, 4},
        {"0,0051", 1000, 5},
        {"2,50000000001", 1, 3},
        {"1,005", 100, 100},
        {"-5", 1, std::nullopt},
        {"А5", 1, std::nullopt},
        {",", 1, std::nullopt},
        {"1,2,3", 1, std::nullopt},
        {"", 1, std::nullopt},
        {"0000000000012", 1, 12},
        {"12345678901", 1, std::nullopt},
        {"2147483647", 1, 2147483647},
        {"2147483648", 1, std::nullopt},
        {"2147483647,5", 1000, 2147483647500},
    };
    for (const auto& c : cases) EXPECT_EQ(parseFactoryNumber(c.text, c.divisor), c.expected) << c.text;
}

class ApplyFactory : public ::testing::Test {
protected:
    // Heading with descriptive columns 1-4 and the 630 A station key in column 5.
    void load(const std::string& rows, std::uint16_t slot = 1421) {
        const std::string name = slot == 0 ? "Уставки.csv" : "Уставки" + std::to_string(slot) + ".csv";
        const auto path = writeFile(dir, name.c_str(), "Параметр;Ед.;Группа;Номер;ЗЕ06 - 630;ЗЕ06 - 400-1\r\n" + rows);
        ASSERT_TRUE(files.load(path, slot, 400));
    }
    ParamTable applied(ParamTable t) const {
        files.applyFactoryValues(t, map);
        return t;
    }

    ScratchDir dir;
    DescriptionFiles files;
    FamilyMap map;
};

TEST_F(ApplyFactory, StationColumnGivesTheFactoryValue) {
    load("Автозапуск;сек;0;2;45;60\r\n");
    EXPECT_EQ(applied(table1421(1421, 630)).at(0, 2).factory, 45);
    EXPECT_EQ(applied(table1421(1421, 400, 8)).at(0, 2).factory, 60);
    EXPECT_EQ(applied(table1421(1421, 400)).at(0, 2).factory, 30);  // "ЗЕ06 - 400" matches nothing
}

TEST_F(ApplyFactory, OnlyFactoryChanges) {
    load("x;;0;2;45\r\nx;;59;0;12,5\r\nx;;0;0;Автомат.\r\n");
    ParamTable before = table1421();
    before.at(0, 2).value = 77;
    before.at(0, 2).target = 78;
    before.at(0, 2).write = 1;
    ParamTable after = applied(before);
    EXPECT_EQ(after.at(0, 2).factory, 45);
    EXPECT_EQ(after.at(59, 0).factory, 125);
    EXPECT_EQ(after.at(0, 0).factory, 1);
    for (int n = 0; n < kCells; ++n) after.cell(n).factory = before.cell(n).factory;
    EXPECT_EQ(after, before);
}

TEST_F(ApplyFactory, ValueRules) {
    struct Case {
        const char* row;
        int group, param;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"x;;0;2;12.5", 0, 2, 12},  // a full stop ends the number
        {"x;;59;0;12,5", 59, 0, 125},     {"x;;59;0;12,5 А", 59, 0, 125}, {"x;;0;0;Автомат.", 0, 0, 1},
        {"x;;0;0;  Автомат.  ", 0, 0, 1}, {"x;;0;0;Автомат", 0, 0, 0},  // not a label
        {"x;;0;1;Иногда", 0, 1, 0},                                     // label index 2 above max 1
        {"x;;0;2;4", 0, 2, 30},                                         // below min 5
        {"x;;0;2;10000", 0, 2, 30},                                     // above max
        {"x;;0;2;-10", 0, 2, 30},         {"x;;0;2;", 0, 2, 30},          {"x;;0;2;   ", 0, 2, 30},
        {"x;;31;1;-50", 31, 1, 0},    // a negative value is never taken
        {"x;;3;0;1424", 3, 0, 1421},  // the version record never becomes 1424
        {"x;;3;0;1423", 3, 0, 1423},      {"x;;0;x;45", 0, 2, 30},        {"x;;72;2;45", 0, 2, 30},
        {"x;;0;43;45", 0, 2, 30},         {"x;;-1;2;45", 0, 2, 30},
    };
    for (const auto& c : cases) {
        load(std::string(c.row) + "\r\n");
        EXPECT_EQ(applied(table1421()).at(c.group, c.param).factory, c.expected) << c.row;
    }
}

TEST_F(ApplyFactory, LaterRowsWin) {
    load("x;;0;2;45\r\nx;;0;2;50\r\nx;;0;2;junk\r\n");
    EXPECT_EQ(applied(table1421()).at(0, 2).factory, 50);
}

TEST_F(ApplyFactory, TailOf1422) {
    load("x;;0;2;45\r\n");
    ParamTable t = applied(table1421(1422));
    EXPECT_EQ(t.at(0, 2).factory, 1);
    EXPECT_EQ(t.at(30, 9).factory, 85);
    EXPECT_EQ(t.at(30, 10).factory, 110);
    EXPECT_EQ(t.at(11, 15).factory, 1);
    for (int g : {4, 5, 6, 7, 8, 9, 16, 17, 18, 19}) EXPECT_EQ(t.at(g, 10).factory, 3) << g;
    EXPECT_EQ(t.at(10, 10).factory, 0);
    // Without a matching station the tail does not run either.
    EXPECT_EQ(applied(table1421(1422, 250)).at(30, 9).factory, 0);
}

TEST_F(ApplyFactory, VersionsThatUseNoFile) {
    load("x;;0;2;45\r\n");
    ParamTable t = table1421(1308);
    for (auto [g, p] : {std::pair{50, 0}, {50, 1}, {50, 2}, {3, 8}, {11, 12}}) t.at(g, p).value = 100 + g + p;
    ParamTable t1308 = applied(t);
    EXPECT_EQ(t1308.at(50, 0).factory, 150);
    EXPECT_EQ(t1308.at(50, 2).factory, 152);
    EXPECT_EQ(t1308.at(3, 8).factory, 111);
    EXPECT_EQ(t1308.at(11, 12).factory, 0);
    EXPECT_EQ(t1308.at(0, 2).factory, 30);

    t.at(3, 0).value = 1429;
    t.at(59, 0).value = 630;
    t.at(59, 12).value = 7;
    ParamTable t1429 = applied(t);
    EXPECT_EQ(t1429.at(11, 12).factory, 123);
    EXPECT_EQ(t1429.at(50, 0).factory, 150);
    EXPECT_EQ(t1429.at(59, 0).factory, 630);
    EXPECT_EQ(t1429.at(59, 12).factory, 7);
    EXPECT_EQ(t1429.at(50, 1).factory, 0);

    for (std::int32_t v : {1403, 1406, 9999, 1424, -1, 70000}) {
        ParamTable other = table1421(v);
        EXPECT_EQ(applied(other), other) << v;
    }
}

TEST_F(ApplyFactory, SlotChoiceReachesTheRightFile) {
    load("x;;0;2;45\r\n", 1413);
    EXPECT_EQ(applied(table1421(1413)).at(0, 2).factory, 45);
    EXPECT_EQ(applied(table1421(1414)).at(0, 2).factory, 30);
    load("x;;0;2;46\r\n", kGeneralSlot);
    EXPECT_EQ(applied(table1421(1407)).at(0, 2).factory, 46);
}

TEST_F(ApplyFactory, OlderFamiliesUseTheirKeys) {
    const auto path = writeFile(dir, "Уставки1304.csv", "Имя;;Гр.;Пар.;ЗЕ02 - 400;ЗЕ02 - 1К0\n x;;0;2;;55\n");
    ASSERT_TRUE(files.load(path, 1304, 300));
    ParamTable t = table1421(1305);
    t.at(50, 0).value = 1000;
    EXPECT_EQ(applied(t).at(0, 2).factory, 55);
    t.at(50, 0).value = 400;
    EXPECT_EQ(applied(t).at(0, 2).factory, 30);  // an empty cell keeps the built-in value
}

TEST(DescriptionFiles, ProcessWideSlots) {
    ScratchDir dir;
    writeFile(dir, "Уставки1421.csv", "a;b;c;d;ЗЕ06 - 630\nx;;0;2;44\n");
    loadDescriptionFiles(dir.path());
    EXPECT_EQ(descriptionFiles().slot(1421)->rowCount, 2);
    EXPECT_EQ(descriptionFiles().slot(1409)->rowCount, 0);
    ParamTable t = table1421();
    applyFactoryValues(t);
    EXPECT_EQ(t.at(0, 2).factory, 44);
    loadDescriptionFiles(dir.file("absent"));
    EXPECT_EQ(descriptionFiles().slot(1421)->rowCount, 0);
}

}  // namespace
}  // namespace lumo::model

namespace lumo::model {
namespace {

// The files installed with the program: every one present, a heading of descriptive
// columns then station keys, and rows that are either titles or a valid cell with a
// value for every station.
TEST(DescriptionFiles, InstalledFilesAreWellFormed) {
    DescriptionFiles files;
    files.loadFolder(std::filesystem::path(LUMO_SOURCE_DIR) / "data" / "descriptions");
    for (const auto& info : descriptionFileTable()) {
        SCOPED_TRACE(info.fileName);
        const DescriptionSlot* s = files.slot(info.slot);
        ASSERT_NE(s, nullptr);
        ASSERT_GE(s->rowCount, 16);
        EXPECT_LE(s->rowCount, info.rowLimit);
        const std::string prefix = info.slot >= 1300 && info.slot < 1400   ? "ЗЕ02 - "
                                   : info.slot >= 1200 && info.slot < 1300 ? "ЗЕ01 - "
                                                                           : "ЗЕ06 - ";
        const auto& heading = s->rows[0];
        ASSERT_GE(heading.size(), 5u);
        for (std::size_t c = 0; c < 4; ++c) EXPECT_NE(heading[c].rfind("ЗЕ0", 0), 0u) << c;
        for (std::size_t c = 4; c < heading.size(); ++c) EXPECT_EQ(heading[c].rfind(prefix, 0), 0u) << heading[c];
        if (prefix != "ЗЕ01 - ") {
            EXPECT_GE(heading.size(), 7u);
        }
        int cells = 0;
        for (int row = 2; row <= s->rowCount; ++row) {
            const std::string& g = s->cell(row, 3);
            const std::string& p = s->cell(row, 4);
            if (g.empty() && p.empty()) continue;  // a section title
            ++cells;
            const int group = std::stoi(g), param = std::stoi(p);
            EXPECT_TRUE(group >= 0 && group < kGroups && param >= 0 && param < kParamsPerGroup) << row;
            for (int c = 5; c <= static_cast<int>(heading.size()); ++c) EXPECT_FALSE(s->cell(row, c).empty()) << row;
        }
        EXPECT_GE(cells, 15);
        EXPECT_LE(cells, 40);
    }
    EXPECT_EQ(files.slot(1424)->rowCount, 0);
}

TEST(DescriptionFiles, InstalledFilesGiveFactoryValues) {
    DescriptionFiles files;
    files.loadFolder(std::filesystem::path(LUMO_SOURCE_DIR) / "data" / "descriptions");
    const FamilyMap map;
    ParamTable t = table1421(1421, 630);
    files.applyFactoryValues(t, map);
    EXPECT_EQ(t.at(0, 2).factory, 60);
    EXPECT_EQ(t.at(59, 0).factory, 630);
    EXPECT_EQ(t.at(0, 0).factory, 1);

    ParamTable small = table1421(1413, 250);
    files.applyFactoryValues(small, map);
    EXPECT_EQ(small.at(59, 0).factory, 320);
}

}  // namespace
}  // namespace lumo::model

namespace lumo::model {
namespace {

// Every row of the installed files names a writable setting of its family, and every
// station's value is one the record accepts, so no row is silently ignored.
TEST(DescriptionFiles, InstalledFilesMatchTheirTables) {
    DescriptionFiles files;
    files.loadFolder(std::filesystem::path(LUMO_SOURCE_DIR) / "data" / "descriptions");
    for (const auto& info : descriptionFileTable()) {
        SCOPED_TRACE(info.fileName);
        const std::uint16_t family = info.slot == kGeneralSlot ? 1405 : info.slot == 1413 ? 1412 : info.slot;
        const ParamTable* table = familyTable(family);
        ASSERT_NE(table, nullptr);
        const DescriptionSlot* s = files.slot(info.slot);
        const int stations = static_cast<int>(s->rows[0].size());
        for (int row = 2; row <= s->rowCount; ++row) {
            if (s->cell(row, 3).empty()) continue;
            const ParamRecord& r = table->at(std::stoi(s->cell(row, 3)), std::stoi(s->cell(row, 4)));
            SCOPED_TRACE(s->cell(row, 1));
            EXPECT_EQ(r.access, 3);
            for (int c = 5; c <= stations; ++c) {
                const std::string& v = s->cell(row, c);
                if (r.isList()) {
                    int index = -1;
                    for (int i = 0; i < kMaxLabels && index < 0; ++i)
                        if (r.label(i) == v) index = i;
                    EXPECT_TRUE(index >= r.min && index <= r.max) << v;
                } else {
                    const auto raw = parseFactoryNumber(v, r.divisor);
                    ASSERT_TRUE(raw) << v;
                    EXPECT_TRUE(*raw >= r.min && *raw <= r.max) << v;
                }
            }
        }
    }
}

TEST(DescriptionFiles, InstalledFileOnAFamilyCopy) {
    DescriptionFiles files;
    files.loadFolder(std::filesystem::path(LUMO_SOURCE_DIR) / "data" / "descriptions");
    auto copy = copyFamilyTable(1304);
    ASSERT_TRUE(copy);
    copy->at(3, 0).value = 1305;
    copy->at(50, 0).value = 630;
    files.applyFactoryValues(*copy, FamilyMap());
    EXPECT_EQ(copy->at(50, 1).factory, 630);  // "63,0" A with divisor 10
    EXPECT_EQ(copy->at(0, 1).factory, 1);     // "Да"
    EXPECT_EQ(copy->at(11, 8).factory, 3);    // "9600"
    EXPECT_EQ(copy->at(50, 3).factory, 15);

    // A 400 A station with 630 A power switches ("ЗЕ06 - 400-2") on a patched 1422 copy.
    auto modern = copyFamilyTable(1421);
    ASSERT_TRUE(modern);
    applyVersionPatch(1422, *modern);
    modern->at(3, 0).value = 1422;
    modern->at(11, 12).value = 400;
    modern->at(50, 0).value = 10;
    files.applyFactoryValues(*modern, FamilyMap());
    EXPECT_EQ(modern->at(50, 0).factory, 10);   // "630 A"
    EXPECT_EQ(modern->at(59, 0).factory, 450);  // "45,0"
    EXPECT_EQ(modern->at(59, 11).factory, 350);
    EXPECT_EQ(modern->at(0, 2).factory, 1);  // the 1422 tail wins over the file's 30
    EXPECT_EQ(modern->at(30, 9).factory, 85);
}

}  // namespace
}  // namespace lumo::model
