// The export command of the current-state and setpoints windows, inside a main window:
// the save dialog's proposal (folder Archivs/Report, the proposed name, the format's filter),
// the CSV file's Windows-1251 lines, the spreadsheet read back by an independent reader
// (python3-xlrd, skipped when missing), the rows taken from the grid's selection, and the
// clipboard text, which is the CSV's lines.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMdiArea>
#include <QMimeData>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

#include "core/text/codepage.h"
#include "device_test_support.h"
#include "gui/setpoints/setpoints_window.h"
#include "gui/shell/export_output.h"
#include "gui/shell/save_dialog.h"
#include "gui/state/state_window.h"
#include "gui_test_support.h"
#include "sim/sim.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

constexpr int kWaitMs = 60000;

// A main window whose archive root is a temporary folder, the save dialog answered with a
// file of that folder.
struct ExportBench {
    std::unique_ptr<link::Link> link;
    Frame frame;
    QTemporaryDir archive;
    SaveRequest asked;
    QString answer;

    explicit ExportBench(const std::string& port) : link(openSimLink(port)) {
        frame.window->settings().archiveRoot = archive.path().toStdString();
        setSavePathChooser([this](QWidget*, const SaveRequest& r) {
            asked = r;
            return answer;
        });
    }
    ~ExportBench() { setSavePathChooser({}); }
    void add(ChildWindow* child) {
        frame.window->mdiArea()->addSubWindow(child);
        child->show();
    }
    QString reportFolder() const { return QDir::cleanPath(archive.path() + QStringLiteral("/Archivs/Report")); }
    // The CSV file's lines, read as Windows-1251 and split at CR LF (the last one ends too).
    QStringList csvLines(const QString& path) const {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<cannot open>")};
        const QByteArray bytes = f.readAll();
        if (!bytes.endsWith("\r\n")) return {QStringLiteral("<no CR LF at the end>")};
        const std::string utf8 =
            text::cp1251ToUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size() - 2)));
        return QString::fromStdString(utf8).split(QStringLiteral("\r\n"));
    }
};

