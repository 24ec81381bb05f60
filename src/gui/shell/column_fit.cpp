#include "gui/shell/column_fit.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace lumo::gui {

int captionWidth(const QTableView* view, int column) { return view->horizontalHeader()->sectionSizeHint(column); }

void setColumnWidthKeepingCaption(QTableView* view, int column, int width) {
    view->setColumnWidth(column, std::max(width, captionWidth(view, column)));
}

void setColumnWidthToContents(QTableView* view, int column, int width) {
    // Public in the base class; the table view's own measure runs.
    const int rows = static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column);
    view->setColumnWidth(column, std::max({width, captionWidth(view, column), rows}));
}

}  // namespace lumo::gui
