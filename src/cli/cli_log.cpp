// lumo-cli log: event-log files (.fls) as the viewer's event list shows them.
//   log info FILE                        load result, version, family, records per kind,
//                                        fill percentage, the five status-bar texts
//   log list FILE [--no-summary] [--kinds LIST] [--from T] [--to T] [--tsv]
//                                        a heading line of the visible columns, then the
//                                        shown lines (LIST: kind numbers 1..9 or names,
//                                        comma-separated, "none" for no kind; T:
//                                        "YYYY-MM-DD[ HH:MM[:SS]]" or "DD.MM.YYYY[ ...]")
//   log rows FILE [--no-summary] [--tsv] every decoded row, all 34 cells, in log order
//   log export FILE (--csv OUT | --xls OUT | --xlsx OUT) [--rows RANGE] [--no-summary]
//                                        the event-list export of the lines whose "№" is
//                                        in RANGE ("5", "10-20", "1-3,8"), all by default
// Every file command takes --locale ru_RU|C (default from the environment) and --spo FILE
// (the SPO.ini whose version lists and snapshot-block settings to use).
// Without --tsv the columns are padded to a common width; with it they are joined by tabs.
// list and rows stream their lines; a tab, CR or LF inside a cell prints as a blank.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/command.h"
#include "cli/options.h"
#include "cli/sheet_option.h"
#include "cli/table_output.h"
#include "core/app/path_text.h"
#include "core/eventlog/list_document.h"
#include "core/model/family_map.h"
#include "core/reports/event_list_export.h"
#include "core/reports/export_names.h"
#include "core/text/number_text.h"

