#include "print/report_painter.h"

#include "core/text/atomic_file.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lumo::print {

namespace {

using reports::PrintedReport;
using reports::ReportColumn;
using reports::ReportRow;

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QFont reportFont(double points, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStretch(QFont::SemiCondensed);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Report units of the tree levels (the designed form's pixels, 96 to the inch).
constexpr int kLevelIndent[] = {3, 42, 82, 122, 162, 202};

class ReportPainter {
public:
    ReportPainter(QPainter& painter, QPagedPaintDevice& device, const PrintedReport& report, const QString& printTime)
        : m_p(painter), m_device(device), m_r(report), m_printTime(printTime) {
        m_dpi = device.logicalDpiY();
        const bool wide = report.columns.size() > 12;
        m_body = reportFont(wide ? 6.5 : 8);
        m_bodyBold = reportFont(wide ? 6.5 : 8, true);
        m_small = reportFont(7);
        m_title = reportFont(10, true);
        m_titlePlain = reportFont(9);
        m_bodyMetrics = metrics(m_body);
        m_bodyBoldMetrics = metrics(m_bodyBold);
    }

    int paint() {
        layoutColumns();
        startPage();
        paintTitle();
        if (m_r.chart) paintChart();
        paintHeadings();
        for (const ReportRow& row : m_r.rows) paintRow(row);
        finishPage();
        return m_pages;
    }

private:
    double mm(double v) const { return v * m_dpi / 25.4; }
    double width() const { return m_device.width(); }
    double height() const { return m_device.height(); }
    QFontMetricsF metrics(const QFont& f) const { return QFontMetricsF(f, &m_device); }

    // The lines a text takes in `w`: broken at word boundaries, or anywhere when a word
    // alone is wider than the column.
    QStringList wrap(const QString& text, const QFont& font, const QFontMetricsF& fm, double w) const {
        if (text.isEmpty()) return {};
        if (fm.horizontalAdvance(text) <= w && !text.contains(QLatin1Char('\n'))) return {text};
        QStringList lines;
        QTextLayout layout(text, font, &m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1.0, w));
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        return lines;
    }

    void layoutColumns() {
        double total = 0;
        for (const ReportColumn& c : m_r.columns) total += c.width;
        if (total <= 0) total = 1;
        double x = 0;
        for (const ReportColumn& c : m_r.columns) {
            m_x.push_back(x);
            const double w = width() * c.width / total;
            m_w.push_back(w);
            x += w;
        }
        m_x.push_back(x);
        m_pad = mm(0.5);
    }

    double footerHeight() const { return 2 * metrics(m_small).lineSpacing() + mm(2); }

    void startPage() {
        if (m_pages > 0) m_device.newPage();
        ++m_pages;
        m_y = 0;
        const QFontMetricsF fm = metrics(m_small);
        m_p.setFont(m_small);
        m_p.setPen(Qt::black);
        m_p.drawText(QPointF(0, fm.ascent()), fm.elidedText(qs(m_r.page.header), Qt::ElideRight, width()));
        m_y = fm.lineSpacing() + mm(0.5);
        m_p.drawLine(QPointF(0, m_y), QPointF(width(), m_y));
        m_y += mm(1.5);
        m_bottom = height() - footerHeight();
    }

    void finishPage() {
        const QFontMetricsF fm = metrics(m_small);
        double y = height() - 2 * fm.lineSpacing();
        m_p.setFont(m_small);
        m_p.setPen(Qt::black);
        m_p.drawLine(QPointF(0, y - mm(1)), QPointF(width(), y - mm(1)));
        const double half = width() / 2 - mm(2);
        const QString right = qs(m_r.footerRight);
        m_p.drawText(QPointF(0, y + fm.ascent()), fm.elidedText(qs(m_r.footerLeft), Qt::ElideMiddle, half));
        m_p.drawText(QPointF(width() - fm.horizontalAdvance(right), y + fm.ascent()), right);
        y += fm.lineSpacing();
        m_p.drawText(QPointF(0, y + fm.ascent()), m_printTime);
        QString page = QStringLiteral("Стр. %1").arg(m_pages);
        if (m_r.supplement) page = QString::fromUtf8(reports::kSupplementLabel) + QStringLiteral("    ") + page;
        m_p.drawText(QPointF(width() - fm.horizontalAdvance(page), y + fm.ascent()), page);
    }

    void newPage() {
        finishPage();
        startPage();
        paintHeadings();
    }

    void paintTitle() {
        for (const reports::TitleLine& t : m_r.title) {
            const QFont& font = t.bold ? m_title : m_titlePlain;
            const QFontMetricsF fm = metrics(font);
            m_p.setFont(font);
            const QStringList lines = wrap(qs(t.text), font, fm, width());
            if (lines.isEmpty()) m_y += fm.lineSpacing();
            for (const QString& line : lines) {
                const double x = t.centred ? (width() - fm.horizontalAdvance(line)) / 2 : 0;
                m_p.drawText(QPointF(std::max(0.0, x), m_y + fm.ascent()), line);
                m_y += fm.lineSpacing();
            }
        }
        m_y += mm(2);
    }

    // The cells of one band wrapped into their columns, and the band's height.
    struct Band {
        std::vector<QStringList> lines;
        double height = 0;
    };

    Band layoutBand(const std::vector<QString>& cells, const QFont& font, const QFontMetricsF& fm, int level) const {
        Band b;
        b.lines.resize(m_r.columns.size());
        qsizetype most = 1;
        for (std::size_t c = 0; c < m_r.columns.size(); ++c) {
            const double indent = c == 0 ? levelIndent(level) : 0;
            if (c < cells.size()) b.lines[c] = wrap(cells[c], font, fm, m_w[c] - 2 * m_pad - indent);
            most = std::max(most, b.lines[c].size());
        }
        b.height = static_cast<double>(most) * fm.lineSpacing() + 2 * m_pad;
        return b;
    }

    void paintBand(const Band& b, const QFont& font, const QFontMetricsF& fm, int level) {
        m_p.setFont(font);
        for (std::size_t c = 0; c < b.lines.size(); ++c) {
            const double indent = c == 0 ? levelIndent(level) : 0;
            double y = m_y + m_pad + fm.ascent();
            for (const QString& line : b.lines[c]) {
                m_p.drawText(QPointF(m_x[c] + m_pad + indent, y), line);
                y += fm.lineSpacing();
            }
        }
    }

    double levelIndent(int level) const {
        return level <= 0 ? 0 : mm(kLevelIndent[std::clamp(level, 0, 5)] * 25.4 / 96);
    }

    void rules(double top, double bottom) {
        for (std::size_t c = 0; c < m_r.columns.size(); ++c)
            if (m_r.columns[c].ruled) m_p.drawLine(QPointF(m_x[c], top), QPointF(m_x[c], bottom));
        m_p.drawLine(QPointF(m_x.back(), top), QPointF(m_x.back(), bottom));
    }

    void paintHeadings() {
        if (m_r.columns.empty()) return;
        std::vector<QString> cells;
        for (const ReportColumn& c : m_r.columns) cells.push_back(qs(c.heading));
        const Band b = layoutBand(cells, m_bodyBold, m_bodyBoldMetrics, 0);
        const double h = b.height;
        m_p.setPen(QPen(Qt::black, mm(0.2)));
        m_p.fillRect(QRectF(0, m_y, width(), h), QColor(235, 235, 235));
        paintBand(b, m_bodyBold, m_bodyBoldMetrics, 0);
        m_p.drawLine(QPointF(0, m_y), QPointF(width(), m_y));
        rules(m_y, m_y + h);
        m_y += h;
        m_p.drawLine(QPointF(0, m_y), QPointF(width(), m_y));
    }

    void paintRow(const ReportRow& row) {
        std::vector<QString> cells;
        cells.reserve(row.cells.size());
        for (const std::string& c : row.cells) cells.push_back(qs(c));
        const Band b = layoutBand(cells, m_body, m_bodyMetrics, row.level);
        const double h = b.height;
        if (m_y + h > m_bottom) newPage();
        paintBand(b, m_body, m_bodyMetrics, row.level);
        m_p.setPen(QPen(Qt::black, mm(0.1)));
        rules(m_y, m_y + h);
        m_y += h;
        m_p.setPen(QPen(QColor(160, 160, 160), mm(0.1)));
        m_p.drawLine(QPointF(0, m_y), QPointF(width(), m_y));
        m_p.setPen(Qt::black);
    }

    QString timeLabel(double ms) const {
        const QDateTime t = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(static_cast<qint64>(ms));
        return t.toString(QStringLiteral("dd.MM.yyyy\nHH:mm:ss"));
    }

    void paintChart() {
        const reports::ReportChart& chart = *m_r.chart;
        const QFontMetricsF fm = metrics(m_small);
        // The chart takes the page below the title, less room for the axis labels.
        const double labelW = fm.horizontalAdvance(QStringLiteral("-0000000.0")) + mm(1);
        const QRectF area(labelW, m_y, width() - labelW - mm(2), m_bottom - m_y - 2 * fm.lineSpacing() - mm(6));
        if (area.height() <= mm(20)) return;
        m_p.setFont(m_small);
        m_p.setPen(QPen(Qt::black, mm(0.2)));
        m_p.drawRect(area);
        const double t0 = chart.timeMin, t1 = chart.timeMax > chart.timeMin ? chart.timeMax : chart.timeMin + 1;
        double v0 = chart.valueMin, v1 = chart.valueMax;
        if (v1 <= v0) v1 = v0 + 1;
        const auto px = [&](double t) { return area.left() + (t - t0) / (t1 - t0) * area.width(); };
        const auto py = [&](double v) { return area.bottom() - (v - v0) / (v1 - v0) * area.height(); };
        constexpr int kTicks = 5;
        for (int i = 0; i <= kTicks; ++i) {
            const double v = v0 + (v1 - v0) * i / kTicks;
            const double y = py(v);
            m_p.setPen(QPen(QColor(210, 210, 210), mm(0.1)));
            m_p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
            m_p.setPen(Qt::black);
            const QString label = QLocale(QLocale::Russian).toString(v, 'f', 1);
            m_p.drawText(QPointF(area.left() - mm(1) - fm.horizontalAdvance(label), y + fm.ascent() / 2), label);
            const double t = t0 + (t1 - t0) * i / kTicks;
            const double x = px(t);
            m_p.setPen(QPen(QColor(210, 210, 210), mm(0.1)));
            m_p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
            m_p.setPen(Qt::black);
            const QStringList parts = timeLabel(t).split(QLatin1Char('\n'));
            for (int k = 0; k < parts.size(); ++k) {
                const double w = fm.horizontalAdvance(parts[k]);
                const double lx = std::clamp(x - w / 2, 0.0, width() - w);
                m_p.drawText(QPointF(lx, area.bottom() + mm(1) + fm.ascent() + k * fm.lineSpacing()), parts[k]);
            }
        }
        m_p.save();
        m_p.setClipRect(area);
        double legendY = area.top() + mm(1);
        for (const reports::ReportSeries& s : chart.series) {
            const QColor colour(static_cast<int>(s.colour & 0xFF), static_cast<int>((s.colour >> 8) & 0xFF),
                                static_cast<int>((s.colour >> 16) & 0xFF));
            QPainterPath path;
            bool first = true;
            for (const auto& [t, v] : s.points) {
                const QPointF p(px(static_cast<double>(t)), py(v));
                if (first) path.moveTo(p);
                else path.lineTo(p);
                first = false;
            }
            m_p.setPen(QPen(colour, mm(0.3)));
            m_p.drawPath(path);
            const QString title = qs(s.title);
            m_p.fillRect(QRectF(area.right() - mm(40), legendY, mm(4), fm.ascent()), colour);
            m_p.setPen(Qt::black);
            m_p.drawText(QPointF(area.right() - mm(35), legendY + fm.ascent()),
                         fm.elidedText(title, Qt::ElideRight, mm(34)));
            legendY += fm.lineSpacing();
        }
        m_p.restore();
        m_y = m_bottom;
    }

    QPainter& m_p;
    QPagedPaintDevice& m_device;
    const PrintedReport& m_r;
    QString m_printTime;
    double m_dpi = 300;
    QFont m_body, m_bodyBold, m_small, m_title, m_titlePlain;
    QFontMetricsF m_bodyMetrics{QFont()};
    QFontMetricsF m_bodyBoldMetrics{QFont()};
    std::vector<double> m_x, m_w;
    double m_pad = 0;
    double m_y = 0;
    double m_bottom = 0;
    int m_pages = 0;
};

}  // namespace

QPageLayout pageLayoutFor(const PrintedReport& report) {
    const auto& p = report.page;
    return QPageLayout(
        QPageSize(QPageSize::A4),
        p.orientation == reports::Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(p.marginLeft, p.marginTop, p.marginRight, p.marginBottom), QPageLayout::Millimeter);
}

int paintReports(QPagedPaintDevice& device, const std::vector<PrintedReport>& reports, const QString& printTime) {
    if (reports.empty()) return 0;
    device.setPageLayout(pageLayoutFor(reports.front()));
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    int pages = 0;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (i > 0) {
            device.setPageLayout(pageLayoutFor(reports[i]));
            device.newPage();
        }
        ReportPainter one(painter, device, reports[i], printTime);
        pages += one.paint();
    }
    painter.end();
    return pages;
}

