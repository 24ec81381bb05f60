// The event-log report of a viewer's list and its supplements.
//
// The report prints the selected lines of the list, 26 columns: "№", date, time, event
// text, then the values of the line placed as the event-list export places them
// (eventListExportValues), cut to what the page holds: columns 4..22 for 1202 and 1308,
// 4..25 for the others. "Запись ", "Ключ" and "Сообщение" lines print columns 0..3 only;
// a line of any other kind that is not one of the seven measuring kinds prints nothing
// (except in 1202 and 1308, which print every kind). In the measuring kinds' lines of
// the families other than 1202 and 1308 "Чтение журнала" is printed "Чт. журнала"; the
// decoded rows are never changed.
//
// Column headings 17..25 take the list's captions as far as the list has them; columns
// beyond are unruled. The telemetry values of 1403, 1301 and 1302 (columns 17..20, beyond
// their list) are printed under empty headings.
//
// The supplements carry what does not fit: supplement 1 (1415..1423) cells 24..29 under
// the list's captions 26..31, supplement 2 (1424) cells 15, 24..29 under 26..32,
// supplement 3 (1202, 1308) cells 23..26 under 23..26. For 1417..1424 a sensor's cell is
// printed only while its enabling setpoint ((8, 9, 16..19, 0); (7, 0) for cell 15) is
// above 0 at the line's record (sensorStateAt). Every selected line with cells gives a row.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/eventlog/list_document.h"
#include "core/reports/printed_report.h"

namespace lumo::reports {

struct LogReportContext {
    // The viewer window's caption, printed at the left of the footer.
    std::string windowCaption;
};

// The event-log report of the document's selected lines.
PrintedReport buildEventLogReport(const eventlog::ListDocument& doc, const LogReportContext& context);
// The supplement of the log's family (Supplement1..3); nullopt for a family without one.
std::optional<PrintedReport> buildSupplement(const eventlog::ListDocument& doc, const LogReportContext& context);
// The report and, where the family has one, its supplement, in print order.
std::vector<PrintedReport> buildEventLogReports(const eventlog::ListDocument& doc, const LogReportContext& context);

// What a line of a kind prints in the report of a family: nothing, columns 0..3 only, or
// also its placed values. (A loaded log never decodes a kind "???", but the rule is the
// report's and holds for any kind text.)
enum class RowPrint : std::uint8_t { Nothing, FixedColumns, Values };
RowPrint eventLogRowRule(std::uint16_t family, std::string_view kind);

// Title lines shared by the log reports: "Журнал событий. Куст:…", the log's interval.
PadWell logPadWell(const eventlog::LoadedLog& log);
std::string logIntervalText(const eventlog::ListDocument& doc);
std::string eventTimeText(const eventlog::EventTime& t, const text::Locale& locale);

}  // namespace lumo::reports
