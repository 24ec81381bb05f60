#include "gui/viewer/event_list_model.h"

#include "core/eventlog/list_document.h"

namespace lumo::gui {

QColor colourFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

EventListTableModel::EventListTableModel(const eventlog::ListDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(&document) {}

int EventListTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(m_document->list().lineCount());
}

int EventListTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(m_document->columnSet().size());
}

const EventListTableModel::Line& EventListTableModel::line(std::size_t n) const {
    Line& slot = m_cache[n % kCacheLines];
    if (slot.line == n) return slot;
    const std::vector<std::string> texts = m_document->lineTexts(n);
    slot.line = n;
    slot.texts.clear();
    slot.texts.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& t : texts) slot.texts.append(QString::fromStdString(t));
    slot.colour = colourFromBgr(eventlog::lineColour(texts));
    return slot;
}

QVariant EventListTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    if (role != Qt::DisplayRole && role != Qt::BackgroundRole) return {};
    const Line& l = line(static_cast<std::size_t>(index.row()));
    if (role == Qt::BackgroundRole) return l.colour;
    return index.column() < l.texts.size() ? l.texts[index.column()] : QString();
}

QVariant EventListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const auto& columns = m_document->columnSet().columns();
    if (section < 0 || static_cast<std::size_t>(section) >= columns.size()) return {};
    return QString::fromStdString(columns[static_cast<std::size_t>(section)].caption);
}

void EventListTableModel::reset() {
    beginResetModel();
    for (Line& l : m_cache) l.line = static_cast<std::size_t>(-1);
    endResetModel();
}

void EventListTableModel::textsChanged() {
    for (Line& l : m_cache) l.line = static_cast<std::size_t>(-1);
    const int rows = rowCount();
    const int columns = columnCount();
    if (rows > 0 && columns > 0) emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
}

}  // namespace lumo::gui
