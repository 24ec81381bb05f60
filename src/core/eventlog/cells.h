#pragma once
// The cells of a decoded event row, by name.
//
// A decoded row is kCellCount text cells: the kind, the detail, the time and the date of
// the record, then the value cells. What a value cell holds depends on the firmware
// family: the decoder places a record's words by event code and family, and the list, the
// graphs, the export and the reports read them back under the family's own captions. So
// the value cells are named per family set, and a number that holds different quantities
// in two sets has a name in each (cell 9 is the insulation resistance of a 14xx station,
// the phase C current of a 13xx one and the motor current of a 1202).
//
// Records whose words go to the same cells in every family (the 0x38 currents, the
// voltage records, the telemetry words 0x74..0xA4) are laid out for the 14xx cells; a log
// of another family shows those cells under its own captions.

namespace lumo::eventlog {

inline constexpr int kCellCount = 34;

namespace cell {

// Every family.
inline constexpr int Kind = 0;    // "Пуск", "Токи", "Останов", ...
inline constexpr int Detail = 1;  // start source, setpoint written, key, message, stop reasons
inline constexpr int Time = 2;
inline constexpr int Date = 3;
inline constexpr int VoltageAB = 4;  // the three line voltages (1202 and 1308: "U A" .. "U C")
inline constexpr int VoltageBC = 5;
inline constexpr int VoltageAC = 6;
inline constexpr int FirstValue = VoltageAB;
inline constexpr int LastValue = kCellCount - 1;

// The families 1403 .. 1424 (converter stations).
namespace f14xx {
inline constexpr int Frequency = 7;    // output frequency
inline constexpr int LinkVoltage = 8;  // Ud
inline constexpr int Insulation = 9;   // insulation resistance
inline constexpr int Current = 10;     // full current of the station
inline constexpr int ActiveCurrent = 11;
// The four sensors, enabled by the setpoints (4, 0) .. (7, 0).
inline constexpr int IntakePressure = 12;
inline constexpr int CompensatorPressure = 13;
inline constexpr int IntakeTemperature = 14;
inline constexpr int MotorTemperature = 15;
inline constexpr int MotorPhaseA = 16;  // motor phase currents
inline constexpr int MotorPhaseB = 17;
inline constexpr int MotorPhaseC = 18;
inline constexpr int IgbtTemperature = 19;
// Cell 20 has no list column in these families.
inline constexpr int CosPhi = 21;
inline constexpr int MotorCurrent = 22;  // motor full current
inline constexpr int MotorActiveCurrent = 23;
// The well sensors, enabled by (8, 0), (9, 0) and (16, 0) .. (19, 0).
inline constexpr int VibrationXY = 24;
inline constexpr int VibrationZ = 25;
inline constexpr int WellheadPressure = 26;  // 1417, 1424: buffer pressure
inline constexpr int AnnulusPressure = 27;
inline constexpr int LinePressure = 28;
inline constexpr int AnnulusLevel = 29;
inline constexpr int MotorLoad = 30;
inline constexpr int MotorImbalance = 31;  // motor current imbalance
inline constexpr int UnshownVoltage = 32;  // a word of the voltage records no column shows
inline constexpr int OutputVoltage = 33;   // converter output voltage
}  // namespace f14xx

// The family 1403: the list and the graphs read its analog inputs 1..4 from the cells
// 11..14, one of which (11) the 0x38 currents record fills with the active current.
namespace f1403 {
inline constexpr int AnalogInput1 = 11;
inline constexpr int AnalogInput4 = 14;
}  // namespace f1403

// The families 1301, 1302, 1303, 1304 and 1201.
namespace f13xx {
inline constexpr int PhaseA = 7;  // phase currents
inline constexpr int PhaseB = 8;
inline constexpr int PhaseC = 9;
inline constexpr int Insulation = 10;
// 1301, 1302, 1303 only.
inline constexpr int AnalogInput1 = 11;
inline constexpr int AnalogInput2 = 12;
inline constexpr int AnalogInput3 = 13;
inline constexpr int AnalogInput4 = 14;
}  // namespace f13xx

// The family 1303: the quantities an analog input can be assigned to, in the order of the
// assignment values 1..6 of the setpoints (4, 0) .. (7, 0), and the telemetry readings.
namespace f1303 {
inline constexpr int Level = 15;
inline constexpr int IntakePressure = 16;
inline constexpr int CompensatorPressure = 17;
inline constexpr int MotorTemperature = 18;
inline constexpr int IntakeTemperature = 19;
inline constexpr int Vibration = 20;
inline constexpr int TelemetryIntakePressure = 24;
inline constexpr int TelemetryCompensatorPressure = 25;
inline constexpr int TelemetryMotorTemperature = 26;
inline constexpr int TelemetryIntakeTemperature = 27;

// The cell of the quantity an assignment value names (1 the level, ... 6 the vibration;
// past 6 it names cells beyond the quantities).
constexpr int assignedCell(int assignment) { return Level - 1 + assignment; }
// The assignment value of the quantity a telemetry reading also measures.
constexpr int assignmentOfTelemetry(int telemetryCell) {
    return telemetryCell - TelemetryIntakePressure + IntakePressure - (Level - 1);
}
}  // namespace f1303

// The families 1304 and 1201, after their phase currents and insulation (f13xx).
namespace f1304 {
inline constexpr int IntakePressure = 11;
inline constexpr int CompensatorPressure = 12;
inline constexpr int IntakeTemperature = 13;
inline constexpr int MotorTemperature = 14;
inline constexpr int VibrationXY = 15;
inline constexpr int VibrationZ = 16;
inline constexpr int WellheadPressure = 17;
inline constexpr int AnnulusPressure = 18;
inline constexpr int LinePressure = 19;
inline constexpr int Level = 20;
}  // namespace f1304

// The families 1202 and 1308, whose list shows the cells 4 .. 26 in order.
namespace f1202 {
inline constexpr int VoltageImbalance = 7;
inline constexpr int Insulation = 8;
inline constexpr int MotorCurrent = 9;  // motor full current
inline constexpr int MotorActiveCurrent = 10;
inline constexpr int CosPhi = 11;
inline constexpr int MotorLoad = 12;
inline constexpr int MotorPhaseA = 13;
inline constexpr int MotorPhaseB = 14;
inline constexpr int MotorPhaseC = 15;
inline constexpr int MotorImbalance = 16;
inline constexpr int IntakePressure = 17;
inline constexpr int CompensatorPressure = 18;
inline constexpr int IntakeTemperature = 19;
inline constexpr int MotorTemperature = 20;
inline constexpr int VibrationXY = 21;
inline constexpr int VibrationZ = 22;
inline constexpr int BufferPressure = 23;
inline constexpr int AnnulusPressure = 24;
inline constexpr int LinePressure = 25;
inline constexpr int Level = 26;
}  // namespace f1202

}  // namespace cell

}  // namespace lumo::eventlog
