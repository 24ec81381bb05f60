#include "gui/viewer/statistics_chart.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QMessageBox>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include "core/analysis/stats_page.h"
#include "gui/shell/main_window.h"

namespace lumo::gui {
namespace {

ChartPrinterChooser& installedChooser() {
    static ChartPrinterChooser chooser;
    return chooser;
}

PrinterChoice askPrintDialog(QWidget* parent, QPrinter& printer) {
    // Without any printer the dialog could offer nothing to print on.
    if (QPrinterInfo::availablePrinters().isEmpty()) return PrinterChoice::NoPrinter;
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted ? PrinterChoice::Print : PrinterChoice::Cancel;
}

}  // namespace

StatisticsChart::StatisticsChart(QWidget* parent)
    : QWidget(parent), m_chart(new QChart), m_view(new QChartView(m_chart, this)), m_foot(new QLabel(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_chart->legend()->setAlignment(Qt::AlignRight);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    QFont titleFont = m_chart->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    m_chart->setTitleFont(titleFont);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit menuRequested(m_view->mapToGlobal(at)); });
    // Chart and foot make one white picture (what is printed and copied).
    m_chart->setBackgroundRoundness(0);
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_view->setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    m_foot->setTextFormat(Qt::PlainText);
    m_foot->setAlignment(Qt::AlignCenter);
    m_foot->setContentsMargins(0, 2, 0, 8);
    column->addWidget(m_view, 1);
    column->addWidget(m_foot);
}

void StatisticsChart::clear() {
    m_chart->removeAllSeries();
    m_series = nullptr;
    m_chart->setTitle(QString());
    m_title.clear();
    m_foot->clear();
}

void StatisticsChart::setPie(const QString& title, const std::vector<Slice>& slices, const QString& foot) {
    clear();
    m_series = new QPieSeries;
    m_series->setPieSize(0.62);
    for (const Slice& s : slices) {
        auto* slice = new QPieSlice(s.percent + QStringLiteral(" %"), s.value);
        slice->setBrush(s.colour);
        slice->setPen(QPen(Qt::black, 0.5));
        slice->setLabelVisible(s.value > 0);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        m_series->append(slice);
    }
    m_chart->addSeries(m_series);
    // The slices carry their percentages; the legend names them.
    const QList<QLegendMarker*> markers = m_chart->legend()->markers(m_series);
    for (qsizetype i = 0; i < markers.size() && i < static_cast<qsizetype>(slices.size()); ++i)
        markers[i]->setLabel(slices[static_cast<std::size_t>(i)].label);
    // The chart lays its title out as rich text; the texts' double blanks stay.
    m_title = title;
    m_chart->setTitle(QStringLiteral("<span style=\"white-space:pre\">") + title.toHtmlEscaped() +
                      QStringLiteral("</span>"));
    m_foot->setText(foot);
}

QString StatisticsChart::title() const { return m_title; }
QString StatisticsChart::foot() const { return m_foot->text(); }

QStringList StatisticsChart::legendLabels() const {
    QStringList labels;
    if (!m_series) return labels;
    for (const QLegendMarker* marker : m_chart->legend()->markers(m_series)) labels << marker->label();
    return labels;
}

QImage StatisticsChart::picture() const { return const_cast<StatisticsChart*>(this)->grab().toImage(); }

void StatisticsChart::paintOnto(QPrinter& printer, QPainter& painter) const {
    // The painter's origin is the top left corner of the printable area.
    const QRect page(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    // The chart keeps the proportions it has on the screen, as wide as the page allows.
    const QSize shown = m_view->size().isEmpty() ? QSize(640, 480) : m_view->size();
    const QSize chartSize = shown.scaled(page.width(), page.height() * 3 / 4, Qt::KeepAspectRatio);
    const QRect chartRect(page.left() + (page.width() - chartSize.width()) / 2, page.top(), chartSize.width(),
                          chartSize.height());
    m_view->render(&painter, chartRect, m_view->viewport()->rect());
    if (!m_foot->text().isEmpty()) {
        QFont font = m_foot->font();
        painter.setFont(font);
        const int footHeight = painter.fontMetrics().height() * 2;
        painter.setPen(Qt::black);
        painter.drawText(QRect(page.left(), chartRect.bottom(), page.width(), footHeight), Qt::AlignCenter,
                         m_foot->text());
    }
}

void setChartPrinterChooser(ChartPrinterChooser chooser) { installedChooser() = std::move(chooser); }

bool printStatisticsChart(QWidget* parent, const StatisticsChart& chart) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    const ChartPrinterChooser& chooser = installedChooser();
    const PrinterChoice choice = chooser ? chooser(parent, printer) : askPrintDialog(parent, printer);
    if (choice == PrinterChoice::Cancel) return false;
    QPainter painter;
    if (choice == PrinterChoice::NoPrinter || !printer.isValid() || !painter.begin(&printer)) {
        QMessageBox::warning(parent, MainWindow::caption(), QString::fromUtf8(analysis::page_text::kPrinterMissing));
        return false;
    }
    chart.paintOnto(printer, painter);
    return painter.end();
}

}  // namespace lumo::gui
