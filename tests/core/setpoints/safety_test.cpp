// The guards of a setpoint write against the in-process controller: the backup before the
// first request, the journal, the roll-back marks, the scripted edits, and rows the read does
// not reach, which are never marked or sent.

#include <algorithm>
#include <filesystem>
#include <random>

#include "core/app/path_text.h"
#include "core/model/setpoints_file.h"
#include "core/setpoints/compare.h"
#include "core/setpoints/edit.h"
#include "core/setpoints/safety.h"
#include "core/setpoints/table_model_io.h"
#include "core/text/atomic_file.h"
#include "core/text/codepage.h"
#include "setpoints_fixture.h"
#include "sim/register_bank.h"

namespace lumo::setpoints {
namespace {

class Scratch {
public:
    Scratch()
        : m_dir(std::filesystem::temp_directory_path() /
                ("lumo-safety-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(m_dir);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    const std::filesystem::path& path() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};

std::vector<std::vector<std::string>> journalRows(const std::filesystem::path& root) {
    std::string bytes;
    EXPECT_TRUE(text::readFile(journalPath(root), bytes));
    const std::string utf8 = text::cp1251ToUtf8(bytes);
    std::vector<std::vector<std::string>> rows;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto end = utf8.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        std::vector<std::string> cells;
        std::string line = utf8.substr(at, end - at), cell;
        for (std::size_t i = 0; i <= line.size(); ++i) {
            if (i == line.size() || line[i] == ';') {
                cells.push_back(cell);
                cell.clear();
            } else {
                cell += line[i];
            }
        }
        rows.push_back(cells);
        at = end + 2;
    }
    return rows;
}

// Writes sent to the device (function 6 or 16), as first registers.
std::vector<int> writtenRegisters(const sim::Device& device) {
    std::vector<int> out;
    for (const auto& r : device.requestHistory())
        if (r.size() >= 6 && (r[1] == 6 || r[1] == 16)) out.push_back(r[2] << 8 | r[3]);
    return out;
}

class SafetyTest : public test::SimSetpointsTest {
protected:
    // The controller's model as "Чтение/запись уставок контроллера" opens it.
    TableModel open(const std::string& port) {
        device = connect(port);
        auto opened = openModelFromController(link);
        EXPECT_TRUE(opened.value() && opened.ok());
        device->clearHistory();
        return std::move(*opened.value());
    }
    // Marks (g, p) with a target, as accepting it in the editor would.
    static void setTarget(TableModel& m, int g, int p, const std::string& value) {
        const auto applied = applyCellEdit(m, {g, p, value});
        EXPECT_TRUE(applied.ok()) << g << "," << p << "=" << value << ": " << applied.text();
    }
    Result<GuardedWrite> write(TableModel& m, const std::filesystem::path& root, bool backup = true) {
        const auto start = startWrite(link, m, WriteScope::AllTabs);
        EXPECT_EQ(start->state, WriteStart::State::Ready) << start.text();
        WriteSafety s;
        s.backup = backup;
        s.archiveRoot = root;
        s.user = "инженер";
        std::atomic<bool> stop{false};
        return runGuardedWrite(link, m, *start, s, stop);
    }
    std::shared_ptr<sim::Device> device;
};

TEST_F(SafetyTest, BackupHoldsTheControllerBeforeTheWriteAndTheJournalEachCell) {
    Scratch dir;
    auto m = open("sim:controller:1421");
    setTarget(m, 0, 2, "45");     // $5102, 073 Автозапуск время (was 30)
    setTarget(m, 0, 1, "Откл.");  // $5101, a list cell (was "Вкл.")
    const auto r = write(m, dir.path());
    ASSERT_TRUE(r->started);
    EXPECT_EQ(writeResultText(r.outcome()), kWriteDoneText);
    EXPECT_TRUE(r->journal.ok()) << r->journal.text();

    // The backup: named by pad and well, in Archivs/Ust/Резерв, holding the old values.
    const auto backup = app::pathFromUtf8(r->backupPath);
    EXPECT_EQ(backup.parent_path(), backupFolder(dir.path()));
    EXPECT_EQ(app::pathToUtf8(backup.filename()).rfind("12_345_", 0), 0u) << r->backupPath;
    const auto saved = model::loadSetpointsFile(backup, model::familyMap());
    ASSERT_TRUE(saved.ok()) << saved.text();
    EXPECT_EQ(saved->table.at(0, 2).value, 30);
    EXPECT_EQ(saved->table.at(0, 1).value, 1);
    // The backup's read came before the first write request.
    const auto& history = device->requestHistory();
    const auto firstWrite =
        std::find_if(history.begin(), history.end(), [](const auto& q) { return q[1] == 6 || q[1] == 16; });
    ASSERT_NE(firstWrite, history.end());
    EXPECT_TRUE(std::any_of(history.begin(), firstWrite, [](const auto& q) { return q[1] == 3 && q[2] == 0x53; }));

    const auto rows = journalRows(dir.path());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], journalHeader());
    for (const auto& row : rows) ASSERT_EQ(row.size(), journalHeader().size());
    struct Expected {
        const char* address;
        const char* oldValue;
        const char* newValue;
    };
    const Expected expected[] = {{"$5101", "Вкл.", "Откл."}, {"$5102", "30", "45"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& row = rows[i + 1];
        EXPECT_EQ(row[2], "инженер");
        EXPECT_EQ(row[3], "sim:controller:1421");
        EXPECT_EQ(row[4], "1421");
        EXPECT_EQ(row[5], "12");
        EXPECT_EQ(row[6], "345");
        EXPECT_EQ(row[7], expected[i].address);
        EXPECT_EQ(row[9], expected[i].oldValue);
        EXPECT_EQ(row[10], expected[i].newValue);
        EXPECT_EQ(row[11], kJournalVerified);
        EXPECT_EQ(row[12], r->backupPath);
    }
}

TEST_F(SafetyTest, JournalIsOnlyAppendedTo) {
    Scratch dir;
    auto m = open("sim:controller:1421");
    setTarget(m, 0, 2, "45");
    EXPECT_TRUE(write(m, dir.path(), false).ok());
    std::string first;
    ASSERT_TRUE(text::readFile(journalPath(dir.path()), first));
    setTarget(m, 0, 2, "50");
    EXPECT_TRUE(write(m, dir.path(), false).ok());
    std::string second;
    ASSERT_TRUE(text::readFile(journalPath(dir.path()), second));
    EXPECT_EQ(second.compare(0, first.size(), first), 0) << "the old lines stay byte for byte";
    const auto rows = journalRows(dir.path());
    ASSERT_EQ(rows.size(), 3u);   // one header
    EXPECT_EQ(rows[2][9], "45");  // without a backup, the window's value read from the controller
    EXPECT_EQ(rows[2][10], "50");
    EXPECT_EQ(rows[2][12], "");
    EXPECT_FALSE(std::filesystem::exists(backupFolder(dir.path())));
}

// A journal that cannot be read is never replaced; a write still reports it.
TEST_F(SafetyTest, UnreadableJournalIsLeftAlone) {
    Scratch dir;
    std::filesystem::create_directories(journalPath(dir.path()));  // a folder where the file belongs
    auto m = open("sim:controller:1421");
    setTarget(m, 0, 2, "45");
    const auto r = write(m, dir.path(), false);
    EXPECT_EQ(writeResultText(r.outcome()), kWriteDoneText);
    EXPECT_TRUE(r->journal.is(Fault::CannotRead)) << int(r->journal.fault());
    EXPECT_NE(r->journal.text(), "");
    EXPECT_TRUE(std::filesystem::is_directory(journalPath(dir.path())));
}

// The controller refuses one register: the journal names what went, where it ended and why,
// and what was never sent; the device got exactly the requests before and at the failure.
TEST_F(SafetyTest, WriteFailingPartWayJournalsWhatWentAndWhatDidNot) {
    Scratch dir;
    auto m = open("sim:controller:1421");
    setTarget(m, 0, 2, "45");  // $5102
    setTarget(m, 0, 4, "61");  // $5104: refused
    setTarget(m, 0, 5, "31");  // $5105: never sent
    sim::Faults faults;
    faults.exception = 4;
    faults.onlyRegister = 0x5104;
    device->setFaults(faults);
    const auto r = write(m, dir.path());
    ASSERT_TRUE(r->started);
    EXPECT_EQ(writeResultText(r.outcome()), "Нет доступа к управлению (управление местное)");
    EXPECT_EQ(writtenRegisters(*device), (std::vector<int>{0x5102, 0x5104}));
    const auto rows = journalRows(dir.path());
    ASSERT_EQ(rows.size(), 4u);
    const std::pair<const char*, std::string> expected[] = {
        {"$5102", kJournalVerified}, {"$5104", r.text()}, {"$5105", kJournalNotSent}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i + 1][7], expected[i].first);
        EXPECT_EQ(rows[i + 1][11], expected[i].second);
    }
}

// The backup's read fails (the controller refuses a block): nothing is written or journalled.
TEST_F(SafetyTest, FailedBackupReadStopsTheWriteBeforeItStarts) {
    Scratch dir;
    auto m = open("sim:controller:1421");
    setTarget(m, 0, 2, "45");
    sim::Faults faults;
    faults.exception = 2;
    faults.onlyRegister = 0x5300;
    device->setFaults(faults);
    const auto r = write(m, dir.path());
    EXPECT_FALSE(r->started);
    EXPECT_TRUE(r.is(Fault::WrongAnswer)) << int(r.fault());
    EXPECT_EQ(r.text(), kBackupReadFailedText);
    EXPECT_EQ(m.statusText(), kBackupReadFailedText);
    EXPECT_TRUE(writtenRegisters(*device).empty());
    EXPECT_FALSE(std::filesystem::exists(journalPath(dir.path())));
    EXPECT_FALSE(std::filesystem::exists(backupFolder(dir.path())) &&
                 !std::filesystem::is_empty(backupFolder(dir.path())));
    // The mark stays for the next try.
    EXPECT_EQ(m.table().at(0, 2).write, 1);
}

// Roll-back: exactly the writable cells that differ from the backup are marked and sent.
TEST_F(SafetyTest, RestoreWritesExactlyTheCellsThatDiffer) {
    Scratch dir;
    auto before = open("sim:controller:1421");
    const auto backupPath = dir.path() / "backup.ust";
    ASSERT_TRUE(model::saveSetpointsFile(before.table(), before.family(), backupPath));
    const auto loaded = model::loadSetpointsFile(backupPath, model::familyMap());
    ASSERT_TRUE(loaded.ok());
    const auto backup = TableModel::ForFile(loaded.value(), "backup.ust");

    // Someone changed two setpoints on the controller since; the version cell is read-only.
    device->withRegisters([](sim::RegisterBank& bank) {
        const std::uint16_t autostart = 77, pad = 4321;
        EXPECT_FALSE(bank.write(0x5102, std::span(&autostart, 1)));
        EXPECT_FALSE(bank.write(0x5241, std::span(&pad, 1)));
    });
    auto now = open("sim:controller:1421");
    const auto diff = compareTables(now, backup);
    std::vector<std::string> differing;
    for (const auto& d : diff) differing.push_back(d.address + " " + d.a + " " + d.b);
    EXPECT_EQ(differing, (std::vector<std::string>{"$5102 77 30", "$5241 4321 12"}));
    const auto marked = markRestore(now, backup);
    std::vector<std::string> addresses;
    for (auto i : marked) addresses.push_back(now.rows()[i].addressText.substr(0, 5));
    EXPECT_EQ(addresses, (std::vector<std::string>{"$5102", "$5241"}));
    const auto r = write(now, dir.path());
    EXPECT_EQ(writeResultText(r.outcome()), kWriteDoneText);
    auto written = writtenRegisters(*device);
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<int>{0x5102, 0x5241}));
    auto after = open("sim:controller:1421");
    EXPECT_TRUE(compareTables(after, backup).empty());
}

