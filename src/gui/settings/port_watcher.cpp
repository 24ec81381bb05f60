#include "gui/settings/port_watcher.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QTimer>

#include "core/link/serial_port.h"

namespace lumo::gui {

namespace {

QStringList systemPorts() {
    QStringList out;
    for (const std::string& p : link::listSystemPortNames()) out << QString::fromStdString(p);
    return out;
}

}  // namespace

PortWatcher::PortWatcher(QObject* parent) : QObject(parent), m_ports(systemPorts()) {
    m_timer = new QTimer(this);
    m_timer->setInterval(kLookPeriodMs);
    connect(m_timer, &QTimer::timeout, this, &PortWatcher::look);
    m_timer->start();
#ifndef _WIN32
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &PortWatcher::look);
    watchFolders();
#endif
}

void PortWatcher::watchFolders() {
    if (!m_watcher) return;
    const QString dev = QString::fromStdString(link::systemPortFolder());
    for (const QString& folder : {dev, dev + QStringLiteral("/serial/by-id")})
        if (QDir(folder).exists() && !m_watcher->directories().contains(folder)) m_watcher->addPath(folder);
}

void PortWatcher::look() {
    QStringList now = systemPorts();
    watchFolders();  // serial/by-id appears with the first adapter plugged in
    if (now == m_ports) return;
    m_ports = std::move(now);
    emit portsChanged(m_ports);
}

QString portDeviceIdText(const QString& port) { return QString::fromStdString(link::portDeviceId(port.toStdString())); }

}  // namespace lumo::gui
