#include "core/setpoints/safety.h"

#include "core/platform/local_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "core/app/archive_tree.h"
#include "core/app/path_text.h"
#include "core/model/family_map.h"
#include "core/model/setpoints_file.h"
#include "core/model/values.h"
#include "core/text/atomic_file.h"
#include "core/text/codepage.h"

namespace lumo::setpoints {
namespace {

std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// A field of a ";"-separated line: a ";" or a line break inside would shift the columns.
std::string field(std::string s) {
    for (char& c : s)
        if (c == ';') c = ',';
        else if (c == '\r' || c == '\n') c = ' ';
    return s;
}

std::string shownValue(const TableModel& model, int cell, std::int32_t raw) {
    const auto& r = model.table().cell(cell);
    if (cell == model::cellIndex(3, 0) && raw >= 1424 && raw <= 1426)
        return model::VersionLabel(static_cast<std::uint16_t>(raw));
    return model::valueText(r, raw, model.locale());
}

}  // namespace

LocalTime Now() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm tm = platform::localTime(t);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string DateText(const LocalTime& t) { return two(t.day) + "." + two(t.month) + "." + std::to_string(t.year); }
std::string TimeText(const LocalTime& t) { return two(t.hour) + ":" + two(t.minute) + ":" + two(t.second); }

Station StationOf(const model::ParamTable& table, std::uint16_t family) {
    if (model::is14xx(family)) return {table.at(3, 1).value, table.at(3, 2).value};
    return {table.at(3, 6).value, table.at(3, 1).value};
}

std::filesystem::path BackupFolder(const std::filesystem::path& archiveRoot) {
    return app::archiveFolder(archiveRoot, app::ArchiveFolder::Ust) / app::pathFromUtf8(kBackupFolderName);
}

std::filesystem::path JournalPath(const std::filesystem::path& archiveRoot) {
    return app::archiveFolder(archiveRoot, app::ArchiveFolder::Ust) / app::pathFromUtf8(kJournalFileName);
}

std::filesystem::path BackupPathFor(const std::filesystem::path& archiveRoot, const Station& station,
                                    const LocalTime& when) {
    const std::string base = std::to_string(station.pad) + "_" + std::to_string(station.well) + "_" + two(when.day) +
                             "-" + two(when.month) + "-" + std::to_string(when.year) + "_" + two(when.hour) + "-" +
                             two(when.minute) + "-" + two(when.second);
    const auto folder = BackupFolder(archiveRoot);
    std::error_code ec;
    for (int n = 1;; ++n) {
        const auto path = folder / app::pathFromUtf8(base + (n == 1 ? "" : "_" + std::to_string(n)) + ".ust");
        if (!std::filesystem::exists(path, ec)) return path;
    }
}

Backup MakeBackup(link::Link& link, const std::filesystem::path& archiveRoot, const LocalTime& when,
                  const std::atomic<bool>* stop) {
    Backup out;
    auto opened = OpenModelFromController(link);
    if (!opened.model || !opened.read.ok || (stop && stop->load())) {
        out.error = kBackupReadFailedText;
        return out;
    }
    out.version = opened.model->version();
    const auto path = BackupPathFor(archiveRoot, StationOf(opened.model->table(), opened.model->family()), when);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        out.error = std::string(kBackupSaveFailedText) + ": не удалось создать папку " +
                    app::pathToUtf8(path.parent_path()) + " (" + ec.message() + ")";
        return out;
    }
    const Outcome saved = model::SaveSetpointsFile(opened.model->table(), opened.model->family(), path);
    if (!saved) {
        out.error = std::string(kBackupSaveFailedText) + ": " + saved.text();
        return out;
    }
    out.path = path;
    out.model = std::move(opened.model);
    return out;
}

std::vector<std::string> JournalHeader() {
    return {"Дата",           "Время",     "Пользователь",   "Порт",         "Версия контроллера",
            "Куст",           "Скважина",  "Адрес",          "Наименование", "Старое значение",
            "Новое значение", "Результат", "Резервная копия"};
}

std::vector<std::vector<std::string>> JournalLines(const JournalEntry& e) {
    std::vector<std::vector<std::string>> lines;
    for (const auto& c : e.cells)
        lines.push_back({DateText(e.when), TimeText(e.when), e.user, e.port, model::VersionLabel(e.version),
                         std::to_string(e.station.pad), std::to_string(e.station.well), c.address, c.name, c.oldValue,
                         c.newValue, c.result, e.backup});
    return lines;
}

