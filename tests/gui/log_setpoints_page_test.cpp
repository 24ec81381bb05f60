// The viewer pages "Уставки" and "Назначение вх/вых" over generated logs: the tree of the
// log's version after its edits, the node shown on a click, on Enter and (for some trees)
// on a selection change, the panel's texts, the evaluation point moved by the date mode
// and by "Полный журнал", the save of the evaluated setpoints read back from the file,
// the refusal for a 1403 log, and the assignment grid with the family's columns.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>

#include "core/analysis/log_setpoints.h"
#include "core/analysis/log_setpoints_panel.h"
#include "core/analysis/log_setpoints_save.h"
#include "core/analysis/setpoint_tree.h"
#include "core/eventlog/io_assignment.h"
#include "core/eventlog/list_document.h"
#include "core/model/family_map.h"
#include "core/model/setpoints_file.h"
#include "gui/shell/save_dialog.h"
#include "gui/viewer/log_setpoints_page.h"
#include "gui/viewer/viewer_window.h"
#include "gui_test_support.h"
#include "viewer_test_support.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// "dd.MM.yyyy HH:mm:ss", the Russian short date and long time, written here by hand.
QString russianDateTime(std::int64_t seconds) {
    const auto t = eventlog::EventTime::fromSeconds(seconds);
    return QStringLiteral("%1.%2.%3 %4:%5:%6")
        .arg(t.day, 2, 10, QLatin1Char('0'))
        .arg(t.month, 2, 10, QLatin1Char('0'))
        .arg(t.year, 4, 10, QLatin1Char('0'))
        .arg(t.hour, 2, 10, QLatin1Char('0'))
        .arg(t.minute, 2, 10, QLatin1Char('0'))
        .arg(t.second, 2, 10, QLatin1Char('0'));
}

struct Item {
    QTreeWidgetItem* item;
    int level;
};
void collect(QTreeWidgetItem* item, int level, std::vector<Item>& out) {
    out.push_back({item, level});
    for (int i = 0; i < item->childCount(); ++i) collect(item->child(i), level + 1, out);
}
std::vector<Item> itemsInOrder(QTreeWidget* tree) {
    std::vector<Item> out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) collect(tree->topLevelItem(i), 0, out);
    return out;
}

// The page of a generated log, shown on a screen-sized widget so that clicks land.
struct Page {
    QTemporaryDir folder;
    std::unique_ptr<eventlog::ListDocument> document;
    std::unique_ptr<LogSetpointsPage> page;

    explicit Page(std::uint16_t version, int records = 3000) : document(openGeneratedLog(folder, version, records)) {
        if (!document) return;
        page = std::make_unique<LogSetpointsPage>(*document);
        page->resize(1200, 800);
        page->show();
    }
    template <typename T>
    T* child(const char* name) const {
        return page->findChild<T*>(QString::fromLatin1(name));
    }
    QTreeWidget* tree() const { return page->findChild<QTreeWidget*>(); }
    QString text(const char* name) const { return child<QLabel>(name)->text(); }
    QWidget* panel() const { return child<QWidget>("setpointPanel"); }

    // The first item of the tree for which `pick` holds (parents expanded, scrolled into view).
    template <typename Pick>
    QTreeWidgetItem* find(Pick pick) const {
        for (const auto& i : itemsInOrder(tree())) {
            const auto node = nodeOf(i.item);
            if (pick(node, i.item)) {
                for (auto* p = i.item->parent(); p; p = p->parent()) p->setExpanded(true);
                tree()->scrollToItem(i.item);
                return i.item;
            }
        }
        return nullptr;
    }
    static analysis::SetpointNodeRef nodeOf(QTreeWidgetItem* item) {
        return {item->data(0, Qt::UserRole).toInt(), item->data(0, Qt::UserRole + 1).toInt(),
                item->text(0).toStdString()};
    }
    void click(QTreeWidgetItem* item) const {
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(item).center());
    }
    const model::ParamRecord& record(const analysis::SetpointNodeRef& n) const {
        return page->setpoints().table().at(n.group, n.parameter);
    }
    // What the core makes of the node with the page's last evaluation.
    analysis::SetpointPanel expected(QTreeWidgetItem* item) const {
        const int number = analysis::treeNumber(page->tree()->name);
        return analysis::showSetpointNode(nodeOf(item), analysis::treeStyle(number), page->setpoints());
    }
    // The panel shows exactly the core's texts for the item.
    void verifyPanel(QTreeWidgetItem* item) const {
        const auto e = expected(item);
        QVERIFY(e.visible);
        QVERIFY(panel()->isVisible());
        QCOMPARE(text("setpointNameLabel"), q(e.name));
        QCOMPARE(text("currentValueLabel"), q(e.current));
        QCOMPARE(text("factoryValueLabel"), q(e.factory));
        auto* range = child<QComboBox>("rangeBox");
        QCOMPARE(range->isVisible(), e.isList);
        QCOMPARE(child<QLabel>("minValueLabel")->isVisible(), !e.isList);
        if (e.isList) {
            QCOMPARE(range->count(), static_cast<int>(e.range.size()));
            for (int i = 0; i < range->count(); ++i)
                QCOMPARE(range->itemText(i), q(e.range[static_cast<std::size_t>(i)]));
            QCOMPARE(range->currentText(), q(e.current));
        } else {
            QCOMPARE(text("minValueLabel"), q(e.min));
            QCOMPARE(text("maxValueLabel"), q(e.max));
        }
    }
};

