// lumo-cli setpoints: the setpoints window's model without a window. As in the program, a
// single link test opens the port before any device command; the operation then talks over
// the port it left open.
//
//   setpoints read --port P [--speed S] [--address A] [--save OUT.ust] [--tsv] [--locale L]
//                  [--tab NAME] [--pdf OUT | --report]
//       reads every setpoint and prints the window's grid, tab by tab (only tab NAME with
//       --tab); --save writes the .ust; --pdf writes the controller-setpoints report of
//       every row of the tab (the first tab by default), --report prints that report's
//       rows as tab-separated text instead of the grid
//   setpoints write FILE.ust --port P [--speed S] [--address A] [--tab NAME] [--no-verify]
//                   [--archive DIR] [--no-backup]
//       writes the file's rows marked for writing (of every tab, or of tab NAME), each checked
//       by reading back unless --no-verify; prints the backup's path (made first unless
//       --no-backup, in DIR/Archivs/Ust/Резерв), the result text (and the row it stopped
//       at); the write is journalled in DIR/Archivs/Ust (setpoints_safety.h).
//       A marked target out of its range refuses the write before any request; marks on
//       cells that are not written (no access-3 row) are counted in a note on stderr
//   setpoints show FILE.ust [--tab NAME] [--tsv] [--locale L]
//       the file's grid, without a device
//
// The grid: the title and the controller's date and time, then per tab "[caption]", the
// header line and one line per row, columns padded (or separated by tabs with --tsv).
// The file given to write is never changed.

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/device_connection.h"
#include "cli/options.h"
#include "cli/report_output.h"
#include "cli/setpoints_safety.h"
#include "cli/table_output.h"
#include "core/app/path_text.h"
#include "core/link/link.h"
#include "core/model/family_map.h"
#include "core/model/setpoints_file.h"
#include "core/model/values.h"
#include "core/reports/window_reports.h"
#include "core/setpoints/number_editor.h"
#include "core/setpoints/table_model.h"
#include "core/setpoints/table_model_io.h"
#include "core/setpoints/write.h"
#include "core/text/codepage.h"
#include "core/text/locale.h"

