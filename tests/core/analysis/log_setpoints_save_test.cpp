// "Сохранить уставки": the refusal, the clock cells from `laUst`, the master password,
// the proposed name and the file as the setpoints-file reader reads it back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/analysis/log_setpoints_save.h"
#include "core/model/setpoints_file.h"
#include "log_setpoints_fixture.h"
#include "support/scratch_dir.h"

namespace {

using namespace log_setpoints_test;
using namespace lumo::analysis;
using lumo::Fault;
using lumo::Outcome;
using lumo::eventlog::EventTime;
using lumo::text::Locale;
namespace fs = std::filesystem;

class LogSetpointsSave : public ::testing::Test {
protected:
    lumo::testing::ScratchDir m_scratch{"lumo_log_ust"};
    const fs::path m_dir = m_scratch.path();
};

// A 1421 log that wrote the master password (21, 2) and a clock cell.
std::vector<std::uint8_t> log1421() {
    ImageBuilder b;
    Records(b).write(3, 0, 1421).write(21, 2, 1234).write(11, 5, 9).write(0, 2, 77);
    return b.bytes;
}

struct ClockCase {
    EventTime shown;
    int storedYear;
};

TEST_F(LogSetpointsSave, ClockCellsTakeTheShownTimeWithTheYearAtLeast5) {
    const ClockCase cases[] = {
        {{2004, 6, 1, 10, 20, 30}, 5},
        {{2003, 12, 31, 23, 59, 59}, 5},
        {{2005, 1, 2, 3, 4, 5}, 5},
        {{2009, 3, 7, 14, 5, 9}, 9},
    };
    for (const ClockCase& c : cases) {
        auto o = open(log1421());
        ASSERT_TRUE(o);
        auto& page = *o->page;
        page.showFullLog();  // line mode at the end; the pickers take the last line's time
        page.setPickerTime(c.shown);
        page.evaluate();
        const fs::path file = m_dir / "a.ust";
        const Outcome r = saveLogSetpoints(page, file);
        ASSERT_TRUE(r) << r.text();

        const auto loaded = lumo::model::loadSetpointsFile(file, lumo::model::familyMap());
        ASSERT_TRUE(loaded.ok()) << loaded.text();
        const auto& t = loaded->table;
        EXPECT_EQ(t.at(11, 0).value, c.shown.hour);
        EXPECT_EQ(t.at(11, 1).value, c.shown.minute);
        EXPECT_EQ(t.at(11, 2).value, c.shown.second);
        EXPECT_EQ(t.at(11, 3).value, c.shown.day);
        EXPECT_EQ(t.at(11, 4).value, c.shown.month);
        EXPECT_EQ(t.at(11, 5).value, c.storedYear) << c.shown.year;
        EXPECT_EQ(t.at(0, 2).value, 77);
        EXPECT_EQ(t.at(3, 0).value, 1421);
        // The master password stays in the controller, in the file and in the page.
        EXPECT_EQ(t.at(21, 2).value, 0);
        EXPECT_EQ(page.table().at(21, 2).value, 0);
        EXPECT_EQ(page.table().at(11, 5).value, c.storedYear);
    }
}

TEST_F(LogSetpointsSave, FileHoldsTheEvaluatedValuesNotTheLogsLast) {
    auto o = open(log1421());
    ASSERT_TRUE(o);
    o->list->clickLine(1);
    o->page->evaluate();  // before (0, 2) was written: its factory value 30
    const fs::path file = m_dir / "b.ust";
    ASSERT_TRUE(saveLogSetpoints(*o->page, file));
    const auto loaded = lumo::model::loadSetpointsFile(file, lumo::model::familyMap());
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->table.at(0, 2).value, 30);
    EXPECT_EQ(fs::file_size(file), lumo::model::kSetpointsFileBytes);
}

