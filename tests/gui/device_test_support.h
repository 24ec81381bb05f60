#pragma once
// Shared pieces of the device window tests: a host that records what the window asks of the
// main window, a link opened on a simulated device by a single link test, and a catcher that
// answers the next message box with a chosen button.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "core/link/link.h"
#include "core/link/link_test.h"
#include "gui/device/device_host.h"

namespace lumo::gui::test {

class RecordingHost : public DeviceHost {
public:
    explicit RecordingHost(std::filesystem::path root, bool fullAccess = false)
        : m_root(std::move(root)), m_fullAccess(fullAccess) {}
    void setMainStatus(const QString& text) override {
        mainStatus = text;
        mainStatusHistory << text;
    }
    void disableDeviceCommands() override { ++disabled; }
    void enableDeviceCommands(link::LinkStatus status) override { enabled.push_back(status); }
    std::filesystem::path archiveRoot() const override { return m_root; }
    bool fullAccess() const override { return m_fullAccess; }
    QString caption() const override { return QStringLiteral("Сервисное ПО ЛУМО-2М"); }
    void openLog(const QString& path) override { opened << path; }

    QString mainStatus;
    QStringList mainStatusHistory;
    int disabled = 0;
    std::vector<link::LinkStatus> enabled;
    QStringList opened;

private:
    std::filesystem::path m_root;
    bool m_fullAccess;
};

// A link with its own port lock, opened on `port` the way the program does: a single link
// test at 115200 baud, address 1. The found status is the link's.
inline std::unique_ptr<link::Link> openSimLink(const std::string& port) {
    static std::atomic<int> counter{0};
    auto l = std::make_unique<link::Link>("lumo_test_gui_device_" + std::to_string(QCoreApplication::applicationPid()) +
                                          "_" + std::to_string(counter++));
    std::atomic<bool> stop{false};
    link::LinkTestInput input{{port}, {"115200"}, {"1"}, true};
    // A test that wants a device looks at the link's status; one that wants none, too.
    link::runLinkTest(*l, input, {}, stop, 0).ignore();
    return l;
}

// Answers the next message box that opens with `button`, keeping its title and text.
class BoxAnswer : public QObject {
public:
    explicit BoxAnswer(QMessageBox::StandardButton button) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                seen = true;
                // A click, so that the static functions learn which button it was.
                if (QAbstractButton* b = box->button(button)) b->click();
                else box->done(button);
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

// The files below <root>/Archivs/Fls.
inline QStringList flsFiles(const QTemporaryDir& root) {
    QStringList names;
    std::error_code ec;
    for (auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(root.path().toStdString()) / "Archivs" / "Fls", ec))
        names << QString::fromStdString(e.path().filename().string());
    names.sort();
    return names;
}

}  // namespace lumo::gui::test
