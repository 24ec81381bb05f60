// A printed report as plain data: the page set-up, the page-header text, the title band
// of the first page, the column headings with their relative widths, one row of cells per
// data band, the footer texts and the "Дополнение" label of a supplement. A renderer lays
// it out on pages (it adds the print date and time and the page number to the footer and
// repeats the headings on every page); what is printed is decided here, without a screen.
//
// Which reports the print command shows, in order, for the active window: reportsFor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/param_table.h"

namespace lumo::reports {

enum class ReportKind : std::uint8_t {
    CurrentState,         // current-state window
    ControllerSetpoints,  // controller-setpoints window
    LogSetpoints,         // viewer, page "Уставки"
    Graphs,               // viewer, page "Графики"
    EventLog,             // viewer, other pages
    Supplement1,          // 1415, 1417, 1419, 1421, 1423: list columns 26..31
    Supplement2,          // 1424: list columns 26..32
    Supplement3,          // 1202, 1308: list columns 23..26
};

enum class Orientation : std::uint8_t { Portrait, Landscape };

// A4 always; margins in millimetres.
struct PageSetup {
    Orientation orientation = Orientation::Portrait;
    double marginTop = 5;
    double marginBottom = 5;
    double marginLeft = 5;
    double marginRight = 10;
    std::string header;  // printed at the top of every page
};

struct TitleLine {
    std::string text;
    bool bold = false;
    bool centred = false;
};

struct ReportColumn {
    std::string heading;
    // Share of the printable width, relative to the other columns.
    double width = 1;
    // A column without a heading is printed without its left rule.
    bool ruled = true;
    // Values (rather than names) are right-aligned by the renderer.
    bool numeric = false;
};

struct ReportRow {
    // 0 the first data band; the setpoints-in-log report prints list parameters in band 1.
    int band = 0;
    // Indentation level of the first cell (tree reports), 0..5.
    int level = 0;
    // One text per column (fewer: the rest are empty).
    std::vector<std::string> cells;
};

// The chart of the graphs report: the series as the viewer's chart holds them, with its
// visible ranges (time in milliseconds since 2000-01-01).
struct ReportSeries {
    std::string title;
    std::uint32_t colour = 0;  // 0xBBGGRR
    std::vector<std::pair<std::int64_t, double>> points;
};
struct ReportChart {
    std::vector<ReportSeries> series;
    double timeMin = 0, timeMax = 0;
    double valueMin = 0, valueMax = 0;
};

struct PrintedReport {
    ReportKind kind = ReportKind::EventLog;
    PageSetup page;
    std::string jobTitle;
    std::vector<TitleLine> title;
    std::vector<ReportColumn> columns;
    std::vector<ReportRow> rows;
    std::string footerLeft;
    std::string footerRight;
    bool supplement = false;  // "Дополнение" at the right of the footer
    // The graphs report: the renderer draws the chart below the title band.
    std::optional<ReportChart> chart;
};

inline constexpr const char* kSupplementLabel = "Дополнение";
inline constexpr const char* kNoPrinterMessage =
    "В системе принтер не установлен, окно предварительного просмотра будет отображаться некорректно!";

// Where the print command was given.
enum class PrintSource : std::uint8_t { CurrentState, ControllerSetpoints, ViewerGraphs, ViewerSetpoints, ViewerOther };

// The reports shown one after the other (the family matters for ViewerOther only).
std::vector<ReportKind> reportsFor(PrintSource source, std::uint16_t family);
// The page set-up (orientation and page-header text) of a report.
PageSetup pageSetupFor(ReportKind kind);
// The reports that warn before their preview when no printer is installed.
bool warnsWithoutPrinter(ReportKind kind);

// Pad and well texts from a parameter table: group-polled (records (3, 6), (3, 1)) or
// block-polled ((3, 1), (3, 2)).
struct PadWell {
    std::string pad;
    std::string well;
};
PadWell padWell(const model::ParamTable& table, bool groupPolled);
// Group-polled by the first two digits of a version ("13" or "12").
bool groupPolledVersion(std::uint16_t version);

// "Куст:" + pad + " " + "Скважина:" + well.
std::string padWellText(const PadWell& pw);

// The first `n` characters (code points) of a UTF-8 text.
std::string firstChars(std::string_view text, std::size_t n);

// The report as text: title lines, then the headings and one line per row, cells joined
// by tabs (for lumo-cli --tsv). Lines end with '\n'.
std::string reportTsv(const PrintedReport& report);

}  // namespace lumo::reports
