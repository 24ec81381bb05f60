#pragma once
// What guards a write of setpoints to a controller: a backup of everything the controller
// holds, made before the first request of the write, and a journal of every write that is
// only ever appended to. Both the window and lumo-cli write through runGuardedWrite, on the
// worker thread (it reads, writes and saves files).
//
//   <root>/Archivs/Ust/Резерв/<куст>_<скважина>_<dd-mm-yyyy_hh-nn-ss>.ust   the backups
//   <root>/Archivs/Ust/Журнал записи уставок.csv                          the journal
//
// The journal is Windows-1251 text, ";"-separated, CR LF line ends, like the program's other
// CSV files; a header line starts a new file. One line per cell a write took: when, who, the
// port, the controller's version, pad and well, the cell's address and name, its old value
// (the backup's, else the window's when it came from the controller, else empty), its new
// value and what became of it. A write that ends part-way names the rows written, the row
// it ended at with the reason, and the rows never sent.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/link/link.h"
#include "core/model/param_table.h"
#include "core/setpoints/table_model.h"
#include "core/setpoints/table_model_io.h"
#include "core/setpoints/write.h"

namespace lumo::setpoints {

inline constexpr const char* kBackupFolderName = "Резерв";
inline constexpr const char* kJournalFileName = "Журнал записи уставок.csv";

// Results of one journalled cell.
inline constexpr const char* kJournalVerified = "записано, проверено чтением";
inline constexpr const char* kJournalWrittenUnchecked = "записано без проверки";
inline constexpr const char* kJournalNotSent = "не записано";

// The backup could not be made: the write does not start.
inline constexpr const char* kBackupReadFailedText =
    "Запись не начата: не удалось считать уставки контроллера для резервной копии";
inline constexpr const char* kBackupSaveFailedText = "Запись не начата: резервная копия не сохранена";

// A moment of the PC's clock, as the names and the journal show it.
struct LocalTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
LocalTime localNow();
std::string dateText(const LocalTime& t);  // dd.MM.yyyy
std::string timeText(const LocalTime& t);  // hh:mm:ss

// Pad and well of a table: (3, 1) and (3, 2) in the 14xx families, (3, 6) and (3, 1) in the others.
struct Station {
    std::int32_t pad = 0, well = 0;
};
Station stationOf(const model::ParamTable& table, std::uint16_t family);

// <root>/Archivs/Ust/Резерв and <root>/Archivs/Ust/Журнал записи уставок.csv.
std::filesystem::path backupFolder(const std::filesystem::path& archiveRoot);
std::filesystem::path journalPath(const std::filesystem::path& archiveRoot);
// "<pad>_<well>_<dd-mm-yyyy_hh-nn-ss>.ust" in the backup folder; when that name is taken
// (two writes in one second) "_2", "_3", … goes before the extension.
std::filesystem::path backupPathFor(const std::filesystem::path& archiveRoot, const Station& station,
                                    const LocalTime& when);

struct Backup {
    std::filesystem::path path;       // the .ust written
    std::uint16_t version = 0;        // the controller's
    std::optional<TableModel> model;  // what was read, as a window would show it
};
// Reads the controller's version and every setpoint (as "Считать из контроллера" does,
// into a fresh table of the controller's version) and saves them as a .ust, atomically,
// creating the folder. A read that does not finish fails with kBackupReadFailedText (the
// read's fault, or Stopped), a folder or file that cannot be written with
// kBackupSaveFailedText and the reason (CannotWrite); either leaves no file, and the write
// must then not start.
Result<Backup> makeBackup(link::Link& link, const std::filesystem::path& archiveRoot, const LocalTime& when,
                          const std::atomic<bool>* stop = nullptr);

// One cell of a write, as the journal keeps it.
struct JournalCell {
    std::string address;  // the grid's address text ("$5100", "03,00")
    std::string name;
    std::string oldValue;  // as the grid shows it; empty when unknown
    std::string newValue;
    std::string result;  // kJournalVerified, kJournalWrittenUnchecked, a result text, kJournalNotSent
};
struct JournalEntry {
    LocalTime when;
    std::string user;
    std::string port;
    std::uint16_t version = 0;
    Station station;
    std::string backup;  // the backup's path (UTF-8), empty when none
    std::vector<JournalCell> cells;
};
// The header line's cells and the lines of an entry (UTF-8, not yet joined).
std::vector<std::string> journalHeader();
std::vector<std::vector<std::string>> journalLines(const JournalEntry& entry);
// Appends the entry's lines to the journal: the old content (never changed) plus the new
// lines go through the atomic writer, so a reader sees either the old journal or the old one
// with the whole entry. A journal that exists but cannot be read is not touched
// (CannotRead); one that cannot be written is CannotWrite. The text is the Russian reason.
Outcome appendJournal(const std::filesystem::path& journal, const JournalEntry& entry);

// The cells of a finished (or failed) write: pending[i] is the model's row positions[i];
// the rows before the report's pending ones went, the head of those pending ended the write
// (with its failure's text) unless everything went or it was stopped before it, the rest
// were never sent. Old values come from `before` when given (the backup), else from the
// model when its values came from the controller.
std::vector<JournalCell> journalCells(const TableModel& model, const std::vector<std::size_t>& positions,
                                      const Result<WriteReport>& write, bool verify, const TableModel* before);

struct WriteSafety {
    bool backup = true;                 // make a backup before the first request
    std::filesystem::path archiveRoot;  // where the backup folder and the journal live
    std::string user;                   // the journal's user name
};

// What a guarded write did; complete whether it succeeded or not.
struct GuardedWrite {
    bool started = false;     // false: the backup failed, nothing was sent
    std::string backupPath;   // UTF-8, empty when none
    std::string journalPath;  // UTF-8
    Outcome journal;          // the journal's append; its failure leaves the write as it went
    WriteReport report;
};

// The write of a checked start (startWrite's Ready): the backup (when wanted; its failure
// puts the reason in the status line, highlights the first row to write, keeps every mark
// and sends nothing), runWrite, the journal entry, then finishModelWrite on the model. Runs
// on the worker thread. The outcome is the backup's failure (kWriteStoppedText when stopped
// meanwhile) or the write's, as runWrite gives it; a journal that cannot be appended to is
// the value's `journal`, beside a write that went.
Result<GuardedWrite> runGuardedWrite(link::Link& link, TableModel& model, const WriteStart& start,
                                     const WriteSafety& safety, const std::atomic<bool>& stop,
                                     const WriteProgress& progress = {});

// The status line's note about the backup: "Резервная копия: " + path ("" without one).
std::string backupNote(const GuardedWrite& write);

}  // namespace lumo::setpoints
