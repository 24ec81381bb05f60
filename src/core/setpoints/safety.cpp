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
        return model::versionLabel(static_cast<std::uint16_t>(raw));
    return model::valueText(r, raw, model.locale());
}

}  // namespace

LocalTime localNow() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm tm = platform::localTime(t);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string dateText(const LocalTime& t) { return two(t.day) + "." + two(t.month) + "." + std::to_string(t.year); }
std::string timeText(const LocalTime& t) { return two(t.hour) + ":" + two(t.minute) + ":" + two(t.second); }

Station stationOf(const model::ParamTable& table, std::uint16_t family) {
    if (model::is14xx(family)) return {table.at(3, 1).value, table.at(3, 2).value};
    return {table.at(3, 6).value, table.at(3, 1).value};
}

std::filesystem::path backupFolder(const std::filesystem::path& archiveRoot) {
    return app::archiveFolder(archiveRoot, app::ArchiveFolder::Ust) / app::pathFromUtf8(kBackupFolderName);
}

std::filesystem::path journalPath(const std::filesystem::path& archiveRoot) {
    return app::archiveFolder(archiveRoot, app::ArchiveFolder::Ust) / app::pathFromUtf8(kJournalFileName);
}

std::filesystem::path backupPathFor(const std::filesystem::path& archiveRoot, const Station& station,
                                    const LocalTime& when) {
    const std::string base = std::to_string(station.pad) + "_" + std::to_string(station.well) + "_" + two(when.day) +
                             "-" + two(when.month) + "-" + std::to_string(when.year) + "_" + two(when.hour) + "-" +
                             two(when.minute) + "-" + two(when.second);
    const auto folder = backupFolder(archiveRoot);
    std::error_code ec;
    for (int n = 1;; ++n) {
        const auto path = folder / app::pathFromUtf8(base + (n == 1 ? "" : "_" + std::to_string(n)) + ".ust");
        if (!std::filesystem::exists(path, ec)) return path;
    }
}

Result<Backup> makeBackup(link::Link& link, const std::filesystem::path& archiveRoot, const LocalTime& when,
                          const std::atomic<bool>* stop) {
    auto opened = openModelFromController(link);
    if (stop && stop->load()) return Outcome::failure(Fault::Stopped, kBackupReadFailedText);
    if (!opened) return Outcome::failure(opened.fault(), kBackupReadFailedText);
    auto& controller = *opened.value();
    Backup out;
    out.version = controller.version();
    const auto path = backupPathFor(archiveRoot, stationOf(controller.table(), controller.family()), when);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
        return Outcome::failure(Fault::CannotWrite, std::string(kBackupSaveFailedText) + ": не удалось создать папку " +
                                                        app::pathToUtf8(path.parent_path()) + " (" + ec.message() +
                                                        ")");
    if (const Outcome saved = model::saveSetpointsFile(controller.table(), controller.family(), path); !saved)
        return Outcome::failure(Fault::CannotWrite, std::string(kBackupSaveFailedText) + ": " + saved.text());
    out.path = path;
    out.model = std::move(opened.value());
    return out;
}

std::vector<std::string> journalHeader() {
    return {"Дата",           "Время",     "Пользователь",   "Порт",         "Версия контроллера",
            "Куст",           "Скважина",  "Адрес",          "Наименование", "Старое значение",
            "Новое значение", "Результат", "Резервная копия"};
}

std::vector<std::vector<std::string>> journalLines(const JournalEntry& e) {
    std::vector<std::vector<std::string>> lines;
    for (const auto& c : e.cells)
        lines.push_back({dateText(e.when), timeText(e.when), e.user, e.port, model::versionLabel(e.version),
                         std::to_string(e.station.pad), std::to_string(e.station.well), c.address, c.name, c.oldValue,
                         c.newValue, c.result, e.backup});
    return lines;
}

Outcome appendJournal(const std::filesystem::path& journal, const JournalEntry& entry) {
    std::string bytes;
    std::error_code ec;
    const bool exists = std::filesystem::exists(journal, ec);
    if (exists && !text::readFile(journal, bytes))
        return Outcome::failure(Fault::CannotRead, "Журнал записи уставок " + app::pathToUtf8(journal) +
                                                       " не удалось прочитать; он не изменён");
    auto add = [&bytes](const std::vector<std::string>& cells) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? ";" : "") + field(cells[i]);
        bytes += text::utf8ToCp1251(line) + "\r\n";
    };
    // A journal whose last line lost its end (written by hand, cut short) keeps it whole.
    if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
    if (bytes.empty()) add(journalHeader());
    for (const auto& line : journalLines(entry)) add(line);
    std::filesystem::create_directories(journal.parent_path(), ec);
    if (const Outcome written = text::writeFileAtomically(journal, bytes); !written)
        return Outcome::failure(Fault::CannotWrite, written.text());
    return Outcome::success();
}

std::vector<JournalCell> journalCells(const TableModel& model, const std::vector<std::size_t>& positions,
                                      const Result<WriteReport>& write, bool verify, const TableModel* before) {
    const WriteReport& report = write.value();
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
        else if (i == went && !complete) c.result = writeResultText(write.outcome());
        else c.result = kJournalNotSent;
        out.push_back(std::move(c));
    }
    return out;
}

Result<GuardedWrite> runGuardedWrite(link::Link& link, TableModel& model, const WriteStart& start,
                                     const WriteSafety& safety, const std::atomic<bool>& stop,
                                     const WriteProgress& progress) {
    GuardedWrite out;
    const LocalTime when = localNow();
    std::optional<Backup> backup;
    if (safety.backup) {
        auto made = makeBackup(link, safety.archiveRoot, when, &stop);
        if (!made) {
            auto failed = stop.load() ? Outcome::failure(Fault::Stopped, kWriteStoppedText) : made.outcome();
            model.setStatusText(failed.text());
            out.report.pending = start.pending;
            out.report.liveAddress = link.address();
            // As a write that ends at its first row: that row is shown, every mark stays.
            const auto positions = writtenRowPositions(model, start.scope);
            model.setHighlight(positions.empty() ? std::nullopt : std::optional(positions.front()));
            return {std::move(failed), std::move(out)};
        }
        backup = std::move(made.value());
        out.backupPath = app::pathToUtf8(backup->path);
    }
    // The positions are taken before the write: finishModelWrite clears the marks.
    const auto positions = writtenRowPositions(model, start.scope);
    out.started = true;
    const auto write = runWrite(link, start.pending, start.options, start.version, stop, progress);

    JournalEntry entry;
    entry.when = when;
    entry.user = safety.user;
    entry.port = link.portName();
    entry.version = backup ? backup->version : (start.controllerVersion ? start.controllerVersion : model.version());
    entry.station = stationOf(backup ? backup->model->table() : model.table(), model.family());
    entry.backup = out.backupPath;
    entry.cells = journalCells(model, positions, write, start.options.verify, backup ? &*backup->model : nullptr);
    const auto journal = journalPath(safety.archiveRoot);
    out.journalPath = app::pathToUtf8(journal);
    out.journal = appendJournal(journal, entry);

    // A read again that fails keeps the values read before it and the write's result in the
    // status line, as after any write.
    finishModelWrite(link, model, write, start.scope).ignore();
    out.report = write.value();
    return {write.outcome(), std::move(out)};
}

std::string backupNote(const GuardedWrite& write) {
    return write.backupPath.empty() ? std::string() : "Резервная копия: " + write.backupPath;
}

}  // namespace lumo::setpoints
