#pragma once
// The columns of the event list: per firmware family the column captions and widths,
// the column menu of the header (a right click on any header opens it; item i switches
// column i + 4), and the projection of a decoded row onto the columns, including the
// columns computed from several cells and from the setpoints in force at the record.
//
// Columns 0..3 are the same for every family: "№" (the line number, which the list
// gives), "Дата" (cell::Date), "Время" (cell::Time), "Событие" (cell::Kind and
// cell::Detail joined). Widths are pixels of the designed form; a hidden column has
// width 0.
//
// Column sets by log (layout, column count, menu):
//   1403                                   F1403  17  PopupMenu1403
//   1301, 1302                             F1301  17  PopupMenu1301
//   1303                                   F1303  19  PopupMenu1303
//   1304, 1201                             F1304  23  PopupMenu1304
//   1202, 1308                             F1202  27  PopupMenu1202
//   1405, 1409, 1410, 1412 but 1413, 1414  F1405  21  PopupMenu1405
//   versions 1413, 1414                    F1413  26  PopupMenu1413
//   1415, 1417, 1419, 1421, 1423           F1415  32  PopupMenu1415
//   1424                                   F1424  33  PopupMenu1424
// A version of no family (which the loader never lets through) gets F1413, the
// designed set.
//
// The summary mode ("Обобщение") is a property of the decoded rows, not of the columns:
// buildDecodedRows(log, locale, summary) fills the gaps before the rows get here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/eventlog/decoded_rows.h"
#include "core/eventlog/sensor_state.h"
#include "core/text/locale.h"

namespace lumo::eventlog {

inline constexpr int kFirstProjectedColumn = 4;
inline constexpr int kDefaultColumnWidth = 50;

enum class ColumnLayout : std::uint8_t { F1403, F1301, F1303, F1304, F1202, F1405, F1413, F1415, F1424 };

// The layout of a log of that version and family (the family code of the version).
ColumnLayout columnLayoutFor(std::uint16_t version, std::uint16_t family);
// Number of columns of a layout (17 .. 33).
int columnCount(ColumnLayout layout);

struct Column {
    std::string caption;
    int width = kDefaultColumnWidth;

    bool operator==(const Column&) const = default;
};

struct ColumnMenuItem {
    std::string caption;
    bool checked = true;

    bool operator==(const ColumnMenuItem&) const = default;
};

// The column set of one viewer window, built once when it opens; the menu changes the
// widths for the window's lifetime.
class ColumnSet {
public:
    ColumnLayout layout() const { return m_layout; }
    // The popup menu's name: "PopupMenu1403", "PopupMenu1405", …, "PopupMenu1424".
    const std::string& menuName() const { return m_menuName; }
    const std::vector<Column>& columns() const { return m_columns; }
    const std::vector<ColumnMenuItem>& menuItems() const { return m_items; }
    std::size_t size() const { return m_columns.size(); }

    // Clicking menu item `item`: flips its check mark; the column item + 4 gets width 50
    // when checked, 0 when unchecked. False (and nothing changes) for no such item.
    bool toggle(int item);
    static int columnOfItem(int item) { return item + kFirstProjectedColumn; }

private:
    friend ColumnSet buildColumnSet(std::uint16_t version, std::uint16_t family, const SensorUsed& used);
    void uncheck(int item);

    ColumnLayout m_layout = ColumnLayout::F1413;
    std::string m_menuName;
    std::vector<Column> m_columns;
    std::vector<ColumnMenuItem> m_items;
};

// The column set of a log: captions and widths, the menu with every item checked, then
// the items (and columns, width 0) of the quantities whose `SensorUsed` flag is clear
// unchecked where the family hides them.
ColumnSet buildColumnSet(std::uint16_t version, std::uint16_t family, const SensorUsed& used);

// Projection of decoded rows onto the columns of the log's layout. Reads the setpoints in
// force through the history; never changes the rows (the 1303 analog input moving is
// done on a copy).
class EventColumns {
public:
    EventColumns(const SetpointHistory& history, const text::Locale& locale);

    ColumnLayout layout() const { return m_layout; }
    int columnCount() const { return eventlog::columnCount(m_layout); }

    // Texts of the columns 4 .. columnCount() - 1 for the `EventList` record i; an empty
    // list for a row without cells.
    std::vector<std::string> valueTexts(const DecodedRows& rows, std::size_t i) const;
    // Texts of every column: `number`, date, time, cells 0 + 1, then valueTexts; an
    // empty list for a row without cells.
    std::vector<std::string> lineTexts(const DecodedRows& rows, std::size_t i, std::string_view number) const;

private:
    void motorColumns(const DecodedRows& rows, std::size_t i, std::vector<std::string>& out) const;
    void sensorColumns(const DecodedRows& rows, std::size_t i, std::vector<std::string>& out) const;
    void columns1303(const DecodedRows& rows, std::size_t i, std::vector<std::string>& out) const;

    const SetpointHistory* m_history;
    text::Locale m_locale;
    ColumnLayout m_layout;
};

}  // namespace lumo::eventlog
