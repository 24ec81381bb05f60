#pragma once
// The setpoints carried in a log (the viewer's page "Уставки") without a window: the
// page's own copy of the log's parameter table with the station's factory values, the
// `ValueKnown` flags, the evaluation mode ("Строку журнала" / "Заданную дату"), the date
// and time pickers, the label of the evaluation point, and the evaluation that reconstructs the value of
// every setpoint at a line of the event list or at a date.
//
// EvaluateLogSetpoints at the `EventList` record i:
//   1. every cell: value := factory, not known;
//   2. forward replay: every 0x25 / 0x26 record of indices 0..i sets its cell to its new
//      value (sign-extended when the cell's `min` is negative) and makes it known;
//   3. by the family of the resulting (3, 0) value:
//      - 1417..1424, 1202, 1308: the first 0x26 record after i of a cell still unknown
//        gives its previous value; then (1417..1424 only) with (3, 7) above 0 every
//        analog-input source (4..9, 0), (16..19, 0) of 1..4 reads 0;
//      - the others: when the snapshot block was hidden and i lies before it, a settable
//        cell still unknown with no 0x25 record between i and the block takes the new
//        value of its first 0x25 record inside the block.
// Cells no step reached keep value = factory and are shown as "Нет данных".
//
// Times are seconds since 2000-01-01 (eventlog::EventTime::toSeconds). The page refers to
// the list model it was built for (and through it to the loaded log); both must outlive it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/eventlog/list_model.h"
#include "core/eventlog/loader.h"
#include "core/eventlog/record.h"
#include "core/eventlog/sensor_state.h"
#include "core/model/description_files.h"
#include "core/model/family_map.h"
#include "core/model/param_table.h"
#include "core/text/locale.h"

namespace lumo::analysis {

// What an unknown setpoint shows as its current value.
inline constexpr const char* kNoData = "Нет данных";

// `ValueKnown`: one flag per cell of the parameter table (cell = group * 43 + parameter).
using ValueKnown = std::vector<std::uint8_t>;

// "Строку журнала" (the default) or "Заданную дату".
enum class EvaluationMode { Line, Date };

// The `EventList` record of the highest selected line (the selected line nearest the end
// of the list); nullopt when no line is selected.
std::optional<std::uint32_t> selectedLineRecord(const eventlog::EventListModel& list);

// The walk of `EventsByTime` from its start: the last record whose time is not after `t`,
// stopping at the first record after it; nullopt when `t` lies before the log. Entries
// without a valid time are passed over.
std::optional<std::uint32_t> recordAtTime(const eventlog::LoadedLog& log, std::int64_t t);

// The evaluation proper (steps 1 to 5) at record i of the log: fills `value` of every
// cell of `table` and `known` (resized to 3096 flags). Without a record (nullopt, or i
// past the end of `EventList`) every cell is reset to its factory value and unknown.
void evaluateAtRecord(const eventlog::LoadedLog& log, eventlog::HiddenSnapshotBlock hidden,
                      std::optional<std::uint32_t> i, const model::FamilyMap& families, model::ParamTable& table,
                      ValueKnown& known);

// The family the setpoints of `table` belong to: that of its (3, 0) value; nullopt for a
// value of no family.
std::optional<std::uint16_t> tableFamily(const model::ParamTable& table, const model::FamilyMap& families);

// The evaluation point's label: the system's date-time format (short date, blank, long time).
std::string dateTimeText(const eventlog::EventTime& t, const text::Locale& locale);
// Reads such a text back (also a date alone, as midnight); nullopt when it is no valid
// date and time in the locale's formats.
std::optional<eventlog::EventTime> parseDateTimeText(std::string_view text, const text::Locale& locale);

struct LogSetpointsOptions {
    text::Locale locale = text::Locale::ruRU();
    // Version lists; null: the process-wide map.
    const model::FamilyMap* families = nullptr;
    // The setpoint description files for the factory values; null: the process-wide ones.
    const model::DescriptionFiles* descriptions = nullptr;
};

class LogSetpoints {
public:
    // Opening: copies the log's parameter table as it stands now and, for every family
    // but 1403, sets its factory values from the description files (a missing file or
    // station leaves the built-in ones). The pickers take the time of the list's current
    // line, as the viewer passes its last line to the page when it opens (else LogEnd).
    // Nothing is evaluated yet: every cell is unknown.
    explicit LogSetpoints(eventlog::EventListModel& list, const LogSetpointsOptions& options = {});

    const eventlog::EventListModel& list() const { return *m_list; }
    const eventlog::LoadedLog& log() const { return m_list->log(); }
    const text::Locale& locale() const { return m_locale; }
    const model::FamilyMap& families() const { return *m_families; }

    // The page's parameter table: `factory` set at opening, `value` by the last evaluation.
    const model::ParamTable& table() const { return m_table; }
    model::ParamTable& table() { return m_table; }
    const ValueKnown& valueKnown() const { return m_known; }
    bool known(int group, int parameter) const;

    EvaluationMode mode() const { return m_mode; }
    // The radio buttons: switch the mode (the pickers and "Обновить данные" are enabled
    // exactly in date mode), then evaluate.
    void setMode(EvaluationMode mode);
    // Whether the date and time pickers and their apply button are enabled.
    bool pickersEnabled() const { return m_mode == EvaluationMode::Date; }

    // The date and time pickers' moment. Setting it does not evaluate.
    std::int64_t pickerTime() const { return m_picker; }
    void setPickerTime(std::int64_t seconds) { m_picker = seconds; }
    void setPickerTime(const eventlog::EventTime& t) { m_picker = t.toSeconds(); }
    // A click on a line of the list (or Alt+End): the pickers take the line's date and
    // time; false, pickers unchanged, for a line without one.
    bool pickLine(std::size_t line);

    // The evaluation point's label as the last evaluation left it (empty before the first).
    const std::string& label() const { return m_label; }
    // The `EventList` record of the last evaluation; nullopt when it found none.
    std::optional<std::uint32_t> evaluatedRecord() const { return m_record; }

    // EvaluateLogSetpoints (showing the page, the radio buttons). Returns the evaluation
    // record. In date mode the pickers move to that record's time.
    std::optional<std::uint32_t> evaluate();
    // "Обновить данные": nothing when `EventsByTime` is empty; else the pickers are
    // clamped to [LogStart, LogEnd] and the page evaluates.
    void refresh();
    // "Полный журнал": nothing when `EventList` is empty; else every line is unselected,
    // the last line of the list is selected and made current, its time goes to the
    // pickers, the mode becomes line mode and the page evaluates: the state at the end of
    // the listed log.
    void showFullLog();

private:
    eventlog::EventListModel* m_list;
    text::Locale m_locale;
    const model::FamilyMap* m_families;
    model::ParamTable m_table;
    ValueKnown m_known;
    EvaluationMode m_mode = EvaluationMode::Line;
    std::int64_t m_picker = 0;
    std::string m_label;
    std::optional<std::uint32_t> m_record;
};

}  // namespace lumo::analysis
