#include "core/setpoints/table_model.h"

#include <algorithm>
#include <array>

#include "core/model/values.h"
#include "core/text/calendar.h"

namespace lumo::setpoints {
namespace {

constexpr int kMaxItem = 3096;
constexpr std::size_t kNameChars = 35;

bool isListed(const model::ParamRecord& r) { return r.item >= 1 && r.item <= kMaxItem; }

// The clock cells as "date time" in the locale's formats; empty when no valid date and time.
std::string clockText(const model::ParamTable& t, const text::Locale& locale) {
    const int hour = t.at(11, 0).value, minute = t.at(11, 1).value, second = t.at(11, 2).value;
    const int day = t.at(11, 3).value, month = t.at(11, 4).value;
    const std::int64_t year = 2000 + static_cast<std::int64_t>(t.at(11, 5).value);
    if (year < 1 || year > 9999 || !text::isValidDateTime(static_cast<int>(year), month, day, hour, minute, second))
        return {};
    return text::formatDate(static_cast<int>(year), month, day, locale.shortDate) + " " +
           text::formatTime(hour, minute, second, locale.longTime);
}

std::string cutChars(const std::string& s, std::size_t chars) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == chars) return s.substr(0, i);
    }
    return s;
}

// The three-digit code a name begins with, or -1.
int nameCode(const std::string& name) {
    if (name.size() < 3) return -1;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const char c = name[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return -1;
        code = code * 10 + (c - '0');
    }
    return code;
}

// The window hides these cells of a file's records as it does for the controller.
void hideAlways(model::ParamTable& table, std::uint16_t version) {
    if (version == 1304 || version == 1305) {
        table.at(3, 15).access = 0;
        table.at(3, 16).access = 0;
    }
    if (version == 1419) table.at(12, 21).access = 0;
}

}  // namespace

const char* columnHeader(int column) {
    static constexpr std::array<const char*, kGridColumns> kHeaders = {
        "Адрес",        "Наименование",     "Един. измер.", "Min значение",
        "Мах значение", "Текущее значение", "Записывать",   "Заданное значение"};
    if (column < 0 || column >= kGridColumns) return "";
    return kHeaders[static_cast<std::size_t>(column)];
}

int columnWidth(int column, int gridWidth, bool scrollBarShown) {
    static constexpr std::array<int, 7> kWidths = {50, 280, 80, 100, 100, 130, 80};
    if (column >= 0 && column < 7) return kWidths[static_cast<std::size_t>(column)];
    if (column != 7) return 0;
    int used = 0;
    for (int w : kWidths) used += w;
    return std::max(0, gridWidth - used - (scrollBarShown ? 28 : 12));
}

std::string menuName(std::uint16_t family, int menu) {
    static constexpr std::array<const char*, 8> k1405 = {
        "Режим работы",     "Настройка привода", "Защиты",         "Параметры установки",
        "Дискретные входы", "Таймеры, счетчики", "Журнал событий", "Система"};
    static constexpr std::array<const char*, 9> k1415 = {"Режим работы",        "Настройка привода", "Защиты",
                                                         "Параметры установки", "Дискретные входы",  "Телеметрия",
                                                         "Таймеры, счетчики",   "Журнал событий",    "Система"};
    static constexpr std::array<const char*, 8> k13xx = {"Режим работы",        "Настройка УМП", "Защиты",
                                                         "Параметры установки", "Входы/выходы",  "Таймеры/счетчики",
                                                         "Журнал событий",      "Система"};
    static constexpr std::array<const char*, 8> k12xx = {"Режим работы",        "Юстировка",    "Защиты",
                                                         "Параметры установки", "Входы/выходы", "Таймеры/счетчики",
                                                         "Журнал событий",      "Система"};
    if (menu < 1) return {};
    const auto i = static_cast<std::size_t>(menu - 1);
    auto pick = [i](const auto& names) { return i < names.size() ? std::string(names[i]) : std::string(); };
    switch (family) {
    case 1405:
    case 1409:
    case 1410:
    case 1412: return pick(k1405);
    case 1415:
    case 1417:
    case 1419:
    case 1421:
    case 1423:
    case 1424: return pick(k1415);
    case 1301:
    case 1302:
    case 1303:
    case 1304:
    case 1308: return pick(k13xx);
    case 1201:
    case 1202: return pick(k12xx);
    default: return {};
    }
}