// The master password never leaves the controller in a file: a backup holds 0 there, which a
// roll-back must not write. Cells the backup's read did not reach hold defaults: not written.
TEST_F(SafetyTest, RestoreLeavesThePasswordAndCellsTheBackupNeverRead) {
    auto now = open("sim:controller:1421");
    TableModel backup = now;
    const int password = model::cellIndex(21, 2);
    ASSERT_EQ(now.table().cell(password).access, 3);
    now.table().cell(password).value = 1234;
    backup.table().cell(password).value = 0;
    const auto read = cellsReadByReadAll(now.family(), now.version());
    int unread = -1;
    for (const auto& row : now.rows())
        if (!read[static_cast<std::size_t>(row.cell)] && now.table().cell(row.cell).access == 3) unread = row.cell;
    ASSERT_GE(unread, 0);
    backup.table().cell(unread).value = now.table().cell(unread).value + 1;
    EXPECT_TRUE(markRestore(now, backup).empty());
}

// "Записывать все" and the write leave rows the controller's read does not reach: their
// values are the table's defaults, not the controller's.
TEST_F(SafetyTest, RowsNotReadAreNeitherMarkedNorWritten) {
    auto m = open("sim:controller:1421");
    const auto read = cellsReadByReadAll(m.family(), m.version());
    bool sawUnread = false;
    for (std::size_t t = 0; t < m.tabs().size(); ++t) {
        m.setCurrentTab(t);
        m.markAll();
        for (int row = 1; row < m.gridRowCount(); ++row) {
            const int cell = m.currentTabRows()[static_cast<std::size_t>(row - 1)].cell;
            const auto& r = m.table().cell(cell);
            if (r.access != 3) continue;
            const bool wasRead = read[static_cast<std::size_t>(cell)];
            sawUnread |= !wasRead;
            EXPECT_EQ(r.write == 1, wasRead) << m.cellText(row, 0);
            EXPECT_EQ(m.rowState(row).writable, wasRead) << m.cellText(row, 0);
            if (!wasRead) {
                EXPECT_EQ(m.selectCell(row, 6), CellAction::None);
                EXPECT_EQ(m.selectCell(row, 7), CellAction::None);
            }
        }
    }
    ASSERT_TRUE(sawUnread);
    // A mark that got there anyway (an older file, a script) is not written either.
    for (const auto& row : m.rows())
        if (!read[static_cast<std::size_t>(row.cell)] && m.table().cell(row.cell).access == 3)
            m.table().cell(row.cell).write = 1;
    const auto start = startWrite(link, m, WriteScope::AllTabs);
    for (const auto& text : start->pending) {
        const auto hasCell = [&](const SetpointRow& row) { return text.rfind(row.addressText + ";", 0) == 0; };
        const auto row = std::find_if(m.rows().begin(), m.rows().end(), hasCell);
        ASSERT_NE(row, m.rows().end());
        EXPECT_TRUE(read[static_cast<std::size_t>(row->cell)]) << text;
    }
    EXPECT_GT(start->ignoredMarks, 0u);
}