bool writeReportsPdf(const std::filesystem::path& file, const std::vector<PrintedReport>& reports,
                     const QString& printTime, std::string* error, int* pages) {
    const QString name = QString::fromStdString(file.string());
    const auto fail = [&](const QString& why) {
        if (error)
            *error = (QStringLiteral("Не удалось записать файл ") + name + QStringLiteral(": ") + why).toStdString();
        return false;
    };
    // Laid out in memory, then written by the one atomic writer like every other file.
    QByteArray bytes;
    QBuffer out(&bytes);
    if (!out.open(QIODevice::WriteOnly)) return fail(out.errorString());
    int painted = 0;
    {
        QPdfWriter writer(&out);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("lumo"));
        writer.setTitle(reports.empty() ? QString() : qs(reports.front().jobTitle));
        painted = paintReports(writer, reports, printTime);
    }
    if (painted == 0) return fail(QStringLiteral("нечего печатать"));
    out.close();
    const Outcome written =
        text::writeFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written) {
        if (error) *error = written.text();
        return false;
    }
    if (pages) *pages = painted;
    return true;
}

QString printTimeNow() { return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")); }

std::unique_ptr<QGuiApplication> makeOffscreenApplication(int& argc, char** argv) {
    if (QCoreApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace lumo::print