std::string withProductWord(const std::string& name) {
    const auto pos = name.find("ЛУМО");
    if (pos == std::string::npos) return name;
    return cutChars(name.substr(0, pos) + "КСУ", kNameChars);
}

Toolbar toolbarFor(bool controllerAnswers, bool writing) {
    Toolbar t;
    if (writing) {
        t.stop = true;
        return t;
    }
    t.read = t.write = controllerAnswers;
    t.markAll = t.markNone = t.restore = true;
    return t;
}

TableModel::TableModel(std::uint16_t version, std::uint16_t family, text::Locale locale)
    : m_version(version), m_family(family), m_locale(std::move(locale)) {}

std::optional<TableModel> TableModel::ForVersion(std::uint16_t version, const model::FamilyMap& map,
                                                 text::Locale locale) {
    const auto family = map.familyOf(version);
    if (!family) return std::nullopt;
    TableModel m(version, *family, std::move(locale));
    m.build(true);  // the line stays empty until the controller is read
    return m;
}

TableModel TableModel::ForTable(model::ParamTable table, std::uint16_t version, std::uint16_t family,
                                text::Locale locale) {
    TableModel m(version, family, std::move(locale));
    m.m_table = std::move(table);
    m.showDateTime();
    m.build(false);
    return m;
}

TableModel TableModel::ForFile(const model::LoadedSetpoints& file, const std::string& pathText, text::Locale locale) {
    TableModel m = ForTable(file.table, file.version, file.family, std::move(locale));
    m.setCaption(std::string(kGridTitle) + " - " + pathText);
    return m;
}

void TableModel::build(bool fromFamily) {
    m_tabs.clear();
    m_rows.clear();
    m_editor.reset();
    if (fromFamily) {
        if (auto copy = windowTableCopy(m_family, m_version)) m_table = std::move(*copy);
    } else {
        hideAlways(m_table, m_version);
    }
    if (model::is13xx(m_family) || model::is12xx(m_family)) {
        for (int cell = 0; cell < model::kCells; ++cell) {
            auto& r = m_table.cell(cell);
            if (r.link != 0) r.link = 1 + model::cellIndex(cell / model::kParamsPerGroup, 3);
        }
    }
    m_rows = buildRows(m_table, m_family, m_version);
    if (m_family == 1202 || m_version == 1422) buildSingleTab();
    else buildTabs();
    for (auto& r : m_table.cells()) r.name = withProductWord(r.name);
    m_currentTab = 0;
}

void TableModel::buildTabs() {
    for (int m = 1; m <= 15; ++m) {
        const std::string caption = menuName(m_family, m);
        if (caption.empty()) continue;
        Tab tab{m, caption, {}};
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            const auto& r = m_table.cell(m_rows[i].cell);
            if (r.menu == m && isListed(r)) tab.rows.push_back(i);
        }
        std::stable_sort(tab.rows.begin(), tab.rows.end(), [this](std::size_t a, std::size_t b) {
            return m_table.cell(m_rows[a].cell).item < m_table.cell(m_rows[b].cell).item;
        });
        if (!tab.rows.empty()) m_tabs.push_back(std::move(tab));
    }
}

void TableModel::buildSingleTab() {
    Tab tab{0, kSingleTabCaption, {}};
    std::vector<bool> taken(m_rows.size(), false);
    const bool everyRowOfACode = m_family == 1202;
    for (int code = 0; code <= 999; ++code) {
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            if (taken[i] || nameCode(m_table.cell(m_rows[i].cell).name) != code) continue;
            tab.rows.push_back(i);
            taken[i] = true;
            if (!everyRowOfACode) break;
        }
    }
    std::vector<std::size_t> byMenu;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const auto& r = m_table.cell(m_rows[i].cell);
        if (r.menu >= 1 && r.menu <= 15 && isListed(r) && !menuName(m_family, r.menu).empty()) byMenu.push_back(i);
    }
    std::stable_sort(byMenu.begin(), byMenu.end(), [this](std::size_t a, std::size_t b) {
        const auto& ra = m_table.cell(m_rows[a].cell);
        const auto& rb = m_table.cell(m_rows[b].cell);
        return ra.menu != rb.menu ? ra.menu < rb.menu : ra.item < rb.item;
    });
    for (std::size_t i : byMenu)
        if (!taken[i]) tab.rows.push_back(i);
    if (!tab.rows.empty()) m_tabs.push_back(std::move(tab));
}

