// lumo-cli log setpoints / log address-space: the setpoints carried in an event-log file
// (the viewer's page "Уставки") and the address-space spreadsheet of a 1429/1431 log.
//   log setpoints FILE (--line N | --at T) [--tree] [--save OUT.ust] [--csv OUT | --xls OUT | --xlsx OUT] [--tsv]
//       --line N   the list line whose "№" is N ("last": "Полный журнал", the last line)
//       --at T     a date "dd.MM.yyyy HH:mm:ss" (or "yyyy-MM-dd HH:mm:ss"), as
//                  "Обновить данные" takes it: moved into the log, then the last record
//                  at or before it
//     prints the evaluation point (laUst, the record's "№"), then every setting whose value
//     the log tells (group, parameter, name, value, factory value), or with --tree the shown
//     setpoint tree with the values of its parameter nodes ("Нет данных" where unknown).
//     --save writes the setpoints file; --csv / --xls the export of the page. An OUT that
//     is an existing folder receives the proposed file name.
//   log address-space FILE (--xls OUT | --xlsx OUT)
//     the address-space spreadsheet (logs of the versions 1429 and 1431 only).
// Both take --locale ru_RU|C and --spo FILE as the other log commands do.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/options.h"
#include "cli/sheet_option.h"
#include "cli/table_output.h"
#include "core/analysis/log_setpoints.h"
#include "core/analysis/log_setpoints_panel.h"
#include "core/analysis/log_setpoints_save.h"
#include "core/analysis/setpoint_tree.h"
#include "core/app/path_text.h"
#include "core/eventlog/list_document.h"
#include "core/model/family_map.h"
#include "core/reports/address_space_export.h"
#include "core/reports/export_names.h"
#include "core/reports/log_setpoints_export.h"

