// The archive panel over a real temporary folder: the listing, navigation, opening,
// incremental find, the search on its worker, going to a found file and removal into the
// recycle folder.
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QListView>
#include <QMenuBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <filesystem>
#include <fstream>

#include "core/app/path_text.h"
#include "gui/archive/archive_panel.h"
#include "gui/archive/folder_model.h"
#include "gui_test_support.h"

namespace lumo::gui::test {
namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& file, std::size_t count) {
    std::ofstream out(file, std::ios::binary);
    out << std::string(count, 'x');
}

QString cell(ArchivePanel& panel, int row, int column) {
    auto* model = panel.tableView()->model();
    return model->data(model->index(row, column)).toString();
}

int rowOf(ArchivePanel& panel, const QString& name) {
    auto* model = panel.tableView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (cell(panel, row, 0) == name) return row;
    return -1;
}

}  // namespace

class ArchivePanelTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    fs::path m_root;
    QStringList m_openedLogs;
    QStringList m_openedSetpoints;
    bool m_answer = true;
    QString m_question;

    std::unique_ptr<ArchivePanel> makePanel() {
        ArchivePanelOptions options;
        options.start = app::Location::at(m_root / "data");
        options.openLog = [this](const QString& p) { m_openedLogs << p; };
        options.openSetpoints = [this](const QString& p) { m_openedSetpoints << p; };
        options.archiveRoot = [this] { return m_root / "archive"; };
        options.confirm = [this](const QString& q) {
            m_question = q;
            return m_answer;
        };
        return std::make_unique<ArchivePanel>(std::move(options));
    }

    void waitForSearch(ArchivePanel& panel) {
        QTRY_VERIFY_WITH_TIMEOUT(!panel.property("searchRunning").toBool(), 20000);
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_root = app::pathFromUtf8(m_dir.path().toStdString());
        fs::remove_all(m_root / "data");
        fs::remove_all(m_root / "archive");
        fs::create_directories(m_root / "data" / "sub");
        writeBytes(m_root / "data" / "a.fls", 3000);
        writeBytes(m_root / "data" / "b.ust", 0);
        writeBytes(m_root / "data" / "notes.txt", 10);
        writeBytes(m_root / "data" / "sub" / "c.fls", 1024);
        m_openedLogs.clear();
        m_openedSetpoints.clear();
        m_answer = true;
        m_question.clear();
    }

    void folderModelPassesTheItemModelTesterThroughBrowsing() {
        app::Browser browser;
        // Attached before the first listing fills it.
        FolderModel model(browser);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(browser.browse(app::Location::at(m_root / "data")));
        model.reload();
        QCOMPARE(model.rowCount(), 4);
        QVERIFY(browser.browse(app::Location::at(m_root / "data" / "sub")));
        model.reload();
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(browser.up());
        model.reload();
        QCOMPARE(model.rowCount(), 4);
        QVERIFY(
            !model.match(model.index(0, 0), Qt::DisplayRole, QStringLiteral("A"), 1, Qt::MatchStartsWith).isEmpty());
    }

    void listsRowsOfFiveColumns() {
        auto panel = makePanel();
        auto* model = panel->tableView()->model();
        QCOMPARE(model->columnCount(), 5);
        const QStringList titles{"Name", "Size", "Type", "Modified", "Attributes"};
        for (int c = 0; c < 5; ++c)
            QCOMPARE(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), titles[c]);
        QCOMPARE(model->rowCount(), 4);
        // Folders first, then files by name.
        QCOMPARE(cell(*panel, 0, 0), QStringLiteral("sub"));
        QCOMPARE(cell(*panel, 0, 1), QString());
        QCOMPARE(cell(*panel, 0, 2), QStringLiteral("Папка с файлами"));
        QCOMPARE(cell(*panel, 1, 0), QStringLiteral("a.fls"));
        QCOMPARE(cell(*panel, 1, 1), QStringLiteral("3KB"));
        QCOMPARE(cell(*panel, 1, 2), QStringLiteral("Файл \"FLS\""));
        QVERIFY(!cell(*panel, 1, 3).isEmpty());
        QCOMPARE(cell(*panel, 2, 0), QStringLiteral("b.ust"));
        QCOMPARE(cell(*panel, 2, 1), QStringLiteral("1KB"));
        QCOMPARE(cell(*panel, 2, 2), QStringLiteral("Файл \"UST\""));
        QCOMPARE(cell(*panel, 3, 0), QStringLiteral("notes.txt"));
    }

    void opensFilesAndEntersFoldersThenGoesUp() {
        auto panel = makePanel();
        panel->activateRow(rowOf(*panel, "a.fls"));
        panel->activateRow(rowOf(*panel, "b.ust"));
        panel->activateRow(rowOf(*panel, "notes.txt"));
        QCOMPARE(m_openedLogs, QStringList{QString::fromStdString(app::pathToUtf8(m_root / "data" / "a.fls"))});
        QCOMPARE(m_openedSetpoints, QStringList{QString::fromStdString(app::pathToUtf8(m_root / "data" / "b.ust"))});

        panel->activateRow(rowOf(*panel, "sub"));
        QVERIFY(panel->browser().location() == app::Location::at(m_root / "data" / "sub"));
        QCOMPARE(panel->tableView()->model()->rowCount(), 1);
        QCOMPARE(cell(*panel, 0, 0), QStringLiteral("c.fls"));
        panel->goUp();
        QCOMPARE(panel->browser().location().folder.lexically_normal(), (m_root / "data").lexically_normal());
        QCOMPARE(panel->tableView()->model()->rowCount(), 4);
    }

    void typingFindsByPrefix() {
        auto panel = makePanel();
        panel->tableView()->setFocus();
        panel->tableView()->keyboardSearch(QStringLiteral("B"));
        QCOMPARE(panel->tableView()->currentIndex().row(), rowOf(*panel, "b.ust"));
    }

    void searchFindsThreeFilesInFourRows() {
        auto panel = makePanel();
        panel->startSearch();
        QVERIFY(panel->property("searchRunning").toBool() || panel->results().rowCount() >= 1);
        waitForSearch(*panel);
        auto* list = panel->resultList();
        QCOMPARE(list->rowCount(), 4);
        QCOMPARE(list->item(0, 0)->text(), QStringLiteral("[Найдено 3 файлов]"));
        QStringList found;
        for (int row = 1; row < 4; ++row) found << list->item(row, 0)->text();
        found.sort();
        QStringList expected{QString::fromStdString(app::pathToUtf8(m_root / "data" / "a.fls")),
                             QString::fromStdString(app::pathToUtf8(m_root / "data" / "b.ust")),
                             QString::fromStdString(app::pathToUtf8(m_root / "data" / "sub" / "c.fls"))};
        expected.sort();
        QCOMPARE(found, expected);
        QVERIFY(list->horizontalHeaderItem(0)->text().startsWith(QStringLiteral("Результат поиска на ")));

        // Going to a found file shows its folder in the browser.
        for (int row = 1; row < 4; ++row)
            if (list->item(row, 0)->text().endsWith(QStringLiteral("c.fls"))) panel->selectResultRow(row);
        panel->goToSelectedFile();
        QVERIFY(panel->browser().location() == app::Location::at(m_root / "data" / "sub"));
    }

    void searchOfEmptyFolderSaysNothingFound() {
        fs::create_directories(m_root / "data" / "empty");
        auto panel = makePanel();
        panel->activateRow(rowOf(*panel, "empty"));
        panel->startSearch();
        waitForSearch(*panel);
        QCOMPARE(panel->resultList()->rowCount(), 1);
        QCOMPARE(panel->resultList()->item(0, 0)->text(), QStringLiteral("[Файлы *.fls, *.ust не найдены]"));
    }

    void removalMovesFileIntoRecycler() {
        auto panel = makePanel();
        panel->startSearch();
        waitForSearch(*panel);
        int row = -1;
        for (int r = 1; r < panel->resultList()->rowCount(); ++r)
            if (panel->resultList()->item(r, 0)->text().endsWith(QStringLiteral("a.fls"))) row = r;
        QVERIFY(row > 0);
        const fs::path file = m_root / "data" / "a.fls";
        const fs::path copy = m_root / "archive" / "Archivs" / "Recycler" / "a.fls";

        // Cancel changes nothing.
        m_answer = false;
        panel->selectResultRow(row);
        panel->removeSelectedFile();
        QCOMPARE(m_question, QStringLiteral("Вы уверены, что хотите удалить файл ") +
                                 QString::fromStdString(app::pathToUtf8(file)));
        QVERIFY(fs::exists(file));
        QCOMPARE(panel->resultList()->rowCount(), 4);

        m_answer = true;
        panel->selectResultRow(row);
        panel->removeSelectedFile();
        QVERIFY(!fs::exists(file));
        QVERIFY(fs::exists(copy));
        QCOMPARE(fs::file_size(copy), std::uintmax_t{3000});
        QCOMPARE(panel->resultList()->rowCount(), 3);
        QCOMPARE(panel->results().rowCount(), std::size_t{3});

        // The summary row is never removed.
        m_question.clear();
        panel->selectResultRow(0);
        panel->removeSelectedFile();
        QVERIFY(m_question.isEmpty());
        QCOMPARE(panel->resultList()->rowCount(), 3);
    }

    void viewStylesShowTheSameRows() {
        auto panel = makePanel();
        panel->show();
        auto* list = panel->findChild<QListView*>(QStringLiteral("folderIcons"));
        QVERIFY(list);
        for (ArchiveViewStyle style : {ArchiveViewStyle::List, ArchiveViewStyle::Icons}) {
            panel->setViewStyle(style);
            QVERIFY(list->isVisible());
            QVERIFY(!panel->tableView()->isVisible());
            QCOMPARE(list->viewMode(), style == ArchiveViewStyle::Icons ? QListView::IconMode : QListView::ListMode);
            QCOMPARE(list->model()->rowCount(), 4);
        }
        panel->setViewStyle(ArchiveViewStyle::Table);
        QVERIFY(panel->tableView()->isVisible());
    }

    void searchDisablesTheFrameUntilItEnds() {
        Frame f;
        auto* panel = f.window->findChild<ArchivePanel*>();
        QVERIFY(panel);
        QVERIFY(panel->browseTo(app::Location::at(m_root / "data")));
        auto* toolbar = f.window->findChild<QToolBar*>(QStringLiteral("toolBar"));
        QVERIFY(toolbar);
        panel->startSearch();
        QVERIFY(!toolbar->isEnabled());
        for (QAction* a : f.window->menuBar()->actions()) QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        waitForSearch(*panel);
        QTRY_VERIFY(toolbar->isEnabled());
        auto menuEnabled = [&](const char* name) {
            return f.window->findChild<QMenu*>(QLatin1String(name))->menuAction()->isEnabled();
        };
        QVERIFY(menuEnabled("fileMenu") && menuEnabled("windowMenu") && menuEnabled("helpMenu"));
        // No link test has found a device: the device menus stay off.
        QVERIFY(!menuEnabled("controllerMenu") && !menuEnabled("registratorMenu") && !menuEnabled("keyMenu"));
    }

    void destroyingDuringSearchStopsIt() {
        auto panel = makePanel();
        panel->startSearch();
        panel.reset();  // must stop and join the worker, never crash
    }
};

LUMO_GUI_TEST(ArchivePanelTest);

}  // namespace lumo::gui::test

#include "archive_panel_test.moc"
