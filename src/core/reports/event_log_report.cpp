#include "core/reports/event_log_report.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/reports/event_list_export.h"

namespace lumo::reports {

namespace {

constexpr int kReportColumns = 26;

bool isMeasuringKind(std::string_view kind) {
    static constexpr std::array<std::string_view, 7> kKinds = {"Пуск",       "Стоп",       "Токи",          "Останов",
                                                               "Напряжение", "Телеметрия", "Чтение журнала"};
    return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

bool isPlainKind(std::string_view kind) { return kind == "Запись " || kind == "Ключ" || kind == "Сообщение"; }

bool olderSupplementFamily(std::uint16_t f) { return f == 1202 || f == 1308; }

// Relative widths of the 26 columns on a landscape page: number, date, time and event
// text, then 22 value columns.
double columnWidth(int column, std::size_t listColumns) {
    switch (column) {
    case 0: return 5;
    case 1: return 8;
    case 2: return 8;
    case 3: return 20;
    default: return (column == 22 && listColumns == 23) ? 6.5 : 4.5;
    }
}

// The list captions the report columns 17..25 take, by the list's column count.
int lastCaptionedColumn(std::size_t n) {
    switch (n) {
    case 17: return 16;
    case 19: return 18;
    case 21: return 20;
    case 23: return 22;
    case 27: return 22;
    default: return n >= 26 ? 25 : std::min<int>(static_cast<int>(n) - 1, 16);
    }
}

std::vector<TitleLine> logTitle(const eventlog::ListDocument& doc) {
    const PadWell pw = logPadWell(doc.log());
    return {{"Журнал событий. " + padWellText(pw), true, true}, {logIntervalText(doc), false, true}};
}

// "Интервал просмотра:", from the time of the first selected line to that of the last.
std::string viewedIntervalText(const eventlog::ListDocument& doc) {
    const auto& list = doc.list();
    std::optional<std::size_t> first, last;
    for (std::size_t line = 0; line < list.lineCount(); ++line) {
        if (!list.isSelected(line)) continue;
        if (!first) first = line;
        last = line;
    }
    std::string interval = "Интервал просмотра:";
    if (first) {
        const auto a = list.lineTime(*first);
        const auto b = list.lineTime(*last);
        interval += " с  " + (a ? eventTimeText(*a, doc.locale()) : std::string()) + "  по  " +
                    (b ? eventTimeText(*b, doc.locale()) : std::string());
    }
    return interval;
}

// "Выбранные события:" and the captions of the kinds the list shows.
std::string chosenKindsText(const eventlog::EventListModel& list) {
    std::string kinds;
    for (int k = 1; k <= eventlog::kFilterKindCount; ++k) {
        const auto kind = static_cast<eventlog::EventKind>(k);
        if (!list.kindChecked(kind)) continue;
        if (!kinds.empty()) kinds += ", ";
        kinds += eventlog::kindCaption(kind);
    }
    return "Выбранные события: " + kinds;
}

// The report columns' headings as far as the list captions them, their widths and rules.
std::vector<ReportColumn> reportColumns(const eventlog::ColumnSet& columnSet, std::uint16_t family) {
    const std::size_t n = columnSet.size();
    const int captioned = lastCaptionedColumn(n);
    const bool telemetryBeyondList = family == 1403 || family == 1301 || family == 1302;
    const auto& listColumns = columnSet.columns();
    std::vector<ReportColumn> columns;
    for (int c = 0; c < kReportColumns; ++c) {
        ReportColumn col;
        col.width = columnWidth(c, n);
        col.numeric = c >= 4;
        if (c == 0) {
            col.heading = "№";
        } else if (c <= captioned && static_cast<std::size_t>(c) < listColumns.size()) {
            col.heading = listColumns[static_cast<std::size_t>(c)].caption;
        } else {
            col.ruled = telemetryBeyondList && c >= 17 && c <= 20;
        }
        columns.push_back(std::move(col));
    }
    return columns;
}

}  // namespace

std::string eventTimeText(const eventlog::EventTime& t, const text::Locale& locale) {
    return text::formatDate(t.year, t.month, t.day, locale.shortDate) + " " +
           text::formatTime(t.hour, t.minute, t.second, locale.longTime);
}

RowPrint eventLogRowRule(std::uint16_t family, std::string_view kind) {
    if (isPlainKind(kind)) return RowPrint::FixedColumns;
    if (olderSupplementFamily(family) || isMeasuringKind(kind)) return RowPrint::Values;
    return RowPrint::Nothing;
}

PadWell logPadWell(const eventlog::LoadedLog& log) { return padWell(log.params(), groupPolledVersion(log.version())); }

std::string logIntervalText(const eventlog::ListDocument& doc) {
    const auto& list = doc.list();
    return "[ " + eventTimeText(eventlog::EventTime::fromSeconds(list.logStart()), doc.locale()) + " - " +
           eventTimeText(eventlog::EventTime::fromSeconds(list.logEnd()), doc.locale()) + "]";
}

PrintedReport buildEventLogReport(const eventlog::ListDocument& doc, const LogReportContext& context) {
    const auto& list = doc.list();
    const auto& rows = doc.rows();
    const std::uint16_t family = doc.log().family();
    const bool older = olderSupplementFamily(family);
    const PadWell pw = logPadWell(doc.log());

    PrintedReport r;
    r.kind = ReportKind::EventLog;
    r.page = pageSetupFor(r.kind);
    r.jobTitle = "Журнал событий. " + padWellText(pw);
    r.title = logTitle(doc);
    r.footerLeft = context.windowCaption;
    r.footerRight = padWellText(pw);

    r.title.push_back({viewedIntervalText(doc)});
    r.title.push_back({chosenKindsText(list)});
    r.columns = reportColumns(doc.columnSet(), family);

    const std::size_t lastValue = older ? 22 : 25;
    for (std::size_t line = 0; line < list.lineCount(); ++line) {
        if (!list.isSelected(line)) continue;
        const std::uint32_t i = list.eventIndex(line);
        if (!rows.hasCells(i)) continue;
        const std::string kind(rows.cell(i, eventlog::cell::Kind));
        const RowPrint rule = eventLogRowRule(family, kind);
        if (rule == RowPrint::Nothing) continue;

        ReportRow row;
        row.cells.reserve(kReportColumns);
        row.cells.push_back(list.lineNumberText(line));
        row.cells.emplace_back(rows.cell(i, eventlog::cell::Date));
        row.cells.push_back(std::string(rows.cell(i, eventlog::cell::Time)) + " |");
        const bool shorten = !older && kind == "Чтение журнала";
        row.cells.push_back((shorten ? std::string("Чт. журнала") : kind) +
                            std::string(rows.cell(i, eventlog::cell::Detail)));
        if (rule == RowPrint::Values) {
            std::vector<std::string> values = eventListExportValues(doc, i);
            const std::size_t keep = lastValue - 3;
            if (values.size() > keep) values.resize(keep);
            for (auto& v : values) row.cells.push_back(std::move(v));
        }
        r.rows.push_back(std::move(row));
    }
    return r;
}

std::optional<PrintedReport> buildSupplement(const eventlog::ListDocument& doc, const LogReportContext& context) {
    const std::uint16_t family = doc.log().family();
    const auto kinds = reportsFor(PrintSource::ViewerOther, family);
    if (kinds.size() < 2) return std::nullopt;
    const ReportKind kind = kinds[1];

    // The decoded cells printed, the list columns whose captions head them, and the
    // enabling group of each cell (0: printed as it is).
    namespace f14 = eventlog::cell::f14xx;
    namespace f1202 = eventlog::cell::f1202;
    std::vector<int> cells;
    int firstCaption = 26;
    std::vector<int> groups;
    switch (kind) {
    case ReportKind::Supplement1:
        cells = {f14::VibrationXY,     f14::VibrationZ,   f14::WellheadPressure,
                 f14::AnnulusPressure, f14::LinePressure, f14::AnnulusLevel};
        if (family != 1415) groups = {8, 9, 16, 17, 18, 19};
        break;
    case ReportKind::Supplement2:
        cells = {f14::MotorTemperature, f14::VibrationXY,  f14::VibrationZ,  f14::WellheadPressure,
                 f14::AnnulusPressure,  f14::LinePressure, f14::AnnulusLevel};
        groups = {7, 8, 9, 16, 17, 18, 19};
        break;
    default:
        cells = {f1202::BufferPressure, f1202::AnnulusPressure, f1202::LinePressure, f1202::Level};
        firstCaption = 23;
        break;
    }

    const PadWell pw = logPadWell(doc.log());
    PrintedReport r;
    r.kind = kind;
    r.page = pageSetupFor(kind);
    r.jobTitle = "Журнал событий. Дополнение. " + padWellText(pw);
    r.title = logTitle(doc);
    r.footerLeft = context.windowCaption;
    r.footerRight = padWellText(pw);
    r.supplement = true;

    const auto& listColumns = doc.columnSet().columns();
    r.columns.push_back({"№", 5, true, false});
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const std::size_t c = static_cast<std::size_t>(firstCaption) + k;
        r.columns.push_back({c < listColumns.size() ? listColumns[c].caption : std::string(), 10, true, true});
    }

    const auto& list = doc.list();
    const auto& rows = doc.rows();
    for (std::size_t line = 0; line < list.lineCount(); ++line) {
        if (!list.isSelected(line)) continue;
        const std::uint32_t i = list.eventIndex(line);
        if (!rows.hasCells(i)) continue;
        std::optional<eventlog::SensorState> sensors;
        if (!groups.empty()) sensors = doc.history().sensorStateAt(i);
        ReportRow row;
        row.cells.push_back(list.lineNumberText(line));
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const bool on = !sensors || sensors->enable(groups[k]) > 0;
            row.cells.push_back(on ? std::string(rows.cell(i, cells[k])) : std::string());
        }
        r.rows.push_back(std::move(row));
    }
    return r;
}

std::vector<PrintedReport> buildEventLogReports(const eventlog::ListDocument& doc, const LogReportContext& context) {
    std::vector<PrintedReport> out;
    out.push_back(buildEventLogReport(doc, context));
    if (auto s = buildSupplement(doc, context)) out.push_back(std::move(*s));
    return out;
}

}  // namespace lumo::reports
