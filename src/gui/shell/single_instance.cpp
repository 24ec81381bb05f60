#include "gui/shell/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include "core/app/startup.h"
#include "core/platform/runtime_dir.h"
#include "core/platform/user.h"

namespace lumo::gui {

QString instanceServerPath() {
    // Without a runtime folder the server has a plain name, as firstCopyServerName says.
    const auto runtime = platform::userRuntimeDir();
    return QString::fromStdString(
        app::firstCopyServerName(platform::userName(), runtime ? std::optional(runtime.value()) : std::nullopt));
}

SingleInstance::SingleInstance(QString serverPath, QObject* parent) : QObject(parent), m_path(std::move(serverPath)) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim() {
    if (m_path.isEmpty()) return Role::Failed;
    auto answers = [this] {
        QLocalSocket probe;
        probe.connectToServer(m_path);
        const bool ok = probe.waitForConnected(1000);
        probe.abort();
        return ok;
    };
    app::InstanceProbe probe;
    probe.listen = [this, answers] {
        // Windows lets two servers listen under one name: ask for a running copy first.
        if (answers()) return app::InstanceProbe::ListenResult::NameInUse;
        auto* server = new QLocalServer(this);
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (server->listen(m_path)) {
            m_server = server;
            return app::InstanceProbe::ListenResult::Listening;
        }
        const bool inUse = server->serverError() == QAbstractSocket::AddressInUseError;
        delete server;
        return inUse ? app::InstanceProbe::ListenResult::NameInUse : app::InstanceProbe::ListenResult::OtherError;
    };
    probe.connectToRunning = answers;
    probe.removeStale = [this] { QLocalServer::removeServer(m_path); };
    switch (app::decideStartRole(probe)) {
    case app::StartRole::FirstCopy:
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
        return Role::First;
    case app::StartRole::SecondCopy: return Role::Second;
    case app::StartRole::Quit: break;
    }
    return Role::Failed;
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
        connect(socket, &QLocalSocket::readyRead, this,
                [socket, pending] { pending->bytes.append(socket->readAll()); });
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
