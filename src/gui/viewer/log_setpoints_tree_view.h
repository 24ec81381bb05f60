#pragma once
// The setpoint tree of the page "Уставки" (`TreeView1421` and its kin): the tree the core
// built for the log's version (analysis::shownTree, version edits applied), one item per
// node, each item carrying the node's group and parameter. The view asks for its node to
// be shown (ShowSetpointNode) on a click and on the Enter key; the trees 1201, 1202,
// 1303, 1308, 1415, 1417, 1419, 1421, 1423, 1424, 1427 and 1428 also when the selected
// node changes, the others only on those two.

#include <QTreeWidget>

#include "core/analysis/log_setpoints_panel.h"
#include "core/analysis/setpoint_tree.h"

namespace lumo::gui {

class SetpointTreeView : public QTreeWidget {
    Q_OBJECT
public:
    // An empty view (named "TreeView") when the version has no tree.
    SetpointTreeView(const analysis::SetpointTree* tree, QWidget* parent = nullptr);

    // The number of the tree (1421 for "TreeView1421"); 0 without a tree.
    int treeNumber() const { return m_number; }
    // Whether a change of the selected node shows it (see above).
    bool showsOnSelectionChange() const { return m_showsOnSelection; }
    // The node of an item, as the panel needs it; a heading for null.
    static analysis::SetpointNodeRef nodeOf(const QTreeWidgetItem* item);

signals:
    // The node of `item` is to be shown in the parameter panel.
    void nodeRequested(QTreeWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_number = 0;
    bool m_showsOnSelection = false;
};

}  // namespace lumo::gui
