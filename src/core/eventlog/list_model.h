#pragma once
// The event list of the log viewer without a window: which records the list shows
// (`ShownEvents`), the kind check boxes and the interval pickers that filter it, the
// hiding of the setpoint snapshot block, the line numbers, the selection marks
// (`LineSelected`), the current and top lines, the jumps of the eighteen buttons, the
// line colours and the texts of the status bar.
//
// The list holds no texts: a line's texts are produced when asked for (ListDocument),
// from the decoded row of the record ShownEvents[line]. A new filter recomputes only the
// index vector, walking `EventList` once.
//
// Lines are positions in ShownEvents (0-based); records are `EventList` indices. The
// model refers to the loaded log it was built for; the log must outlive it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/eventlog/loader.h"
#include "core/eventlog/record.h"
#include "core/eventlog/sensor_state.h"
#include "core/model/family_map.h"
#include "core/text/locale.h"

namespace lumo::eventlog {

// Line colours as 0xBBGGRR values.
inline constexpr std::uint32_t kLineColourPlain = 0xFFFFFF;
inline constexpr std::uint32_t kLineColourStop = 11191037;      // texts hold "Останов"
inline constexpr std::uint32_t kLineColourOperator = 15983307;  // "Запись", "Сообщение", "оператор"

// The colour of a line from its texts (every column); the operator rule wins.
std::uint32_t lineColour(const std::vector<std::string>& texts);

// The kinds of the check boxes and jump buttons: 1 "Пуск" … 9 "Сообщение".
inline constexpr int kFilterKindCount = 9;
// The check box caption of a kind 1..9 ("Пуск", "Стоп", "Запись", "Напряжение", "Токи",
// "Останов", "Ключ", "Телеметрия", "Сообщение"); empty for other kinds.
const char* kindCaption(EventKind kind);

// A jump button: its Tag is the kind (1..9) for "Перейти к предыдущему", 100 + kind for
// "Перейти к следующему".
enum class JumpDirection : std::uint8_t { Previous, Next };

class EventListModel {
public:
    // Opening: ShownEvents = every record, the snapshot block (length and version
    // position `block`, the family map's setting for the log's version) hidden, the kind
    // boxes of the non-empty kinds checked (without filtering again), no line selected,
    // LogStart and LogEnd taken and the interval set to them, the last line current and
    // selected.
    EventListModel(const LoadedLog& log, model::SnapshotSetting block);

    const LoadedLog& log() const { return *m_log; }

    // `ShownEvents`: `EventList` indices of the lines, in list order.
    const std::vector<std::uint32_t>& shownEvents() const { return m_shown; }
    std::size_t lineCount() const { return m_shown.size(); }
    // The record of a line (no check: line < lineCount()).
    std::uint32_t eventIndex(std::size_t line) const { return m_shown[line]; }
    // The line showing an `EventList` record; nullopt when it is not shown.
    std::optional<std::size_t> lineOfEvent(std::uint32_t event) const;

    // `HiddenBlockStart` (an `EventList` index), `HiddenBlockSize`; set at most once.
    HiddenSnapshotBlock hiddenBlock() const { return m_hidden; }
    // Column "№" of a record: i + 1, or i - HiddenBlockSize + 1 after a hidden block (a
    // record inside the block, never listed, gets the number of the block's first one).
    std::uint32_t lineNumber(std::uint32_t event) const;
    std::string lineNumberText(std::size_t line) const { return std::to_string(lineNumber(m_shown[line])); }

    // The kind check boxes (kinds 1..9). Changing a box does not filter: call applyFilter
    // as the box's click does.
    bool kindChecked(EventKind kind) const;
    void setKindChecked(EventKind kind, bool checked);
    void setAllKindsChecked(bool checked);

    // `LogStart`, `LogEnd`: times of the first and last entry of `EventsByTime` (entries
    // without a valid time skipped); seconds since 2000-01-01.
    std::int64_t logStart() const { return m_logStart; }
    std::int64_t logEnd() const { return m_logEnd; }
    // The interval pickers "с" and "по" (date and time pickers together), in seconds since
    // 2000-01-01. Setting them does not filter: "Обновить дату" is applyFilter.
    std::int64_t intervalStart() const { return m_from; }
    std::int64_t intervalEnd() const { return m_to; }
    void setInterval(std::int64_t start, std::int64_t end);
    void setInterval(const EventTime& start, const EventTime& end) { setInterval(start.toSeconds(), end.toSeconds()); }

