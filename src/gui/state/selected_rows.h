#pragma once
// The rows a window's export takes from its grid: those of the selection from its top row
// to its bottom row, or the current row when nothing is selected (the first row when there
// is no current row either), so that an export always has at least one data row while the
// grid has any.

#include <cstddef>
#include <vector>

class QTableView;

namespace lumo::gui {

std::vector<std::size_t> selectedGridRows(const QTableView* view);

}  // namespace lumo::gui