namespace lumo::cli {
namespace {

using setpoints::TableModel;

struct GridOptions {
    bool tsv = false;
    text::Locale locale = text::Locale::ruRU();
};

// Reads --tsv and --locale (default ru_RU, the field program's settings).
std::optional<int> readGridOptions(Args& args, GridOptions& g, const std::string& what) {
    g.tsv = args.flag("tsv");
    return readLocaleOption(args, g.locale, what);
}

std::string padded(const std::string& s, std::size_t width) {
    const std::size_t n = setpoints::charCount(s);
    return n >= width ? s : s + std::string(width - n, ' ');
}

void printTab(TableModel& m, std::size_t tab, bool tsv) {
    m.setCurrentTab(tab);
    std::cout << "[" << m.tabs()[tab].caption << "]\n";
    std::vector<std::size_t> widths(setpoints::kGridColumns, 0);
    if (!tsv) {
        for (int row = 0; row < m.gridRowCount(); ++row)
            for (int c = 0; c < setpoints::kGridColumns; ++c)
                widths[static_cast<std::size_t>(c)] =
                    std::max(widths[static_cast<std::size_t>(c)], setpoints::charCount(m.cellText(row, c)));
    }
    for (int row = 0; row < m.gridRowCount(); ++row) {
        std::string line;
        for (int c = 0; c < setpoints::kGridColumns; ++c) {
            // A file's texts may hold a tab or line break: one line per row all the same.
            const std::string cell = cellText(m.cellText(row, c));
            if (tsv) {
                line += (c ? "\t" : "") + cell;
            } else {
                line += (c ? "  " : "") +
                        (c + 1 < setpoints::kGridColumns ? padded(cell, widths[static_cast<std::size_t>(c)]) : cell);
            }
        }
        if (!tsv) line.erase(line.find_last_not_of(' ') + 1);
        std::cout << line << "\n";
    }
}

// The whole grid, or one tab of it.
void printGrid(TableModel& m, std::optional<std::size_t> onlyTab, bool tsv) {
    if (!tsv) {
        std::cout << setpoints::kGridTitle << "\n";
        const std::string when = m.dateTimeText();
        if (!when.empty()) std::cout << when << "\n";
    }
    const auto shown = m.currentTab();
    for (std::size_t t = 0; t < m.tabs().size(); ++t) {
        if (onlyTab && *onlyTab != t) continue;
        if (!tsv || t != (onlyTab ? *onlyTab : 0)) std::cout << "\n";
        printTab(m, t, tsv);
    }
    if (shown) m.setCurrentTab(*shown);
}

// The tab captioned `name` (letter case aside); a usage error listing the tabs otherwise.
std::optional<int> findTab(const TableModel& m, const std::string& name, std::size_t& tab, const std::string& what) {
    for (std::size_t t = 0; t < m.tabs().size(); ++t) {
        if (text::equalsIgnoreCase(m.tabs()[t].caption, name)) {
            tab = t;
            return std::nullopt;
        }
    }
    std::string list;
    for (const auto& t : m.tabs()) list += (list.empty() ? "" : ", ") + t.caption;
    return usageError(what + ": no tab '" + name + "'" +
                      (list.empty() ? " (the file has no tabs)" : "; tabs: " + list));
}

std::optional<model::LoadedSetpoints> loadFile(const std::string& path) {
    auto loaded = model::loadSetpointsFile(app::pathFromUtf8(path), model::familyMap());
    if (!loaded) {
        std::cout << loaded.text() << "\n";
        return std::nullopt;
    }
    return std::move(loaded).value();
}

constexpr const char* kReadUsage =
    "setpoints read --port P [--speed S] [--address A] [--save OUT.ust] [--tsv] [--locale L] [--tab NAME] "
    "[--pdf OUT | --report]\n"
    "  reads every setpoint and prints the grid (only tab NAME with --tab); --pdf writes the controller-setpoints\n"
    "  report of every row of the tab (the first tab by default) and --report prints its rows as\n"
    "  tab-separated text instead of the grid. Exit code: 0 done, 1 failed, 2 bad usage.\n";

int runRead(Args& args) {
    PortOptions o;
    GridOptions g;
    if (auto rc = readPortOptions(args, o, "setpoints read")) return *rc;
    if (auto rc = readGridOptions(args, g, "setpoints read")) return *rc;
    const auto save = args.option("save");
    const auto tabName = args.option("tab");
    // --tsv already prints the grid as tab-separated text; the report's rows as text are --report.
    ReportOutput report;
    report.pdf = args.option("pdf");
    report.tsv = args.flag("report");
    if (report.pdf && report.tsv) return usageError("setpoints read: give either --pdf or --report");
    if (report.pdf && !pdfAvailable())
        return usageError("setpoints read: this lumo-cli was built without Qt and cannot write PDF (use --report)");
    if (auto bad = args.unknownOption()) return usageError("setpoints read: unknown option " + *bad);
    if (!args.rest().empty()) return usageError("setpoints read: unexpected '" + args.rest().front() + "'");
    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Controller)) return kFailed;
    auto opened = setpoints::openModelFromController(l, g.locale);
    if (!opened.value()) {
        std::cout << opened.text() << "\n";
        return kFailed;
    }
    auto& m = *opened.value();
    if (tabName) {
        std::size_t tab = 0;
        if (auto rc = findTab(m, *tabName, tab, "setpoints read")) return *rc;
        m.setCurrentTab(tab);
    }
    if (!report.tsv) printGrid(m, tabName ? m.currentTab() : std::nullopt, g.tsv);
    if (!opened) {
        std::cerr << "lumo-cli: setpoints read: the controller stopped answering; values not read keep the table's\n";
        return kFailed;
    }
    if (save) {
        const Outcome saved = model::saveSetpointsFile(m.table(), m.family(), app::pathFromUtf8(*save));
        if (!saved) {
            std::cout << saved.text() << "\n";
            return kFailed;
        }
    }
    if (report.wanted()) {
        // Every row of the tab, as if all were selected.
        std::vector<std::size_t> rows(m.currentTabRows().size());
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = i;
        return emitReports({reports::buildControllerSetpointsReport(m, rows)}, report);
    }
    return kOk;
}

