#pragma once
// The setpoints window's model ("Текущие уставки контроллера"), without widgets: the table
// copy, the row list with its address texts, the tabs, the grid's texts and per-row state,
// the in-cell editing and the commands that mark rows. A view binds to it (one table model
// over the current tab: gridRowCount() × kGridColumns, row 0 the header) and hands it the
// user's clicks and keys; the reader and the writer (table_model_io.h) fill and use it.
//
// Building (build()): with fromFamily the copy is taken from the family table of the version
// with the patches the window applies; always (a file too) the versions 1304 and 1305 hide
// (3, 15) and (3, 16) and 1419 hides (12, 21). 13xx/12xx links are re-established. Rows:
// buildRows (rows.h). Tabs: one per named menu 1 … 15 holding rows, ordered by item (stable,
// items 1 … 3096); the family 1202 and the version 1422 get the single tab "Уставки" ordered
// by the three-digit codes of the names (1202 every row of a code, 1422 only the first one),
// then by menu and item. Finally every name containing "ЛУМО" has that word and all after it
// replaced by "КСУ" (cut to 35 characters). A tab without rows is never made; a family
// without rows (1403) has no tab and every tab command then does nothing.
//
// Positions: "row" is a position in the row list; "tab row" a position in the current tab;
// "grid row" 1 + tab row (grid row 0 is the header).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/description_files.h"
#include "core/model/family_map.h"
#include "core/model/param_table.h"
#include "core/model/setpoints_file.h"
#include "core/setpoints/number_editor.h"
#include "core/setpoints/rows.h"
#include "core/setpoints/write.h"
#include "core/text/locale.h"

namespace lumo::setpoints {

inline constexpr int kGridColumns = 8;
inline constexpr const char* kWindowCaption = "Текущие уставки контроллера";
inline constexpr const char* kGridTitle = "Текущее значение уставок станции управления";
inline constexpr const char* kSingleTabCaption = "Уставки";
// The value column of a row the controller's read does not reach.
inline constexpr const char* kNotReadText = "не считано из контроллера";
// Highlighted row: painted on RGB (255, 128, 128) (0xBBGGRR 0x8080FF), black text in columns 1 … 7.
inline constexpr std::uint32_t kHighlightColour = 0x8080FF;

// Header text of a column 0 … 7.
const char* columnHeader(int column);
// Pixel width of a column: 50, 280, 80, 100, 100, 130, 80 for 0 … 6; column 7 takes the
// rest of gridWidth, less 28 when a scroll bar is shown and less 12 otherwise.
int columnWidth(int column, int gridWidth, bool scrollBarShown);

// Tab caption of a menu number of a family; empty when the menu has no name.
std::string menuName(std::uint16_t family, int menu);

// "ЛУМО" and everything after it replaced by "КСУ", cut to 35 characters.
std::string withProductWord(const std::string& name);

struct Tab {
    int menu = 0;  // 0 for the single tab
    std::string caption;
    std::vector<std::size_t> rows;  // positions in the row list
};

// What drawing one grid row needs besides its texts.
struct RowState {
    bool highlighted = false;  // the row at which the last write stopped: columns 1 … 7 on kHighlightColour
    bool writable = false;     // access 3: columns 6 and 7 are editable
    bool marked = false;       // write = 1
    bool list = false;         // list kind: the editor is a drop-down list
};

// Enabled toolbar buttons.
struct Toolbar {
    bool read = false, write = false, stop = false, markAll = false, markNone = false, restore = false;
    bool operator==(const Toolbar&) const = default;
};
// While a write runs: only stop. Otherwise every button but stop, read and write only when
// the link says a controller answers.
Toolbar toolbarFor(bool controllerAnswers, bool writing);

// What a click or key in a cell did.
enum class CellAction { None, EditorOpened, WriteToggled };

// The open in-cell editor.
struct CellEditor {
    enum class Type { Number, List };
    Type type = Type::Number;
    std::size_t tabRow = 0;
    std::string text;     // number editor
    ListChoices choices;  // list editor
    int choice = 0;       // line of choices
};

// Which rows a write takes: the window writes the current tab; a script may take every tab.
enum class WriteScope { CurrentTab, AllTabs };

class TableModel {
public:
    // A model of a version's family with an empty table; build() fills it.
    TableModel(std::uint16_t version, std::uint16_t family, text::Locale locale = text::Locale::ruRU());

    // For the controller: the family table of the version, built with fromFamily; nullopt
    // for a version of no family.
    static std::optional<TableModel> ForVersion(std::uint16_t version, const model::FamilyMap& map = model::familyMap(),
                                                text::Locale locale = text::Locale::ruRU());
    // For a file: its records as they are, built without the family table.
    static TableModel ForTable(model::ParamTable table, std::uint16_t version, std::uint16_t family,
                               text::Locale locale = text::Locale::ruRU());
    // A setpoints file opened in the window: ForTable of its records, captioned
    // kGridTitle + " - " + the path as the user gave it.
    static TableModel ForFile(const model::LoadedSetpoints& file, const std::string& pathText,
                              text::Locale locale = text::Locale::ruRU());

    // BuildModel: rows, address texts and tabs (see above); shows the first tab.
    void build(bool fromFamily);

