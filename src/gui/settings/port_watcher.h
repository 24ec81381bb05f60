#pragma once
// Follows the system's serial ports while a port list is shown: USB-serial adapters come
// and go during a day in the field. On POSIX the port folder (/dev) and its serial/by-id
// folder are watched (inotify through QFileSystemWatcher), so a change shows at once; a one-
// second look catches what no notification tells (Win32's registry list, a watcher the
// system refused). Listing ports reads a folder or a registry key, never a device.

#include <QObject>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

namespace lumo::gui {

class PortWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kLookPeriodMs = 1000;

    explicit PortWatcher(QObject* parent = nullptr);
    // The system's ports as last seen (link::listSystemPortNames order).
    const QStringList& ports() const { return m_ports; }
    // Looks now; emits portsChanged when the list differs from the last one.
    void look();

signals:
    void portsChanged(const QStringList& ports);

private:
    void watchFolders();

    QStringList m_ports;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_timer = nullptr;
};

// The adapter's stable name beside a port ("ttyUSB0  (usb-FTDI_…-port0)"), for the list's
// tooltips and the label beside the port box; "" when the system keeps none.
QString portDeviceIdText(const QString& port);

}  // namespace lumo::gui
