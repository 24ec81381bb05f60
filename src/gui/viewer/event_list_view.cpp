#include "gui/viewer/event_list_view.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace lumo::gui {

EventListView::EventListView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("eventList"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setShowGrid(true);
    // One row height for every line: the view then never measures rows.
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 4);
    rows->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

std::size_t EventListView::topLine() const {
    const int row = rowAt(0);
    return row < 0 ? 0 : static_cast<std::size_t>(row);
}

std::size_t EventListView::pageLines() const {
    const int h = verticalHeader()->defaultSectionSize();
    const int lines = h > 0 ? viewport()->height() / h : 1;
    return lines < 1 ? 1 : static_cast<std::size_t>(lines);
}

void EventListView::keyPressEvent(QKeyEvent* event) {
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    if (alt && event->key() == Qt::Key_Home) {
        emit altHomePressed();
        event->accept();
        return;
    }
    if (alt && event->key() == Qt::Key_End) {
        emit altEndPressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void EventListView::mousePressEvent(QMouseEvent* event) {
    m_inMousePress = true;
    QTableView::mousePressEvent(event);
    m_inMousePress = false;
}

void EventListView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    emit viewportMoved();
}

void EventListView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dy != 0) emit viewportMoved();
}

}  // namespace lumo::gui