std::string AppendJournal(const std::filesystem::path& journal, const JournalEntry& entry) {
    std::string bytes;
    std::error_code ec;
    const bool exists = std::filesystem::exists(journal, ec);
    if (exists && !text::readFile(journal, bytes))
        return "Журнал записи уставок " + app::pathToUtf8(journal) + " не удалось прочитать; он не изменён";
    auto add = [&bytes](const std::vector<std::string>& cells) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? ";" : "") + field(cells[i]);
        bytes += text::utf8ToCp1251(line) + "\r\n";
    };
    // A journal whose last line lost its end (written by hand, cut short) keeps it whole.
    if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
    if (bytes.empty()) add(JournalHeader());
    for (const auto& line : JournalLines(entry)) add(line);
    std::filesystem::create_directories(journal.parent_path(), ec);
    if (const Outcome written = text::writeFileAtomically(journal, bytes); !written) return written.text();
    return {};
}

std::vector<JournalCell> JournalCells(const TableModel& model, const std::vector<std::size_t>& positions,
                                      const WriteReport& report, bool verify, const TableModel* before) {
    std::vector<JournalCell> out;
    const std::size_t left = std::min(report.pending.size(), positions.size());
    const std::size_t went = positions.size() - left;
    const bool complete = report.pending.empty();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto& row = model.rows()[positions[i]];
        const auto& r = model.table().cell(row.cell);
        JournalCell c;
        c.address = row.addressText.substr(0, 5);
        c.name = r.name;
        if (before) c.oldValue = shownValue(*before, row.cell, before->table().cell(row.cell).value);
        else if (model.valuesFromController() && model.cellRead(row.cell))
            c.oldValue = shownValue(model, row.cell, r.value);
        c.newValue = shownValue(model, row.cell, r.target);
        if (i < went) c.result = verify ? kJournalVerified : kJournalWrittenUnchecked;
        else if (i == went && !complete) c.result = report.text;
        else c.result = kJournalNotSent;
        out.push_back(std::move(c));
    }
    return out;
}

GuardedWriteResult RunGuardedWrite(link::Link& link, TableModel& model, const WriteStart& start,
                                   const WriteSafety& safety, const std::atomic<bool>& stop,
                                   const WriteProgress& progress) {
    GuardedWriteResult out;
    const LocalTime when = Now();
    Backup backup;
    if (safety.backup) {
        backup = MakeBackup(link, safety.archiveRoot, when, &stop);
        if (backup.path.empty()) {
            model.setStatusText(stop.load() ? std::string(kWriteStoppedText) : backup.error);
            out.report.text = model.statusText();
            out.report.pending = start.pending;
            out.report.stopped = stop.load();
            out.report.liveAddress = link.address();
            // As a write that ends at its first row: that row is shown, every mark stays.
            const auto positions = WrittenRowPositions(model, start.scope);
            model.setHighlight(positions.empty() ? std::nullopt : std::optional(positions.front()));
            return out;
        }
        out.backupPath = app::pathToUtf8(backup.path);
    }
    // The positions are taken before the write: FinishModelWrite clears the marks.
    const auto positions = WrittenRowPositions(model, start.scope);
    out.started = true;
    out.report = RunWrite(link, start.pending, start.options, start.version, stop, progress);

    JournalEntry entry;
    entry.when = when;
    entry.user = safety.user;
    entry.port = link.portName();
    entry.version =
        backup.model ? backup.version : (start.controllerVersion ? start.controllerVersion : model.version());
    entry.station = StationOf(backup.model ? backup.model->table() : model.table(), model.family());
    entry.backup = out.backupPath;
    entry.cells =
        JournalCells(model, positions, out.report, start.options.verify, backup.model ? &*backup.model : nullptr);
    const auto journal = JournalPath(safety.archiveRoot);
    out.journalPath = app::pathToUtf8(journal);
    out.journalError = AppendJournal(journal, entry);

    FinishModelWrite(link, model, out.report, start.scope);
    return out;
}

std::string BackupNote(const GuardedWriteResult& result) {
    return result.backupPath.empty() ? std::string() : "Резервная копия: " + result.backupPath;
}

}  // namespace lumo::setpoints