    std::uint16_t version() const { return m_version; }
    std::uint16_t family() const { return m_family; }
    const model::ParamTable& table() const { return m_table; }
    model::ParamTable& table() { return m_table; }
    const std::vector<SetpointRow>& rows() const { return m_rows; }
    const std::vector<Tab>& tabs() const { return m_tabs; }
    const text::Locale& locale() const { return m_locale; }

    // Current tab; nullopt when there is none. Changing it cancels an open editor.
    std::optional<std::size_t> currentTab() const;
    void setCurrentTab(std::size_t tab);
    // The rows of a tab (or of the current one), in tab order.
    std::vector<SetpointRow> tabRows(std::size_t tab) const;
    std::vector<SetpointRow> currentTabRows() const;
    // The rows a write takes, and their positions in the row list.
    std::vector<std::size_t> scopeRowPositions(WriteScope scope) const;

    // Grid of the current tab: header row plus one row per tab row.
    int gridRowCount() const;
    std::string cellText(int gridRow, int column) const;
    RowState rowState(int gridRow) const;
    // Record of a grid row (null for the header or out of range).
    const model::ParamRecord* recordAt(int gridRow) const;

    // The date-and-time line above the grid: the controller's date and time from the cells
    // (11, 0) … (11, 5) in the short date and long time formats ("dd.MM.yyyy HH:mm:ss"),
    // empty when they are no valid date and time. showDateTime() takes it from the table;
    // it is done when a file's model is made and after every complete read (empty before),
    // so a read that fails half-way leaves the line as it was.
    void showDateTime();
    const std::string& dateTimeText() const { return m_dateTime; }

    // Cells whose values came from the controller (cellsReadByReadAll), set by every read
    // into the model; empty (every cell) for a file. A row outside them shows
    // kNotReadText as its value (column 5) instead of the table's.
    void setCellsRead(std::vector<bool> cells) { m_cellsRead = std::move(cells); }
    bool cellRead(int cell) const {
        return m_cellsRead.empty() || (cell >= 0 && static_cast<std::size_t>(cell) < m_cellsRead.size() &&
                                       m_cellsRead[static_cast<std::size_t>(cell)]);
    }
    // The values came from a controller (a read set the cells read), not from a file.
    bool valuesFromController() const { return !m_cellsRead.empty(); }
    // A row the user may edit, mark and write: access 3 and its value read. A cell the read
    // does not reach holds the table's default, which must never be sent as if it were the
    // controller's value put back.
    bool cellWritable(int cell) const;

    // Window caption, status line (result of the last write), highlight (row list position).
    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption) { m_caption = std::move(caption); }
    const std::string& statusText() const { return m_status; }
    void setStatusText(std::string text) { m_status = std::move(text); }
    std::optional<std::size_t> highlight() const { return m_highlight; }
    void setHighlight(std::optional<std::size_t> row) { m_highlight = row; }
    // Verify on, function 16 on, group addresses off; the window offers no control for them.
    const WriteOptions& writeOptions() const { return m_options; }
    WriteOptions& writeOptions() { return m_options; }

    // Selecting a cell (mouse): column 7 of a writable row opens its editor, column 6 toggles
    // the write mark. A key pressed in a cell: any key in column 7 opens the editor, Enter in
    // column 6 toggles. Read-only rows and other columns do nothing.
    CellAction selectCell(int gridRow, int column);
    CellAction keyInCell(int gridRow, int column, EditorKey key);

    // The open editor; keys go to it: Esc cancels, Enter accepts, backspace and accepted
    // characters edit the number, up and down move the list choice, the rest is ignored.
    const std::optional<CellEditor>& editor() const { return m_editor; }
    void editorKey(EditorKey key, std::string_view ch = {});
    // A view that edits the text itself (paste, cursor) hands the new text or line here.
    void setEditorText(std::string text);
    void setEditorChoice(int line);
    // Accept (also when the editor loses focus) / cancel; both close the editor.
    void acceptEdit();
    void cancelEdit();

    // "Записывать все" / "Не записывать ничего": the writable rows of the current tab.
    void markAll();
    void markNone();
    // "Восстановить заводские уставки": factory values from the description files, then every
    // writable row of the current tab is marked when its factory value differs from its value
    // (target := factory) and unmarked otherwise.
    void restoreFactory(const model::DescriptionFiles& files, const model::FamilyMap& map);
    void restoreFactory();

private:
    void buildTabs();
    void buildSingleTab();
    const SetpointRow* rowAtGrid(int gridRow) const;
    model::ParamRecord* mutableRecordAt(int gridRow);

    std::uint16_t m_version = 0;
    std::uint16_t m_family = 0;
    text::Locale m_locale;
    model::ParamTable m_table;
    std::vector<SetpointRow> m_rows;
    std::vector<Tab> m_tabs;
    std::size_t m_currentTab = 0;
    std::optional<std::size_t> m_highlight;
    std::string m_caption = kWindowCaption;
    std::string m_status;
    std::string m_dateTime;
    std::vector<bool> m_cellsRead;
    WriteOptions m_options;
    std::optional<CellEditor> m_editor;
};

}  // namespace lumo::setpoints
