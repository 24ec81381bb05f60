#pragma once
// Shared pieces of the window tests: one program runs every test class (registered with
// LUMO_GUI_TEST), message boxes are answered as they open, and the main window is made in a
// fresh settings folder.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "gui/shell/main_window.h"

// What these tests wait for comes from worker threads and simulated devices: a link test or an
// exchange with a silent device takes seconds, and longer on a loaded machine or under the
// sanitizers. Qt's default of 5 s is a time limit in disguise; a wait that succeeds costs
// nothing more for a longer one, so every plain QTRY_ waits up to a minute.
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 60000)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 60000)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, 60000)

namespace lumo::gui::test {

struct TestEntry {
    const char* name;
    std::function<std::unique_ptr<QObject>()> make;
};
std::vector<TestEntry>& testRegistry();

template <typename T>
struct TestRegistration {
    explicit TestRegistration(const char* name) {
        testRegistry().push_back({name, [] { return std::make_unique<T>(); }});
    }
};
#define LUMO_GUI_TEST(Class) static ::lumo::gui::test::TestRegistration<Class> s_register_##Class(#Class)

// Answers the next message box that opens (with its default button) and keeps its title
// and text. Call before the action that shows the box.
class MessageBoxCatcher : public QObject {
public:
    MessageBoxCatcher() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                seen = true;
                box->done(QMessageBox::Ok);
                m_timer.stop();
            }
        });
        m_timer.start();
    }
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

private:
    QTimer m_timer;
};

// Settings files beside a program in `folder`.
inline lumo::app::SettingsLocation locationIn(const QString& folder) {
    lumo::app::SettingsLocation l;
    l.folder = folder.toStdString();
    l.programFolder = l.folder;
    l.besideProgram = true;
    return l;
}

// A main window whose settings files live in a temporary folder.
struct Frame {
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> window;

    explicit Frame(QStringList arguments = {}) {
        StartOptions options;
        options.location = locationIn(folder.path());
        options.dataFolder = folder.path().toStdString();
        options.arguments = std::move(arguments);
        window = std::make_unique<MainWindow>(std::move(options));
    }
    QString path(const QString& name) const { return folder.filePath(name); }
};

// Writes a file: a short generated event log for a name ending in .fls (any case), a few
// bytes otherwise.
void touchFile(const QString& path);

}  // namespace lumo::gui::test
