// Qt draws the standard dialogs and their buttons itself, in English unless the program
// gives it Russian. Every dialog the program opens is opened here the way the program
// opens it, and every text it shows — captions, labels, buttons, hints, column headers,
// the actions of its menus — is searched for English words.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "core/app/settings_dialog.h"
#include "device_test_support.h"
#include "gui/device/device_window.h"
#include "gui/settings/settings_dialog.h"
#include "gui/shell/report_preview.h"
#include "gui/viewer/viewer_window.h"
#include "gui_test_support.h"
#include "sim/sim.h"
#include "viewer_test_support.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

// Latin words that are names, not English: our own filter texts and the file formats.
const QStringList kAllowed = {QStringLiteral("MS"), QStringLiteral("Excel"), QStringLiteral("PDF")};

QString plain(QString text) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression patterns(QStringLiteral("\\*\\.[A-Za-z0-9]+"));
    text.remove(tags);
    text.remove(patterns);  // "(*.fls)", "*.JRN"
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    return text;
}

// Every text the dialog shows, with where it was found. Paths and file names (the folder
// box, the name box, the lists of files) are the user's, not texts of the dialog.
QStringList textsOf(QWidget* dialog) {
    QStringList out;
    auto add = [&out](const QObject* where, const QString& text) {
        if (!text.trimmed().isEmpty())
            out << QStringLiteral("%1 [%2 %3]")
                       .arg(plain(text), QLatin1String(where->metaObject()->className()), where->objectName());
    };
    add(dialog, dialog->windowTitle());
    QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
    widgets.prepend(dialog);
    for (QWidget* w : widgets) {
        for (QAction* a : w->actions()) {
            add(a, a->text());
            add(a, a->toolTip());
        }
        if (!w->isVisibleTo(dialog) && w != dialog) continue;
        add(w, w->toolTip());
        add(w, w->whatsThis());
        if (auto* l = qobject_cast<QLabel*>(w)) add(l, l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b, b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) add(g, g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w)) add(e, e->placeholderText());
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) add(t, t->tabText(i));
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->objectName() != QLatin1String("lookInCombo"))
            for (int i = 0; i < c->count(); ++i) add(c, c->itemText(i));
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            for (int c = 0; c < v->model()->columnCount(); ++c)
                add(v, v->model()->headerData(c, Qt::Horizontal).toString());
        }
    }
    return out;
}

QStringList englishIn(const QStringList& texts) {
    static const QRegularExpression word(QStringLiteral("\\b[A-Za-z]{2,}\\b"));
    QStringList found;
    for (const QString& t : texts) {
        const QString text = t.left(t.lastIndexOf(QStringLiteral(" [")));
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QString w = it.next().captured();
            if (!kAllowed.contains(w)) {
                found << t;
                break;
            }
        }
    }
    return found;
}

// Runs `open`, which shows a modal dialog; checks the dialog when it is up, then rejects it.
struct DialogWalk {
    QStringList english;
    QStringList texts;
    QString className;
    bool seen = false;

    void run(const std::function<void()>& open, const std::function<void(QWidget*)>& alsoCheck = {}) {
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            timer.stop();
            seen = true;
            className = QLatin1String(dialog->metaObject()->className());
            texts = textsOf(dialog);
            english = englishIn(texts);
            if (alsoCheck) alsoCheck(dialog);
            dialog->reject();
        });
        timer.start();
        open();
        QTRY_VERIFY_WITH_TIMEOUT(seen, 20000);
    }
};

QStringList buttonTexts(QWidget* box) {
    QStringList out;
    for (auto* b : box->findChildren<QPushButton*>())
        if (b->isVisibleTo(box)) out << b->text().remove(QLatin1Char('&'));
    out.sort();
    return out;
}

}  // namespace

class StandardTextsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { sim::registerSimPorts(); }
    void cleanup() {
        setPreviewRunner({});
        setPrinterCheck({});
    }

    // The three kinds of file dialog: open, save, and the choice of a folder.
    void fileDialogsAreRussian_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("open a file") << "open";
        QTest::newRow("save the log") << "save";
        QTest::newRow("export as CSV") << "export";
        QTest::newRow("the archive folder") << "folder";
    }
    void fileDialogsAreRussian() {
        QFETCH(QString, which);
        Frame f;
        f.window->show();
        touchFile(f.path(QStringLiteral("journal.fls")));
        std::function<void()> open;
        if (which == QLatin1String("open")) {
            open = [&] { f.window->openLogOrSetpointsFile(); };
        } else if (which == QLatin1String("folder")) {
            f.window->openSettings();
            QVERIFY(f.window->settingsDialog());
            open = [&] { f.window->settingsDialog()->chooseArchiveFolder(); };
        } else {
            f.window->openLog(f.path(QStringLiteral("journal.fls")));
            auto* v = qobject_cast<ViewerWindow*>(f.window->activeChild());
            QVERIFY(v);
            QTRY_VERIFY_WITH_TIMEOUT(v->isLoaded(), 30000);
            v->document().list().selectAll();
            if (which == QLatin1String("save")) open = [&] { f.window->saveActiveWindow(); };
            else open = [&] { f.window->exportCsv(); };
        }
        DialogWalk walk;
        walk.run(open, [](QWidget* dialog) {
            // Qt's own dialog, so its texts are Qt's and ours to translate.
            QVERIFY(qobject_cast<QFileDialog*>(dialog));
        });
        QVERIFY2(walk.english.isEmpty(), qPrintable(walk.english.join(QLatin1Char('\n'))));
        const QString all = walk.texts.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("Имя")) || which == QLatin1String("folder"), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("Отмена")), qPrintable(all));
    }

    // Message boxes that ask: "ОК" and "Отмена", as the program words its questions.
    void questionsHaveRussianButtons() {
        QTemporaryDir root;
        auto link = openSimLink("sim:controller:1421");
        DeviceWindow w(DeviceMode::Controller, *link, std::make_unique<RecordingHost>(root.path().toStdString()));
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        DialogWalk walk;
        QStringList buttons;
        walk.run([&] { (void)w.confirmStopWork(); }, [&](QWidget* box) { buttons = buttonTexts(box); });
        QVERIFY2(walk.english.isEmpty(), qPrintable(walk.english.join(QLatin1Char('\n'))));
        QCOMPARE(buttons, (QStringList{QStringLiteral("ОК"), QStringLiteral("Отмена")}));
        QCOMPARE(walk.className, QStringLiteral("QMessageBox"));
    }

    // A box that only tells: one "ОК".
    void informationHasARussianOk() {
        Frame f;
        f.window->show();
        DialogWalk walk;
        QStringList buttons;
        walk.run([&] { f.window->sendRemarks(); }, [&](QWidget* box) { buttons = buttonTexts(box); });
        QVERIFY2(walk.english.isEmpty(), qPrintable(walk.english.join(QLatin1Char('\n'))));
        QCOMPARE(buttons, QStringList{QStringLiteral("ОК")});
    }

    // The print preview's tool bar, page set-up and print dialogs.
    void printPreviewIsRussian() {
        Frame f;
        f.window->show();
        f.window->openLog(writeGeneratedLog(f.folder, 1405, 300));
        auto* v = qobject_cast<ViewerWindow*>(f.window->activeChild());
        QVERIFY(v);
        QTRY_VERIFY_WITH_TIMEOUT(v->isLoaded(), 30000);
        setPrinterCheck([] { return true; });
        QStringList english;
        QStringList texts;
        int previews = 0;
        setPreviewRunner([&](QPrintPreviewDialog& dialog, const reports::PrintedReport&) {
            ++previews;
            dialog.show();
            QTest::qWait(50);
            texts = textsOf(&dialog);
            english = englishIn(texts);
            dialog.close();
        });
        v->printDocument();
        QVERIFY(previews > 0);
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
        QVERIFY2(texts.join(QLatin1Char(' ')).contains(QStringLiteral("Печать")),
                 qPrintable(texts.join(QLatin1Char('\n'))));
    }

    // The calendar a date editor opens names its months and days in Russian.
    void calendarsAreRussian() {
        QTemporaryDir root;
        auto link = openSimLink("sim:controller:1421");
        DeviceWindow w(DeviceMode::Controller, *link, std::make_unique<RecordingHost>(root.path().toStdString()));
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        auto* date = w.findChild<QDateEdit*>(QStringLiteral("clockDate"));
        QVERIFY(date);
        QVERIFY(date->calendarPopup());
        QCalendarWidget* calendar = date->calendarWidget();
        QVERIFY(calendar);
        calendar->setCurrentPage(2026, 12);
        QCOMPARE(calendar->locale().language(), QLocale::Russian);
        QCOMPARE(calendar->locale().standaloneMonthName(12).toLower(), QStringLiteral("декабрь"));
        QCOMPARE(calendar->locale().dayName(1, QLocale::ShortFormat).toLower(), QStringLiteral("пн"));
        QStringList texts;
        for (auto* b : calendar->findChildren<QToolButton*>()) texts << b->text() << b->toolTip();
        const QString all = texts.join(QLatin1Char(' '));
        QVERIFY2(all.contains(QStringLiteral("декабрь"), Qt::CaseInsensitive), qPrintable(all));
        QVERIFY2(englishIn(texts).isEmpty(), qPrintable(englishIn(texts).join(QLatin1Char('\n'))));
    }
};

LUMO_GUI_TEST(StandardTextsTest);
#include "standard_texts_test.moc"