QString python() {
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

bool haveXlrd() {
    QProcess p;
    p.start(python(), {QStringLiteral("-c"), QStringLiteral("import xlrd")});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The sheet as lines of cells joined by ";"; a cell that is not text (a number) reads "#n".
QStringList xlsLines(const QString& path) {
    const QString script = QStringLiteral(
        "import os,sys,xlrd\n"
        "b=xlrd.open_workbook(sys.argv[1],logfile=open(os.devnull,'w'))\n"
        "s=b.sheet_by_index(0)\n"
        "for r in range(s.nrows):\n"
        " print(';'.join(s.cell_value(r,c) if s.cell_type(r,c) in (xlrd.XL_CELL_TEXT,xlrd.XL_CELL_EMPTY) else '#n'"
        " for c in range(s.ncols)))\n");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    p.setProcessEnvironment(env);
    p.start(python(), {QStringLiteral("-c"), script, path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("<xlrd failed>") + p.readAllStandardError()};
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// The same for an Office Open XML workbook, read by openpyxl.
QStringList xlsxLines(const QString& path) {
    const QString script = QStringLiteral(
        "import sys,openpyxl\n"
        "s=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "for row in s.iter_rows(min_row=1,max_row=s.max_row,max_col=s.max_column,values_only=True):\n"
        " print(';'.join('' if v is None else v if isinstance(v,str) else '#n' for v in row))\n");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    p.setProcessEnvironment(env);
    p.start(python(), {QStringLiteral("-c"), script, path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("<openpyxl failed>") + p.readAllStandardError()};
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// The grid's cells of a row joined by ";", as the export writes them.
QString gridLine(const QTableView* view, int row, int columns, bool addressComma) {
    QStringList cells;
    for (int c = 0; c < columns; ++c) {
        QString text = view->model()->index(row, c).data().toString();
        if (c == 0 && addressComma) text.replace(text.indexOf(QLatin1Char(',')), 1, QLatin1Char('_'));
        cells << text;
    }
    return cells.join(QLatin1Char(';'));
}

const QString kStateHeadings =
    QStringLiteral("Адрес;Наименование;Един. измер.;Min значение;Мах значение;Текущее значение");
const QString kSetpointsHeadings = kStateHeadings + QStringLiteral(";Записывать?;Заданное значение");

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { sim::registerSimPorts(); }
    void init() { sim::resetDevices(); }

    void currentStateWindow() {
        ExportBench b("sim:controller:1304");
        auto* window = static_cast<StateWindow*>(createStateWindow(0, *b.link));
        QVERIFY(window);
        b.add(window);
        QVERIFY(QTest::qWaitFor([&] { return window->pollsShown() > 0; }, kWaitMs));
        const int rows = window->table()->model()->rowCount();
        QVERIFY(rows > 3);

        // Right after opening: the headings and the first row.
        b.answer = b.archive.filePath(QStringLiteral("state.csv"));
        window->exportCsv();
        // Written on a task: the command returns at once, the status telling what is written.
        QVERIFY(exportWriting(window));
        QCOMPARE(b.frame.window->statusPanel(2), QStringLiteral("Подождите, идет запись файла ") + b.answer);
        QTRY_VERIFY(!exportWriting(window));
        QCOMPARE(b.asked.folder, b.reportFolder());
        QCOMPARE(b.asked.filter, QStringLiteral("Текстовый файл (*.csv)|*.csv"));
        QCOMPARE(b.asked.defaultSuffix, QStringLiteral("csv"));
        QVERIFY2(b.asked.proposedName.startsWith(QStringLiteral("СостКонтроллера_куст_")),
                 qPrintable(b.asked.proposedName));
        QVERIFY(b.asked.proposedName.contains(QStringLiteral("_скважина_")));
        QVERIFY(b.asked.proposedName.endsWith(QStringLiteral(".csv")));
        QStringList lines = b.csvLines(b.answer);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), kStateHeadings);
        QCOMPARE(lines.at(1), gridLine(window->table(), 0, 6, true));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("03_07;")));
        QCOMPARE(b.frame.window->statusPanel(2), QString());

        // "Выделить все": every row, as a spreadsheet of text cells.
        window->selectAll();
        b.answer = b.archive.filePath(QStringLiteral("state.xls"));
        window->exportXls();
        QTRY_VERIFY(!exportWriting(window));
        QCOMPARE(b.asked.filter, QStringLiteral("Файл формата MS Excel  (*.xls)|*.xls|Файл Excel (*.xlsx)|*.xlsx"));
        QCOMPARE(b.asked.defaultSuffix, QStringLiteral("xls"));
        QVERIFY(b.asked.proposedName.endsWith(QStringLiteral(".xls")));
        QVERIFY(QFileInfo(b.answer).size() > 0);
        if (haveXlrd()) {
            const QStringList sheet = xlsLines(b.answer);
            QCOMPARE(sheet.size(), rows + 1);
            QCOMPARE(sheet.at(0), kStateHeadings);
            for (int r = 0; r < rows; ++r) QCOMPARE(sheet.at(r + 1), gridLine(window->table(), r, 6, true));
            for (const QString& line : sheet) QVERIFY2(!line.contains(QStringLiteral("#n")), qPrintable(line));
            // The same dialog answered with a name of the newer format: the same cells.
            b.answer = b.archive.filePath(QStringLiteral("state.xlsx"));
            window->exportXls();
            QTRY_VERIFY(!exportWriting(window));
            QCOMPARE(xlsxLines(b.answer), sheet);
        }

        // The clipboard: the same lines as the CSV file, joined by CR LF, also as Windows-1251.
        b.answer = b.archive.filePath(QStringLiteral("all.csv"));
        window->exportCsv();
        QTRY_VERIFY(!exportWriting(window));
        const QStringList all = b.csvLines(b.answer);
        QCOMPARE(all.size(), rows + 1);
        window->copyToClipboard();
        const QString clip = QApplication::clipboard()->text();
        QCOMPARE(clip, all.join(QStringLiteral("\r\n")));
        const QByteArray bytes =
            QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain;charset=windows-1251"));
        QCOMPARE(QString::fromStdString(
                     text::cp1251ToUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))),
                 clip);

        // A cancelled dialog writes nothing.
        b.answer.clear();
        window->exportCsv();
        QTRY_VERIFY(!exportWriting(window));
        QVERIFY(!QFile::exists(b.archive.filePath(QStringLiteral("none.csv"))));
    }

    void setpointsWindow() {
        ExportBench b("sim:controller:1421");
        auto* window = static_cast<SetpointsWindow*>(createSetpointsFromController(1421, *b.link));
        QVERIFY(window);
        b.add(window);
        QVERIFY(QTest::qWaitFor([&] { return !window->busy(); }, kWaitMs));
        auto& table = window->model().table();
        table.at(3, 1).value = 7;
        table.at(3, 2).value = 12;
        const int clock[6] = {9, 4, 3, 5, 3, 7};
        for (int i = 0; i < 6; ++i) table.at(11, i).value = clock[i];

        // Rows 2 … 4 of the first tab, selected from the bottom up: written top to bottom.
        auto* view = window->table();
        auto* grid = view->model();
        QVERIFY(grid->rowCount() > 4);
        view->selectionModel()->select(QItemSelection(grid->index(3, 5), grid->index(1, 1)),
                                       QItemSelectionModel::ClearAndSelect);
        b.answer = b.archive.filePath(QStringLiteral("setpoints.csv"));
        window->exportCsv();
        QTRY_VERIFY(!exportWriting(window));
        QCOMPARE(b.asked.proposedName,
                 QStringLiteral("Уставки_контроллера_Режим_работы_куст_7_скважина_12_05-03-2007_09-04-03.csv"));
        QCOMPARE(b.asked.folder, b.reportFolder());
        const QStringList lines = b.csvLines(b.answer);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), kSetpointsHeadings);
        for (int r = 1; r <= 3; ++r) QCOMPARE(lines.at(r), gridLine(view, r, 8, false));
        QVERIFY(lines.at(1).startsWith(QLatin1Char('$')));

        b.answer = b.archive.filePath(QStringLiteral("setpoints.xls"));
        window->exportXls();
        QTRY_VERIFY(!exportWriting(window));
        QCOMPARE(b.asked.proposedName,
                 QStringLiteral("Уставки_контроллера_Режим_работы_куст_7_скважина_12_05-03-2007_09-04-03.xls"));
        if (haveXlrd()) QCOMPARE(xlsLines(b.answer), lines);

        window->copyToClipboard();
        QCOMPARE(QApplication::clipboard()->text(), lines.join(QStringLiteral("\r\n")));

        // Without a selection: the current row.
        view->clearSelection();
        view->selectionModel()->setCurrentIndex(grid->index(2, 1), QItemSelectionModel::NoUpdate);
        window->copyToClipboard();
        QCOMPARE(QApplication::clipboard()->text(),
                 kSetpointsHeadings + QStringLiteral("\r\n") + gridLine(view, 2, 8, false));
    }
};

LUMO_GUI_TEST(ExportTest);
#include "export_test.moc"
