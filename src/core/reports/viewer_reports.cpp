#include "core/reports/viewer_reports.h"

#include "core/model/family_map.h"
#include "core/model/values.h"

namespace lumo::reports {

namespace {

std::string versionOrNumber(const model::ParamRecord& r, std::int32_t raw, bool versionRecord,
                            const text::Locale& locale) {
    if (versionRecord && raw >= 1424 && raw <= 1426) return model::versionLabel(static_cast<std::uint16_t>(raw));
    return model::numberText(r, raw, locale);
}

std::string labelOf(const model::ParamRecord& r, std::int32_t raw) { return r.label(raw >= 0 && raw <= 33 ? raw : 0); }

}  // namespace

PrintedReport buildLogSetpointsReport(const eventlog::ListDocument& doc,
                                      const std::optional<analysis::SetpointTree>& shownTree,
                                      const model::ParamTable& table, const std::string& dateLabel,
                                      const LogReportContext& context) {
    const PadWell pw = logPadWell(doc.log());
    PrintedReport r;
    r.kind = ReportKind::LogSetpoints;
    r.page = pageSetupFor(r.kind);
    r.jobTitle = "Уставки из журнала событий.   Куст:         Скважина:       ";
    r.title = {{"Уставки журнала событий. " + padWellText(pw), true, true},
               {logIntervalText(doc), false, true},
               {"Значения уставок на " + dateLabel, false, true}};
    r.footerLeft = context.windowCaption;
    r.footerRight = padWellText(pw);
    r.columns = {{"Группы  и их параметры", 46},
                 {"Значение", 14, true, true},
                 {"Заводск. зн.", 14, true, true},
                 {"Диапазон", 26}};
    if (!shownTree) return r;

    for (const analysis::NodeAt& at : analysis::displayOrder(*shownTree)) {
        const analysis::TreeNode& node = *at.node;
        ReportRow row;
        row.level = at.level;
        row.cells.push_back(node.text);
        if (analysis::isParameterNode(node)) {
            const model::ParamRecord& p = table.at(node.group, node.parameter);
            if (p.isList()) {
                row.band = 1;
                if (node.children.empty()) {
                    row.cells.push_back(labelOf(p, p.value));
                    row.cells.push_back(labelOf(p, p.factory));
                    std::string range = "[";
                    for (std::int32_t v = p.min; v <= p.max && v - p.min < 64; ++v) {
                        if (v > p.min) range += ", ";
                        range += p.label(v);
                    }
                    row.cells.push_back(range + "]");
                }
            } else {
                const bool version = node.group == 3 && node.parameter == 0;
                row.cells.push_back(versionOrNumber(p, p.value, version, doc.locale()));
                row.cells.push_back(versionOrNumber(p, p.factory, version, doc.locale()));
                row.cells.push_back(model::numberText(p, p.min, doc.locale()) + " - " +
                                    model::numberText(p, p.max, doc.locale()));
            }
        }
        r.rows.push_back(std::move(row));
    }
    return r;
}

std::string checkedSeriesText(const analysis::ChartPage& page) {
    std::string out;
    for (const analysis::ChartBox& box : page.boxes())
        if (page.isChecked(box.number)) out += box.caption + ";   ";
    if (!out.empty()) out.resize(out.size() - 4);
    return out;
}

PrintedReport buildGraphsReport(const eventlog::ListDocument& doc, const analysis::ChartPage& page,
                                const LogReportContext& context) {
    const PadWell pw = logPadWell(doc.log());
    const text::Locale& locale = doc.locale();
    PrintedReport r;
    r.kind = ReportKind::Graphs;
    r.page = pageSetupFor(r.kind);
    r.jobTitle = "Журнал событий. Графики. " + padWellText(pw);
    const auto pickers = page.pickers();
    const auto from = eventlog::EventTime::fromSeconds(pickers.start);
    const auto to = eventlog::EventTime::fromSeconds(pickers.end);
    const auto date = [&](const eventlog::EventTime& t) {
        return text::formatDate(t.year, t.month, t.day, locale.shortDate);
    };
    const auto time = [&](const eventlog::EventTime& t) {
        return text::formatTime(t.hour, t.minute, t.second, locale.longTime);
    };
    r.title = {{"Журнал событий. " + padWellText(pw), true, true},
               {logIntervalText(doc), false, true},
               {checkedSeriesText(page)},
               {"с  " + date(from) + " " + time(from) + "   по   " + date(to) + " " + time(to)}};
    r.footerLeft = context.windowCaption;
    r.footerRight = padWellText(pw);

    ReportChart chart;
    const analysis::AxisRange t = page.visibleTime();
    const analysis::AxisRange v = page.visibleValue();
    chart.timeMin = t.min;
    chart.timeMax = t.max;
    chart.valueMin = v.min;
    chart.valueMax = v.max;
    for (const analysis::ChartSeries* s : page.checkedSeries()) {
        ReportSeries out;
        out.title = s->title;
        out.colour = s->colour;
        out.points.reserve(s->points.size());
        for (const analysis::ChartPoint& p : s->points) out.points.emplace_back(p.timeMs, p.value);
        chart.series.push_back(std::move(out));
    }
    r.chart = std::move(chart);
    return r;
}

}  // namespace lumo::reports
