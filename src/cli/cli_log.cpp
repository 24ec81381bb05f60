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
#include <charconv>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/command.h"
#include "cli/sheet_option.h"
#include "cli/table_output.h"
#include "core/app/path_text.h"
#include "core/eventlog/list_document.h"
#include "core/model/family_map.h"
#include "core/reports/event_list_export.h"
#include "core/reports/export_names.h"

namespace lumo::cli {
namespace {

using eventlog::EventKind;

std::optional<int> toNumber(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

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

// The options every file command shares.
struct FileOptions {
    eventlog::OpenOptions open;
    std::optional<model::FamilyMap> families;
};

// Reads --locale and --spo; a usage message in `error` when one is wrong.
bool takeFileOptions(Args& args, FileOptions& out, std::string& error) {
    out.open.locale = text::Locale::fromEnvironment();
    if (const auto name = args.option("locale")) {
        const auto locale = text::Locale::byName(*name);
        if (!locale) {
            error = "unknown locale '" + *name + "' (ru_RU or C)";
            return false;
        }
        out.open.locale = *locale;
    }
    if (const auto spo = args.option("spo")) out.families = model::FamilyMap::fromFile(*spo);
    return true;
}

std::unique_ptr<eventlog::ListDocument> openLog(const std::string& file, FileOptions& options, int& rc) {
    if (options.families) options.open.families = &*options.families;
    eventlog::LoadResult result = eventlog::LoadResult::Ok;
    auto doc = eventlog::ListDocument::open(file, options.open, &result);
    if (!doc) {
        std::cerr << eventlog::loadErrorMessage(result, file) << "\n";
        rc = kFailed;
    }
    return doc;
}


std::optional<EventKind> kindByName(const std::string& word) {
    if (const auto n = toNumber(word); n && *n >= 1 && *n <= eventlog::kFilterKindCount)
        return static_cast<EventKind>(*n);
    static const std::pair<const char*, EventKind> kNames[] = {
        {"start", EventKind::Start},       {"stop", EventKind::Stop},
        {"write", EventKind::Write},       {"voltage", EventKind::Voltage},
        {"currents", EventKind::Currents}, {"protective", EventKind::ProtectiveStop},
        {"key", EventKind::Key},           {"telemetry", EventKind::Telemetry},
        {"message", EventKind::Message}};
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
    const auto y = toNumber(d[0]), mo = toNumber(d[1]), day = toNumber(d[2]);
    if (!y || !mo || !day) return std::nullopt;
    t.year = *y;
    t.month = *mo;
    t.day = *day;
    if (!time.empty()) {
        const auto parts = split(time, ':');
        if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
        const auto h = toNumber(parts[0]), mi = toNumber(parts[1]);
        const auto s = parts.size() == 3 ? toNumber(parts[2]) : std::optional<int>(0);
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
        const auto a = toNumber(part.substr(0, dash));
        const auto b = dash == std::string::npos ? a : toNumber(part.substr(dash + 1));
        if (!a || !b || *a < 1 || *b < *a) return false;
        out.emplace_back(static_cast<std::uint32_t>(*a), static_cast<std::uint32_t>(*b));
    }
    return true;
}

int info(Args& args) {
    FileOptions options;
    std::string error;
    if (!takeFileOptions(args, options, error)) return usageError(error);
    if (auto u = args.unknownOption()) return usageError("unknown option " + *u);
    if (args.rest().size() != 1) return usageError("log info FILE [--locale L]");
    int rc = kOk;
    const auto doc = openLog(args.rest()[0], options, rc);
    if (!doc) return rc;
    const eventlog::LoadedLog& log = doc->log();
    std::ostringstream o;
    o << "result: " << static_cast<int>(eventlog::LoadResult::Ok) << "\n";
    o << "version: " << model::VersionLabel(log.version()) << "\n";
    o << "family: " << log.family() << "\n";
    o << "records: " << log.size() << "\n";
    for (int k = 1; k <= eventlog::kFilterKindCount; ++k) {
        const auto kind = static_cast<EventKind>(k);
        o << eventlog::kindCaption(kind) << ": " << log.kindList(kind).size() << "\n";
    }
    o << "Чтение журнала: " << log.headerEvents().size() << "\n";
    o << "FillPercent: " << text::formatNumber(log.fillPercent(), doc->locale()) << "\n";
    for (std::size_t p = 0; p < doc->statusBar().size(); ++p)
        o << "panel " << p << ": " << doc->statusBar()[p] << "\n";
    std::cout << o.str();
    return kOk;
}

int list(Args& args) {
    FileOptions options;
    std::string error;
    if (!takeFileOptions(args, options, error)) return usageError(error);
    options.open.summary = !args.flag("no-summary");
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

    int rc = kOk;
    const auto doc = openLog(args.rest()[0], options, rc);
    if (!doc) return rc;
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
                cells.push_back(static_cast<std::size_t>(c) < texts.size() ? std::string_view(texts[static_cast<std::size_t>(c)])
                                                                           : std::string_view());
            return true;
        },
        tsv);
    return written ? kOk : kFailed;
}

int rows(Args& args) {
    FileOptions options;
    std::string error;
    if (!takeFileOptions(args, options, error)) return usageError(error);
    options.open.summary = !args.flag("no-summary");
    const bool tsv = args.flag("tsv");
    if (auto u = args.unknownOption()) return usageError("unknown option " + *u);
    if (args.rest().size() != 1) return usageError("log rows FILE [--no-summary] [--tsv]");
    int rc = kOk;
    const auto doc = openLog(args.rest()[0], options, rc);
    if (!doc) return rc;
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
    FileOptions options;
    std::string error;
    if (!takeFileOptions(args, options, error)) return usageError(error);
    options.open.summary = !args.flag("no-summary");
    const auto csv = args.option("csv");
    const auto sheet = takeSheetOutput(args, error);
    if (!error.empty()) return usageError(error);
    const auto rowsText = args.option("rows");
    if (auto u = args.unknownOption()) return usageError("unknown option " + *u);
    if (args.rest().size() != 1 || csv.has_value() == sheet.has_value())
        return usageError("log export FILE (--csv OUT | --xls OUT | --xlsx OUT) [--rows RANGE]");
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    if (rowsText && !parseRanges(*rowsText, ranges)) return usageError("not a range of line numbers: " + *rowsText);

    int rc = kOk;
    const auto doc = openLog(args.rest()[0], options, rc);
    if (!doc) return rc;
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
    const bool ok = csv ? reports::writeEventListCsv(app::pathFromUtf8(out), *table, &error)
                        : reports::writeEventListSpreadsheet(app::pathFromUtf8(out), *table, doc->locale(), &error);
    if (!ok) {
        std::cerr << error << "\n";
        return kFailed;
    }
    std::cout << out << ": " << table->lines.size() << " rows\n";
    return kOk;
}

int run(Args& args) {
    if (args.rest().empty()) return usageError("log info|list|rows|export FILE ...");
    const std::string verb = args.rest()[0];
    std::vector<std::string> words(args.rest().begin() + 1, args.rest().end());
    Args sub(std::move(words));
    if (verb == "info") return info(sub);
    if (verb == "list") return list(sub);
    if (verb == "rows") return rows(sub);
    if (verb == "export") return exportList(sub);
    return usageError("unknown log command '" + verb + "'");
}

}  // namespace

static Registration reg{{"log", "event-log files: info, list, rows, export (and the verbs below)", run}};

}  // namespace lumo::cli
