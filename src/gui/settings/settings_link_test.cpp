// The settings dialog's link test: start on the GUI thread, the search on a WorkerTask,
// progress posted to the dialog, the end and the completion back on the GUI thread.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <climits>

#include "core/link/link_test.h"
#include "gui/settings/settings_dialog.h"
#include "gui/settings/spin_edit.h"
#include "gui/shell/main_window.h"
#include "gui/shell/worker_task.h"

namespace lumo::gui {

void SettingsDialog::setRunning(bool running, bool singleTest) {
    m_stop->setEnabled(running);
    if (running) (singleTest ? m_test : m_search)->setEnabled(false);
    else {
        m_test->setEnabled(true);
        m_search->setEnabled(true);
    }
    m_params->setEnabled(!running);
    m_auto->setEnabled(!running);
    m_apply->setVisible(!running);
    m_close->setVisible(!running);
}

void SettingsDialog::startLinkTest(bool singleTest) {
    if (m_task) return;  // one test at a time
    if (!m_main.releaseDevices()) return;
    setRunning(true, singleTest);
    m_main.disableDeviceCommands();
    m_main.setSetpointsDeviceButtons(false);

    std::vector<std::string> ports;
    for (int i = 0; i < m_port->count(); ++i) ports.push_back(m_port->itemText(i).toStdString());
    std::string address = m_address->text().toStdString();
    const bool allPorts = !singleTest && m_allPorts->isChecked();
    const bool allSpeeds = !singleTest && m_allSpeeds->isChecked();
    const bool allAddresses = !singleTest && m_allAddresses->isChecked();
    link::LinkTestInput input =
        link::makeLinkTestInput(allPorts, allSpeeds, allAddresses, singleTest, ports,
                                m_port->currentText().toStdString(), m_speed->currentText().toStdString(), address);
    // An address box that holds no address has been put back to "1".
    if (!allAddresses && QString::fromStdString(address) != m_address->text())
        m_address->setText(QString::fromStdString(address));

    m_panels[3]->setText(QString::fromUtf8(link::kTextSearching));
    const long long maximum = link::linkTestProgressMaximum(input);
    m_progress->setRange(0, static_cast<int>(std::min<long long>(maximum, INT_MAX)));
    m_progress->setValue(0);
    m_progressStep = link::kLinkTestProgressStep;
    m_main.setStatusPanel(0, QString::fromUtf8(link::kPortPanel));
    m_main.setStatusPanel(1, QString::fromUtf8(link::kSpeedPanel));

    auto result = std::make_shared<link::LinkTestResult>(link::LinkTestReport{});
    m_result = result;
    link::Link& link = m_main.link();
    m_task = startTask(
        this,
        [this, &link, input = std::move(input), pause = m_probePauseMs, result](const std::atomic<bool>& stop,
                                                                                const acquire::ProgressCallback&) {
            // The ports are tried in list order, one Port report each: that tells which name
            // a port number belongs to (names without a number report -1).
            std::size_t portIndex = 0;
            auto report = [this, &portIndex, &input](link::LinkProgressKind kind, int value) {
                QString name;
                if (kind == link::LinkProgressKind::Port) {
                    if (portIndex < input.ports.size()) name = QString::fromStdString(input.ports[portIndex]);
                    ++portIndex;
                }
                // Posted to the dialog (never run on this thread), dropped if it is gone.
                QMetaObject::invokeMethod(
                    this, [this, kind, value, name] { linkTestProgress(static_cast<int>(kind), value, name); },
                    Qt::QueuedConnection);
            };
            *result = link::runLinkTest(link, input, report, stop, pause);
        },
        [this] { linkTestDone(); });
}

void SettingsDialog::linkTestProgress(int kind, int value, const QString& portName) {
    switch (static_cast<link::LinkProgressKind>(kind)) {
    case link::LinkProgressKind::Port:
        // A port without a number (a device path, a simulated device) shows its name.
        m_panels[0]->setText(value >= 0 ? QStringLiteral("COM") + QString::number(value) : portName);
        break;
    case link::LinkProgressKind::Speed: m_panels[1]->setText(QString::number(value)); break;
    case link::LinkProgressKind::Address:
        m_panels[2]->setText(QStringLiteral("Адрес: ") + QString::number(value));
        break;
    case link::LinkProgressKind::Step:
        m_progress->setValue(std::min(m_progress->maximum(), m_progress->value() + m_progressStep));
        break;
    }
}

void SettingsDialog::linkTestDone() {
    if (!m_task) return;  // already completed (closing while it ran)
    m_task.reset();
    const link::LinkTestResult r = *m_result;

    // End of the test.
    const bool found = r.ok();
    if (found) {
        m_progress->setValue(m_progress->maximum());
        m_main.setStatusPanel(0, QString::fromStdString(r->portPanelText));
        m_main.setStatusPanel(1, QString::fromStdString(r->speedPanelText));
    }
    m_panels[3]->setText(QString::fromStdString(r->statusText));

    // Completion.
    if (found) {
        m_main.enableDeviceCommands(r->status);
        if (r->status == link::LinkStatus::Controller) m_main.setSetpointsDeviceButtons(true);
    } else {
        m_main.link().closePort();
        for (int i = 0; i < 3; ++i) m_panels[i]->clear();
        m_main.setStatusPanel(0, QString::fromUtf8(link::kPortPanel));
        m_main.setStatusPanel(1, QString::fromUtf8(link::kSpeedPanel));
        if (m_panels[3]->text().contains(QStringLiteral("Ждите"))) m_panels[3]->clear();
    }
    setRunning(false, false);
    m_progress->setValue(0);
    emit linkTestFinished(static_cast<int>(r->status));
}

}  // namespace lumo::gui