    // Filtering (kind boxes, "Обновить дату"): rebuilds ShownEvents from the checked kinds
    // and the log header, hides the snapshot block, corrects the interval (a start after
    // the end restores [LogStart, LogEnd]; each end is clamped to the log) and, unless it
    // is the whole log, keeps the records inside it (both ends included). The selection
    // is cleared; the remembered line (the first selected line, else the top line) is
    // made the top, current and selected line when it is still shown and not line 0,
    // otherwise the list stands at its top with no current line.
    void applyFilter();
    // "Полный журнал": the pickers to [LogStart, LogEnd], then applyFilter.
    void showFullLog();

    // Selection marks (`LineSelected`) and the view.
    const std::vector<std::uint8_t>& lineSelected() const { return m_selected; }
    bool isSelected(std::size_t line) const { return line < m_selected.size() && m_selected[line] != 0; }
    std::size_t selectedCount() const;
    std::optional<std::size_t> firstSelected() const;
    // One line selected or unselected (the list's selection change of one item).
    void setSelected(std::size_t line, bool selected);
    // A range selection: the flags of first..last (inclusive) set.
    void selectRange(std::size_t first, std::size_t last);
    // "Выделить все".
    void selectAll();
    // A selection change that names no line.
    void clearSelection();
    // A click on a line: it alone is selected and becomes current.
    void clickLine(std::size_t line);

    std::optional<std::size_t> currentLine() const { return m_current; }
    std::size_t topLine() const { return m_top; }
    // The view reports where it stands and how many lines it shows (for keeping a jump's
    // line in view).
    void setTopLine(std::size_t line);
    void setPageLines(std::size_t lines) { m_pageLines = lines == 0 ? 1 : lines; }

    // A jump button: from the first selected line (line 0 when none) to the previous or
    // next line of the kind. Every selection is dropped; the found line becomes current,
    // selected and scrolled into view. Nothing found: the start line is selected again
    // when something was selected before. Returns the found line.
    std::optional<std::size_t> jump(EventKind kind, JumpDirection direction);
    // The same by button Tag (1..9, 101..109); other tags do nothing.
    std::optional<std::size_t> jumpByTag(int tag);

    // The record time of a line (what its date and time texts say); nullopt for none.
    std::optional<EventTime> lineTime(std::size_t line) const;
    // Alt+Home / Alt+End: the start or end pickers to the current line's time; false
    // (pickers unchanged) without a current line or its time.
    bool setIntervalStartToCurrent();
    bool setIntervalEndToCurrent();

private:
    void rebuild();
    void hideSnapshotBlock(std::vector<std::uint32_t>& shown);
    void ensureVisible(std::size_t line);

    const LoadedLog* m_log;
    model::SnapshotSetting m_block;
    HiddenSnapshotBlock m_hidden{};
    std::vector<std::uint32_t> m_shown;
    std::vector<std::uint8_t> m_selected;
    std::array<bool, kFilterKindCount + 1> m_checked{};
    std::int64_t m_logStart = 0;
    std::int64_t m_logEnd = 0;
    std::int64_t m_from = 0;
    std::int64_t m_to = 0;
    std::optional<std::size_t> m_current;
    std::size_t m_top = 0;
    std::size_t m_pageLines = 30;
};

// The five texts of the status bar: 0 "Версия ПО " + version label; 1 "Месторождение_" +
// field, 2 "Куст_" + pad, 3 "Скважина_" + well (values of the log's parameter table, by
// family: (3, 3), (3, 6), (3, 1) for 1301..1304, 1308, 1201, 1202; (3, 8), (3, 1), (3, 2)
// for 1405..1424, panel 1 empty for 1405; 1403 as 1405..1424 with panel 1 empty);
// 4 "Файл создан " + the file's last-write time (short date, blank, long time), empty
// when the time is not known.
std::array<std::string, 5> statusBarTexts(const LoadedLog& log, const std::optional<EventTime>& fileTime,
                                          const text::Locale& locale);

}  // namespace lumo::eventlog