// Answers every save dialog with a file in `folder`, keeping the last request.
struct SaveAnswer {
    SaveRequest last;
    int asked = 0;
    explicit SaveAnswer(const QString& folder) {
        setSavePathChooser([this, folder](QWidget*, const SaveRequest& r) {
            last = r;
            ++asked;
            return folder + QLatin1Char('/') + r.proposedName;
        });
    }
    ~SaveAnswer() { setSavePathChooser({}); }
};

// The working folder moved to a temporary one for a scope: the archive root of a page
// outside a main window and of a main window at start-up.
struct WorkingFolder {
    QTemporaryDir folder;
    QString before = QDir::currentPath();
    WorkingFolder() { QDir::setCurrent(folder.path()); }
    ~WorkingFolder() { QDir::setCurrent(before); }
    QString path(const QString& name) const { return folder.filePath(name); }
};

}  // namespace

class LogSetpointsPageTest : public QObject {
    Q_OBJECT

private slots:
    void treeIsTheVersionsTreeAfterItsEdits_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("treeName");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // 1422 renames and drops headings of the tree 1421; 1421 keeps them.
        QTest::newRow("1422") << 1422 << "TreeView1421"
                              << QStringList{"Защита дав.на приеме", "Дав.на приеме насоса", "Давление в буфере"}
                              << QStringList{"Дискретный вход 2", "Защита давления окр.", "Пароль"};
        QTest::newRow("1421") << 1421 << "TreeView1421"
                              << QStringList{"Дискретный вход 2", "Защита давления окр.", "Пароль"}
                              << QStringList{"Защита дав.на приеме"};
        QTest::newRow("1304") << 1304 << "TreeView1304" << QStringList{"Входы/выходы", "Настройка УМП"}
                              << QStringList{"Телеметрия"};
        QTest::newRow("1202") << 1202 << "TreeView1202" << QStringList{"Входы/выходы", "Юстировка"}
                              << QStringList{"Настройка привода"};
    }
    void treeIsTheVersionsTreeAfterItsEdits() {
        QFETCH(int, version);
        QFETCH(QString, treeName);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        Page p(static_cast<std::uint16_t>(version));
        QVERIFY(p.page);
        QVERIFY(p.page->tree());
        QTreeWidget* tree = p.tree();
        QCOMPARE(tree->objectName(), treeName);

        // Node for node what the core built for this version.
        const auto shown = analysis::shownTree(version, p.document->log().params());
        QVERIFY(shown);
        const auto nodes = analysis::displayOrder(*shown);
        const auto items = itemsInOrder(tree);
        QCOMPARE(items.size(), analysis::nodeCount(*shown));
        QCOMPARE(items.size(), nodes.size());
        QStringList texts;
        for (std::size_t k = 0; k < items.size(); ++k) {
            QCOMPARE(items[k].item->text(0), q(nodes[k].node->text));
            QCOMPARE(items[k].level, nodes[k].level);
            const auto ref = Page::nodeOf(items[k].item);
            QCOMPARE(ref.group, nodes[k].node->group);
            QCOMPARE(ref.parameter, nodes[k].node->parameter);
            texts << items[k].item->text(0);
        }
        for (const QString& t : present) QVERIFY2(texts.contains(t), qPrintable(t));
        for (const QString& t : absent) QVERIFY2(!texts.contains(t), qPrintable(t));
        // The menus are open on their sections.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) QVERIFY(tree->topLevelItem(i)->isExpanded());
        if (version == 1422) {
            QStringList top;
            for (int i = 0; i < tree->topLevelItemCount(); ++i) top << tree->topLevelItem(i)->text(0);
            QCOMPARE(top, (QStringList{"Режим работы", "Настройка привода", "Защиты", "Параметры установки",
                                       "Дискретные входы", "Телеметрия", "Таймеры/счетчики", "Журнал", "Система"}));
        }
    }

    // Enter shows the node in every tree; a selection change only in the trees that
    // react to it (1421 does, 1304 does not).
    void selectionAndEnterShowTheNode_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("showsOnSelection");
        QTest::newRow("1421") << 1421 << true;
        QTest::newRow("1304") << 1304 << false;
    }
    void selectionAndEnterShowTheNode() {
        QFETCH(int, version);
        QFETCH(bool, showsOnSelection);
        Page p(static_cast<std::uint16_t>(version));
        QVERIFY(p.page);
        p.page->pageShown();
        QVERIFY(!p.panel()->isVisible());
        QTreeWidgetItem* item = p.find(
            [](const analysis::SetpointNodeRef& n, QTreeWidgetItem*) { return n.group >= 0 && n.parameter >= 0; });
        QVERIFY(item);
        p.tree()->setFocus();
        p.tree()->setCurrentItem(item);
        QCOMPARE(p.panel()->isVisible(), showsOnSelection);
        QTest::keyClick(p.tree(), Qt::Key_Return);
        p.verifyPanel(item);
    }

    void clickShowsTheCoresTextsAndEvaluationShowsTheNodeAgain() {
        Page p(1421);
        QVERIFY(p.page);
        QVERIFY(QTest::qWaitForWindowExposed(p.page.get()));
        p.page->pageShown();
        const auto& sp = p.page->setpoints();
        QVERIFY(sp.evaluatedRecord());

        // A known number: its value, factory value and range.
        QTreeWidgetItem* number = p.find([&](const analysis::SetpointNodeRef& n, QTreeWidgetItem*) {
            return n.group >= 0 && n.parameter >= 0 && !p.record(n).isList() && sp.known(n.group, n.parameter);
        });
        QVERIFY(number);
        p.click(number);
        p.verifyPanel(number);
        QVERIFY(p.text("currentValueLabel") != QStringLiteral("Нет данных"));
        const QFont font = p.child<QLabel>("setpointNameLabel")->font();
        QVERIFY(font.bold() && font.underline());

        // A list setting: its labels, the current one shown.
        QTreeWidgetItem* list = p.find([&](const analysis::SetpointNodeRef& n, QTreeWidgetItem*) {
            return n.group >= 0 && n.parameter >= 0 && p.record(n).isList() && sp.known(n.group, n.parameter);
        });
        QVERIFY(list);
        p.click(list);
        p.verifyPanel(list);
        // Keys do nothing to the list.
        auto* range = p.child<QComboBox>("rangeBox");
        const QString before = range->currentText();
        range->setFocus();
        QTest::keyClick(range, Qt::Key_Down);
        QTest::keyClick(range, Qt::Key_Up);
        QTest::keyClicks(range, QStringLiteral("abc"));
        QCOMPARE(range->currentText(), before);

        // A heading hides the panel; the number again shows it.
        QTreeWidgetItem* heading = p.tree()->topLevelItem(0);
        p.tree()->scrollToItem(heading);
        p.click(heading);
        QVERIFY(!p.panel()->isVisible());
        p.click(number);
        QVERIFY(p.panel()->isVisible());

        // A date before the log: nothing is known, and the selected node shows so at once.
        p.page->setPickerTime(0);
        QTest::mouseClick(p.child<QRadioButton>("byDateMode"), Qt::LeftButton);
        QVERIFY(!sp.evaluatedRecord());
        QCOMPARE(p.text("setpointsMomentLabel"), QStringLiteral("01.01.2000 00:00:00"));
        QCOMPARE(p.text("currentValueLabel"), QStringLiteral("Нет данных"));
        p.verifyPanel(number);
        QCOMPARE(p.text("factoryValueLabel"),
                 q(analysis::showSetpointNode(Page::nodeOf(number), analysis::TreeStyle::Block14xx, sp).factory));
    }

    // In the 14xx trees a list whose label max + 1 is "RS-232" offers it last: the
    // telemetry protocol of 1409 (max 1; "Modbus RTU", "Modbus ASCII", "RS-232").
    void listOffersRs232PastItsMax() {
        Page p(1409);
        QVERIFY(p.page);
        p.page->pageShown();
        QTreeWidgetItem* protocol = p.find(
            [](const analysis::SetpointNodeRef& n, QTreeWidgetItem*) { return n.group == 11 && n.parameter == 13; });
        QVERIFY(protocol);
        p.click(protocol);
        p.verifyPanel(protocol);
        auto* range = p.child<QComboBox>("rangeBox");
        QCOMPARE(range->count(), 3);
        QCOMPARE(range->itemText(0), QStringLiteral("Modbus RTU"));
        QCOMPARE(range->itemText(2), QStringLiteral("RS-232"));
    }

    void datesAndFullLogMoveTheEvaluationPoint() {
        Page p(1422);
        QVERIFY(p.page);
        const auto& log = p.document->log();
        auto& list = p.document->list();
        auto* label = p.child<QLabel>("setpointsMomentLabel");
        auto* lineMode = p.child<QRadioButton>("byLineMode");
        auto* dateMode = p.child<QRadioButton>("byDateMode");
        auto* date = p.child<QDateEdit>("setpointsDate");
        auto* time = p.child<QTimeEdit>("setpointsTime");
        auto* refresh = p.child<QPushButton>("refreshSetpointsButton");
        auto* full = p.child<QPushButton>("fullLogSetpointsButton");
        QVERIFY(lineMode->isChecked());
        QVERIFY(!date->isEnabled() && !time->isEnabled() && !refresh->isEnabled());
        QCOMPARE(refresh->toolTip(), QStringLiteral("Обновить информацию согласно заданной дате"));
        QCOMPARE(full->toolTip(), QStringLiteral("Показать уставки полного журнала"));
        QCOMPARE(p.child<QToolButton>("saveSetpointsButton")->toolTip(),
                 QStringLiteral("Сохранить текущие уставки в файл"));

        // A line click moves the pickers, not the label.
        p.page->pageShown();
        const QString atOpening = label->text();
        const std::size_t line = list.lineCount() / 2;
        const auto lineTime = list.lineTime(line);
        QVERIFY(lineTime);
        p.page->pickLine(line);
        QCOMPARE(date->date(), QDate(lineTime->year, lineTime->month, lineTime->day));
        QCOMPARE(time->time(), QTime(lineTime->hour, lineTime->minute, lineTime->second));
        QCOMPARE(label->text(), atOpening);

        // Date mode evaluates at the picked moment.
        QTest::mouseClick(dateMode, Qt::LeftButton);
        QVERIFY(dateMode->isChecked());
        QVERIFY(date->isEnabled() && time->isEnabled() && refresh->isEnabled());
        QCOMPARE(label->text(), russianDateTime(lineTime->toSeconds()));

        // A moment between two records: "Обновить данные" shows the earlier one and the
        // pickers move to it.
        const auto& byTime = log.eventsByTime();
        std::int64_t earlier = -1;
        for (std::size_t k = byTime.size() / 3; k + 1 < byTime.size(); ++k) {
            const std::int64_t a = log.timeSeconds(byTime[k]);
            const std::int64_t b = log.timeSeconds(byTime[k + 1]);
            if (a >= 0 && b - a >= 10) {
                earlier = a;
                break;
            }
        }
        QVERIFY(earlier >= 0);
        const auto between = eventlog::EventTime::fromSeconds(earlier + 5);
        date->setDate(QDate(between.year, between.month, between.day));
        time->setTime(QTime(between.hour, between.minute, between.second));
        QTest::mouseClick(refresh, Qt::LeftButton);
        QCOMPARE(label->text(), russianDateTime(earlier));
        QCOMPARE(p.page->setpoints().pickerTime(), earlier);
        const auto moved = eventlog::EventTime::fromSeconds(earlier);
        QCOMPARE(time->time(), QTime(moved.hour, moved.minute, moved.second));

        // "Полный журнал": the last line alone selected, line mode, the state at the end.
        list.selectRange(0, 3);
        QSignalSpy spy(p.page.get(), &LogSetpointsPage::listSelectionChanged);
        QTest::mouseClick(full, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QVERIFY(lineMode->isChecked());
        QVERIFY(!date->isEnabled() && !refresh->isEnabled());
        const std::size_t last = list.lineCount() - 1;
        QCOMPARE(list.selectedCount(), std::size_t{1});
        QVERIFY(list.isSelected(last));
        QCOMPARE(label->text(), russianDateTime(list.lineTime(last)->toSeconds()));
        QVERIFY(p.page->setpoints().evaluatedRecord() == std::optional<std::uint32_t>(list.eventIndex(last)));
    }

    // Through the viewer window: the page evaluates when shown, the dialog proposes the
    // log's name in Archivs/Ust, and the file holds the evaluated values.
    void saveWritesTheEvaluatedSetpoints() {
        WorkingFolder working;
        Frame f;
        QTemporaryDir root;
        f.window->settings().archiveRoot = root.path().toStdString();
        const QString log = writeGeneratedLog(f.folder, 1421, 3000, 7, QStringLiteral("well.fls"));
        f.window->openLog(log);
        auto* v = qobject_cast<ViewerWindow*>(f.window->activeChild());
        QVERIFY(v);
        QTRY_VERIFY_WITH_TIMEOUT(v->isLoaded(), 30000);
        v->showPage(ViewerWindow::SetpointsPage);
        LogSetpointsPage* page = v->setpointsPage();
        const auto& sp = page->setpoints();
        QVERIFY(sp.evaluatedRecord());
        // The evaluation is the log's own state, not the factory one.
        int differs = 0;
        for (int c = 0; c < model::kCells; ++c)
            if (sp.valueKnown()[static_cast<std::size_t>(c)] && sp.table().cell(c).value != sp.table().cell(c).factory)
                ++differs;
        QVERIFY(differs > 0);

        const QString out = root.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        SaveAnswer answer(out);
        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("saveSetpointsButton")), Qt::LeftButton);
        QCOMPARE(answer.asked, 1);
        QCOMPARE(answer.last.folder, root.filePath(QStringLiteral("Archivs/Ust")));
        QCOMPARE(answer.last.proposedName, QStringLiteral("well.ust"));
        QCOMPARE(answer.last.filter, QStringLiteral("Файл уставок (*.ust)|*.ust"));
        QCOMPARE(answer.last.defaultSuffix, QStringLiteral("ust"));

        const auto loaded = model::loadSetpointsFile(
            std::filesystem::path((out + QStringLiteral("/well.ust")).toStdString()), model::familyMap());
        QVERIFY2(loaded.ok(), loaded.text().c_str());
        QCOMPARE(int(loaded->version), 1421);
        for (int c = 0; c < model::kCells; ++c) QCOMPARE(loaded->table.cell(c).value, sp.table().cell(c).value);
        // Stamped with the evaluated moment (the list's last line), the password cleared.
        const auto t = eventlog::EventTime::fromSeconds(sp.pickerTime());
        const auto& file = loaded->table;
        QCOMPARE(file.at(11, 0).value, t.hour);
        QCOMPARE(file.at(11, 1).value, t.minute);
        QCOMPARE(file.at(11, 2).value, t.second);
        QCOMPARE(file.at(11, 3).value, t.day);
        QCOMPARE(file.at(11, 4).value, t.month);
        QCOMPARE(file.at(11, 5).value, std::max(t.year - 2000, 5));
        QCOMPARE(file.at(21, 2).value, 0);
        v->close();
    }

    void saveIsRefusedForA1403Log() {
        Page p(1403);
        QVERIFY(p.page);
        p.page->pageShown();
        QTemporaryDir out;
        SaveAnswer answer(out.path());
        MessageBoxCatcher box;
        QTest::mouseClick(p.child<QToolButton>("saveSetpointsButton"), Qt::LeftButton);
        QTRY_VERIFY(box.seen);
        QCOMPARE(box.title, MainWindow::caption());
        QCOMPARE(box.text, QStringLiteral("Не поддерживается для текущей версии контроллера!"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(answer.asked, 0);
        QVERIFY(QDir(out.path()).isEmpty());
    }

    // A file that cannot be written is reported, titled with the main window's caption.
    void failedWriteIsReported() {
        Page p(1421);
        QVERIFY(p.page);
        p.page->setLogPath(QStringLiteral("C:\\Archivs\\Fls\\pump.fls"));
        p.page->pageShown();
        // Outside a main window the archive root is the working folder.
        WorkingFolder out;
        SaveRequest asked;
        setSavePathChooser([&](QWidget*, const SaveRequest& r) {
            asked = r;
            return out.path(QStringLiteral("no such folder/") + r.proposedName);
        });
        MessageBoxCatcher box;
        QTest::mouseClick(p.child<QToolButton>("saveSetpointsButton"), Qt::LeftButton);
        setSavePathChooser({});
        QCOMPARE(asked.proposedName, QStringLiteral("pump.ust"));
        QCOMPARE(QFileInfo(asked.folder).canonicalFilePath(),
                 QFileInfo(out.path(QStringLiteral("Archivs/Ust"))).canonicalFilePath());
        QTRY_VERIFY(box.seen);
        QCOMPARE(box.title, MainWindow::caption());
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(!box.text.isEmpty());
        QVERIFY(!QFileInfo::exists(out.path(QStringLiteral("no such folder/pump.ust"))));
    }

    void assignmentGridHasTheFamilysColumns_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("1421") << 1421 << QStringList{"Дата",      "Время",      "Рокр.",     "Ркомп.",    "Токр.",
                                                     "Тпэд",      "Виб.оси ХY", "Виб.оси Z", "Р устьев.", "Р затруб.",
                                                     "Р линейн.", "Ур затруб.", "Двх.1",     "Двх.2"};
        QTest::newRow("1304") << 1304 << QStringList{"Дата",  "Время", "Авх.1", "Авх.2", "Авх.3",
                                                     "Авх.4", "Двх.1", "Двх.2", "Авых."};
        QTest::newRow("1202") << 1202 << QStringList{"Дата", "Время", "Авх.1", "Авх.2", "Авх.3", "Авх.4"};
    }
    void assignmentGridHasTheFamilysColumns() {
        QFETCH(int, version);
        QFETCH(QStringList, captions);
        QTemporaryDir folder;
        auto document = openGeneratedLog(folder, static_cast<std::uint16_t>(version));
        QVERIFY(document);
        IoAssignmentPage page(*document);
        page.resize(1400, 600);
        page.show();
        QTableWidget* grid = page.findChild<QTableWidget*>(QStringLiteral("ioAssignmentGrid"));
        QVERIFY(grid);
        QCOMPARE(grid->columnCount(), static_cast<int>(captions.size()));
        for (int c = 0; c < grid->columnCount(); ++c) QCOMPARE(grid->horizontalHeaderItem(c)->text(), captions[c]);

        const auto table = eventlog::buildIoAssignment(document->history(), document->locale());
        QCOMPARE(grid->rowCount(), static_cast<int>(table.rows.size()));
        QVERIFY(grid->rowCount() >= 1);
        bool anyValue = false;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QString cell = grid->item(r, c)->text();
                QCOMPARE(cell, q(table.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
                if (c >= 2 && !cell.isEmpty()) anyValue = true;
            }
        QVERIFY(anyValue);

        // As wide as its columns (plus a scroll bar) on a wide page, never wider than a narrow one.
        int columns = 0;
        for (int c = 0; c < grid->columnCount(); ++c) columns += grid->columnWidth(c);
        QTRY_VERIFY(grid->width() >= columns);
        QVERIFY(grid->width() <= columns + 2 * grid->frameWidth() + 40);
        QVERIFY(grid->width() < page.width() - 100);
        page.resize(300, 600);
        QTRY_VERIFY(grid->width() <= 300);
    }

    void screenshots() {
        const QString dir = QStringLiteral(LUMO_BINARY_DIR "/screenshots");
        QDir().mkpath(dir);
        Page p(1421);
        QVERIFY(p.page);
        p.page->pageShown();
        QTreeWidgetItem* source = p.find(
            [](const analysis::SetpointNodeRef& n, QTreeWidgetItem*) { return n.group == 16 && n.parameter == 0; });
        QVERIFY(source);
        p.click(source);
        QVERIFY(p.panel()->isVisible());
        QVERIFY(p.page->grab().save(dir + QStringLiteral("/log_setpoints_page.png")));

        IoAssignmentPage assignment(*p.document);
        assignment.resize(1200, 500);
        assignment.show();
        QVERIFY(assignment.grab().save(dir + QStringLiteral("/io_assignment_page.png")));
    }
};

LUMO_GUI_TEST(LogSetpointsPageTest);
#include "log_setpoints_page_test.moc"
