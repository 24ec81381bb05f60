#include "core/reports/printed_report.h"

namespace lumo::reports {

std::vector<ReportKind> reportsFor(PrintSource source, std::uint16_t family) {
    switch (source) {
    case PrintSource::CurrentState: return {ReportKind::CurrentState};
    case PrintSource::ControllerSetpoints: return {ReportKind::ControllerSetpoints};
    case PrintSource::ViewerGraphs: return {ReportKind::Graphs};
    case PrintSource::ViewerSetpoints: return {ReportKind::LogSetpoints};
    case PrintSource::ViewerOther: break;
    }
    switch (family) {
    case 1415:
    case 1417:
    case 1419:
    case 1421:
    case 1423: return {ReportKind::EventLog, ReportKind::Supplement1};
    case 1424: return {ReportKind::EventLog, ReportKind::Supplement2};
    case 1202:
    case 1308: return {ReportKind::EventLog, ReportKind::Supplement3};
    default: return {ReportKind::EventLog};
    }
}

PageSetup pageSetupFor(ReportKind kind) {
    PageSetup p;
    switch (kind) {
    case ReportKind::CurrentState: p.header = "Сервисное ПО ЛУМО. Состояние контроллера"; break;
    case ReportKind::ControllerSetpoints: p.header = "Сервисное ПО ЛУМО. Уставки станции управления."; break;
    case ReportKind::LogSetpoints: p.header = "Сервисное ПО ЛУМО. Уставки"; break;
    case ReportKind::Graphs:
        p.orientation = Orientation::Landscape;
        p.header = "Сервисное ПО ЛУМО. Журнал событий. Графики.";
        break;
    case ReportKind::EventLog:
    case ReportKind::Supplement1:
    case ReportKind::Supplement2:
    case ReportKind::Supplement3:
        p.orientation = Orientation::Landscape;
        p.header = "Сервисное ПО ЛУМО. Журнал событий";
        break;
    }
    return p;
}

bool warnsWithoutPrinter(ReportKind kind) {
    return kind != ReportKind::CurrentState && kind != ReportKind::ControllerSetpoints &&
           kind != ReportKind::LogSetpoints;
}

PadWell padWell(const model::ParamTable& table, bool groupPolled) {
    const auto value = [&](int g, int p) { return std::to_string(table.at(g, p).value); };
    if (groupPolled) return {value(3, 6), value(3, 1)};
    return {value(3, 1), value(3, 2)};
}

bool groupPolledVersion(std::uint16_t version) {
    const int lead = version / 100;
    return lead == 13 || lead == 12;
}

std::string padWellText(const PadWell& pw) { return "Куст:" + pw.pad + " " + "Скважина:" + pw.well; }

std::string firstChars(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count++ == n) break;
    }
    return std::string(text.substr(0, i));
}

std::string reportTsv(const PrintedReport& report) {
    std::string out;
    for (const TitleLine& line : report.title) out += line.text + '\n';
    const auto join = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) out += '\t';
            out += cells[i];
        }
        out += '\n';
    };
    std::vector<std::string> headings;
    for (const ReportColumn& c : report.columns) headings.push_back(c.heading);
    join(headings);
    for (const ReportRow& row : report.rows) {
        std::vector<std::string> cells = row.cells;
        cells.resize(report.columns.size());
        join(cells);
    }
    return out;
}

}  // namespace lumo::reports
