// The current-state window against the in-process simulator: live values and the decoded
// status word (full and reduced panel), "Нет связи!" when the controller stops answering,
// "Пуск"/"Стоп" seen at the next poll, the caption with and without a poll period, and a
// controller family the window does not serve.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

#include "core/state/polling.h"
#include "device_test_support.h"
#include "gui/state/state_table_model.h"
#include "gui/state/state_window.h"
#include "gui_test_support.h"
#include "sim/sim.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

constexpr int kPollTimeoutMs = 60000;
const QString kPlainCaption = QStringLiteral("Текущее состояние станции управления");
// The caption the settings window gives when it changes the period.
const QString kSettingsCaption = QStringLiteral("Текущее сосотяние станции управления");

// A current-state window on its own link to a simulated controller.
struct Bench {
    std::string port;
    std::unique_ptr<link::Link> link;
    std::unique_ptr<ChildWindow> child;

    explicit Bench(const std::string& portName, int period = 0) : port(portName) {
        link = openSimLink(port);
        child.reset(createStateWindow(period, *link));
        if (child) {
            child->setAttribute(Qt::WA_DeleteOnClose, false);
            child->show();
        }
    }
    StateWindow* window() const { return static_cast<StateWindow*>(child.get()); }
    // The status panel's labels by object name; a column's by its number 0..6.
    static QString caption(int column) { return QStringLiteral("statusCaption%1").arg(column); }
    static QString digits(int column) { return QStringLiteral("statusDigits%1").arg(column); }
    static QString text(int column) { return QStringLiteral("statusText%1").arg(column); }
    QString label(const QString& name) const {
        auto* l = child->findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<missing>");
    }
    bool shown(const QString& name) const {
        auto* l = child->findChild<QLabel*>(name);
        return l && l->isVisibleTo(child.get());
    }
    // Waits for one more poll than `before` to be on screen.
    bool waitPoll(int before) const {
        return QTest::qWaitFor([&] { return window()->pollsShown() > before; }, kPollTimeoutMs);
    }
    QString cell(int row, int column) const { return window()->table()->model()->index(row, column).data().toString(); }
    int rows() const { return window()->table()->model()->rowCount(); }
};

}  // namespace

class StateWindowTest : public QObject {
    Q_OBJECT
private slots:
    void tableModelPassesTheItemModelTester() {
        auto link = openSimLink("sim:controller:1421");
        auto opened = state::CurrentState::open(*link);
        QVERIFY(opened);
        // Attached while the model is empty; then two polls and back to nothing.
        StateTableModel model(text::Locale::ruRU());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        model.setSnapshot(std::make_shared<const state::CurrentState>(*opened));
        QVERIFY(model.rowCount() > 0);
        QVERIFY(opened->poll(*link).ok());
        model.setSnapshot(std::make_shared<const state::CurrentState>(*opened));
        QVERIFY(!model.index(0, 1).data().toString().isEmpty());
        model.setSnapshot(nullptr);
    }

    void initTestCase() {
        sim::registerSimPorts();
        sim::resetDevices();
    }
    void init() { sim::resetDevices(); }

    void showsLiveValuesAndTheStatusPanel() {
        // A stopped simulated station: state byte 0xC0 (full layout) or 0x40 (reduced).
        struct Case {
            const char* port;
            const char* firstAddress;
            bool reduced;
            const char* digits[4];
            const char* texts[4];
            const char* fourthCaption;
        };
        const Case cases[] = {
            {"sim:controller:1421",
             "$5003",
             false,
             {"1", "1", "00", "0"},
             {"Останов", "Готов", "Останов", ""},
             "Разгон"},
            {"sim:controller:1304",
             "03,07",
             true,
             {"0", "1", "0", "0"},
             {"Нет аварии", "Готов", "Останов", "нет АПВ"},
             "АПВ"},
        };
        for (const Case& c : cases) {
            Bench b(c.port);
            QVERIFY2(b.child, c.port);
            QCOMPARE(b.child->kind(), ChildKind::CurrentState);
            QVERIFY(b.waitPoll(0));
            QCOMPARE(b.window()->windowTitle(), kPlainCaption);
            QVERIFY(b.window()->lastPoll()->linkFlag());
            QVERIFY(b.rows() > 10);
            QCOMPARE(b.window()->table()->model()->headerData(5, Qt::Horizontal).toString(),
                     QStringLiteral("Текущее значение"));
            QCOMPARE(b.cell(0, 0), QString::fromUtf8(c.firstAddress));
            int filled = 0;
            for (int r = 0; r < b.rows(); ++r)
                if (!b.cell(r, 5).trimmed().isEmpty()) ++filled;
            QCOMPARE(filled, b.rows());

            QVERIFY(!b.shown(QStringLiteral("noLinkLabel")));
            QVERIFY(b.shown(QStringLiteral("statusHeading")));
            for (int col = 0; col < 4; ++col) {
                QCOMPARE(b.label(Bench::digits(col)), QString::fromUtf8(c.digits[col]));
                QCOMPARE(b.label(Bench::text(col)), QString::fromUtf8(c.texts[col]));
            }
            QCOMPARE(b.label(Bench::caption(3)), QString::fromUtf8(c.fourthCaption));
            QCOMPARE(b.shown(Bench::caption(4)), !c.reduced);
            QCOMPARE(b.shown(Bench::caption(5)), !c.reduced);
            QCOMPARE(b.shown(Bench::digits(5)), !c.reduced);
            QCOMPARE(b.label(QStringLiteral("stopCodeLabel")), QStringLiteral("Код останова: $00"));
            QCOMPARE(b.label(QStringLiteral("stopKindLabel")), QString());
        }
    }

