#include "core/analysis/chart_boxes.h"

#include <algorithm>

#include "core/eventlog/cells.h"
#include "core/eventlog/columns.h"
#include "core/eventlog/decode_tables.h"

namespace lumo::analysis {

namespace {

struct BoxCaption {
    int number;
    const char* caption;
};

// Designed captions, by box number.
constexpr BoxCaption kCaptions[] = {
    {1, "Uab,В"},       {2, "Ubc,В"},       {3, "Uac,В"},         {4, "Iдв.пол.,А"},  {5, "Ud,В"},
    {6, "Fтек,Гц"},     {7, "Rиз,кОм"},     {8, "Авх.4"},         {9, "Авх.1"},       {10, "Авх.2"},
    {11, "Авх.3"},      {12, "Iакт,А"},     {13, "Pокр,атм"},     {14, "Pкомп,атм"},  {15, "Tокр,Гр"},
    {16, "Tпэд,Гр"},    {17, "Ia, A"},      {18, "Ib, A"},        {19, "Ic, А"},      {20, "I пэд А, А"},
    {21, "I пэд В, А"}, {22, "I пэд С, А"}, {23, "Дис.I пэд, %"}, {24, "Т IGBT, Гр"}, {25, "Рокр,атм"},
    {26, "Pкомп,атм"},  {27, "Tокр,Гр"},    {28, "Tпэд,Гр"},      {29, "Виб.XY,g"},   {30, "Виб.Z,g"},
    {31, "Русть,атм"},  {32, "Рзатр,атм"},  {33, "Рлин.,атм"},    {34, "Уров., м"},   {36, "Uвых, В"},
};
constexpr const char* kSeriesTitles[kChartSeriesCount] = {
    "Uab,B",   "Ubc,B",   "Uac,B",  "I дв.пол,А", "Ud,В",      "Fтек,Гц",   "Rиз,кОм",      "Pокр,атм",   "Pкомп,атм",
    "Tокр,Гр", "Tпэд,Гр", "Iакт,А", "I ПЭД А,А",  "I ПЭД В,А", "I ПЭД С,А", "Дис.I ПЭД, %", "Т IGBT, Гр", "Uвых, В"};
// 1304, 1201: CheckBox17..19; 1423, 1424: CheckBox13.
constexpr const char* k1304PhaseCaptions[3] = {"Iпэд А,A", "Iпэд B,A", "Iпэд C,A"};
constexpr const char* kIntakePressureCaption = "Pприем,атм";

// TeeChart's named colours the form uses, as 0xBBGGRR.
constexpr std::uint32_t kLime = 0x00FF00, kBlue = 0xFF0000, kMaroon = 0x000080, kTeal = 0x808000, kNavy = 0x800000,
                        kAqua = 0xFFFF00, kPurple = 0x800080;

struct BoxColour {
    int number;
    std::uint32_t colour;
};
// The colour a box gives its series when it draws it.
constexpr BoxColour kBoxColours[] = {{1, 0x0000FF},
                                     {2, 0x008000},
                                     {3, 0x00FF00},
                                     {4, 0xFF0000},
                                     {5, 0xFF00FF},
                                     {6, 0x000000},
                                     {7, 0x000080},
                                     {12, 0x008080},
                                     {13, 0x808000},
                                     {14, 0x800000},
                                     {15, 51914},
                                     {16, 0xFFFF00},
                                     {17, 0xFF00FF},
                                     {18, 0x000000},
                                     {19, 0xFF0000},
                                     {20, 0x800080},
                                     {21, 33023},
                                     {22, 0x8000FF},
                                     {23, 2344352},
                                     {24, 0xC08000},
                                     {25, 0x008080},
                                     {26, 0x808000},
                                     {27, 0x800000},
                                     {28, 51914},
                                     {29, 0xFFFF00},
                                     {30, 0x800080},
                                     {31, 33023},
                                     {32, 0x8000FF},
                                     {33, 2344352},
                                     {34, 0xC08000},
                                     {36, 8413408},
                                     // The analog inputs "Авх.1" .. "Авх.4" colour their points.
                                     {9, 0x808000},
                                     {10, 0x800000},
                                     {11, 0x00FFFF},
                                     {8, 0xFFFF00}};

bool is13xx(std::uint16_t f) { return f == 1301 || f == 1302 || f == 1303 || f == 1304 || f == 1201; }
bool is1202(std::uint16_t f) { return f == 1202 || f == 1308; }
bool is1301(std::uint16_t f) { return f == 1301 || f == 1302; }

BoxPlot cell(int c, PlotRule rule) { return BoxPlot{PlotSource::Cell, c, rule}; }
constexpr PlotRule S = PlotRule::Steady;
constexpr PlotRule R = PlotRule::Running;

namespace cells = eventlog::cell;
namespace f14 = eventlog::cell::f14xx;
namespace f13 = eventlog::cell::f13xx;
namespace f1303 = eventlog::cell::f1303;
namespace f1304 = eventlog::cell::f1304;
namespace f1202 = eventlog::cell::f1202;

// Series and plot of a box for a family; series -1 for no such box. The boxes 7, 17 .. 19
// and 25 .. 34 plot other quantities in the families 1202 and 1308 than in the rest, and
// the boxes 13 .. 16 the telemetry cells in the family 1303.
std::pair<int, BoxPlot> seriesAndPlot(int n, std::uint16_t f) {
    const bool f1202 = is1202(f), f1303 = f == 1303;
    switch (n) {
    case 1: return {0, cell(cells::VoltageAB, S)};
    case 2: return {1, cell(cells::VoltageBC, S)};
    case 3: return {2, cell(cells::VoltageAC, S)};
    case 4: return {3, BoxPlot{PlotSource::MotorFullCurrent, f14::Current, R}};
    case 5: return {4, cell(f14::LinkVoltage, S)};
    case 6: return {5, cell(f14::Frequency, R)};
    case 7:
        return {6, is13xx(f) ? cell(f13::Insulation, S) : f1202 ? cell(f1202::MotorLoad, R) : cell(f14::Insulation, S)};
    case 9:
    case 10:
    case 11:
    case 8: {
        const int input = n == 8 ? 4 : n - 8;  // "Авх.1" .. "Авх.4"
        if (is1301(f)) return {6 + input, cell(f13::AnalogInput1 + input - 1, S)};
        return {6 + input, BoxPlot{PlotSource::AnalogInputPoints, cells::f1403::AnalogInput1 + input - 1, S}};
    }
    case 12: return {11, cell(f14::ActiveCurrent, R)};
    case 13: return {7, cell(f1303 ? f1303::TelemetryIntakePressure : f14::IntakePressure, S)};
    case 14: return {8, cell(f1303 ? f1303::TelemetryCompensatorPressure : f14::CompensatorPressure, S)};
    case 15: return {9, cell(f1303 ? f1303::TelemetryMotorTemperature : f14::IntakeTemperature, S)};
    case 16: return {10, cell(f1303 ? f1303::TelemetryIntakeTemperature : f14::MotorTemperature, S)};
    case 17: return {4, f1202 ? cell(f1202::Insulation, S) : cell(f13::PhaseA, R)};
    case 18: return {5, cell(f1202 ? f1202::MotorCurrent : f13::PhaseB, R)};
    case 19: return {3, cell(f1202 ? f1202::MotorActiveCurrent : f13::PhaseC, R)};
    case 20: return {12, cell(f14::MotorPhaseA, R)};
    case 21: return {13, cell(f14::MotorPhaseB, R)};
    case 22: return {14, cell(f14::MotorPhaseC, R)};
    case 23: return {15, BoxPlot{PlotSource::CurrentImbalance, f14::MotorImbalance, R}};
    case 24: return {16, cell(f14::IgbtTemperature, S)};
    case 25: return {7, f1202 ? cell(f1202::MotorPhaseA, R) : cell(f1304::IntakePressure, S)};
    case 26: return {8, f1202 ? cell(f1202::MotorPhaseB, R) : cell(f1304::CompensatorPressure, S)};
    case 27: return {9, f1202 ? cell(f1202::MotorPhaseC, R) : cell(f1304::IntakeTemperature, S)};
    case 28: return {10, f1202 ? cell(f1202::MotorImbalance, R) : cell(f1304::MotorTemperature, S)};
    case 29: return {11, cell(f1202 ? f1202::IntakePressure : f1304::VibrationXY, S)};
    case 30: return {12, cell(f1202 ? f1202::CompensatorPressure : f1304::VibrationZ, S)};
    case 31: return {13, cell(f1202 ? f1202::IntakeTemperature : f1304::WellheadPressure, S)};
    case 32: return {14, cell(f1202 ? f1202::MotorTemperature : f1304::AnnulusPressure, S)};
    case 33: return {15, cell(f1202 ? f1202::AnnulusPressure : f1304::LinePressure, S)};
    case 34: return {16, cell(f1202 ? f1202::Level : f1304::Level, S)};
    case 36: return {17, cell(f14::OutputVoltage, S)};
    default: return {-1, BoxPlot{}};
    }
}

std::vector<int> range(int first, int last) {
    std::vector<int> v;
    for (int n = first; n <= last; ++n) v.push_back(n);
    return v;
}

std::vector<int> concat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// The analog inputs in caption order: "Авх.1" is CheckBox9, "Авх.4" CheckBox8.
const std::vector<int> kAnalogInputs = {9, 10, 11, 8};

std::vector<int> shownBoxes(std::uint16_t version, std::uint16_t f) {
    switch (f) {
    case 1403: return concat({range(1, 7), kAnalogInputs});
    case 1301:
    case 1302: return concat({range(1, 3), {17, 18, 19, 7}, kAnalogInputs});
    case 1304:
    case 1201:
    case 1202:
    case 1308: return concat({range(1, 3), {17, 18, 19, 7}, range(25, 34)});
    case 1303: return concat({range(1, 3), {17, 18, 19, 7}, range(13, 16)});
    case 1405:
    case 1409:
    case 1410:
    case 1412:
        if (version == 1413 || version == 1414) return concat({range(1, 7), {12}, range(13, 16), range(20, 24)});
        return concat({range(1, 7), {12}, range(13, 16)});
    case 1415:
    case 1417:
    case 1419:
    case 1421:
    case 1423: return concat({range(1, 7), {12}, range(13, 16), range(20, 24)});
    case 1424: return concat({range(1, 7), {12}, range(13, 16), range(20, 24), {36}});
    default: return {};
    }
}

// Item of `PopupMenu1202` that captions a box of the families 1202 and 1308.
int menu1202Item(int n) {
    switch (n) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 17: return 4;
    case 18: return 5;
    case 19: return 6;
    case 7: return 8;
    case 33: return 20;
    case 34: return 22;
    default: return n >= 25 && n <= 32 ? n - 16 : -1;
    }
}

std::uint32_t colourOf(int n, int series, std::uint16_t f) {
    // The analog inputs of 1301 and 1302 are ordinary steady series: they keep the
    // series' own colour, the box sets none.
    if ((n >= 8 && n <= 11) && is1301(f))
        return chartSeriesDesign()[static_cast<std::size_t>(series)].colour.value_or(0);
    for (const BoxColour& c : kBoxColours)
        if (c.number == n) return c.colour;
    return 0;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

const std::array<ChartSeriesDesign, kChartSeriesCount>& chartSeriesDesign() {
    static const std::array<ChartSeriesDesign, kChartSeriesCount> kDesign = [] {
        const std::optional<std::uint32_t> colours[kChartSeriesCount] = {
            std::nullopt, std::nullopt, kLime,   kBlue,   16717823, 4194368, kMaroon, kTeal,    kNavy,
            51914,        kAqua,        4227200, kPurple, 33023,    8388863, 2344352, 12615680, 8413408};
        std::array<ChartSeriesDesign, kChartSeriesCount> d{};
        for (int s = 0; s < kChartSeriesCount; ++s) d[static_cast<std::size_t>(s)] = {kSeriesTitles[s], colours[s]};
        return d;
    }();
    return kDesign;
}

std::string_view designedBoxCaption(int number) {
    for (const BoxCaption& c : kCaptions)
        if (c.number == number) return c.caption;
    return {};
}

std::optional<ChartBox> chartBox(int number, std::uint16_t version, std::uint16_t family) {
    const auto [series, plot] = seriesAndPlot(number, family);
    if (series < 0) return std::nullopt;
    ChartBox box;
    box.number = number;
    box.caption = std::string(designedBoxCaption(number));
    box.series = series;
    box.plot = plot;
    box.colour = colourOf(number, series, family);
    if ((family == 1304 || family == 1201) && number >= 17 && number <= 19)
        box.caption = k1304PhaseCaptions[number - 17];
    if ((family == 1423 || family == 1424) && number == 13) box.caption = kIntakePressureCaption;
    if (is1202(family)) {
        const int item = menu1202Item(number);
        if (item >= 0) {
            // The column menu as the list made it (1308 shows its pressures in атм).
            const eventlog::ColumnSet columns = eventlog::buildColumnSet(version, family, eventlog::SensorUsed{});
            const auto& items = columns.menuItems();
            if (static_cast<std::size_t>(item) < items.size())
                box.caption = items[static_cast<std::size_t>(item)].caption;
            box.widthFromCaption = true;
        }
    }
    return box;
}

std::vector<ChartBox> chartBoxesFor(std::uint16_t version, std::uint16_t family) {
    std::vector<ChartBox> boxes;
    for (const int n : shownBoxes(version, family))
        if (auto box = chartBox(n, version, family)) boxes.push_back(std::move(*box));
    return boxes;
}

std::optional<ChartBox> findChartBox(std::string_view name, std::uint16_t version, std::uint16_t family) {
    const std::vector<ChartBox> boxes = chartBoxesFor(version, family);
    for (const ChartBox& b : boxes)
        if (lower(b.id()) == lower(name)) return b;
    for (const ChartBox& b : boxes)
        if (b.caption == name) return b;
    return std::nullopt;
}

}  // namespace lumo::analysis