namespace lumo::cli {
namespace {

using eventlog::EventKind;

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::optional<EventKind> kindByName(const std::string& word) {
    if (const auto n = text::wholeNumber<int>(word); n && *n >= 1 && *n <= eventlog::kFilterKindCount)
        return static_cast<EventKind>(*n);
    static const std::pair<const char*, EventKind> kNames[] = {
        {"start", EventKind::Start},     {"stop", EventKind::Stop},           {"write", EventKind::Write},
        {"voltage", EventKind::Voltage}, {"currents", EventKind::Currents},   {"protective", EventKind::ProtectiveStop},
        {"key", EventKind::Key},         {"telemetry", EventKind::Telemetry}, {"message", EventKind::Message}};
    for (const auto& [name, kind] : kNames)
        if (lower(word) == name) return kind;
    for (int k = 1; k <= eventlog::kFilterKindCount; ++k)
        if (word == eventlog::kindCaption(static_cast<EventKind>(k))) return static_cast<EventKind>(k);
    return std::nullopt;
}

// "YYYY-MM-DD[ HH:MM[:SS]]", "YYYY-MM-DDTHH:MM[:SS]" or "DD.MM.YYYY[ HH:MM[:SS]]".
std::optional<eventlog::EventTime> parseTime(const std::string& text) {
    std::string date = text, time;
    if (const auto at = text.find_first_of(" T"); at != std::string::npos) {
        date = text.substr(0, at);
        time = text.substr(at + 1);
    }
    eventlog::EventTime t;
    std::vector<std::string> d;
    if (date.find('-') != std::string::npos) {
        d = split(date, '-');
        if (d.size() != 3) return std::nullopt;
    } else {
        d = split(date, '.');
        if (d.size() != 3) return std::nullopt;
        std::swap(d[0], d[2]);
    }
    const auto y = text::wholeNumber<int>(d[0]), mo = text::wholeNumber<int>(d[1]), day = text::wholeNumber<int>(d[2]);
    if (!y || !mo || !day) return std::nullopt;
    t.year = *y;
    t.month = *mo;
    t.day = *day;
    if (!time.empty()) {
        const auto parts = split(time, ':');
        if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
        const auto h = text::wholeNumber<int>(parts[0]), mi = text::wholeNumber<int>(parts[1]);
        const auto s = parts.size() == 3 ? text::wholeNumber<int>(parts[2]) : std::optional<int>(0);
        if (!h || !mi || !s) return std::nullopt;
        t.hour = *h;
        t.minute = *mi;
        t.second = *s;
    }
    if (!eventlog::isValidDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second)) return std::nullopt;
    return t;
}

// "№" numbers: "5", "10-20", "1-3,8".
bool parseRanges(const std::string& text, std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) {
    for (const std::string& part : split(text, ',')) {
        const auto dash = part.find('-');
        const auto a = text::wholeNumber<int>(part.substr(0, dash));
        const auto b = dash == std::string::npos ? a : text::wholeNumber<int>(part.substr(dash + 1));
        if (!a || !b || *a < 1 || *b < *a) return false;
        out.emplace_back(static_cast<std::uint32_t>(*a), static_cast<std::uint32_t>(*b));
    }
    return true;
}

int info(Args& args) {
    LogFileOptions options;
    if (auto rc = readLogFileOptions(args, options, "")) return *rc;
    if (auto u = args.unknownOption()) return usageError("unknown option " + *u);
    if (args.rest().size() != 1) return usageError("log info FILE [--locale L]");
    const auto doc = openLogDocument(args.rest()[0], options.open());
    if (!doc) return kFailed;
    const eventlog::LoadedLog& log = doc->log();
    std::ostringstream o;
    // The loader's old success code, which scripts reading this output know.
    o << "result: " << 0 << "\n";
    o << "version: " << model::versionLabel(log.version()) << "\n";
    o << "family: " << log.family() << "\n";
    o << "records: " << log.size() << "\n";
    for (int k = 1; k <= eventlog::kFilterKindCount; ++k) {
        const auto kind = static_cast<EventKind>(k);
        o << eventlog::kindCaption(kind) << ": " << log.kindList(kind).size() << "\n";
    }
    o << "Чтение журнала: " << log.headerEvents().size() << "\n";
    o << "FillPercent: " << text::formatNumber(log.fillPercent(), doc->locale()) << "\n";
    for (std::size_t p = 0; p < doc->statusBar().size(); ++p) o << "panel " << p << ": " << doc->statusBar()[p] << "\n";
    std::cout << o.str();
    return kOk;
}

int list(Args& args) {
    LogFileOptions options;
    if (auto rc = readLogFileOptions(args, options, "")) return *rc;
    const bool summary = !args.flag("no-summary");
    const bool tsv = args.flag("tsv");
    const auto kinds = args.option("kinds");
    const auto from = args.option("from");
    const auto to = args.option("to");
    if (auto u = args.unknownOption()) return usageError("unknown option " + *u);
    if (args.rest().size() != 1)
        return usageError("log list FILE [--no-summary] [--kinds LIST] [--from T] [--to T] [--tsv]");

    std::vector<EventKind> checked;
    if (kinds && lower(*kinds) != "none")
        for (const std::string& word : split(*kinds, ',')) {
            const auto kind = kindByName(word);
            if (!kind) return usageError("unknown kind '" + word + "'");
            checked.push_back(*kind);
        }
    std::optional<eventlog::EventTime> fromTime, toTime;
    if (from && !(fromTime = parseTime(*from))) return usageError("not a date and time: " + *from);
    if (to && !(toTime = parseTime(*to))) return usageError("not a date and time: " + *to);

    const auto doc = openLogDocument(args.rest()[0], options.open(summary));
    if (!doc) return kFailed;
    eventlog::EventListModel& model = doc->list();
    if (kinds) {
        model.setAllKindsChecked(false);
        for (EventKind k : checked) model.setKindChecked(k, true);
    }
    if (fromTime || toTime) {
        model.setInterval(fromTime ? fromTime->toSeconds() : model.logStart(),
                          toTime ? toTime->toSeconds() : model.logEnd());
    }
    if (kinds || fromTime || toTime) model.applyFilter();

    // Streamed line by line (row 0 the heading): the texts of a large log are made on
    // demand, never all held at once.
    const std::vector<int> visible = doc->visibleColumns();
    std::vector<std::string> texts;
    const bool written = streamTable(
        model.lineCount() + 1,
        [&](std::size_t row, std::vector<std::string_view>& cells) {
            if (row == 0) {
                for (int c : visible) cells.push_back(doc->columnSet().columns()[static_cast<std::size_t>(c)].caption);
                return true;
            }
            texts = doc->lineTexts(row - 1);
            if (texts.empty()) return false;  // a row that could not be decoded shows nothing
            for (int c : visible)
                cells.push_back(static_cast<std::size_t>(c) < texts.size()
                                    ? std::string_view(texts[static_cast<std::size_t>(c)])
                                    : std::string_view());
            return true;
        },
        tsv);
    return written ? kOk : kFailed;
}

int rows(Args& args) {
    LogFileOptions options;
    if (auto rc = readLogFileOptions(args, options, "")) return *rc;
    const bool summary = !args.flag("no-summary");
    const bool tsv = args.flag("tsv");
    if (auto u = args.unknownOption()) return usageError("unknown option " + *u);
    if (args.rest().size() != 1) return usageError("log rows FILE [--no-summary] [--tsv]");
    const auto doc = openLogDocument(args.rest()[0], options.open(summary));
    if (!doc) return kFailed;
    // Streamed from the document's pooled cells: a large log would need its decoded texts
    // a second time over to be held as lines.
    const eventlog::DecodedRows& rows = doc->rows();
    const bool written = streamTable(
        rows.size(),
        [&rows](std::size_t i, std::vector<std::string_view>& cells) {
            if (!rows.hasCells(i)) return false;
            for (int c = 0; c < static_cast<int>(eventlog::kCellCount); ++c) cells.push_back(rows.cell(i, c));
            return true;
        },
        tsv);
    return written ? kOk : kFailed;
}

int exportList(Args& args) {
    LogFileOptions options;
    if (auto rc = readLogFileOptions(args, options, "")) return *rc;
    const bool summary = !args.flag("no-summary");
    const auto csv = args.option("csv");
    std::string error;
    const auto sheet = takeSheetOutput(args, error);
    if (!error.empty()) return usageError(error);
    const auto rowsText = args.option("rows");
    if (auto u = args.unknownOption()) return usageError("unknown option " + *u);
    if (args.rest().size() != 1 || csv.has_value() == sheet.has_value())
        return usageError("log export FILE (--csv OUT | --xls OUT | --xlsx OUT) [--rows RANGE]");
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    if (rowsText && !parseRanges(*rowsText, ranges)) return usageError("not a range of line numbers: " + *rowsText);

    const auto doc = openLogDocument(args.rest()[0], options.open(summary));
    if (!doc) return kFailed;
    eventlog::EventListModel& model = doc->list();
    model.clearSelection();
    for (std::size_t line = 0; line < model.lineCount(); ++line) {
        const std::uint32_t number = model.lineNumber(model.eventIndex(line));
        const bool wanted = ranges.empty() || std::any_of(ranges.begin(), ranges.end(), [&](const auto& r) {
                                return number >= r.first && number <= r.second;
                            });
        if (wanted) model.setSelected(line, true);
    }
    const auto table = reports::buildEventListExport(*doc);
    if (!table) {
        std::cerr << reports::kNothingSelected << "\n";
        return kFailed;
    }
    const std::string& out = csv ? *csv : sheet->path;
    const Outcome written = csv ? reports::writeEventListCsv(app::pathFromUtf8(out), *table)
                                : reports::writeEventListSpreadsheet(app::pathFromUtf8(out), *table, doc->locale());
    if (!written) {
        std::cerr << written.text() << "\n";
        return kFailed;
    }
    std::cout << out << ": " << table->lines.size() << " rows\n";
    return kOk;
}

constexpr const char* kInfoUsage =
    "log info FILE [--locale L] [--spo FILE]\n"
    "  the load result, version, family, records per kind, fill percentage and the five status-bar texts.\n";
constexpr const char* kListUsage =
    "log list FILE [--no-summary] [--kinds LIST] [--from T] [--to T] [--tsv] [--locale L] [--spo FILE]\n"
    "  a heading line of the visible columns, then the shown lines. LIST: kind numbers 1..9 or names,\n"
    "  comma-separated, \"none\" for no kind; T: \"YYYY-MM-DD[ HH:MM[:SS]]\" or \"DD.MM.YYYY[ ...]\".\n";
constexpr const char* kRowsUsage =
    "log rows FILE [--no-summary] [--tsv] [--locale L] [--spo FILE]\n"
    "  every decoded row, all its cells, in log order.\n";
constexpr const char* kExportUsage =
    "log export FILE (--csv OUT | --xls OUT | --xlsx OUT) [--rows RANGE] [--no-summary] [--locale L] [--spo FILE]\n"
    "  the event-list export of the lines whose \"№\" is in RANGE (\"5\", \"10-20\", \"1-3,8\"), all by default.\n";

int run(Args& args) {
    static const VerbGroup kGroup{"log",
                                  {{"info", kInfoUsage, info},
                                   {"list", kListUsage, list},
                                   {"rows", kRowsUsage, rows},
                                   {"export", kExportUsage, exportList}},
                                  "log info|list|rows|export FILE ...",
                                  "unknown log command '"};
    return runVerbs(args, kGroup);
}

}  // namespace

static Registration reg{{"log", "event-log files: info, list, rows, export (and the verbs below)", run, {}, true}};

}  // namespace lumo::cli
