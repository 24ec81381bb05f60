// lumo-cli log report: the printed reports of a log viewer without a window.
//   log report FILE [--from T] [--to T] (--pdf OUT | --tsv)
//       the event-log report of every line in the interval (the whole log by default)
//       and, in the same output, the family's supplement when it has one;
//   log report FILE --graphs --box NAME [--box NAME ...] [--from T] [--to T] (--pdf OUT | --tsv)
//       the graphs report of those boxes over the interval;
//   log report FILE --setpoints (--line N|last | --at T) (--pdf OUT | --tsv)
//       the setpoints carried in the log at that line or time.
// T is "dd.MM.yyyy HH:mm:ss" (or "yyyy-MM-dd HH:mm:ss"). Common options: --no-summary,
// --locale L, --spo FILE.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/options.h"
#include "cli/report_output.h"
#include "core/analysis/chart_boxes.h"
#include "core/analysis/chart_page.h"
#include "core/analysis/log_setpoints.h"
#include "core/analysis/setpoint_tree.h"
#include "core/app/path_text.h"
#include "core/eventlog/list_document.h"
#include "core/model/family_map.h"
#include "core/reports/event_log_report.h"
#include "core/reports/viewer_reports.h"

namespace lumo::cli {
namespace {

constexpr const char* kUsageText =
    "log report FILE [--from T] [--to T] (--pdf OUT | --tsv)\n"
    "log report FILE --graphs --box NAME [--box NAME ...] [--from T] [--to T] (--pdf OUT | --tsv)\n"
    "log report FILE --setpoints (--line N|last | --at T) (--pdf OUT | --tsv)\n"
    "  The printed reports of the log viewer: the event-log report of the lines in the interval\n"
    "  (all by default) followed by the family's supplement; the graphs of the named boxes\n"
    "  (identifier \"CheckBox6\" or caption); the setpoints carried in the log at a line (its \"№\",\n"
    "  or \"last\") or a time. T: \"dd.MM.yyyy HH:mm:ss\". --tsv prints the report's title lines,\n"
    "  headings and rows as tab-separated text. Other options: --no-summary, --locale L, --spo FILE.\n"
    "  Exit code: 0 written, 1 the file could not be read or written, 2 bad usage.\n";

int runReport(Args& args) {
    LogFileOptions options;
    if (auto rc = readLogFileOptions(args, options, "log report")) return *rc;
    const bool summary = !args.flag("no-summary");
    const bool graphs = args.flag("graphs");
    const bool setpoints = args.flag("setpoints");
    const std::vector<std::string> boxes = args.options("box");
    const auto fromText = args.option("from");
    const auto toText = args.option("to");
    const auto lineText = args.option("line");
    const auto atText = args.option("at");
    ReportOutput output;
    if (auto rc = readReportOutput(args, output, "log report")) return *rc;
    if (auto u = args.unknownOption()) return usageError("log report: unknown option " + *u);
    const auto usage = [] { return usageError(std::string("usage:\n") + kUsageText); };
    if (args.rest().size() != 1 || !output.wanted() || (graphs && setpoints)) return usage();
    if (graphs && boxes.empty()) return usageError("log report: --graphs needs at least one --box NAME");
    if (!graphs && !boxes.empty()) return usageError("log report: --box belongs to --graphs");
    if (setpoints ? lineText.has_value() == atText.has_value() : (lineText || atText))
        return usageError("log report: --setpoints takes one of --line N|last and --at T");
    if (setpoints && (fromText || toText)) return usageError("log report: --from and --to do not apply to --setpoints");
    std::optional<eventlog::EventTime> from, to, at;
    if (fromText && !(from = parsePickerDateTime(*fromText)))
        return usageError("log report: bad time '" + *fromText + "'");
    if (toText && !(to = parsePickerDateTime(*toText))) return usageError("log report: bad time '" + *toText + "'");
    if (atText && !(at = parsePickerDateTime(*atText))) return usageError("log report: bad time '" + *atText + "'");
    std::optional<std::uint32_t> number;
    if (lineText && *lineText != "last" && !(number = parseLineNumber(*lineText)))
        return usageError("log report: not a line number: " + *lineText);

    const std::string& file = args.rest()[0];
    const auto doc = openLogDocument(file, options.open(summary));
    if (!doc) return kFailed;
    const reports::LogReportContext context{app::pathToUtf8(app::pathFromUtf8(file).filename())};
    eventlog::EventListModel& list = doc->list();
    const auto& log = doc->log();

    std::vector<reports::PrintedReport> out;
    if (graphs) {
        analysis::ChartPage page(*doc);
        page.show();
        if (from || to) {
            page.setPickers({from ? from->toSeconds() : page.logStart(), to ? to->toSeconds() : page.logEnd()});
            page.updateInterval();
        }
        for (const std::string& b : boxes) {
            const auto box = analysis::findChartBox(b, log.version(), log.family());
            if (!box || !page.setChecked(box->number, true)) {
                std::string known;
                for (const analysis::ChartBox& c : page.boxes()) known += "\n  " + c.id() + "\t" + c.caption;
                return usageError("log report: no graph '" + b + "' in this log; its graphs:" + known);
            }
        }
        out.push_back(reports::buildGraphsReport(*doc, page, context));
    } else if (setpoints) {
        analysis::LogSetpointsOptions pageOptions;
        pageOptions.locale = doc->locale();
        if (options.spo.map) pageOptions.families = &*options.spo.map;
        analysis::LogSetpoints page(list, pageOptions);
        if (!evaluateLogSetpointsAt(page, list, at, number)) return kFailed;
        const auto tree = analysis::shownTree(log.version(), page.table());
        out.push_back(reports::buildLogSetpointsReport(*doc, tree, page.table(), page.label(), context));
    } else {
        if (from || to) {
            list.setInterval(from ? from->toSeconds() : list.logStart(), to ? to->toSeconds() : list.logEnd());
            list.applyFilter();
        }
        list.selectAll();
        out = reports::buildEventLogReports(*doc, context);
    }
    return emitReports(out, output);
}

const SubRegistration reg{
    "log", {"report", "printed reports of a log to PDF or text (log report --help)", runReport, kUsageText}};

}  // namespace
}  // namespace lumo::cli
