// One number and date format for every window: the system's regional settings when the
// program starts, Russian when "Формат чисел и дат" says so; the viewer, the setpoints
// window, the archive panel, their exports and the date editors all follow it. Also the
// feedback address, a setting with no address by default.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include "core/app/ini.h"
#include "core/app/settings_dialog.h"
#include "gui/settings/settings_dialog.h"
#include "gui/shell/display_locale.h"
#include "gui/viewer/viewer_window.h"
#include "gui_test_support.h"
#include "viewer_test_support.h"

using namespace lumo;
using namespace lumo::gui;
using namespace lumo::gui::test;

namespace {

// The regional settings the program starts with, for the lifetime of one test.
class Regional {
public:
    explicit Regional(const char* lcAll) : m_saved(qgetenv("LC_ALL")), m_had(qEnvironmentVariableIsSet("LC_ALL")) {
        qputenv("LC_ALL", lcAll);
    }
    ~Regional() {
        if (m_had) qputenv("LC_ALL", m_saved);
        else qunsetenv("LC_ALL");
        setDisplayLocale(text::Locale::ruRU());
    }

private:
    QByteArray m_saved;
    bool m_had;
};

const QRegularExpression kIsoDate(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"));
const QRegularExpression kRussianDate(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));

// What a freshly opened viewer shows: the date of its first line, the numbers of its lines
// and the date editor's pattern.
struct ViewerTexts {
    QString date;
    QString numbers;
    QString pickerFormat;
};

ViewerTexts openViewer(Frame& f, const QString& log) {
    ViewerTexts t;
    f.window->openLog(log);
    auto* v = qobject_cast<ViewerWindow*>(f.window->activeChild());
    if (!v || !QTest::qWaitFor([v] { return v->isLoaded(); }, 30000)) return t;
    t.date = QString::fromStdString(v->document().lineTexts(0)[1]);
    for (std::size_t line = 0; line < 200 && line < v->document().list().lineCount(); ++line) {
        // The measured values, after "№", the date, the time and the event.
        const auto cells = v->document().lineTexts(line);
        for (std::size_t c = 4; c < cells.size(); ++c) t.numbers += QString::fromStdString(cells[c]) + QLatin1Char(' ');
    }
    if (auto* picker = v->findChild<QDateEdit*>()) t.pickerFormat = picker->displayFormat();
    f.window->closeAllWindows();
    (void)QTest::qWaitFor([&f] { return f.window->childWindows().isEmpty(); }, 10000);
    return t;
}

}  // namespace

class FormatPolicyTest : public QObject {
    Q_OBJECT
private slots:
    // The system says neutral ("C"): '.' and ISO dates everywhere until the setting forces
    // Russian, which "Применить" stores and the next start keeps.
    void systemFormatUntilTheSettingForcesRussian() {
        Regional neutral("C");
        Frame f;
        f.window->show();
        const QString log = writeGeneratedLog(f.folder, 1421, 400);
        QCOMPARE(displayLocale().decimalSeparator, std::string("."));

        const ViewerTexts before = openViewer(f, log);
        QVERIFY2(kIsoDate.match(before.date).hasMatch(), qPrintable(before.date));
        QVERIFY2(before.numbers.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))),
                 qPrintable(before.numbers.left(300)));
        QVERIFY2(!before.numbers.contains(QRegularExpression(QStringLiteral("\\d,\\d"))),
                 qPrintable(before.numbers.left(300)));
        QCOMPARE(before.pickerFormat, QStringLiteral("yyyy-MM-dd"));

        f.window->openSettings();
        SettingsDialog* d = f.window->settingsDialog();
        QVERIFY(d);
        auto* format = d->findChild<QComboBox*>(QStringLiteral("numberFormatBox"));
        QVERIFY(format);
        QCOMPARE(format->currentText(), QStringLiteral("Как в системе"));
        format->setCurrentIndex(1);
        QCOMPARE(format->currentText(), QStringLiteral("Русский (ru_RU)"));
        d->applyAndClose();
        QTRY_VERIFY(!f.window->settingsDialog());
        QCOMPARE(displayLocale().decimalSeparator, std::string(","));

        const ViewerTexts after = openViewer(f, log);
        QVERIFY2(kRussianDate.match(after.date).hasMatch(), qPrintable(after.date));
        QVERIFY2(after.numbers.contains(QRegularExpression(QStringLiteral("\\d,\\d"))),
                 qPrintable(after.numbers.left(300)));
        QVERIFY2(!after.numbers.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))),
                 qPrintable(after.numbers.left(300)));
        QCOMPARE(after.pickerFormat, QStringLiteral("dd.MM.yyyy"));

        const auto ini = app::IniFile::load(f.window->settingsLocation().optSpoPath());
        QVERIFY(ini);
        QCOMPARE(QString::fromStdString(ini->value("Formats", "Numbers", "")), QStringLiteral("ru_RU"));
    }

    // No address by default: "Высказать замечания" says where to set one; a malformed one
    // is refused with the dialog left open, a good one is stored and shown in the about box.
    void feedbackAddressIsASetting() {
        Frame f;
        f.window->show();
        QVERIFY(f.window->settings().feedbackMail.empty());
        {
            MessageBoxCatcher box;
            f.window->sendRemarks();
            QTRY_VERIFY(box.seen);
            QCOMPARE(box.text, QString::fromUtf8(app::kFeedbackMailUnset));
        }
        f.window->openSettings();
        SettingsDialog* d = f.window->settingsDialog();
        QVERIFY(d);
        auto* mail = d->findChild<QLineEdit*>(QStringLiteral("feedbackMailEdit"));
        QVERIFY(mail);
        QVERIFY(mail->text().isEmpty());
        mail->setText(QStringLiteral("сервис, лумо"));
        {
            MessageBoxCatcher box;
            d->applyAndClose();
            QTRY_VERIFY(box.seen);
            QCOMPARE(box.text, QString::fromUtf8(app::kFeedbackMailRefused) + QStringLiteral("сервис, лумо"));
        }
        QVERIFY(f.window->settingsDialog());
        QVERIFY(f.window->settings().feedbackMail.empty());
        mail->setText(QStringLiteral(" service@lumo.example "));
        d->applyAndClose();
        QTRY_VERIFY(!f.window->settingsDialog());
        QCOMPARE(f.window->settings().feedbackMail, std::string("service@lumo.example"));
        f.window->showAbout();
        QLabel* shown = nullptr;
        QTRY_VERIFY((shown = f.window->findChild<QLabel*>(QStringLiteral("aboutMail"))) != nullptr);
        QCOMPARE(shown->text(), QStringLiteral("service@lumo.example"));
    }
};

LUMO_GUI_TEST(FormatPolicyTest);
#include "format_policy_test.moc"
