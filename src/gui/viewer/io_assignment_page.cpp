// IoAssignmentPage (declared with the setpoints page in log_setpoints_page.h).

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/eventlog/io_assignment.h"
#include "core/eventlog/list_document.h"
#include "gui/shell/qt_text.h"
#include "gui/viewer/log_setpoints_page.h"

namespace lumo::gui {

IoAssignmentPage::IoAssignmentPage(const eventlog::ListDocument& document, QWidget* parent)
    : QWidget(parent), m_grid(new QTableWidget(this)) {
    const eventlog::IoAssignmentTable table = eventlog::buildIoAssignment(document.history(), document.locale());
    m_grid->setObjectName(QStringLiteral("ioAssignmentGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setColumnCount(static_cast<int>(table.captions.size()));
    QStringList captions;
    for (const auto& c : table.captions) captions << q(c);
    m_grid->setHorizontalHeaderLabels(captions);
    m_grid->setRowCount(static_cast<int>(table.rows.size()));
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        for (std::size_t c = 0; c < table.rows[r].size() && c < table.captions.size(); ++c)
            m_grid->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(q(table.rows[r][c])));
    m_grid->resizeColumnsToContents();
    m_grid->resizeRowsToContents();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // The grid takes the width it asks for (up to its maximum) before the blank beside it.
    layout->addWidget(m_grid, 1000);
    layout->addStretch(1);
}

void IoAssignmentPage::fitWidth() {
    int columns = 0;
    for (int c = 0; c < m_grid->columnCount(); ++c) columns += m_grid->columnWidth(c);
    const int frame = 2 * m_grid->frameWidth();
    int rows = m_grid->horizontalHeader()->height();
    for (int r = 0; r < m_grid->rowCount(); ++r) rows += m_grid->rowHeight(r);
    const int height = this->height() - layout()->contentsMargins().top() - layout()->contentsMargins().bottom();
    int wanted = columns + frame;
    // Room for the vertical scroll bar only when the rows do not fit.
    if (rows + frame > height) wanted += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
    // A maximum, not a fixed width: the page may be narrower than the columns.
    m_grid->setMaximumWidth(wanted);
}

void IoAssignmentPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitWidth();
}

void IoAssignmentPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitWidth();
}

}  // namespace lumo::gui