namespace lumo::cli {
namespace {

namespace fs = std::filesystem;

// The known settings: group, parameter, name, value, factory.
std::vector<std::vector<std::string>> settingLines(const analysis::LogSetpoints& page, analysis::TreeStyle style) {
    std::vector<std::vector<std::string>> lines{{"group", "param", "name", "value", "factory"}};
    for (int g = 0; g < model::kGroups; ++g)
        for (int p = 0; p < model::kParamsPerGroup; ++p) {
            const model::ParamRecord& r = page.table().at(g, p);
            if (!page.known(g, p) || (r.kind != 0 && r.kind != 1)) continue;
            const analysis::SetpointPanel panel = analysis::showSetpointNode({g, p, r.name}, style, page);
            lines.push_back({std::to_string(g), std::to_string(p), r.name, panel.current, panel.factory});
        }
    return lines;
}

// The shown tree, indented by level, with the values of its parameter nodes.
std::vector<std::vector<std::string>> treeLines(const analysis::SetpointTree& tree, const analysis::LogSetpoints& page,
                                                analysis::TreeStyle style) {
    std::vector<std::vector<std::string>> lines{{tree.name, "value", "factory"}};
    for (const analysis::NodeAt& at : analysis::displayOrder(tree)) {
        const analysis::TreeNode& n = *at.node;
        std::string text(static_cast<std::size_t>(2 * (at.level + 1)), ' ');
        text += n.text;
        const analysis::SetpointPanel panel = analysis::showSetpointNode({n.group, n.parameter, n.text}, style, page);
        if (panel.visible) lines.push_back({text, panel.current, panel.factory});
        else lines.push_back({text});
    }
    return lines;
}

constexpr const char* kSetpointsUsage =
    "log setpoints FILE (--line N|last | --at \"dd.MM.yyyy HH:mm:ss\") [--tree] [--save OUT.ust] "
    "[--csv OUT | --xls OUT | --xlsx OUT] [--tsv]\n"
    "  the evaluation point, then every setting whose value the log tells (group, parameter, name, value,\n"
    "  factory value), or with --tree the shown setpoint tree. --save writes the setpoints file, --csv and\n"
    "  --xls the export of the page; an OUT that is a folder receives the proposed file name.\n"
    "  Other options: --locale L, --spo FILE.\n";
constexpr const char* kAddressSpaceUsage =
    "log address-space FILE (--xls OUT | --xlsx OUT)\n"
    "  the address-space spreadsheet (logs of the versions 1429 and 1431 only). Other options: --locale L,\n"
    "  --spo FILE.\n";

int setpoints(Args& args) {
    LogFileOptions options;
    if (auto rc = readLogFileOptions(args, options, "")) return *rc;
    std::string error;
    const auto line = args.option("line");
    const auto atText = args.option("at");
    const bool tree = args.flag("tree");
    const bool tsv = args.flag("tsv");
    const auto save = args.option("save");
    const auto csv = args.option("csv");
    const auto sheet = takeSheetOutput(args, error);
    if (!error.empty()) return usageError(error);
    if (auto u = args.unknownOption()) return usageError("unknown option " + *u);
    if (args.rest().size() != 1 || line.has_value() == atText.has_value() || (csv && sheet))
        return usageError(synopsis(kSetpointsUsage));
    std::optional<std::uint32_t> number;
    if (line && *line != "last" && !(number = parseLineNumber(*line))) return usageError("not a line number: " + *line);
    std::optional<eventlog::EventTime> at;
    if (atText && !(at = parsePickerDateTime(*atText))) return usageError("not a date and time: " + *atText);

    const std::string& file = args.rest()[0];
    const auto doc = openLogDocument(file, options.open());
    if (!doc) return kFailed;
    eventlog::EventListModel& list = doc->list();
    analysis::LogSetpointsOptions pageOptions;
    pageOptions.locale = doc->locale();
    pageOptions.families = &options.spo.families();
    analysis::LogSetpoints page(list, pageOptions);
    if (!evaluateLogSetpointsAt(page, list, at, number)) return kFailed;

    const std::uint16_t version = doc->log().version();
    const std::optional<analysis::SetpointTree> shown = analysis::shownTree(version, page.table());
    const analysis::TreeStyle style = analysis::treeStyle(analysis::treeNumber(analysis::treeNameForVersion(version)));
    std::ostringstream head;
    head << "version: " << model::versionLabel(version) << "\n";
    head << "laUst: " << page.label() << "\n";
    if (page.evaluatedRecord()) head << "record: " << list.lineNumber(*page.evaluatedRecord()) << "\n";
    else head << "record: none\n";
    std::cout << head.str() << std::flush;
    if (tree) {
        if (!shown) {
            std::cerr << "lumo-cli: no setpoint tree for the version " << model::versionLabel(version) << "\n";
            return kFailed;
        }
        printTable(treeLines(*shown, page, style), tsv);
    } else {
        printTable(settingLines(page, style), tsv);
    }
    std::fflush(stdout);

    if (csv || sheet) {
        const reports::LogSetpointsExport e = reports::buildLogSetpointsExport(shown, page.table(), doc->locale());
        const fs::path out = outputPath(csv ? *csv : sheet->path,
                                        reports::logSetpointsExportFileName(file, csv ? "csv" : sheet->extension()));
        const Outcome written =
            csv ? reports::writeLogSetpointsCsv(out, e) : reports::writeLogSetpointsSpreadsheet(out, e);
        if (!written) {
            std::cerr << written.text() << "\n";
            return kFailed;
        }
        std::cout << app::pathToUtf8(out) << ": " << e.table.rowCount() << " rows\n";
    }
    if (save) {
        const fs::path out = outputPath(*save, analysis::logSetpointsFileName(file));
        const Outcome saved = analysis::saveLogSetpoints(page, out);
        if (!saved) {
            std::cerr << saved.text() << "\n";
            return kFailed;
        }
        std::cout << app::pathToUtf8(out) << ": saved\n";
    }
    return kOk;
}

int addressSpace(Args& args) {
    LogFileOptions options;
    if (auto rc = readLogFileOptions(args, options, "")) return *rc;
    std::string error;
    const auto sheet = takeSheetOutput(args, error);
    if (!error.empty()) return usageError(error);
    if (auto u = args.unknownOption()) return usageError("unknown option " + *u);
    if (args.rest().size() != 1 || !sheet) return usageError(synopsis(kAddressSpaceUsage));
    const std::string& file = args.rest()[0];
    eventlog::LoadedLog log;
    const Outcome result = log.load(app::pathFromUtf8(file), options.spo.families());
    if (!result) {
        std::cerr << eventlog::loadErrorMessage(result.fault(), file) << "\n";
        return kFailed;
    }
    if (!reports::addressSpaceSupported(log.version())) {
        std::cerr << "lumo-cli: the address space is written for logs of the versions 1429 and 1431 only (this log: "
                  << model::versionLabel(log.version()) << "); nothing written\n";
        return kFailed;
    }
    fs::path out = outputPath(sheet->path, reports::addressSpaceFileName(file));
    if (sheet->xlsx && !reports::isXlsxPath(out)) out.replace_extension(".xlsx");
    const Outcome written = reports::writeAddressSpace(out, log.version(), log.params());
    if (!written) {
        std::cerr << written.text() << "\n";
        return kFailed;
    }
    std::cout << app::pathToUtf8(out) << ": " << reports::kAddressSpaceRows << " rows\n";
    return kOk;
}

const SubRegistration kSetpoints{
    "log",
    {"setpoints", "the setpoints carried in a log at a line or a date; --save, --csv, --xls, --xlsx", setpoints,
     kSetpointsUsage}};
const SubRegistration kAddressSpace{
    "log", {"address-space", "the address-space spreadsheet of a 1429/1431 log", addressSpace, kAddressSpaceUsage}};

}  // namespace
}  // namespace lumo::cli
