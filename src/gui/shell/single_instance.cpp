#include "gui/shell/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include "core/app/path_text.h"
#include "core/platform/runtime_dir.h"
#include "core/platform/user.h"

namespace lumo::gui {

QString instanceServerPath() {
    const auto dir = platform::userRuntimeDir();
    if (!dir) return {};
    const QString name = QStringLiteral("Lumo2_FileCom_") + QString::fromStdString(platform::userName());
    return QDir(QString::fromStdString(app::pathToUtf8(*dir))).filePath(name);
}

SingleInstance::SingleInstance(QString serverPath, QObject* parent) : QObject(parent), m_path(std::move(serverPath)) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim() {
    if (m_path.isEmpty()) return Role::Failed;
    m_lock = std::make_unique<QLockFile>(m_path + QStringLiteral(".lock"));
    // A lock whose owner process is gone counts as stale at once.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError) return Role::Second;
        return Role::Failed;
    }
    // The lock is ours: any socket file left under the name belongs to a dead copy.
    QLocalServer::removeServer(m_path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_path)) {
        m_lock->unlock();
        return Role::Failed;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    return Role::First;
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        struct Pending {
            QByteArray bytes;
            bool done = false;
        };
        auto pending = std::make_shared<Pending>();
        auto finish = [this, socket, pending] {
            if (pending->done) return;
            pending->done = true;
            pending->bytes.append(socket->readAll());
            socket->deleteLater();
            // A connection that carried nothing is no message (a probe, a copy that died).
            if (pending->bytes.isEmpty()) return;
            m_queue.append(pending->bytes);
            emit messageArrived();
        };
        connect(socket, &QLocalSocket::readyRead, this, [socket, pending] { pending->bytes.append(socket->readAll()); });
        connect(socket, &QLocalSocket::disconnected, this, finish);
        // It may have written and gone before the signals were connected.
        if (socket->state() != QLocalSocket::ConnectedState) finish();
    }
}

bool SingleInstance::send(const QByteArray& message, int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(m_path, QIODevice::WriteOnly);
    if (!socket.waitForConnected(timeoutMs)) return false;
    if (socket.write(message) != message.size()) return false;
    if (!socket.waitForBytesWritten(timeoutMs) && socket.bytesToWrite() > 0) return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    return true;
}

QList<QByteArray> SingleInstance::takeMessages() {
    QList<QByteArray> out;
    out.swap(m_queue);
    return out;
}

}  // namespace lumo::gui
