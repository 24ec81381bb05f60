#include "gui/viewer/log_setpoints_tree_view.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace lumo::gui {
namespace {

constexpr int kGroupRole = Qt::UserRole;
constexpr int kParameterRole = Qt::UserRole + 1;

bool reactsToSelection(int number) {
    switch (number) {
    case 1201:
    case 1202:
    case 1303:
    case 1308:
    case 1415:
    case 1417:
    case 1419:
    case 1421:
    case 1423:
    case 1424:
    case 1427:
    case 1428: return true;
    default: return false;
    }
}

QTreeWidgetItem* makeItem(const analysis::TreeNode& node) {
    auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(node.text)});
    item->setData(0, kGroupRole, node.group);
    item->setData(0, kParameterRole, node.parameter);
    for (const auto& child : node.children) item->addChild(makeItem(child));
    return item;
}

}  // namespace

SetpointTreeView::SetpointTreeView(const analysis::SetpointTree* tree, QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    if (!tree) {
        setObjectName(QStringLiteral("TreeView"));
        return;
    }
    setObjectName(QString::fromStdString(tree->name));
    m_number = analysis::treeNumber(tree->name);
    m_showsOnSelection = reactsToSelection(m_number);

    QList<QTreeWidgetItem*> top;
    top.reserve(static_cast<qsizetype>(tree->roots.size()));
    for (const auto& root : tree->roots) top.append(makeItem(root));
    addTopLevelItems(top);
    // The menus open on their sections; the parameters stay folded until asked for.
    for (QTreeWidgetItem* item : top) item->setExpanded(true);

    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { emit nodeRequested(item); });
    if (m_showsOnSelection)
        connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
            if (current) emit nodeRequested(current);
        });
}

analysis::SetpointNodeRef SetpointTreeView::nodeOf(const QTreeWidgetItem* item) {
    analysis::SetpointNodeRef node;
    if (!item) return node;
    node.group = item->data(0, kGroupRole).toInt();
    node.parameter = item->data(0, kParameterRole).toInt();
    node.text = item->text(0).toStdString();
    return node;
}

void SetpointTreeView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (QTreeWidgetItem* item = currentItem()) emit nodeRequested(item);
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

}  // namespace lumo::gui
