#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

// A classroom host in the test's hands, on port 5500 of a loopback address of its own. It serves
// the drive folder `drive` (the folder holding .Tarsel_content) as the host's file service does
// (the probe, files by name, folder listings), but holds back the answers the test chooses
// (`holds`) until it releases them, and can fall silent (connections closed unanswered): what a
// slow or vanished host looks like to a classroom PC, at the moment the test picks.
class HeldHost : public QObject {
public:
    explicit HeldHost(QString drive);
    bool listening() const { return m_server.isListening(); }
    QString address() const { return m_address; }

    // Which requests wait for release(), by their decoded target ("/auth/…?file_name=…").
    std::function<bool(const QString &target)> holds;
    // Connections are closed without an answer (the probe too).
    bool silent = false;

    // Every request after the probe, as "<method> <decoded target>", in order of arrival.
    QStringList requests() const { return m_requests; }
    int held() const;
    // Answers every held request now, as it would have been answered at once.
    void release();

    // Points this PC at the host: the classroom mode, and the host's address validated.
    bool useOnThisPc();

private:
    struct Held {
        QPointer<QTcpSocket> socket;
        QByteArray method;
        QByteArray target; // as sent
    };
    void answer(QTcpSocket *socket, const QByteArray &method, const QByteArray &target);

    QString m_drive;
    QString m_address;
    QTcpServer m_server;
    QStringList m_requests;
    QList<Held> m_held;
};
