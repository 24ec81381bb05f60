// The compiled-in family data is consistent: one test case per family, so a broken family
// shows up by name and with every problem listed, not as one long failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "core/model/family_data.h"
#include "core/model/family_map.h"
#include "core/model/param_table.h"
#include "core/model/register_maps.h"
#include "core/text/codepage.h"

namespace lumo::model {
namespace {

struct Size {
    int cells, groups, rows, writable;
};

// The size table of the controller documentation.
const std::map<std::uint16_t, Size> kSizes = {
    {1403, {234, 27, 0, 0}},     {1405, {277, 29, 188, 177}}, {1409, {389, 36, 253, 246}}, {1410, {405, 37, 271, 264}},
    {1412, {407, 37, 273, 266}}, {1415, {483, 39, 327, 311}}, {1417, {495, 40, 334, 318}}, {1419, {500, 40, 335, 319}},
    {1421, {534, 40, 349, 331}}, {1423, {534, 40, 355, 337}}, {1424, {534, 40, 346, 328}}, {1301, {223, 18, 152, 138}},
    {1302, {247, 20, 167, 153}}, {1303, {268, 21, 173, 158}}, {1304, {380, 32, 256, 239}}, {1308, {476, 37, 260, 242}},
    {1201, {350, 29, 229, 213}}, {1202, {444, 33, 209, 191}},
};

std::string at(int g, int p) { return "(" + std::to_string(g) + "," + std::to_string(p) + ")"; }

bool isDefault(const ParamRecord& r) { return r == defaultRecord(); }

bool hasCode(const std::string& name) {
    return name.size() >= 4 && std::isdigit(static_cast<unsigned char>(name[0])) &&
           std::isdigit(static_cast<unsigned char>(name[1])) && std::isdigit(static_cast<unsigned char>(name[2])) &&
           name[3] == ' ';
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Field limits that hold in every table and every patched copy; returns the problems.
std::vector<std::string> recordProblems(const ParamTable& t, bool linksAllowed) {
    std::vector<std::string> out;
    for (int g = 0; g < kGroups; ++g)
        for (int p = 0; p < kParamsPerGroup; ++p) {
            const ParamRecord& r = t.at(g, p);
            if (isDefault(r)) continue;
            const std::string c = at(g, p);
            if (text::utf8ToCp1251(r.name).size() > 35) out.push_back(c + " name longer than 35: " + r.name);
            if (r.labels.size() > 34) out.push_back(c + " more than 34 labels");
            for (const auto& l : r.labels)
                if (text::utf8ToCp1251(l).size() > 20) out.push_back(c + " label longer than 20: " + l);
            if (r.kind < 0 || r.kind > 3) out.push_back(c + " kind " + std::to_string(r.kind));
            if (r.access < 0 || r.access > 3) out.push_back(c + " access " + std::to_string(r.access));
            if (r.menu < 0 || r.menu > 15 || r.item < 0) out.push_back(c + " menu/item out of range");
            if (r.access != 0 && r.divisor != 1 && r.divisor != 10 && r.divisor != 100 && r.divisor != 1000)
                out.push_back(c + " divisor " + std::to_string(r.divisor));
            if (r.isList()) {
                if (r.max > 33) out.push_back(c + " list max above 33");
                if (r.access != 0 && static_cast<int>(r.labels.size()) <= r.max)
                    out.push_back(c + " list without a label for its max " + std::to_string(r.max));
                if (r.min < 0 || r.min > r.max) out.push_back(c + " list min outside 0..max");
            } else if (r.access == 2 || r.access == 3) {
                if (r.min > r.max) out.push_back(c + " min above max");
                if (r.factory < r.min || r.factory > r.max) out.push_back(c + " factory outside min..max");
            }
            if (r.link != 0) {
                if (!linksAllowed) out.push_back(c + " linked in a 14xx family");
                else if (r.link != 1 + cellIndex(g, 3)) out.push_back(c + " link not to parameter 3 of its group");
                else if (!t.at(g, 3).isList()) out.push_back(c + " linked to a unit selector that is no list");
            }
        }
    return out;
}

// Cells that the rest of the program reads with a fixed meaning: the motor-current columns
// divide by the tap voltage, the event list hides a sensor whose source is off, the
// telemetry-type rule clears the sources that are analog inputs, the clock and the
// identification are written into saved files, the status word is decoded bit by bit. A
// record that holds another meaning there builds and shows without any error, so each
// role is checked here field by field.
class RoleCheck {
public:
    RoleCheck(const ParamTable& t, std::vector<std::string>& out) : m_t(t), m_out(out) {}

    // Starts the checks of one cell; the role text names it in every problem.
    RoleCheck& cell(int g, int p, std::string role) {
        m_r = &m_t.at(g, p);
        m_where = at(g, p) + " " + std::move(role) + " (\"" + m_r->name + "\")";
        if (isDefault(*m_r)) m_out.push_back(m_where + ": no record");
        return *this;
    }
    RoleCheck& expect(bool ok, const std::string& what) {
        if (!ok) m_out.push_back(m_where + ": " + what);
        return *this;
    }
    RoleCheck& numericSetting(int divisor, const std::string& unit) {
        expect(m_r->kind == 1, "kind " + std::to_string(m_r->kind) + ", not a numeric setting");
        expect(m_r->access == 2 || m_r->access == 3, "access " + std::to_string(m_r->access));
        expect(m_r->divisor == divisor, "divisor " + std::to_string(m_r->divisor) + ", not " + std::to_string(divisor));
        return expect(m_r->label(0) == unit, "unit \"" + m_r->label(0) + "\", not \"" + unit + "\"");
    }
    RoleCheck& listSetting() {
        expect(m_r->kind == 0, "kind " + std::to_string(m_r->kind) + ", not a list setting");
        return expect(m_r->access == 2 || m_r->access == 3, "access " + std::to_string(m_r->access));
    }
    RoleCheck& writable() {
        return expect(m_r->access == 3, "access " + std::to_string(m_r->access) + ", not writable");
    }
    RoleCheck& limits(int min, int max) {
        return expect(m_r->min == min && m_r->max == max, "limits " + std::to_string(m_r->min) + " … " +
                                                              std::to_string(m_r->max) + ", not " +
                                                              std::to_string(min) + " … " + std::to_string(max));
    }
    RoleCheck& named(const std::string& part) {
        return expect(contains(text::toLowerUtf8(m_r->name), text::toLowerUtf8(part)), "name without \"" + part + "\"");
    }
    RoleCheck& label(int i, const std::string& text) {
        return expect(m_r->label(i) == text,
                      "label " + std::to_string(i) + " \"" + m_r->label(i) + "\", not \"" + text + "\"");
    }
    const ParamRecord& record() const { return *m_r; }

private:
    const ParamTable& m_t;
    std::vector<std::string>& m_out;
    const ParamRecord* m_r = nullptr;
    std::string m_where;
};

// The groups whose parameter 0 switches a measured quantity or an input on (the input and
// output assignment table and the hiding of the sensor columns read them).
std::vector<int> enablingGroups(std::uint16_t f) {
    if (f == 1403) return {4, 5, 6, 7, 8, 9, 13};
    if (f == 1202) return {4, 5, 6, 7};
    if (f == 1405) return {4, 5, 6, 7, 8, 9, 14, 15};
    if (f >= 1409 && f <= 1424) return {4, 5, 6, 7, 8, 9, 14, 15, 16, 17, 18, 19};
    return {4, 5, 6, 7, 8, 9};
}

bool isAnalogSourceGroup(std::uint16_t f, int g) {
    if (f < 1405 || f > 1424) return false;
    return (g >= 4 && g <= 9) || (f != 1405 && g >= 16 && g <= 19);
}

// `patched`: a version copy, in which an input the version does not have is hidden (access 0).
std::vector<std::string> roleProblems(std::uint16_t f, const ParamTable& t, bool patched = false) {
    std::vector<std::string> out;
    RoleCheck c(t, out);
    const bool newer = is14xx(f);

    c.cell(3, 0, "firmware version")
        .numericSetting(1, " ")
        .named("Версия ПО")
        .expect(t.at(3, 0).max == 9999, "max not 9999");
    const auto [padG, padP] = newer ? std::pair{3, 1} : std::pair{3, 6};
    const auto [wellG, wellP] = newer ? std::pair{3, 2} : std::pair{3, 1};
    for (const auto& [g, p, role] : {std::tuple{padG, padP, "pad number"}, std::tuple{wellG, wellP, "well number"}}) {
        c.cell(g, p, role).numericSetting(1, " ");
        c.expect(c.record().min == 0 && c.record().max >= 999 && c.record().max <= 65535,
                 "limits cannot hold the numbers");
    }

    // The status word: measured, read as an unsigned word of bits.
    if (f != 1301) {
        const bool station = !newer;
        c.cell(station ? 15 : 3, station ? 0 : 3, "status word");
        c.expect(c.record().kind == 3 && c.record().access == 1, "not a measured value")
            .expect(c.record().min >= 0, "signed")
            .expect(c.record().divisor == 1, "scaled");
    }

    if (newer) {
        c.cell(3, 7, "telemetry system type").listSetting().writable().named("ТМС").label(0, "Нет");
        c.expect(c.record().max >= 1, "no telemetry system to choose");
    }

    // The clock: written back as hours, minutes, seconds, day, month, year − 2000.
    const int clockLimits[6][2] = {{0, 23}, {0, 59}, {0, 59}, {1, 31}, {1, 12}, {0, 99}};
    const char* const clockRoles[6] = {"clock hours", "clock minutes", "clock seconds",
                                       "clock day",   "clock month",   "clock year"};
    for (int p = 0; p <= 5; ++p) {
        c.cell(11, p, clockRoles[p])
            .expect(c.record().kind == 1, "not numeric")
            .expect(c.record().divisor == 1, "scaled");
        c.limits(clockLimits[p][0], clockLimits[p][1]);
    }
    c.cell(11, 7, "network address").numericSetting(1, " ").writable().named("адрес");
    c.expect(c.record().min == 1 && c.record().max >= 127 && c.record().max <= 255,
             "limits outside the Modbus addresses");
    c.cell(11, 8, "exchange speed").listSetting().writable().limits(0, 7);

    // Inputs and their sources.
    for (int g : enablingGroups(f)) {
        if (patched && t.at(g, 0).access == 0) continue;
        if (isAnalogSourceGroup(f, g)) {
            // 0 off, 1 … 4 the analog inputs (cleared while a telemetry type is set), then the
            // telemetry system and the links; "RS-232" is the value above max.
            c.cell(g, 0, "analog-input source")
                .listSetting()
                .writable()
                .named("Источник")
                .limits(0, 8)
                .label(0, "Откл.");
            for (int v = 1; v <= 4; ++v)
                c.expect(contains(c.record().label(v), "вход " + std::to_string(v)),
                         "label " + std::to_string(v) + " not analog input " + std::to_string(v));
            for (int v = 5; v <= 8; ++v)
                c.expect(!c.record().label(v).empty() && !contains(c.record().label(v), "вход"),
                         "label " + std::to_string(v) + " not a source beside the analog inputs");
            c.label(5, "ТМС").label(9, "RS-232").expect(c.record().factory == 0, "on at the factory");
        } else {
            c.cell(g, 0, "input assignment").listSetting().writable();
            c.expect(c.record().max >= 1, "nothing to switch on");
            c.expect(c.record().label(0) == "Откл." || c.record().label(0) == "Не использ.",
                     "label 0 \"" + c.record().label(0) + "\" is no off state");
        }
    }
    if (f == 1303) {
        // An input set to v moves its reading into the column of quantity v: level,
        // ambient and compensator pressure, motor and ambient temperature, vibration.
        const char* const quantities[] = {"Уров", "Р окр", "Р комп", "Т ПЭД", "Т окр", "Вибр"};
        for (int g = 4; g <= 7; ++g) {
            c.cell(g, 0, "analog-input assignment").limits(0, 6);
            for (int v = 1; v <= 6; ++v)
                c.expect(contains(c.record().label(v), quantities[v - 1]),
                         "label " + std::to_string(v) + " \"" + c.record().label(v) + "\" is not " + quantities[v - 1]);
        }
    }

    // The motor currents and the load: c10 × 380 / (50, 10) and
    // c11 × 380 × 100 / ((50, 10) × (59, 0) × (50, 12)).
    if (newer) {
        c.cell(50, 10, "tap voltage").numericSetting(1, "В").writable().named("отпайк");
        c.expect(c.record().min >= 0 && c.record().max >= 760 && c.record().max <= 10000,
                 "limits are no transformer tap");
        c.expect(c.record().factory == 0 || c.record().factory >= 380, "factory value below the mains voltage");
        c.cell(59, 0, "rated motor current").numericSetting(10, "А").writable().named("Номинальный ток ПЭД");
        c.expect(c.record().min == 0 && c.record().max >= 1000, "limits cannot hold a motor current");
        c.cell(11, 12, "rated current of the station").expect(c.record().isNumber(), "not numeric").label(0, "А");
    }
    if (f >= 1405 && f <= 1424) {
        c.cell(50, 12, "rated motor cos f").numericSetting(100, " ").writable().named("cos");
        c.expect(c.record().min > 0 && c.record().max <= 100, "limits outside 0 … 1");
    }
    return out;
}

std::string joined(const std::vector<std::string>& v) {
    std::ostringstream o;
    for (const auto& s : v) o << "\n  " << s;
    return o.str();
}

// Register-map cells. The blocks 0x5000, 0x5300 and 0x5369 serve both windows, so their
// cells must be records either window uses (access 1, 2 or 3): measured values and
// settings share them (the pad number is entry 1 of 0x5000 and a setpoint row). Only the
// registers a poll reads count there; further map entries only add rows for records that
// exist. The other setpoint blocks hold settings only (access 2 or 3).
using CellSet = std::set<std::pair<int, int>>;

void blockCells(std::uint16_t family, std::uint16_t version, CellSet& shared, CellSet& settings) {
    for (const auto& b : stateBlocks(family, version))
        for (int i = 0; i < b.count && i < static_cast<int>(b.map.size()); ++i)
            shared.insert({b.map[static_cast<std::size_t>(i)].group, b.map[static_cast<std::size_t>(i)].param});
    for (const auto& b : setpointRowBlocks(family, version)) {
        const bool both = b.first == 0x5000 || b.first == 0x5300 || b.first == 0x5369;
        for (const auto& c : b.map) (both ? shared : settings).insert({c.group, c.param});
    }
    for (const auto& c : shared) settings.erase(c);
}

std::vector<std::string> mapProblems(std::uint16_t family, const ParamTable& t) {
    std::vector<std::string> out;
    CellSet shared, settings;
    blockCells(family, family, shared, settings);
    for (const auto& [g, p] : shared)
        if (t.at(g, p).access == 0 || isDefault(t.at(g, p)))
            out.push_back("block cell " + at(g, p) + " is no used record");
    for (const auto& [g, p] : settings)
        if (t.at(g, p).access != 2 && t.at(g, p).access != 3)
            out.push_back("setpoint block cell " + at(g, p) + " has access " + std::to_string(t.at(g, p).access));
    return out;
}

// Blocks that only some versions read (0x1E00 and 0x0A07 of 1422, the 104-entry map of
// 1427 … 1433, 0x3908): their cells must be records in the patched copy of the version.
// A patch may hide a record (access 0), as 1419 hides (12, 21); it must not leave a hole.
std::vector<std::string> versionMapProblems(std::uint16_t family, std::uint16_t version, const ParamTable& copy) {
    CellSet baseShared, baseSettings, shared, settings;
    blockCells(family, family, baseShared, baseSettings);
    blockCells(family, version, shared, settings);
    std::vector<std::string> out;
    for (const CellSet* set : {&shared, &settings})
        for (const auto& c : *set)
            if (!baseShared.count(c) && !baseSettings.count(c) && isDefault(copy.at(c.first, c.second)))
                out.push_back("version " + std::to_string(version) + ": block cell " + at(c.first, c.second) +
                              " is the default record");
    return out;
}

class FamilyDataCheck : public ::testing::TestWithParam<std::uint16_t> {};

TEST(FamilyDataFiles, ParseWithoutErrorsOutsideFamilies) {
    EXPECT_TRUE(embeddedFamilyData().globalErrors().empty()) << joined(embeddedFamilyData().globalErrors());
    for (auto f : kFamilies) EXPECT_TRUE(embeddedFamilyData().hasFamily(f)) << f;
}

TEST_P(FamilyDataCheck, BuildsWithoutError) { EXPECT_EQ(familyTableError(GetParam()), ""); }

TEST_P(FamilyDataCheck, SizesAsDocumented) {
    const auto s = computeTableStats(*familyTable(GetParam()));
    const Size want = kSizes.at(GetParam());
    EXPECT_EQ(s.cells, want.cells);
    EXPECT_EQ(s.groups, want.groups);
    EXPECT_EQ(s.rows, want.rows);
    EXPECT_EQ(s.writable, want.writable);
}

TEST_P(FamilyDataCheck, RecordFieldsWithinLimits) {
    const auto f = GetParam();
    const auto problems = recordProblems(*familyTable(f), !is14xx(f));
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_P(FamilyDataCheck, VersionRecord) {
    const auto f = GetParam();
    const ParamRecord& v = familyTable(f)->at(3, 0);
    EXPECT_TRUE(contains(v.name, "Версия ПО ЛУМО")) << v.name;
    EXPECT_TRUE(v.isNumber());
    EXPECT_EQ(v.factory, f == 1424 ? 1421 : f);
    EXPECT_EQ(v.value, (f >= 1405 && f <= 1424) ? 9999 : f);
}

TEST_P(FamilyDataCheck, FixedRoleCells) {
    const auto f = GetParam();
    const ParamTable& t = *familyTable(f);
    const bool newer = is14xx(f);
    const auto [padG, padP] = newer ? std::pair{3, 1} : std::pair{3, 6};
    const auto [wellG, wellP] = newer ? std::pair{3, 2} : std::pair{3, 1};
    EXPECT_TRUE(contains(t.at(padG, padP).name, "Номер куста")) << t.at(padG, padP).name;
    EXPECT_TRUE(contains(t.at(wellG, wellP).name, "Номер скважины")) << t.at(wellG, wellP).name;
    if (newer) {
        EXPECT_EQ(t.at(3, 3).access, 1) << "status word (3,3)";
        EXPECT_TRUE(contains(t.at(11, 12).name, "Ток СУЭЦН")) << t.at(11, 12).name;
        const ParamRecord& sw = t.at(50, 0);
        EXPECT_TRUE(sw.isList());
        ASSERT_FALSE(sw.labels.empty());
        EXPECT_EQ(sw.labels.front(), "15 A");
        EXPECT_EQ(sw.labels[static_cast<std::size_t>(sw.max)], "4000 A");
    } else {
        if (f != 1301) {
            EXPECT_EQ(t.at(15, 0).access, 1) << "station state word (15,0)";
        }
        if (is13xx(f)) {
            EXPECT_TRUE(t.at(50, 0).isNumber()) << "rated current of the station (50,0)";
        }
    }
    for (int p = 0; p <= 5; ++p) {
        EXPECT_FALSE(isDefault(t.at(11, p))) << "clock " << at(11, p);
        EXPECT_TRUE(t.at(11, p).isNumber()) << "clock " << at(11, p);
    }
    EXPECT_TRUE(t.at(11, 7).isNumber()) << "network address (11,7)";
    const ParamRecord& speed = t.at(11, 8);
    EXPECT_TRUE(speed.isList());
    const std::vector<std::string> speeds76 = {"1200", "2400", "4800", "9600", "19200", "38400", "76800", "115200"};
    std::vector<std::string> speeds57 = speeds76;
    speeds57[6] = "57600";
    EXPECT_TRUE(speed.labels == speeds76 || speed.labels == speeds57) << "speed list (11,8)";
    std::optional<std::pair<int, int>> master;
    if (f == 1415 || f == 1417 || f == 1419 || f == 1421 || f == 1424) master = {21, 2};
    if (f == 1423) master = {21, 7};
    if (f == 1202 || f == 1308) master = {24, 2};
    if (master) {
        const ParamRecord& m = t.at(master->first, master->second);
        EXPECT_TRUE(contains(text::toLowerUtf8(m.name), "пароль") && contains(text::toLowerUtf8(m.name), "мастер"))
            << "master password " << at(master->first, master->second) << ": " << m.name;
        EXPECT_EQ(m.access, 3);
    }
}

TEST_P(FamilyDataCheck, CellsWithARoleCarryIt) {
    const auto problems = roleProblems(GetParam(), *familyTable(GetParam()));
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// The families read in register blocks (all 14xx but 1403).
class BlockFamilyCheck : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(BlockFamilyCheck, RegisterMapCellsAreRecords) {
    const auto f = GetParam();
    const FamilyMap map;
    std::vector<std::string> problems = mapProblems(f, *familyTable(f));
    for (const auto& text : map.versions(f)) {
        const auto version = static_cast<std::uint16_t>(std::stoi(text));
        auto copy = copyFamilyTable(f);
        applyVersionPatch(version, *copy);
        auto p = versionMapProblems(f, version, *copy);
        problems.insert(problems.end(), p.begin(), p.end());
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_P(FamilyDataCheck, ThreeDigitCodesWhereTheLayoutNeedsThem) {
    const auto f = GetParam();
    const bool coded = f == 1202 || f == 1308 || (f >= 1415 && f <= 1424);
    int named = 0, withCode = 0;
    for (const auto& r : familyTable(f)->cells()) {
        if (isDefault(r)) continue;
        ++named;
        if (hasCode(r.name)) ++withCode;
    }
    if (coded) {
        EXPECT_GT(withCode * 2, named) << withCode << " of " << named << " names have a code";
    } else {
        EXPECT_LT(withCode * 2, named) << withCode << " of " << named << " names have a code";
    }
}

TEST_P(FamilyDataCheck, MenusHaveNames) {
    // Rows must land in a named menu: 8 menus before 1415 and in the 13xx/12xx families,
    // 9 from 1415 on, none in 1403.
    const auto f = GetParam();
    const int menus = f == 1403 ? 0 : (f >= 1415 && f <= 1424) ? 9 : 8;
    std::vector<std::string> problems;
    for (int g = 0; g < kGroups; ++g)
        for (int p = 0; p < kParamsPerGroup; ++p) {
            const ParamRecord& r = familyTable(f)->at(g, p);
            if ((r.access == 2 || r.access == 3) && r.menu > menus)
                problems.push_back(at(g, p) + " in menu " + std::to_string(r.menu));
        }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// Patched copies keep the same field limits as the tables.
class PatchedCopyCheck : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(PatchedCopyCheck, RecordFieldsWithinLimits) {
    const auto version = GetParam();
    const auto family = FamilyMap().familyOf(version);
    ASSERT_TRUE(family.has_value());
    auto copy = copyFamilyTable(*family);
    applyVersionPatch(version, *copy);
    const auto problems = recordProblems(*copy, !is14xx(*family));
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_P(PatchedCopyCheck, CellsWithARoleCarryIt) {
    const auto version = GetParam();
    const auto family = FamilyMap().familyOf(version);
    ASSERT_TRUE(family.has_value());
    auto copy = copyFamilyTable(*family);
    applyVersionPatch(version, *copy);
    const auto problems = roleProblems(*family, *copy, true);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

INSTANTIATE_TEST_SUITE_P(EveryPatch, PatchedCopyCheck, ::testing::ValuesIn(embeddedFamilyData().patchVersions()),
                         [](const auto& info) { return "V" + std::to_string(info.param); });

// The telling rows of the documentation, field by field.
struct TellingRow {
    std::uint16_t family;
    int group, param;
    const char* name;
    int kind, access, menu, item, max, min, factory, divisor;
    const char* label0;
};

class TellingRows : public ::testing::TestWithParam<TellingRow> {};

TEST_P(TellingRows, AsDocumented) {
    const TellingRow w = GetParam();
    const ParamRecord& r = familyTable(w.family)->at(w.group, w.param);
    EXPECT_EQ(r.name, w.name);
    EXPECT_EQ(r.kind, w.kind);
    EXPECT_EQ(r.access, w.access);
    EXPECT_EQ(r.menu, w.menu);
    EXPECT_EQ(r.item, w.item);
    EXPECT_EQ(r.max, w.max);
    EXPECT_EQ(r.min, w.min);
    EXPECT_EQ(r.factory, w.factory);
    EXPECT_EQ(r.divisor, w.divisor);
    EXPECT_EQ(r.label(0), w.label0);
}

INSTANTIATE_TEST_SUITE_P(
    Documented, TellingRows,
    ::testing::Values(TellingRow{1421, 0, 0, "000 Режим работы", 0, 3, 1, 1, 1, 0, 0, 1, "Ручной"},
                      TellingRow{1421, 0, 2, "073 Автозапуск время", 1, 3, 1, 3, 9999, 5, 30, 1, "сек"},
                      TellingRow{1421, 3, 0, "386 Версия ПО ЛУМО", 1, 2, 9, 16, 9999, 1, 1421, 1, " "},
                      TellingRow{1421, 11, 7, "398 Сетевой адрес", 1, 3, 9, 9, 127, 1, 1, 1, " "},
                      TellingRow{1421, 31, 1, "671 Коррекция АЦП Uab", 1, 2, 9, 20, 100, -100, 0, 1, " "},
                      TellingRow{1421, 59, 0, "090 Номинальный ток ПЭД", 1, 3, 4, 2, 20000, 0, 0, 10, "А"},
                      TellingRow{1421, 60, 1, "012 Напряжение Ud", 3, 1, 0, 0, 0, 0, 0, 1, "В"},
                      TellingRow{1304, 4, 4, "Нижний предел измер.", 1, 3, 5, 3, 9999, 0, 0, 1, " "}));

TEST(TellingRows, ModeLabelsAndLinkedUnit) {
    EXPECT_EQ(familyTable(1421)->at(0, 0).labels, (std::vector<std::string>{"Ручной", "Автомат."}));
    const ParamRecord& low = familyTable(1304)->at(4, 4);
    EXPECT_EQ(low.link, 1 + cellIndex(4, 3));
}

INSTANTIATE_TEST_SUITE_P(BlockFamilies, BlockFamilyCheck,
                         ::testing::Values(1405, 1409, 1410, 1412, 1415, 1417, 1419, 1421, 1423, 1424),
                         [](const auto& info) { return "F" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(AllFamilies, FamilyDataCheck, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return "F" + std::to_string(info.param); });

}  // namespace
}  // namespace lumo::model
