#pragma once
// The input and output assignment table of a log (the page "Назначение вх/вых") and the
// `SensorUsed` flags derived while building it.
//
// The table lists, in `EventList` order, how the analog inputs, the discrete inputs and
// (1403) the analog output were assigned: the writes of their assignment setpoints
// (group, 0). Records written at the same time share a row. Columns by family, after
// "Дата" and "Время" (group g goes to column g - 2 for the groups 4..9):
//   1403                          Авх.1..4, Двх.1, Двх.2, Авых. (group 13: column 8)
//   1301, 1302, 1303, 1304, 1201  the same nine ("Авых." stays empty)
//   1308                          Авх.1..4, Двх.1, Двх.2
//   1202                          Авх.1..4 (groups 4..7)
//   1405                          six sensors, Двх.1, Двх.2 (groups 14, 15: g - 6)
//   1409, 1410, 1412, 1415        ten sensors (groups 16..19: g - 8), Двх.1, Двх.2 (g - 2)
//   1417, 1419, 1421              the same, from the 0x26 records only, with the (3, 7) rule
//   1423, 1424                    the same with "Рприем." and "Р буф."
// The (3, 7) rule: a 0x26 record of the telemetry type (3, 7) also makes a row, whose
// sensor cells (groups 4..9, 16..19) show the state sensorStateAt gives at that record.
//
// A cell shows label v of the record (g, 0) of the log's parameter table, v the new
// value (empty for a label the table does not have). A non-zero v sets the quantity's
// `SensorUsed` flag. A table without rows keeps one empty row.

#include <cstdint>
#include <string>
#include <vector>

#include "core/eventlog/sensor_state.h"
#include "core/text/locale.h"

namespace lumo::eventlog {

struct IoAssignmentTable {
    std::vector<std::string> captions;           // "Дата", "Время", then the family's columns
    std::vector<std::vector<std::string>> rows;  // each captions.size() texts; at least one row
    SensorUsed sensorUsed{};
};

// The columns after "Дата" and "Время" of a log of that family (for a code of no
// family, those of 1409).
std::vector<std::string> ioAssignmentColumns(std::uint16_t family);
// The table column of an assignment setpoint (group, 0), counting "Дата" as 0; -1 for a
// group the family's table has no column for.
int ioAssignmentColumn(std::uint16_t family, int group);

// Builds the table and the flags; the dates and times are written with the locale's
// short formats.
IoAssignmentTable buildIoAssignment(const SetpointHistory& history, const text::Locale& locale);

}  // namespace lumo::eventlog
