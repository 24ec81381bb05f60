#pragma once
// One running copy per user, over a local socket named "Lumo2_FileCom_" + user (inside the
// user's private runtime folder where the system has one). The first copy listens; a copy
// started later connects, writes its hand-over message (app/startup.h: one message per
// connection, the connection's end marks the message's end) and ends. The first copy
// queues every message in arrival order and announces each; the main window brings itself
// to the front and drains the queue.
//
// Who is first is decided by app::decideStartRole: a copy that answers makes this one the
// second; a name left behind by a crashed copy is removed and taken over.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace lumo::gui {

// The server name of this user's first copy: "Lumo2_FileCom_" + user name, as a path in
// the user's runtime folder when there is one.
QString instanceServerPath();

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role { First, Second, Failed };

    explicit SingleInstance(QString serverPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Decides which copy this is. First: this copy listens. Second: another copy answers.
    // Failed: neither (the program then ends silently).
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
    QLocalServer* m_server = nullptr;
    QList<QByteArray> m_queue;
};

}  // namespace lumo::gui
