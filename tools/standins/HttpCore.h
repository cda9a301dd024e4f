#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

// A small HTTP/1.1 server of our own for the stand-in services: keep-alive connections, bodies
// with Content-Length (no chunked transfer), single byte ranges for files (media players seek
// with them), and the faults tests need (a delay, a failing status, a redirect, a dropped
// connection, an answer cut short after its status line, an answer trickled byte by byte, an
// oversized answer, an answer whose length is not announced).
// Everything runs on the thread that owns the service; it listens on the loopback interface only.
namespace Standins {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct Request {
    QByteArray method;
    QString path;        // percent-decoded
    QByteArray rawPath;  // as received
    QUrlQuery query;
    HeaderList headers;  // names as received
    QByteArray body;

    // The value of a header, compared without regard to case; empty when absent.
    QByteArray header(const QByteArray &name) const;
    // The body decoded as JSON; null when it is empty or not JSON.
    boost::json::value json() const;
    // The query value (decoded); empty when absent.
    QString queryValue(const QString &key) const;
};

struct Response {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QString filePath; // when set, the body is this file (byte ranges honoured)
    HeaderList headers;

    static Response json(int status, const boost::json::value &value);
    static Response error(int status, const QString &errorCode);
    static Response file(const QString &path);
};

// A fault to apply to matching requests.
struct Fault {
    QString path;       // exact path, a prefix ending in "*", or empty for every path
    QByteArray method;  // empty for every method
    // A text the decoded query must contain ("raw_usage_unprocessed" picks one of two routes
    // posted to the same path); empty for every query.
    QString query;
    int delayMs = 0;    // wait before answering (or before failing or dropping)
    int status = 0;     // answer with this status and body instead of the service's answer
    QByteArray body;    // body of that answer (JSON text)
    HeaderList headers; // extra headers of that answer (a redirect's "Location")
    bool drop = false;  // close the connection without answering
    // Send the status line, the headers and half the announced body, then break the connection.
    bool cut = false;
    // Send the answer one byte every trickleMs milliseconds (0: at once).
    int trickleMs = 0;
    // Answer with a JSON text of this many bytes (a string of "x"s) instead of the body.
    qint64 bodyBytes = 0;
    // Send no Content-Length: the body ends when the server closes the connection.
    bool unannounced = false;
    // Answer in full, announcing that the connection stays open, then close it: a server whose
    // keep-alive time ran out just after the answer.
    bool hangUp = false;
    int times = -1;     // number of requests it applies to; -1 for all

    bool matches(const Request &request) const;
    static Fault fromJson(const boost::json::value &value);
};

class Connection;

// One stand-in service on one port. Records every request it receives (except its control
// calls) so tests can assert on it, and applies the faults it was given. The control endpoint
// "/__standin/…" lets a test that runs the stand-ins in another process do the same:
//   GET    /__standin/requests   the recorded requests as JSON
//   DELETE /__standin/requests   forget them
//   POST   /__standin/faults     add a fault (JSON: path, method, query, delayMs, status, body, headers
//                                 (an object), drop, cut, trickleMs, bodyBytes, unannounced, hangUp,
//                                 times)
//   DELETE /__standin/faults     remove every fault
//   GET    /__standin/health     {"service": name}
// and the calls a service adds (see control()).
class Service : public QObject {
    Q_OBJECT
public:
    explicit Service(QString name, QObject *parent = nullptr);
    ~Service() override;

    // Listens on a loopback address (127.0.0.1 unless told otherwise); port 0 picks a free port.
    // A test may take another 127.x.y.z address to own a fixed port without colliding.
    bool listen(quint16 port = 0, const QHostAddress &address = QHostAddress(QHostAddress::LocalHost));
    QString name() const { return m_name; }
    quint16 port() const;
    QString baseUrl() const;

    QList<Request> requests() const { return m_requests; }
    // The recorded requests whose path equals path.
    QList<Request> requestsTo(const QString &path) const;
    void clearRequests() { m_requests.clear(); }
    // How many connections clients opened so far (kept-alive connections count once).
    int connectionCount() const { return m_connections; }
    void addFault(const Fault &fault) { m_faults.append(fault); }
    void clearFaults() { m_faults.clear(); }

    static inline const QString kControlPrefix = QStringLiteral("/__standin/");

Q_SIGNALS:
    void requestReceived(const QString &method, const QString &path);

protected:
    virtual Response handle(const Request &request) = 0;
    // A service's own control calls below the control prefix; nothing when not one of them.
    virtual std::optional<Response> control(const Request &request);

private:
    friend class Connection;
    // Decides what to do with a complete request: records it, applies faults, answers.
    void dispatch(Connection *connection, const Request &request);
    Response controlResponse(const Request &request);

    QString m_name;
    QTcpServer m_server;
    QList<Request> m_requests;
    QList<Fault> m_faults;
    int m_connections = 0;
};

// The JSON form of a recorded request (control endpoint).
boost::json::value toJson(const Request &request);

// The text under key of a JSON object; empty when absent or not a text (or not an object).
QString textAt(const boost::json::object &object, std::string_view key);
QString textAt(const boost::json::value &value, std::string_view key);

} // namespace Standins