TEST(SetpointsCompare, DifferentFamiliesAreRefused) {
    auto a = *TableModel::ForVersion(1421);
    auto b = *TableModel::ForVersion(1304);
    const auto comparable = checkComparable(a, b);
    ASSERT_FALSE(comparable);
    EXPECT_TRUE(comparable.is(Fault::Unsupported));
    EXPECT_EQ(comparable.text(), std::string(kDifferentFamiliesText) + ": 1421 и 1304");
    EXPECT_TRUE(checkComparable(a, a));
}

TEST(SetpointsCompare, ListsDifferingValuesAsTheGridShowsThem) {
    auto a = *TableModel::ForVersion(1421);
    auto b = a;
    b.table().at(0, 1).value = a.table().at(0, 1).value == 0 ? 1 : 0;  // a list cell
    a.table().at(55, 3).value = 100;                                   // divisor 100
    b.table().at(55, 3).value = 125;
    const auto rows = compareTables(a, b);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].address, "$5101");
    EXPECT_EQ(rows[0].tab, "Режим работы");
    EXPECT_EQ(rows[0].b, valueColumnText(b, model::cellIndex(0, 1)));
    EXPECT_EQ(rows[1].address, "$5223");
    EXPECT_EQ(rows[1].a, "1");
    EXPECT_EQ(rows[1].b, "1,25");
}

