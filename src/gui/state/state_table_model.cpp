#include "gui/state/state_table_model.h"

namespace lumo::gui {

StateTableModel::StateTableModel(text::Locale locale, QObject* parent)
    : QAbstractTableModel(parent), m_locale(std::move(locale)) {}

void StateTableModel::setSnapshot(StateSnapshot snapshot) {
    const bool sameRows = m_snapshot && snapshot && m_snapshot->rows().size() == snapshot->rows().size();
    if (sameRows) {
        m_snapshot = std::move(snapshot);
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    m_snapshot = std::move(snapshot);
    endResetModel();
}

int StateTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_snapshot) return 0;
    return static_cast<int>(m_snapshot->rows().size());
}

int StateTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(state::kColumnHeaders.size());
}

QString StateTableModel::cellText(int row, int column) const {
    if (!m_snapshot || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return QString::fromStdString(m_snapshot->text(static_cast<std::size_t>(row), column, m_locale));
}

QVariant StateTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant StateTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount())
        return QString::fromUtf8(
            state::kColumnHeaders[static_cast<std::size_t>(section)].data(),
            static_cast<qsizetype>(state::kColumnHeaders[static_cast<std::size_t>(section)].size()));
    return {};
}

}  // namespace lumo::gui