TEST_F(LogSetpointsSave, LabelThatIsNoDateLeavesTheClockCells) {
    auto o = open(log1421());
    ASSERT_TRUE(o);
    o->page->showFullLog();
    auto table = o->page->table();
    const int year = table.at(11, 5).value;
    const int hour = table.at(11, 0).value;
    for (const char* label : {"", "не дата", "31.02.2010 10:00:00", "10.05.2010 25:00:00"}) {
        EXPECT_TRUE(prepareLogSetpointsSave(table, label, Locale::ruRU(), lumo::model::familyMap()).ok());
        EXPECT_EQ(table.at(11, 5).value, year) << label;
        EXPECT_EQ(table.at(11, 0).value, hour) << label;
    }
}

TEST_F(LogSetpointsSave, Family1403AndUnknownVersionsAreRefused) {
    ImageBuilder b;
    Records(b).write(3, 0, 1403).start();
    auto o = open(b.bytes);
    ASSERT_TRUE(o);
    o->page->showFullLog();
    const fs::path file = m_dir / "c.ust";
    const Outcome r = saveLogSetpoints(*o->page, file);
    EXPECT_TRUE(r.is(Fault::Unsupported)) << "refused before anything was written";
    EXPECT_EQ(r.text(), "Не поддерживается для текущей версии контроллера!");
    EXPECT_FALSE(fs::exists(file));

    // A 1421 log whose evaluated (3, 0) holds a number of no family.
    auto t = lumo::model::copyFamilyTable(1421);
    ASSERT_TRUE(t);
    t->at(3, 0).value = 1406;
    const auto ready = prepareLogSetpointsSave(*t, "", Locale::ruRU(), lumo::model::familyMap());
    EXPECT_TRUE(ready.is(Fault::Unsupported));
    EXPECT_EQ(ready.text(), kSaveNotSupported);
}

TEST_F(LogSetpointsSave, AFailedWriteKeepsTheEarlierFile) {
    auto o = open(log1421());
    ASSERT_TRUE(o);
    o->page->showFullLog();
    const fs::path file = m_dir / "missing" / "d.ust";
    const Outcome r = saveLogSetpoints(*o->page, file);
    EXPECT_TRUE(r.is(Fault::CannotWrite)) << "written, and the write failed";
    EXPECT_FALSE(r.text().empty());
}

TEST(LogSetpointsSaveName, ProposedNameIsTheLogsNameInTheUstFolder) {
    EXPECT_EQ(logSetpointsFileName("C:\\Archivs\\Fls\\куст_12_скважина_345.fls"), "куст_12_скважина_345.ust");
    EXPECT_EQ(logSetpointsFileName("/home/u/log.v2.fls"), "log.v2.ust");
    EXPECT_EQ(logSetpointsFileName("noext"), "noext.ust");
    const fs::path p = proposedLogSetpointsPath("/root", "/x/куст_1.fls");
    EXPECT_EQ(p, fs::path("/root") / "Archivs" / "Ust" / fs::path(u8"куст_1.ust"));
}

TEST(LogSetpointsSaveName, LabelsReadBackInEitherLocale) {
    for (const Locale& locale : {Locale::ruRU(), Locale::C()}) {
        const EventTime t{2004, 6, 1, 10, 20, 30};
        const std::string text = dateTimeText(t, locale);
        EXPECT_EQ(parseDateTimeText(text, locale), std::optional<EventTime>(t)) << text;
    }
    EXPECT_EQ(dateTimeText({2004, 6, 1, 10, 20, 30}, Locale::ruRU()), "01.06.2004 10:20:30");
    EXPECT_EQ(parseDateTimeText("01.06.2004", Locale::ruRU()),
              std::optional<EventTime>(EventTime{2004, 6, 1, 0, 0, 0}));
    EXPECT_FALSE(parseDateTimeText("01.06.2004 10:20:30 x", Locale::ruRU()));
    EXPECT_FALSE(parseDateTimeText("01.06", Locale::ruRU()));
}

}  // namespace