std::optional<std::size_t> TableModel::currentTab() const {
    if (m_tabs.empty()) return std::nullopt;
    return m_currentTab;
}

void TableModel::setCurrentTab(std::size_t tab) {
    cancelEdit();
    if (tab < m_tabs.size()) m_currentTab = tab;
}

std::vector<SetpointRow> TableModel::tabRows(std::size_t tab) const {
    std::vector<SetpointRow> out;
    if (tab >= m_tabs.size()) return out;
    for (std::size_t i : m_tabs[tab].rows) out.push_back(m_rows[i]);
    return out;
}

std::vector<SetpointRow> TableModel::currentTabRows() const {
    return m_tabs.empty() ? std::vector<SetpointRow>{} : tabRows(m_currentTab);
}

std::vector<std::size_t> TableModel::scopeRowPositions(WriteScope scope) const {
    if (m_tabs.empty()) return {};
    if (scope == WriteScope::CurrentTab) return m_tabs[m_currentTab].rows;
    std::vector<std::size_t> out;
    for (const auto& tab : m_tabs) out.insert(out.end(), tab.rows.begin(), tab.rows.end());
    return out;
}

int TableModel::gridRowCount() const {
    return 1 + (m_tabs.empty() ? 0 : static_cast<int>(m_tabs[m_currentTab].rows.size()));
}

const SetpointRow* TableModel::rowAtGrid(int gridRow) const {
    if (m_tabs.empty() || gridRow < 1) return nullptr;
    const auto& rows = m_tabs[m_currentTab].rows;
    const auto i = static_cast<std::size_t>(gridRow - 1);
    return i < rows.size() ? &m_rows[rows[i]] : nullptr;
}

const model::ParamRecord* TableModel::recordAt(int gridRow) const {
    const SetpointRow* row = rowAtGrid(gridRow);
    return row ? &m_table.cell(row->cell) : nullptr;
}

model::ParamRecord* TableModel::mutableRecordAt(int gridRow) {
    const SetpointRow* row = rowAtGrid(gridRow);
    return row ? &m_table.cell(row->cell) : nullptr;
}

std::string TableModel::cellText(int gridRow, int column) const {
    if (gridRow == 0) return columnHeader(column);
    const SetpointRow* row = rowAtGrid(gridRow);
    if (!row || column < 0 || column >= kGridColumns) return {};
    const auto& r = m_table.cell(row->cell);
    const bool number = r.isNumber();
    switch (column) {
    case 0: return row->addressText.substr(0, 5);
    case 1: return r.name;
    case 2: return number ? model::unitText(m_table, r) : std::string();
    case 3: return number ? model::numberText(r, r.min, m_locale) : std::string();
    case 4: return number ? model::numberText(r, r.max, m_locale) : std::string();
    case 5:
        if (!cellRead(row->cell)) return kNotReadText;
        if (row->cell == model::cellIndex(3, 0) && r.value >= 1424 && r.value <= 1426)
            return model::versionLabel(static_cast<std::uint16_t>(r.value));
        return model::valueText(r, r.value, m_locale);
    case 6:
        if (r.access != 3) return {};
        return r.write == 1 ? "Да" : "Нет";
    default:
        if (r.access != 3) return {};
        return model::valueText(r, r.target, m_locale);
    }
}

RowState TableModel::rowState(int gridRow) const {
    RowState s;
    const SetpointRow* row = rowAtGrid(gridRow);
    if (!row) return s;
    const auto& r = m_table.cell(row->cell);
    const auto position = static_cast<std::size_t>(row - m_rows.data());
    s.highlighted = m_highlight && *m_highlight == position;
    s.writable = cellWritable(row->cell);
    s.marked = r.write == 1;
    s.list = r.isList();
    return s;
}

