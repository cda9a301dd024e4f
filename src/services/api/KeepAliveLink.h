#pragma once

#include "services/api/HttpClient.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

class QAbstractSocket;

// One kept-alive HTTP/1.1 connection to the server of an HttpClient, for many small JSON posts
// one after the other (an upload pass sends thousands). It speaks to the socket on the calling
// thread and reads each answer in as few reads as it arrives in, where the network access manager
// hands every request to its own thread and reads an answer's head a byte at a time.
//
// It keeps the client's rules: its base address (http, or https verified against the system's
// certificates), fixed headers ("Authorization"), connect, send and receive time-outs, overall
// deadline and answer size cap; redirects are answers, never followed. A connection the server
// closed while idle (its keep-alive time ran out), or that breaks before the first byte of the
// answer, is replaced and the post sent once more on a fresh one, as the network access manager
// does: a post whose answer never began may or may not have reached the server, and posts go to
// addresses where a second copy replaces the first. Anything later fails.
class KeepAliveLink : public QObject {
    Q_OBJECT
public:
    explicit KeepAliveLink(HttpClientOptions options, QObject *parent = nullptr);
    ~KeepAliveLink() override;

    const HttpClientOptions &options() const { return m_options; }

    // POSTs json (JSON text, sent as is) to path with query below the base address; the answer's
    // status, whatever it is (a 3xx is not followed). Throws RequestFailure when no complete
    // answer came: connection failures, time-outs (kind by phase), deadline, an answer too large.
    QCoro::Task<int> post(QString path, QList<QPair<QString, QString>> query, QByteArray json);

    enum class Parsed { incomplete, complete, untilClose, malformed, tooLarge };

Q_SIGNALS:
    void settled();

private:
    enum class Phase { idle, connecting, sending, receiving };
    struct Outcome {
        int status = 0;
        std::optional<RequestFailure> failure;
        bool retry = false; // nothing of an answer came: the request may go again on a fresh connection
    };

    void open(const QUrl &url);
    void closeConnection();
    void begin();
    void enter(Phase phase);
    void onReadable();
    void onWritten();
    void onClosed();
    void consume(bool closed);
    Parsed parseAnswer(bool closed);
    void fail(RequestFailure::Kind kind, const QString &why, bool retry = false,
              QNetworkReply::NetworkError error = QNetworkReply::NoError);
    void settle(Outcome outcome);

    HttpClientOptions m_options;
    QPointer<QAbstractSocket> m_socket;
    QTimer m_idle;     // the phase's time-out
    QTimer m_deadline; // the whole exchange
    Phase m_phase = Phase::idle;
    QByteArray m_request;
    QByteArray m_answer;
    bool m_answerBegan = false;
    int m_status = 0;
    QString m_describe;
    bool m_reusable = false; // the server keeps the connection open after this answer
    std::optional<Outcome> m_outcome;
};