// A window shows numbers in the system's format, a file loaded to compare with it may be in
// another: the same values are no difference.
TEST(SetpointsCompare, ModelsInDifferentNumberFormatsCompareByValue) {
    auto a = *TableModel::ForVersion(1421, model::familyMap(), text::Locale::C());
    auto b = *TableModel::ForVersion(1421, model::familyMap(), text::Locale::ruRU());
    a.table().at(55, 3).value = b.table().at(55, 3).value = 125;  // "1.25" and "1,25"
    EXPECT_TRUE(compareTables(a, b).empty());
    b.table().at(55, 3).value = 150;
    const auto rows = compareTables(a, b);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].a, "1.25");
    EXPECT_EQ(rows[0].b, "1.5") << "shown in the format of the side compared with";
}

TEST(SetpointsEdit, EditsFollowTheEditorsRules) {
    auto base = *TableModel::ForVersion(1421);
    base.table().at(0, 2).value = base.table().at(0, 2).target = 30;     // 5 … 9999, divisor 1
    base.table().at(55, 3).value = base.table().at(55, 3).target = 100;  // 0 … 9,99, divisor 100
    base.table().at(0, 1).value = base.table().at(0, 1).target = 1;      // list "Откл.", "Вкл."
    struct Case {
        const char* edit;
        bool accepted;
        std::int32_t target;
        int mark;
    };
    const Case cases[] = {
        {"0,2=45", true, 45, 1},       {"0,2=30", true, 30, 0},     {"0,2=10000", false, 30, 0},
        {"0,2=4", false, 30, 0},       {"0,2=4,5", false, 30, 0},   {"0,2=abc", false, 30, 0},
        {"55,3=1.25", true, 125, 1},   {"55,3=1,25", true, 125, 1}, {"55,3=1.250", true, 125, 1},
        {"55,3=1.255", false, 100, 0}, {"0,1=откл.", true, 0, 1},   {"0,1=0", true, 0, 1},
        {"0,1=2", false, 1, 0},        {"0,1=Может", false, 1, 0},  {"3,0=1422", false, 1421, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        auto m = base;
        const auto edit = parseCellEdit(c.edit);
        ASSERT_TRUE(edit);
        const auto applied = applyCellEdit(m, *edit);
        EXPECT_EQ(applied.ok(), c.accepted) << applied.text();
        EXPECT_EQ(applied.text().empty(), c.accepted) << "a refusal says why";
        const auto& r = m.table().at(edit->group, edit->param);
        if (c.accepted) {
            EXPECT_EQ(r.target, c.target);
            EXPECT_EQ(r.write, c.mark);
        } else {
            EXPECT_EQ(r.target, base.table().at(edit->group, edit->param).target);
            EXPECT_EQ(r.write, 0);
        }
    }
    EXPECT_EQ(applyCellEdit(base, *parseCellEdit("0,2=10000")).text().rfind(kOutOfRangeText, 0), 0u);
    for (const char* bad : {"0,2", "72,0=1", "0,43=1", "x,2=1", "2=1", "0,2"}) EXPECT_FALSE(parseCellEdit(bad)) << bad;
}

}  // namespace
}  // namespace lumo::setpoints
