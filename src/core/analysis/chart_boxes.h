#pragma once
// The check boxes of the viewer's page "Графики": which quantity each one plots, for
// which firmware families it is shown, its caption and the colour its series is drawn in.
//
// A box is named by the number of its form control (`CheckBox1` … `CheckBox36`; there is
// no 35, which is the list's "Обобщение"). Each box fills one of the chart's 18 series
// (several boxes share a series, but no family shows two of them). What a box plots
// depends on the family: a cell of the decoded row under the steady or the running rule,
// the motor full current, the motor current imbalance with its fallback, or the analog
// input points of the protective-stop and current records.
//
// Colours are 0xBBGGRR values as the form stores them; toRgb gives 0xRRGGBB for a toolkit
// that wants red first.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::analysis {

inline constexpr int kChartSeriesCount = 18;

// 0xBBGGRR -> 0xRRGGBB (and back: the swap is its own inverse).
constexpr std::uint32_t toRgb(std::uint32_t bgr) {
    return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

// One series of the chart as designed: its title until a box draws it and its colour
// where the form sets one (series 0 and 1 take theirs from their boxes only).
struct ChartSeriesDesign {
    const char* title;
    std::optional<std::uint32_t> colour;  // 0xBBGGRR
};
const std::array<ChartSeriesDesign, kChartSeriesCount>& chartSeriesDesign();

// How a value enters a series (see series_builder.h for the rules themselves).
enum class PlotRule : std::uint8_t {
    Steady,   // a value that exists whether the motor runs or not
    Running,  // a value that exists only while the motor runs: 0 at starts and stops
};

enum class PlotSource : std::uint8_t {
    Cell,               // the cell read as a number
    MotorFullCurrent,   // c10 * 380 / SetpointAt(50, 10), truncated to one decimal
    CurrentImbalance,   // c31, else the spread imbalance of c16..c18
    AnalogInputPoints,  // points of the protective-stop and current records only
};

struct BoxPlot {
    PlotSource source = PlotSource::Cell;
    int cell = 0;  // the decoded-row cell (4..33) the value comes from
    PlotRule rule = PlotRule::Steady;
};

// A check box as a log of one family shows it.
struct ChartBox {
    int number = 0;            // N of `CheckBoxN`
    std::string caption;       // the text at the box, also the title of its series
    int series = 0;            // 0..17
    std::uint32_t colour = 0;  // 0xBBGGRR the series is drawn in
    BoxPlot plot;
    // Families 1202 and 1308 caption the boxes with column-menu items and make each box as
    // wide as its caption plus 18 pixels.
    bool widthFromCaption = false;

    std::string id() const { return "CheckBox" + std::to_string(number); }
};

// The designed caption of a box; empty for no such box.
std::string_view designedBoxCaption(int number);

// The boxes shown for a log of that version and family, in the order the page lists them
// (a family with no graphs, or 0, gives none).
std::vector<ChartBox> chartBoxesFor(std::uint16_t version, std::uint16_t family);

// One box for a log of that version and family, whether the family shows it or not (the
// plot rules of its "others" row apply to a family it is never shown for); nullopt for a
// number that names no box.
std::optional<ChartBox> chartBox(int number, std::uint16_t version, std::uint16_t family);

// The box of a family named by its identifier ("CheckBox7", any letter case) or by its
// caption as shown; nullopt when no shown box has that name.
std::optional<ChartBox> findChartBox(std::string_view name, std::uint16_t version, std::uint16_t family);

}  // namespace lumo::analysis