bool TableModel::cellWritable(int cell) const {
    return cell >= 0 && cell < model::kGroups * model::kParamsPerGroup && m_table.cell(cell).access == 3 &&
           cellRead(cell);
}

void TableModel::showDateTime() { m_dateTime = clockText(m_table, m_locale); }

CellAction TableModel::selectCell(int gridRow, int column) {
    if (m_editor) acceptEdit();
    model::ParamRecord* r = mutableRecordAt(gridRow);
    const SetpointRow* row = rowAtGrid(gridRow);
    if (!r || !row || !cellWritable(row->cell)) return CellAction::None;
    if (column == 6) {
        r->write = r->write == 1 ? 0 : 1;
        return CellAction::WriteToggled;
    }
    if (column != 7) return CellAction::None;
    CellEditor e;
    e.tabRow = static_cast<std::size_t>(gridRow - 1);
    if (r->isList()) {
        e.type = CellEditor::Type::List;
        e.choices = listChoicesOf(*r);
        if (e.choices.labels.empty()) return CellAction::None;
        e.choice = choiceOf(e.choices, r->target);
    } else {
        e.text = numberEditorText(*r, m_locale);
    }
    m_editor = std::move(e);
    return CellAction::EditorOpened;
}

CellAction TableModel::keyInCell(int gridRow, int column, EditorKey key) {
    if (column == 7) return selectCell(gridRow, column);
    if (column == 6 && key == EditorKey::Enter) return selectCell(gridRow, column);
    return CellAction::None;
}

void TableModel::editorKey(EditorKey key, std::string_view ch) {
    if (!m_editor) return;
    if (key == EditorKey::Escape) return cancelEdit();
    if (key == EditorKey::Enter) return acceptEdit();
    auto& e = *m_editor;
    if (e.type == CellEditor::Type::List) {
        if (key == EditorKey::Up && e.choice > 0) --e.choice;
        if (key == EditorKey::Down && e.choice + 1 < static_cast<int>(e.choices.labels.size())) ++e.choice;
        return;
    }
    const model::ParamRecord* r = recordAt(static_cast<int>(e.tabRow) + 1);
    if (!r) return;
    if (key == EditorKey::Backspace) removeLastChar(e.text);
    if (key == EditorKey::Character && numberEditorAccepts(*r, e.text, ch, m_locale)) e.text += std::string(ch);
}

void TableModel::setEditorText(std::string text) {
    if (m_editor && m_editor->type == CellEditor::Type::Number) m_editor->text = std::move(text);
}

void TableModel::setEditorChoice(int line) {
    if (m_editor && m_editor->type == CellEditor::Type::List && line >= 0 &&
        line < static_cast<int>(m_editor->choices.labels.size()))
        m_editor->choice = line;
}

void TableModel::acceptEdit() {
    if (!m_editor) return;
    const CellEditor e = std::move(*m_editor);
    m_editor.reset();
    model::ParamRecord* r = mutableRecordAt(static_cast<int>(e.tabRow) + 1);
    if (!r) return;
    r->target = e.type == CellEditor::Type::List ? e.choices.first + e.choice : acceptedNumber(*r, e.text, m_locale);
    r->write = r->target != r->value ? 1 : 0;
}

void TableModel::cancelEdit() { m_editor.reset(); }

void TableModel::markAll() {
    for (const auto& row : currentTabRows())
        if (cellWritable(row.cell)) m_table.cell(row.cell).write = 1;
}

void TableModel::markNone() {
    for (const auto& row : currentTabRows()) m_table.cell(row.cell).write = 0;
}

void TableModel::restoreFactory(const model::DescriptionFiles& files, const model::FamilyMap& map) {
    if (m_tabs.empty()) return;
    files.applyFactoryValues(m_table, map);
    for (const auto& row : currentTabRows()) {
        auto& r = m_table.cell(row.cell);
        if (!cellWritable(row.cell)) continue;
        if (r.factory != r.value) {
            r.target = r.factory;
            r.write = 1;
        } else {
            r.write = 0;
        }
    }
}

void TableModel::restoreFactory() { restoreFactory(model::descriptionFiles(), model::familyMap()); }

}  // namespace lumo::setpoints
