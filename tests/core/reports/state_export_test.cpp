// The current-state export against polled simulated controllers: the cells as the table
// shows them with the address and lost-link rewrites, the status word in hexadecimal, the
// rows given, and the proposed file name's station numbers per family.
#include "core/reports/state_export.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <string>

#include "core/link/link.h"
#include "core/link/link_test.h"
#include "core/reports/table_export.h"
#include "sim/sim.h"
#include "support/sim_link.h"

namespace lumo::reports {
namespace {

const text::Locale ru = text::Locale::ruRU();

struct Polled {
    explicit Polled(const std::string& name) : link("lumo-state-export-test-" + std::to_string(::getpid())) {
        sim::registerSimPorts();
        device = sim::deviceFor(name);
        EXPECT_TRUE(lumo::testing::openByLinkTest(link, name).ok());
        EXPECT_TRUE(link.setTimeouts({1, 0, 5}).ok());
    }
    void set(std::uint16_t reg, std::uint16_t value) {
        device->withRegisters([&](sim::RegisterBank& bank) {
            bank.remove(reg);
            bank.define(reg, value);
        });
    }
    std::size_t rowOf(const state::CurrentState& s, int group, int param) const {
        for (std::size_t i = 0; i < s.rows().size(); ++i)
            if (s.rows()[i].cell == model::MapCell{group, param}) return i;
        return s.rows().size();
    }
    link::Link link;
    std::shared_ptr<sim::Device> device;
};

class StateExport : public ::testing::Test {
protected:
    void SetUp() override { sim::resetDevices(); }
};

TEST_F(StateExport, BlockFamilyCellsAsShownWithTheStatusWordInHex) {
    Polled p("sim:controller:1421");
    p.set(0x5001, 7);       // (3, 1) pad
    p.set(0x5002, 12);      // (3, 2) well
    p.set(0x5003, 0xC21D);  // (3, 3) status word
    auto s = state::CurrentState::open(p.link);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->poll(p.link));
    const std::size_t status = p.rowOf(*s, 3, 3);
    ASSERT_LT(status, s->rows().size());
    ASSERT_EQ(s->rows()[status].address, "$5003");

    const std::vector<std::size_t> rows = {status, 0, 1};
    const TextTable t = buildStateExport(*s, rows, ru);
    ASSERT_EQ(t.rowCount(), 4u);
    EXPECT_EQ(t.row(0).size(), 6u);
    EXPECT_EQ(t.cell(0, 0).text, "Адрес");
    EXPECT_EQ(t.cell(0, 5).text, "Текущее значение");
    EXPECT_EQ(t.cell(1, 0).text, "$5003");
    EXPECT_EQ(t.cell(1, 5).text, "$C21D");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(t.row(i + 1).size(), 6u);
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(t.cell(i + 1, static_cast<std::size_t>(c)).text, s->text(rows[i], c, ru)) << i << " " << c;
            EXPECT_FALSE(t.cell(i + 1, static_cast<std::size_t>(c)).numeric);
        }
    }
    // The CSV lines: six cells joined by ";", none at the end.
    const auto lines = textLines(t);
    EXPECT_EQ(lines.at(0), "Адрес;Наименование;Един. измер.;Min значение;Мах значение;Текущее значение");
    EXPECT_EQ(lines.at(1).substr(0, 6), "$5003;");
    EXPECT_EQ(lines.at(1).substr(lines.at(1).size() - 6), ";$C21D");

    EXPECT_EQ(stateExportBaseName(*s, {2007, 2, 3, 14, 5, 9}),
              "СостКонтроллера_куст_7_скважина_12_03-02-2007_14-05-09");
}

TEST_F(StateExport, GroupFamilyAddressesLoseTheirComma) {
    Polled p("sim:controller:1304");
    p.set(0x0306, 12);      // (3, 6) pad
    p.set(0x0301, 345);     // (3, 1) well
    p.set(0x0F00, 0x2000);  // (15, 0) status word
    auto s = state::CurrentState::open(p.link);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->poll(p.link));
    std::vector<std::size_t> all(s->rows().size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    const TextTable t = buildStateExport(*s, all, ru);
    ASSERT_EQ(t.rowCount(), all.size() + 1);
    EXPECT_EQ(t.cell(1, 0).text, "03_07");
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::string expected = s->rows()[i].address;
        expected[2] = '_';
        EXPECT_EQ(t.cell(i + 1, 0).text, expected);
    }
    const std::size_t status = p.rowOf(*s, 15, 0);
    ASSERT_LT(status, all.size());
    EXPECT_EQ(t.cell(status + 1, 5).text, "$2000");
    EXPECT_EQ(stateExportBaseName(*s, {2010, 12, 31, 23, 59, 58}),
              "СостКонтроллера_куст_12_скважина_345_31-12-2010_23-59-58");
}

TEST_F(StateExport, LostLinkGivesEmptyValueCells) {
    Polled p("sim:controller:1421");
    auto s = state::CurrentState::open(p.link);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->poll(p.link));
    sim::Faults silent;
    silent.silentAttempts = 1000000;
    p.device->setFaults(silent);
    ASSERT_FALSE(s->poll(p.link));
    const TextTable t = buildStateExport(*s, {0, 1, 2}, ru);
    ASSERT_EQ(t.rowCount(), 4u);
    for (std::size_t r = 1; r < 4; ++r) {
        EXPECT_EQ(t.cell(r, 5).text, "") << r;
        EXPECT_EQ(t.cell(r, 1).text, s->text(r - 1, 1, ru));
    }
    EXPECT_EQ(t.cell(1, 0).text, s->rows()[0].address);
}

TEST(StateExportNames, FamiliesThatNeverPollGroupThreeNameTheTablesNumbers) {
    // 1301 and 1302 never request group 3: the numbers are those of the family table.
    for (std::uint16_t version : {1301, 1302}) {
        auto s = state::CurrentState::forVersion(version);
        ASSERT_TRUE(s) << version;
        const auto ids = stateStationNumbers(*s);
        EXPECT_EQ(ids.pad, s->table().at(3, 6).value);
        EXPECT_EQ(ids.well, s->table().at(3, 1).value);
        EXPECT_EQ(ids.pad, 0);
        EXPECT_EQ(ids.well, 0);
        EXPECT_EQ(stateExportBaseName(*s, {2007, 2, 3, 14, 5, 9}), "СостКонтроллера_куст_" + std::to_string(ids.pad) +
                                                                       "_скважина_" + std::to_string(ids.well) +
                                                                       "_03-02-2007_14-05-09");
    }
    // Rows past the end are skipped; no rows give the heading row alone.
    auto s = state::CurrentState::forVersion(1409);
    ASSERT_TRUE(s);
    EXPECT_EQ(buildStateExport(*s, {s->rows().size(), s->rows().size() + 5}, ru).rowCount(), 1u);
}

}  // namespace
}  // namespace lumo::reports
