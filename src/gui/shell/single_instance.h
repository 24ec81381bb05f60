#pragma once
// One running copy per user. The first copy holds a lock file and listens on a local
// socket named "Lumo2_FileCom_" + user in the user's private runtime folder; a copy started
// later finds the lock taken, connects, writes its hand-over message ("s", "f" + path or
// "u" + path: one message per connection, no terminator, the connection's end marks the
// message's end) and ends. The first copy queues every message in arrival order and
// announces them; the main window brings itself to the front and drains the queue.
//
// A lock left behind by a copy that crashed is taken over (the lock file knows its owner's
// process), and so is a stale socket file.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace lumo::gui {

// The socket path of this user's first copy: the user's runtime folder followed by
// "Lumo2_FileCom_" + user name; "" when no private runtime folder can be had.
QString instanceServerPath();

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role { First, Second, Failed };

    explicit SingleInstance(QString serverPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Decides which copy this is. First: the lock is held and the socket listens. Second:
    // another copy holds the lock. Failed: neither (the program then ends silently).
    Role claim();

    // Second copy: hands the message to the first copy. False when it cannot be reached;
    // the message is then lost.
    bool send(const QByteArray& message, int timeoutMs = 3000) const;

    // First copy: the messages received so far, oldest first; the queue is emptied.
    QList<QByteArray> takeMessages();

signals:
    // One more message is queued (emitted once per message).
    void messageArrived();

private:
    void acceptConnection();

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    QList<QByteArray> m_queue;
};

}  // namespace lumo::gui
