// lumo-cli log series: the points of one graph of the viewer's page "Графики".
//   log series FILE --box NAME [--from T] [--to T] [--no-summary] [--locale L] [--spo FILE]
// NAME is a check box of the log's family, by its identifier ("CheckBox6") or its caption
// ("Fтек,Гц"); T is "dd.MM.yyyy HH:mm:ss" (seconds, or the whole time, may be left out). The
// interval defaults to the whole log and is corrected as the page's "Обновить дату" does.
// Output: one line per point, its time ("dd.MM.yyyy HH:mm:ss.zzz") and value (the locale's
// decimal separator) separated by a tab. Without --box, or with a NAME the family does not
// show, the family's boxes are listed on stderr (identifier, tab, caption) and the exit code
// is 2.

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/options.h"
#include "core/analysis/chart_page.h"
#include "core/analysis/series_builder.h"
#include "core/eventlog/list_document.h"
#include "core/model/family_map.h"
#include "core/text/locale.h"
#include "core/text/number_text.h"

namespace lumo::cli {
namespace {

// "dd.MM.yyyy[ HH:mm[:ss]]" as seconds since 2000-01-01; nullopt for anything else.
std::optional<std::int64_t> parsePickerTime(const std::string& text) {
    int f[6] = {0, 0, 0, 0, 0, 0};  // day, month, year, hour, minute, second
    std::size_t field = 0, from = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        const char c = atEnd ? '\0' : text[i];
        const char expected = field < 2 ? '.' : field == 2 ? ' ' : ':';
        if (!atEnd && c != expected) continue;
        if (field >= 6) return std::nullopt;
        const auto v = text::wholeNumber<int>(std::string_view(text).substr(from, i - from));
        if (!v) return std::nullopt;
        f[field++] = *v;
        from = i + 1;
    }
    if (field != 3 && field != 5 && field != 6) return std::nullopt;
    if (!eventlog::isValidDateTime(f[2], f[1], f[0], f[3], f[4], f[5])) return std::nullopt;
    return eventlog::EventTime{f[2], f[1], f[0], f[3], f[4], f[5]}.toSeconds();
}

std::string pointTime(std::int64_t ms) {
    const eventlog::EventTime t = eventlog::EventTime::fromSeconds(ms / 1000);
    char milli[8];
    std::snprintf(milli, sizeof milli, ".%03d", static_cast<int>(ms % 1000));
    return text::formatDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second, "dd.MM.yyyy HH:mm:ss") + milli;
}

int listBoxes(const eventlog::LoadedLog& log, const std::string& problem) {
    std::string out =
        "lumo-cli: " + problem + "; the graphs of this log (family " + std::to_string(log.family()) + "):\n";
    for (const analysis::ChartBox& b : analysis::chartBoxesFor(log.version(), log.family()))
        out += b.id() + "\t" + b.caption + "\n";
    std::cerr << out;
    return kUsage;
}

int series(Args& args) {
    LogFileOptions options;
    if (auto rc = readLogFileOptions(args, options, "")) return *rc;
    const bool summary = !args.flag("no-summary");
    const auto boxName = args.option("box");
    const auto fromText = args.option("from");
    const auto toText = args.option("to");
    if (auto u = args.unknownOption()) return usageError("unknown option " + *u);
    if (args.rest().size() != 1)
        return usageError("log series FILE --box NAME [--from T] [--to T] [--no-summary] [--locale L]");
    std::optional<std::int64_t> from, to;
    if (fromText && !(from = parsePickerTime(*fromText)))
        return usageError("bad time '" + *fromText + "' (dd.MM.yyyy HH:mm:ss)");
    if (toText && !(to = parsePickerTime(*toText)))
        return usageError("bad time '" + *toText + "' (dd.MM.yyyy HH:mm:ss)");

    const auto doc = openLogDocument(args.rest()[0], options.open(summary));
    if (!doc) return kFailed;
    const eventlog::LoadedLog& log = doc->log();
    if (!boxName) return listBoxes(log, "no --box given");
    const auto box = analysis::findChartBox(*boxName, log.version(), log.family());
    if (!box) return listBoxes(log, "no graph '" + *boxName + "'");

    const std::int64_t logStart = doc->list().logStart(), logEnd = doc->list().logEnd();
    const analysis::ChartInterval interval =
        analysis::correctInterval({from.value_or(logStart), to.value_or(logEnd)}, logStart, logEnd);
    const analysis::SeriesSource source{log, doc->rows(), doc->history(), doc->locale(), doc->summary()};
    std::string out;
    for (const analysis::ChartPoint& p : analysis::seriesPoints(source, *box, interval))
        out += pointTime(p.timeMs) + "\t" + text::formatNumber(p.value, doc->locale()) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kOk;
}

constexpr const char* kSeriesUsage =
    "log series FILE --box NAME [--from T] [--to T] [--no-summary] [--locale L] [--spo FILE]\n"
    "  the points of one graph of the page \"Графики\": one line per point, its time and value. NAME is a\n"
    "  check box by its identifier (\"CheckBox6\") or caption; without --box the log's graphs are listed.\n"
    "  T: \"dd.MM.yyyy HH:mm:ss\" (the seconds, or the whole time, may be left out).\n";

const SubRegistration kSeries{"log", {"series", "the points of one graph of an event-log file", series, kSeriesUsage}};

}  // namespace
}  // namespace lumo::cli
