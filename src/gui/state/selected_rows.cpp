#include "gui/state/selected_rows.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>
#include <climits>

namespace lumo::gui {

std::vector<std::size_t> selectedGridRows(const QTableView* view) {
    std::vector<std::size_t> rows;
    const int count = view && view->model() ? view->model()->rowCount() : 0;
    if (count <= 0) return rows;
    int top = INT_MAX;
    int bottom = -1;
    if (const auto* selection = view->selectionModel()) {
        for (const auto& range : selection->selection()) {
            top = std::min(top, range.top());
            bottom = std::max(bottom, range.bottom());
        }
    }
    if (bottom < 0) {
        const QModelIndex current = view->currentIndex();
        top = bottom = current.isValid() ? current.row() : 0;
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, count - 1);
    for (int r = top; r <= bottom; ++r) rows.push_back(static_cast<std::size_t>(r));
    return rows;
}

}  // namespace lumo::gui