constexpr const char* kWriteUsage =
    "setpoints write FILE.ust --port P [--speed S] [--address A] [--tab NAME] [--no-verify] [--archive DIR] "
    "[--no-backup]\n"
    "  writes the file's rows marked for writing (of every tab, or of tab NAME), each checked by reading\n"
    "  back unless --no-verify, and prints the result text (and the row it stopped at). Before the first\n"
    "  request every setpoint of the controller is saved in DIR/Archivs/Ust/Резерв (not with\n"
    "  --no-backup); the write is journalled in DIR/Archivs/Ust. The file is never changed.\n"
    "  Exit code: 0 written, 1 failed, 2 bad usage.\n";

int runWrite(Args& args) {
    PortOptions o;
    if (auto rc = readPortOptions(args, o, "setpoints write")) return *rc;
    const auto tabName = args.option("tab");
    const bool noVerify = args.flag("no-verify");
    SafetyOptions safety;
    readSafetyOptions(args, safety);
    if (auto bad = args.unknownOption()) return usageError("setpoints write: unknown option " + *bad);
    if (args.rest().size() != 1) return usageError("setpoints write: give one setpoints file (.ust)");
    const auto file = loadFile(args.rest().front());
    if (!file) return kFailed;
    auto m = TableModel::ForFile(*file, args.rest().front());
    auto scope = setpoints::WriteScope::AllTabs;
    if (tabName) {
        std::size_t tab = 0;
        if (auto rc = findTab(m, *tabName, tab, "setpoints write")) return *rc;
        m.setCurrentTab(tab);
        scope = setpoints::WriteScope::CurrentTab;
    }
    m.writeOptions().verify = !noVerify;

    link::Link l;
    if (!connectDevice(l, o, link::LinkStatus::Controller)) return kFailed;
    const auto start = setpoints::startWrite(l, m, scope);
    if (start->ignoredMarks > 0) std::cerr << setpoints::ignoredMarksNote(start->ignoredMarks) << "\n";
    if (!start) {
        std::cout << start.text() << "\n";
        return kFailed;
    }
    switch (start->state) {
    case setpoints::WriteStart::State::NoTab:
        // Only a version without setpoint rows (1403) opens without tabs.
        std::cout << "Для версии " << model::versionLabel(m.version()) << " нет уставок для записи в контроллер\n";
        return kFailed;
    case setpoints::WriteStart::State::NothingMarked:
        std::cerr << "lumo-cli: setpoints write: no row is marked for writing\n";
        return kOk;
    case setpoints::WriteStart::State::Ready: break;
    }
    return guardedWrite(l, m, *start, safety, o.quiet);
}

constexpr const char* kShowUsage =
    "setpoints show FILE.ust [--tab NAME] [--tsv] [--locale L]\n"
    "  the file's grid, tab by tab (only tab NAME with --tab), without a device.\n"
    "  Exit code: 0 shown, 1 the file could not be read, 2 bad usage.\n";

int runShow(Args& args) {
    GridOptions g;
    if (auto rc = readGridOptions(args, g, "setpoints show")) return *rc;
    const auto tabName = args.option("tab");
    if (auto bad = args.unknownOption()) return usageError("setpoints show: unknown option " + *bad);
    if (args.rest().size() != 1) return usageError("setpoints show: give one setpoints file (.ust)");
    const auto file = loadFile(args.rest().front());
    if (!file) return kFailed;
    auto m = TableModel::ForFile(*file, args.rest().front(), g.locale);
    std::optional<std::size_t> only;
    if (tabName) {
        std::size_t tab = 0;
        if (auto rc = findTab(m, *tabName, tab, "setpoints show")) return *rc;
        only = tab;
    }
    printGrid(m, only, g.tsv);
    if (const auto ignored = setpoints::ignoredMarks(m.table(), m.rows()))
        std::cerr << setpoints::ignoredMarksNote(ignored) << "\n";
    return kOk;
}

int runSetpoints(Args& args) {
    static const VerbGroup kGroup{
        "setpoints",
        {{"read", kReadUsage, runRead}, {"write", kWriteUsage, runWrite}, {"show", kShowUsage, runShow}},
        "setpoints: expected read, write, show, set, diff or restore",
        "setpoints: expected read, write, show, set, diff or restore, not '"};
    return runVerbs(args, kGroup);
}

const Registration kSetpoints{{"setpoints",
                               "setpoints read|write|show|set|diff|restore: the controller's setpoints and .ust files",
                               runSetpoints,
                               {},
                               true}};

}  // namespace
}  // namespace lumo::cli
