// lumo-cli log stats: the viewer's page "Статистика и диаграмма" as text.
//   log stats FILE [--from T] [--to T] [--locale L] [--spo FILE]
// Prints the event count grid, the fill label, the work diagram (title, the four slice
// labels with their shares, foot) and the stop statistics (title, the table "Останов",
// "Кол-во", "В %", "Всего: N остановов"). T is "dd.MM.yyyy HH:mm:ss" (the seconds, or the
// whole time, may be left out). The interval is the whole log, or the one given, corrected
// as the page's "Обновить дату" corrects its pickers.

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/options.h"
#include "cli/table_output.h"
#include "core/analysis/stats_page.h"
#include "core/app/path_text.h"
#include "core/eventlog/list_model.h"
#include "core/eventlog/loader.h"
#include "core/model/family_map.h"

namespace lumo::cli {
namespace {

// "dd.MM.yyyy[ HH:mm[:ss]]"; nullopt for anything else or no real date.
std::optional<eventlog::EventTime> parseStatsTime(const std::string& text) {
    int f[6] = {0, 0, 0, 0, 0, 0};
    const char seps[6] = {'.', '.', ' ', ':', ':', '\0'};
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    int n = 0;
    for (; n < 6; ++n) {
        const auto [q, ec] = std::from_chars(p, end, f[n]);
        if (ec != std::errc() || q == p || q - p > (n == 2 ? 4 : 2)) return std::nullopt;
        p = q;
        if (p == end) break;
        if (*p != seps[n]) return std::nullopt;
        ++p;
    }
    // Date alone, date and hours:minutes, or the whole date and time.
    if (p != end || (n != 2 && n != 4 && n != 5)) return std::nullopt;
    eventlog::EventTime t{f[2], f[1], f[0], f[3], f[4], f[5]};
    if (!eventlog::isValidDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second)) return std::nullopt;
    return t;
}

int stats(Args& args) {
    LogFileOptions options;
    if (auto rc = readLogFileOptions(args, options, "")) return *rc;
    const text::Locale& locale = options.locale;
    const auto from = args.option("from");
    const auto to = args.option("to");
    if (auto u = args.unknownOption()) return usageError("unknown option " + *u);
    if (args.rest().size() != 1)
        return usageError("log stats FILE [--from \"dd.MM.yyyy HH:mm:ss\"] [--to \"dd.MM.yyyy HH:mm:ss\"]");
    std::optional<eventlog::EventTime> fromTime, toTime;
    if (from && !(fromTime = parseStatsTime(*from)))
        return usageError("not a date and time (dd.MM.yyyy HH:mm:ss): " + *from);
    if (to && !(toTime = parseStatsTime(*to))) return usageError("not a date and time (dd.MM.yyyy HH:mm:ss): " + *to);

    const model::FamilyMap& families = options.spo.families();
    const std::string& file = args.rest()[0];
    eventlog::LoadedLog log;
    const Outcome result = log.load(app::pathFromUtf8(file), families);
    if (!result) {
        std::cerr << eventlog::loadErrorMessage(result.fault(), file) << "\n";
        return kFailed;
    }
    // The list hides the snapshot block; the page takes its size.
    const eventlog::EventListModel list(log, families.snapshotBlockForVersion(log.version()));
    analysis::StatisticsPage page(log, list.hiddenBlock().size, locale);
    if (fromTime || toTime) {
        page.setPickers(fromTime ? fromTime->toSeconds() : page.logStart(),
                        toTime ? toTime->toSeconds() : page.logEnd());
        page.refresh();
    }

    std::ostringstream o;
    std::vector<std::vector<std::string>> grid;
    for (const analysis::CountRow& row : page.grid()) grid.push_back({row.label, row.text});
    printTable(o, grid);
    o << page.fill().text() << "\n\n";

    const analysis::WorkDiagram& diagram = page.workDiagram();
    if (diagram.drawn) {
        o << diagram.title << "\n";
        std::vector<std::vector<std::string>> slices;
        for (int i = 0; i < analysis::kWorkStateCount; ++i) {
            const auto state = static_cast<analysis::WorkState>(i);
            slices.push_back({diagram.slices[static_cast<std::size_t>(i)].label,
                              analysis::percentText(diagram.totals[state], diagram.totals.total(), locale) + "%"});
        }
        printTable(o, slices);
        o << diagram.foot << "\n\n";
    }

    const analysis::StopStatistics& stops = page.stopStatistics();
    o << stops.title << "\n";
    std::vector<std::vector<std::string>> table;
    table.push_back(
        {analysis::kStopTableHeadings[0], analysis::kStopTableHeadings[1], analysis::kStopTableHeadings[2]});
    for (const analysis::StopRow& row : stops.rows) table.push_back({row.name, row.countText, row.percentText});
    printTable(o, table);
    o << stops.totalText << "\n" << stops.foot << "\n";
    std::cout << o.str();
    return kOk;
}

}  // namespace

constexpr const char* kStatsUsage =
    "log stats FILE [--from T] [--to T] [--locale L] [--spo FILE]\n"
    "  the page \"Статистика и диаграмма\" as text: the event counts, the fill label, the work diagram and\n"
    "  the stop statistics over the interval (the whole log by default). T: \"dd.MM.yyyy HH:mm:ss\".\n";

static SubRegistration reg{
    "log", {"stats", "the statistics page: counts, fill, work diagram, stop statistics", stats, kStatsUsage}};

}  // namespace lumo::cli
