#include "core/reports/event_list_export.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/eventlog/column_values.h"
#include "core/eventlog/decoder.h"
#include "core/eventlog/sensor_state.h"
#include "core/text/atomic_file.h"

namespace lumo::reports {

namespace {

using eventlog::DecodedRow;
namespace cell = eventlog::cell;
namespace f14 = eventlog::cell::f14xx;
namespace f13 = eventlog::cell::f13xx;

bool isMeasuringKind(std::string_view kind) {
    static constexpr std::array<std::string_view, 7> kKinds = {"Пуск",       "Стоп",       "Токи",          "Останов",
                                                               "Напряжение", "Телеметрия", "Чтение журнала"};
    return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

// The kinds whose rows the families 1403, 1301 and 1302 export with their currents.
bool isCurrentsKind(std::string_view kind) { return kind == "Токи" || kind == "Останов" || kind == "Чтение журнала"; }

// Values placed by column; out[k] is column k + 4.
class Placer {
public:
    explicit Placer(const DecodedRow& row) : m_row(row) {}

    void put(int column, std::string text) {
        const auto k = static_cast<std::size_t>(column - eventlog::kFirstProjectedColumn);
        if (m_out.size() <= k) m_out.resize(k + 1);
        m_out[k] = std::move(text);
    }
    // Columns first.. hold cells from..to.
    void cells(int first, int from, int to) {
        for (int c = from; c <= to; ++c) put(first + (c - from), m_row[static_cast<std::size_t>(c)]);
    }
    const std::string& cell(int c) const { return m_row[static_cast<std::size_t>(c)]; }
    std::vector<std::string> take() { return std::move(m_out); }

private:
    const DecodedRow& m_row;
    std::vector<std::string> m_out;
};

// Columns 4..12 of the families 1301 to 1304 and 1201: three voltages, their three-phase
// imbalance, three currents, their imbalance, the insulation resistance.
void olderColumns(Placer& out, const text::Locale& locale) {
    out.cells(4, cell::VoltageAB, cell::VoltageAC);
    out.put(7, eventlog::threePhaseImbalance(out.cell(cell::VoltageAB), out.cell(cell::VoltageBC),
                                             out.cell(cell::VoltageAC), locale));
    out.cells(8, f13::PhaseA, f13::PhaseC);
    out.put(11,
            eventlog::threePhaseImbalance(out.cell(f13::PhaseA), out.cell(f13::PhaseB), out.cell(f13::PhaseC), locale));
    out.put(12, out.cell(f13::Insulation));
}

}  // namespace

std::vector<std::string> eventListExportValues(const eventlog::ListDocument& doc, std::size_t event) {
    const eventlog::DecodedRows& rows = doc.rows();
    if (!rows.hasCells(event)) return {};
    // A private copy: the 1303 analog input moving must not reach the viewer's rows.
    DecodedRow row = rows.row(event);
    const std::string kind = row[cell::Kind];
    const std::uint16_t family = doc.log().family();
    const text::Locale& locale = doc.locale();
    const bool measuring = isMeasuringKind(kind);

    switch (family) {
    case 1202:
    case 1308: {
        Placer out(row);
        out.cells(4, cell::FirstValue, cell::f1202::Level);
        return out.take();
    }
    case 1405:
    case 1409:
    case 1410:
    case 1412:
    case 1415:
    case 1417:
    case 1419:
    case 1421:
    case 1423:
    case 1424:
        if (!measuring) return {};
        return doc.projection().valueTexts(rows, event);
    case 1304:
    case 1201: {
        if (!measuring) return {};
        Placer out(row);
        olderColumns(out, locale);
        out.cells(13, cell::f1304::IntakePressure, cell::f1304::Level);
        return out.take();
    }
    case 1303: {
        if (!measuring) return {};
        const bool inputs = !row[f13::AnalogInput1].empty() || !row[f13::AnalogInput2].empty() ||
                            !row[f13::AnalogInput3].empty() || !row[f13::AnalogInput4].empty();
        if (inputs) eventlog::moveAnalogInputs(row, eventlog::analogInputAssignment(doc.history(), event));
        Placer out(row);
        olderColumns(out, locale);
        if (inputs) out.cells(13, cell::f1303::Level, cell::f1303::Vibration);
        return out.take();
    }
    case 1403:
    case 1301:
    case 1302: {
        Placer out(row);
        if (kind == "Напряжение") {
            out.cells(4, cell::VoltageAB, cell::VoltageAC);
            out.put(7, eventlog::spreadImbalance(row[cell::VoltageAB], row[cell::VoltageBC], row[cell::VoltageAC],
                                                 eventlog::CellsAs::Integers, locale));
        } else if (kind == "Телеметрия") {
            // The telemetry words of these families fill the 14xx sensor cells.
            out.cells(17, f14::IntakePressure, f14::MotorTemperature);
        } else if (isCurrentsKind(kind)) {
            if (family == 1403) {
                out.cells(8, f14::Frequency, f14::Current);
                out.put(12, eventlog::motorCurrent1403(row[f14::Current], doc.history().loadedValue(50, 10), locale));
                out.cells(13, cell::f1403::AnalogInput1, cell::f1403::AnalogInput4);
            } else {
                olderColumns(out, locale);
                out.cells(13, f13::AnalogInput1, f13::AnalogInput4);
            }
        }
        return out.take();
    }
    default: return {};
    }
}

std::optional<EventListExport> buildEventListExport(const eventlog::ListDocument& doc) {
    const eventlog::EventListModel& list = doc.list();
    if (!list.firstSelected()) return std::nullopt;

    EventListExport e;
    e.document = &doc;
    e.columns = doc.columnSet().size();
    const eventlog::DecodedRows& rows = doc.rows();
    for (std::size_t line = 0; line < list.lineCount(); ++line)
        if (list.isSelected(line) && rows.hasCells(list.eventIndex(line))) e.lines.push_back(line);
    return e;
}

void EventListExport::row(std::size_t r, TextTable::Row& into) const {
    if (r == 0) {
        for (const auto& column : document->columnSet().columns()) into.push_back({column.caption, false});
        return;
    }
    if (r > lines.size()) return;
    const eventlog::ListDocument& doc = *document;
    const eventlog::DecodedRows& rows = doc.rows();
    const std::size_t line = lines[r - 1];
    const std::uint32_t i = doc.list().eventIndex(line);
    into.reserve(columns + 1);
    into.push_back({doc.list().lineNumberText(line), false});
    into.push_back({std::string(rows.cell(i, cell::Date)), false});
    into.push_back({std::string(rows.cell(i, cell::Time)), false});
    into.push_back({std::string(rows.cell(i, cell::Kind)) + std::string(rows.cell(i, cell::Detail)), false});
    for (std::string& v : eventListExportValues(doc, i)) into.push_back({std::move(v), true});
}

RowSource EventListExport::rows() const {
    return RowSource{rowCount(), [this](std::size_t r, TextTable::Row& into) { row(r, into); }};
}

TextTable EventListExport::table() const {
    TextTable t;
    for (std::size_t r = 0; r < rowCount(); ++r) {
        TextTable::Row cells;
        row(r, cells);
        t.addCells(std::move(cells));
    }
    return t;
}

TextOptions eventListTextOptions(const EventListExport& e) {
    TextOptions o;
    o.trailingSeparator = true;
    o.columns = e.columns;
    return o;
}

SheetOptions eventListSheetOptions(const EventListExport& e, const text::Locale& locale) {
    SheetOptions o;
    o.firstRow = 1;
    o.order = SheetOrder::ColumnByColumn;
    o.columns = e.columns + 1;
    o.locale = locale;
    return o;
}

Outcome writeEventListCsv(const std::filesystem::path& path, const EventListExport& e) {
    return text::writeFileAtomically(path, csvBytes(e.rows(), eventListTextOptions(e)));
}

Outcome writeEventListSpreadsheet(const std::filesystem::path& path, const EventListExport& e,
                                  const text::Locale& locale) {
    const SheetOptions options = eventListSheetOptions(e, locale);
    // The workbook takes its rows in order; the old sheet wants them column by column.
    const auto bytes = isXlsxPath(path) ? xlsxBytes(e.rows(), options) : spreadsheetBytes(e.table(), options);
    if (!bytes) return bytes.outcome();
    return text::writeFileAtomically(path, bytes.value());
}

std::string eventListClipboardText(const EventListExport& e) {
    return clipboardText(e.rows(), eventListTextOptions(e));
}

}  // namespace lumo::reports
