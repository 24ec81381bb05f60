#pragma once
// The six-column table of the current-state window over one poll's copy of the controller
// state. The model never reads the live state the worker thread polls: it is handed a
// finished snapshot after each poll, so the table always shows one poll's values.

#include <QAbstractTableModel>

#include <memory>

#include "core/state/polling.h"
#include "core/text/locale.h"

namespace lumo::gui {

using StateSnapshot = std::shared_ptr<const state::CurrentState>;

class StateTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StateTableModel(text::Locale locale, QObject* parent = nullptr);

    // Shows `snapshot` (the rows do not change between polls of one window).
    void setSnapshot(StateSnapshot snapshot);
    const StateSnapshot& snapshot() const { return m_snapshot; }
    const text::Locale& locale() const { return m_locale; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of a cell (column 0-5), as shown.
    QString cellText(int row, int column) const;

private:
    text::Locale m_locale;
    StateSnapshot m_snapshot;
};

}  // namespace lumo::gui
