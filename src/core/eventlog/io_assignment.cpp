#include "core/eventlog/io_assignment.h"

#include <algorithm>

#include "core/eventlog/decode_tables.h"

namespace lumo::eventlog {

namespace {

using Texts = std::vector<std::string>;

const Texts kInputs13xx = {"Авх.1", "Авх.2", "Авх.3", "Авх.4", "Двх.1", "Двх.2", "Авых."};
const Texts kInputs1405 = {"Рокр.", "Ркомп.", "Токр.", "Тпэд", "Вибр.оси Х", "Вибр.оси У", "Двх.1", "Двх.2"};
const Texts kInputs1409 = {"Рокр.",     "Ркомп.",    "Токр.",     "Тпэд",       "Виб.оси ХY", "Виб.оси Z",
                           "Р устьев.", "Р затруб.", "Р линейн.", "Ур затруб.", "Двх.1",      "Двх.2"};

// The groups whose assignment the table shows, and where.
enum class Shape : std::uint8_t { F1403, F13xx, F1308, F1202, F1405, F1409 };

Shape shapeOf(std::uint16_t family) {
    switch (family) {
    case 1403: return Shape::F1403;
    case 1301:
    case 1302:
    case 1303:
    case 1304:
    case 1201: return Shape::F13xx;
    case 1308: return Shape::F1308;
    case 1202: return Shape::F1202;
    case 1405: return Shape::F1405;
    default: return Shape::F1409;
    }
}

// The groups the (3, 7) rule shows: the analog inputs, not the discrete ones.
constexpr int kSensorGroups[] = {4, 5, 6, 7, 8, 9, 16, 17, 18, 19};

}  // namespace

std::vector<std::string> ioAssignmentColumns(std::uint16_t family) {
    switch (shapeOf(family)) {
    case Shape::F1403:
    case Shape::F13xx: return kInputs13xx;
    case Shape::F1308: return Texts(kInputs13xx.begin(), kInputs13xx.begin() + 6);
    case Shape::F1202: return Texts(kInputs13xx.begin(), kInputs13xx.begin() + 4);
    case Shape::F1405: return kInputs1405;
    case Shape::F1409: break;
    }
    Texts out = kInputs1409;
    if (family == 1423 || family == 1424) {
        out[0] = "Рприем.";
        out[6] = "Р буф.";
    }
    return out;
}

int ioAssignmentColumn(std::uint16_t family, int group) {
    const bool inputs = group >= 4 && group <= 9;
    switch (shapeOf(family)) {
    case Shape::F1403:
        if (group == 13) return 8;
        return inputs ? group - 2 : -1;
    case Shape::F13xx:
    case Shape::F1308: return inputs ? group - 2 : -1;
    case Shape::F1202: return group >= 4 && group <= 7 ? group - 2 : -1;
    case Shape::F1405:
        if (group == 14 || group == 15) return group - 6;
        return inputs ? group - 2 : -1;
    case Shape::F1409:
        if (group == 14 || group == 15) return group - 2;
        if (group >= 16 && group <= 19) return group - 8;
        return inputs ? group - 2 : -1;
    }
    return -1;
}

IoAssignmentTable buildIoAssignment(const SetpointHistory& history, const text::Locale& locale) {
    const LoadedLog& log = history.log();
    const std::uint16_t family = history.family();
    const model::ParamTable& params = log.params();
    const bool changesOnly = isFamily1417To1424(family);

    IoAssignmentTable table;
    table.captions = {"Дата", "Время"};
    for (std::string& c : ioAssignmentColumns(family)) table.captions.push_back(std::move(c));
    const std::size_t width = table.captions.size();

    std::int64_t lastTime = 0;
    bool any = false;
    // The row of the record i: a new one unless the previous used record had its time.
    const auto rowFor = [&](std::size_t i) -> std::vector<std::string>& {
        const std::int64_t t = log.timeSeconds(i);
        if (!any || t != lastTime) {
            std::vector<std::string> row(width);
            if (const std::optional<EventTime> et = log.time(i)) {
                row[0] = text::formatDate(et->year, et->month, et->day, locale.shortDate);
                row[1] = text::formatTime(et->hour, et->minute, et->second, locale.longTime);
            }
            table.rows.push_back(std::move(row));
        }
        any = true;
        lastTime = t;
        return table.rows.back();
    };
    const auto show = [&](std::vector<std::string>& row, int group, std::int32_t v) {
        const int column = ioAssignmentColumn(family, group);
        if (column < 0 || static_cast<std::size_t>(column) >= width) return;
        row[static_cast<std::size_t>(column)] = params.at(group, 0).label(v);
        if (v != 0)
            if (const std::optional<int> k = sensorFlagIndex(group, family))
                table.sensorUsed[static_cast<std::size_t>(*k)] = true;
    };

    for (const std::uint32_t i : log.kindList(EventKind::Write)) {
        const RecordView r = log.record(i);
        if (changesOnly && r.code() != code::WriteWithPrevious) continue;
        const int g = r.group();
        const int p = r.parameter();
        if (changesOnly && g == 3 && p == 7) {
            std::vector<std::string>& row = rowFor(i);
            const SensorState state = history.sensorStateAt(i);
            for (const int sg : kSensorGroups) show(row, sg, state.enable(sg));
            continue;
        }
        if (p != 0 || ioAssignmentColumn(family, g) < 0) continue;
        show(rowFor(i), g, model::rawFromWord(params.at(g, 0), r.newValue()));
    }
    if (table.rows.empty()) table.rows.emplace_back(width);
    return table;
}

}  // namespace lumo::eventlog
