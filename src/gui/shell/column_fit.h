#pragma once
// Column widths that never clip a caption. A column's nominal width (pixels of an 8-point
// font) is a lower bound: a caption or, where asked, the texts of the rows around the view
// widen the column beyond it.

class QTableView;

namespace lumo::gui {

// The width a column's caption needs, margins and sort mark included.
int captionWidth(const QTableView* view, int column);

// `width`, or the caption's width when that is more.
void setColumnWidthKeepingCaption(QTableView* view, int column, int width);

// The widest of `width`, the caption and the rows' texts. Qt measures the rows shown and
// up to a thousand more, so a long list costs no more than a short one.
void setColumnWidthToContents(QTableView* view, int column, int width);

}  // namespace lumo::gui
