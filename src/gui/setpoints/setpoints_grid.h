#pragma once
// The setpoints grid as Qt sees it: a table model over the current tab of the window's core
// model (the core's header row becomes the view's header) and the delegate that opens the
// core's in-cell editor in column 7 (a line edit whose keys the core accepts or refuses, or a
// drop-down list for list settings).

#include <QAbstractTableModel>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <string>
#include <vector>

#include "core/setpoints/compare.h"
#include "core/setpoints/table_model.h"

namespace lumo::gui {

class SetpointsGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SetpointsGrid(setpoints::TableModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The core model changed (tab, read, write, marks): show it again.
    void refresh();

    setpoints::TableModel& core() { return m_model; }

    // Cells (per cell index) whose value differs from a compared file, with the file's value
    // text: their rows are painted kDifferenceColour and tell the file's value as tool tip.
    // Empty vectors: no comparison.
    void setComparison(std::vector<bool> differs, std::vector<std::string> otherTexts);

private:
    // The cell of a grid row that differs, or -1.
    int differs(int gridRow) const;
    setpoints::TableModel& m_model;
    std::vector<bool> m_differs;
    std::vector<std::string> m_otherTexts;
};

// The number editor: every key goes through the core's editor, so a refused character never
// reaches the text.
class SetpointNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    SetpointNumberEdit(setpoints::TableModel& model, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    setpoints::TableModel& m_model;
};

class SetpointsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    SetpointsDelegate(SetpointsGrid& grid, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

private:
    SetpointsGrid& m_grid;
};

}  // namespace lumo::gui