    void showsNoLinkWhenTheControllerFallsSilent() {
        Bench b("sim:controller:1421");
        QVERIFY(b.waitPoll(0));
        QVERIFY(!b.shown(QStringLiteral("noLinkLabel")));
        const QString valueBefore = b.cell(0, 5);
        QVERIFY(!valueBefore.trimmed().isEmpty());

        sim::Faults silent;
        silent.silentAttempts = 1000000;
        sim::deviceFor(b.port)->setFaults(silent);
        b.window()->pollNow();
        QVERIFY(b.waitPoll(1));
        QVERIFY(!b.window()->lastPoll()->linkFlag());
        QVERIFY(b.shown(QStringLiteral("noLinkLabel")));
        QCOMPARE(b.label(QStringLiteral("noLinkLabel")), QStringLiteral("Нет связи!"));
        QCOMPARE(b.cell(0, 5), QString(10, QLatin1Char(' ')));
        QCOMPARE(b.cell(0, 0), QStringLiteral("$5003"));
        QCOMPARE(b.label(Bench::digits(0)), QString());
        QCOMPARE(b.label(Bench::text(0)), QString());
        QCOMPARE(b.label(QStringLiteral("stopCodeLabel")), QStringLiteral("Код останова:"));
        QCOMPARE(b.label(QStringLiteral("stopKindLabel")), QStringLiteral("Вид останова:"));

        // The controller answers again: the held values come back at the next poll.
        sim::deviceFor(b.port)->setFaults({});
        b.window()->pollNow();
        QVERIFY(b.waitPoll(2));
        QVERIFY(!b.shown(QStringLiteral("noLinkLabel")));
        QCOMPARE(b.cell(0, 5), valueBefore);
    }

    void startAndStopShowAtTheNextPoll() {
        Bench b("sim:controller:1421");
        QVERIFY(b.waitPoll(0));
        QCOMPARE(b.label(Bench::text(2)), QStringLiteral("Останов"));

        b.child->findChild<QPushButton*>(QStringLiteral("startButton"))->click();
        b.window()->pollNow();
        QVERIFY(b.waitPoll(1));
        QCOMPARE(b.label(Bench::digits(0)), QStringLiteral("0"));
        QCOMPARE(b.label(Bench::digits(2)), QStringLiteral("10"));
        QCOMPARE(b.label(Bench::text(2)), QStringLiteral("Работа"));
        const auto history = sim::deviceFor(b.port)->requestHistory();
        bool startSeen = false;
        for (const auto& r : history)
            if (r.size() == 8 && r[1] == 0x05 && r[2] == 0x19 && r[3] == 0x00 && r[4] == 0xFF && r[5] == 0x00)
                startSeen = true;
        QVERIFY(startSeen);

        b.child->findChild<QPushButton*>(QStringLiteral("stopButton"))->click();
        b.window()->pollNow();
        QVERIFY(b.waitPoll(2));
        QCOMPARE(b.label(Bench::digits(0)), QStringLiteral("1"));
        QCOMPARE(b.label(Bench::text(2)), QStringLiteral("Останов"));
    }

    void captionFollowsThePollPeriod() {
        Bench b("sim:controller:1421", 0);
        QVERIFY(b.waitPoll(0));
        QCOMPARE(b.window()->windowTitle(), kPlainCaption);
        // Without a period nothing more is polled.
        QTest::qWait(1500);
        QCOMPARE(b.window()->pollsShown(), 1);

        b.window()->setPollingPeriod(1);
        QCOMPARE(b.window()->windowTitle(), kSettingsCaption + QStringLiteral(" - 1 сек."));
        QVERIFY(b.waitPoll(1));
        QVERIFY(b.waitPoll(2));

        b.window()->setPollingPeriod(0);
        QCOMPARE(b.window()->windowTitle(), kSettingsCaption);
        QCOMPARE(b.window()->pollingPeriod(), 0);
    }

    void openingCaptionCarriesThePeriod() {
        Bench b("sim:controller:1421", 3);
        QCOMPARE(b.window()->windowTitle(), kPlainCaption + QStringLiteral(" - 3 сек."));
        QCOMPARE(b.window()->pollingPeriod(), 3);
    }

    void selectAllAndCopyCoverTheTable() {
        Bench b("sim:controller:1421");
        QVERIFY(b.waitPoll(0));
        // Before any selection the clipboard gets the headings and the first row.
        QStringList lines = b.window()->tableText().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 2);
        b.window()->selectAll();
        const auto selected = b.window()->table()->selectionModel()->selectedIndexes();
        QCOMPARE(selected.size(), b.rows() * 5);
        for (const auto& i : selected) QVERIFY(i.column() >= 1);
        lines = b.window()->tableText().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), b.rows() + 1);
        QCOMPARE(lines.front(),
                 QStringLiteral("Адрес;Наименование;Един. измер.;Min значение;Мах значение;Текущее значение"));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("$5003;")));
        b.window()->copyToClipboard();
        QCOMPARE(QApplication::clipboard()->text(), lines.join(QStringLiteral("\r\n")));
    }

    void refusesAFamilyItDoesNotServe() {
        MessageBoxCatcher box;
        Bench b("sim:controller:1403");
        QVERIFY(!b.child);
        QVERIFY(box.seen);
        QCOMPARE(box.title, QStringLiteral("Информация"));
        QCOMPARE(box.text, QStringLiteral("Контроллер не поддерживает обмен или обрыв линии связи"));
        QCOMPARE(box.icon, QMessageBox::Information);
    }
};

LUMO_GUI_TEST(StateWindowTest);
#include "state_window_test.moc"
