#include "gui/setpoints/setpoints_grid.h"
#include "gui/shell/qt_text.h"

#include <QColor>
#include <QComboBox>
#include <QKeyEvent>

namespace lumo::gui {

SetpointsGrid::SetpointsGrid(setpoints::TableModel& model, QObject* parent)
    : QAbstractTableModel(parent), m_model(model) {}

int SetpointsGrid::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return std::max(0, m_model.gridRowCount() - 1);
}

int SetpointsGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : setpoints::kGridColumns;
}

QVariant SetpointsGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int gridRow = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole: return q(m_model.cellText(gridRow, index.column()));
    case Qt::BackgroundRole:
        if (index.column() >= 1 && m_model.rowState(gridRow).highlighted) {
            const auto c = setpoints::kHighlightColour;  // 0xBBGGRR
            return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                          static_cast<int>((c >> 16) & 0xFF));
        }
        if (differs(gridRow) >= 0) {
            const auto c = setpoints::kDifferenceColour;
            return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                          static_cast<int>((c >> 16) & 0xFF));
        }
        return {};
    case Qt::ToolTipRole:
        if (const int cell = differs(gridRow); cell >= 0)
            return QStringLiteral("В файле: ") + q(m_otherTexts[static_cast<std::size_t>(cell)]);
        return {};
    case Qt::ForegroundRole:
        if (index.column() >= 1 && m_model.rowState(gridRow).highlighted) return QColor(Qt::black);
        return {};
    default: return {};
    }
}

QVariant SetpointsGrid::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return q(m_model.cellText(0, section));
    return {};
}

Qt::ItemFlags SetpointsGrid::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 7 && m_model.rowState(index.row() + 1).writable) f |= Qt::ItemIsEditable;
    return f;
}

void SetpointsGrid::setComparison(std::vector<bool> differs, std::vector<std::string> otherTexts) {
    m_differs = std::move(differs);
    m_otherTexts = std::move(otherTexts);
}

int SetpointsGrid::differs(int gridRow) const {
    const auto tab = m_model.currentTab();
    if (m_differs.empty() || !tab || gridRow < 1) return -1;
    const auto& positions = m_model.tabs()[*tab].rows;
    const auto i = static_cast<std::size_t>(gridRow - 1);
    if (i >= positions.size()) return -1;
    const int cell = m_model.rows()[positions[i]].cell;
    const auto c = static_cast<std::size_t>(cell);
    return c < m_differs.size() && m_differs[c] && c < m_otherTexts.size() ? cell : -1;
}

void SetpointsGrid::refresh() {
    beginResetModel();
    endResetModel();
}

SetpointNumberEdit::SetpointNumberEdit(setpoints::TableModel& model, QWidget* parent)
    : QLineEdit(parent), m_model(model) {
    setMaxLength(static_cast<int>(setpoints::kNumberEditorChars));
    // Every character goes through the core's key rules: no pasting around them.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

void SetpointNumberEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    // A selection over the whole text (the editor opens so, Ctrl+A makes it) is replaced by
    // what is typed, as in every edit field: appending to it would mark a value for writing
    // that the user never typed.
    const bool replaceAll = hasSelectedText() && selectedText() == text();
    // Enter and Esc belong to the delegate (accept / cancel); cursor keys stay the edit's own.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab: QLineEdit::keyPressEvent(event); return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (!m_model.editor()) return;
        if (replaceAll) m_model.setEditorText(std::string());
        else if (event->key() == Qt::Key_Backspace) m_model.editorKey(setpoints::EditorKey::Backspace);
        break;
    default: {
        const QString t = event->text();
        if (t.isEmpty() || !t.at(0).isPrint() || !m_model.editor()) {
            event->ignore();
            return;
        }
        if (replaceAll) {
            // The editor's rules decide from an empty text; a refused character keeps the old one.
            const std::string before = m_model.editor()->text;
            m_model.setEditorText(std::string());
            m_model.editorKey(setpoints::EditorKey::Character, t.toStdString());
            if (m_model.editor() && m_model.editor()->text.empty()) {
                m_model.setEditorText(before);
                event->accept();
                return;
            }
        } else {
            m_model.editorKey(setpoints::EditorKey::Character, t.toStdString());
        }
        break;
    }
    }
    if (m_model.editor()) setText(QString::fromStdString(m_model.editor()->text));
    event->accept();
}

SetpointsDelegate::SetpointsDelegate(SetpointsGrid& grid, QObject* parent)
    : QStyledItemDelegate(parent), m_grid(grid) {}

QWidget* SetpointsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    auto& core = m_grid.core();
    if (core.selectCell(index.row() + 1, index.column()) != setpoints::CellAction::EditorOpened || !core.editor())
        return nullptr;
    const auto& ed = *core.editor();
    if (ed.type == setpoints::CellEditor::Type::List) {
        auto* box = new QComboBox(parent);
        for (const auto& label : ed.choices.labels) box->addItem(QString::fromStdString(label));
        // The core follows the choice, so that a command taking the open editor takes it.
        connect(box, &QComboBox::currentIndexChanged, box, [&core](int line) { core.setEditorChoice(line); });
        return box;
    }
    return new SetpointNumberEdit(core, parent);
}

void SetpointsDelegate::setEditorData(QWidget* editor, const QModelIndex&) const {
    auto& core = m_grid.core();
    if (!core.editor()) return;
    if (auto* box = qobject_cast<QComboBox*>(editor)) box->setCurrentIndex(core.editor()->choice);
    else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(QString::fromStdString(core.editor()->text));
        edit->selectAll();  // typing replaces the value, as in every edit field
    }
}

void SetpointsDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    auto& core = m_grid.core();
    if (!core.editor()) return;
    if (auto* box = qobject_cast<QComboBox*>(editor)) core.setEditorChoice(std::max(0, box->currentIndex()));
    core.acceptEdit();
    emit m_grid.dataChanged(m_grid.index(index.row(), 0), m_grid.index(index.row(), setpoints::kGridColumns - 1));
}

void SetpointsDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Closed without accepting (Esc): the core's editor goes with the widget.
    if (m_grid.core().editor()) m_grid.core().cancelEdit();
    QStyledItemDelegate::destroyEditor(editor, index);
}

}  // namespace lumo::gui
