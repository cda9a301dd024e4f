/*
 * Runs the HTTP client against a local echo service over loopback and checks both directions: what
 * the service received, and how each kind of bad answer reaches the caller. Most tests plant a
 * fault in the service, build a client from shared options with one or two limits changed, and
 * turn the thrown RequestFailure into a value they can compare. The service is rebuilt for each
 * data row, so recorded requests, connection counts and faults start empty. A fault has to be
 * added before the request it is meant for.
 */
#include "HttpCore.h"
#include "services/api/HttpClient.h"
#include "support/TestSupport.h"

#include <QTcpServer>
#include <QTest>
#include <boost/json.hpp>

namespace {

// Answers every request with what it received ({"received": …}) or, on "/plain", with a text;
// the query value "status" picks the status.
class EchoService final : public Standins::Service {
public:
    EchoService() : Service(QStringLiteral("echo")) {}

protected:
    Standins::Response handle(const Standins::Request &request) override
    {
        // A request without "status" gets 200, so tests that are not about failures need not pass
        // one.
        const int status = request.queryValue(QStringLiteral("status")).isEmpty()
                               ? 200
                               : request.queryValue(QStringLiteral("status")).toInt();
        if (request.path == QLatin1String("/plain")) {
            Standins::Response text;
            text.status = status;
            text.contentType = "text/plain";
            text.body = "plain words";
            return text;
        }
        return Standins::Response::json(status, boost::json::object{{"received", Standins::toJson(request)}});
    }
};

// The time-outs here are generous. A test that examines one limit lowers that one, so the others
// cannot end the request first.
HttpClientOptions optionsFor(const QString &baseUrl)
{
    HttpClientOptions options;
    options.baseUrl = baseUrl;
    options.headers = {{"Authorization", "installation-token"}, {"X-Fixed", "fixed"}};
    options.connectTimeoutMs = 5'000;
    options.sendTimeoutMs = 5'000;
    options.receiveTimeoutMs = 15'000;
    return options;
}

// Turns the outcome into a value: the failure if the request threw one, nullopt if it succeeded.
// Another type of exception is not caught here and ends the test. The response of a successful
// request is dropped.
std::optional<RequestFailure> failureOf(QCoro::Task<HttpResponse> &&task)
{
    try {
        TestSupport::wait(std::move(task));
    } catch (const RequestFailure &failure) {
        return failure;
    }
    return std::nullopt;
}

} // namespace

// Needed for the data tables, which carry a failure kind as a column and fetch it back by type.
Q_DECLARE_METATYPE(RequestFailure::Kind)

class TestHttpClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this before each data row, not just once per test function.
    void init()
    {
        m_service = std::make_unique<EchoService>();
        QVERIFY(m_service->listen());
    }
    void cleanup() { m_service.reset(); }

    void failureCarriesResponse_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("jsonBody");
        QTest::newRow("not found, JSON body decoded") << "/missing" << 404 << true;
        QTest::newRow("server error, text body kept") << "/plain" << 500 << false;
        QTest::newRow("expired token") << "/boards/all" << 401 << true;
    }
    void failureCarriesResponse()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, jsonBody);
        HttpClient client(optionsFor(m_service->baseUrl()));
        // The service reads "status" from the query and answers with it, so no fault is needed
        // here.
        const auto failure = failureOf(client.get(path, {{"status", QString::number(status)}}));
        QVERIFY(failure);
        QVERIFY(failure->hasResponse());
        QCOMPARE(failure->kind(), RequestFailure::Kind::badResponse);
        QCOMPARE(failure->status(), status);
        // The body is a JSON value either way: an echoed object is decoded, while plain text is
        // held as a JSON string.
        if (jsonBody)
            QCOMPARE(failure->body().at("received").at("path").as_string(), path.toStdString());
        else
            QCOMPARE(failure->body().as_string(), "plain words");
        // Caught as the program's one failure type too.
        try {
            TestSupport::wait(client.get(path, {{"status", QString::number(status)}}));
            QFAIL("no failure");
        } catch (const Failure &f) {
            QVERIFY(f.text().contains(QString::number(status)));
        }
    }

    void timeouts_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<int>("receiveTimeoutMs");
        QTest::addColumn<bool>("succeeds");
        // Compared only where a failure is expected; in the row that succeeds it is a filler.
        QTest::addColumn<RequestFailure::Kind>("kind");
        // The connect time-out is 200 ms in every row: a slow answer is not a slow connection.
        QTest::newRow("answer later than the connect time-out") << 600 << false << 10'000 << true << RequestFailure::Kind::badResponse;
        // The receive time-out of 300 ms ends the wait long before the answer is due at 10,000 ms.
        QTest::newRow("answer later than the receive time-out") << 10'000 << false << 300 << false << RequestFailure::Kind::receiveTimeout;
        QTest::newRow("connection dropped") << 0 << true << 10'000 << false << RequestFailure::Kind::connection;
    }
    void timeouts()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, drop);
        QFETCH(int, receiveTimeoutMs);
        QFETCH(bool, succeeds);
        QFETCH(RequestFailure::Kind, kind);
        Standins::Fault fault;
        fault.delayMs = delayMs;
        fault.drop = drop;
        m_service->addFault(fault);
        auto options = optionsFor(m_service->baseUrl());
        options.connectTimeoutMs = 200;
        options.receiveTimeoutMs = receiveTimeoutMs;
        HttpClient client(options);
        const auto failure = failureOf(client.post(QStringLiteral("/slow"), boost::json::object{{"a", 1}}));
        // Checked first, since the kind can only be read when there is a failure.
        QCOMPARE(!failure.has_value(), succeeds);
        if (failure) {
            QCOMPARE(failure->kind(), kind);
            // In both failing rows no answer came in, so the failure must not claim to have one.
            QVERIFY(!failure->hasResponse());
        }
    }

    // Answers no client of ours may take as a success: a redirect (never followed, so no header
    // reaches the host it names), a connection broken after the status line, an answer that
    // trickles past the overall deadline while every idle time-out stays alive, an oversized one.
    void faultyAnswers_data()
    {
        // A status of 0 leaves the service's own 200 in place, as the row "cut after a 200 status
        // line" shows.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("redirectElsewhere");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<int>("trickleMs");
        QTest::addColumn<qint64>("bodyBytes");
        QTest::addColumn<bool>("unannounced");
        QTest::addColumn<RequestFailure::Kind>("kind");
        // What the failure itself reports. It is 0 unless a complete answer was taken: the row cut
        // after a 404 gives 0, not 404, because half an answer is no evidence of what the server
        // meant.
        QTest::addColumn<int>("failureStatus");
        using Kind = RequestFailure::Kind;
        QTest::newRow("redirect on the same host") << 302 << false << false << 0 << qint64(0) << false << Kind::badResponse << 302;
        QTest::newRow("redirect to another host") << 307 << true << false << 0 << qint64(0) << false << Kind::badResponse << 307;
        QTest::newRow("cut after a 200 status line") << 0 << false << true << 0 << qint64(0) << false << Kind::connection << 0;
        QTest::newRow("cut after a 404 status line") << 404 << false << true << 0 << qint64(0) << false << Kind::connection << 0;
        // At 40 ms a byte, about 37 bytes are in when the 1,500 ms deadline strikes. No gap
        // between bytes comes near the 5,000 ms receive time-out, so only the deadline can end
        // this request.
        QTest::newRow("trickled past the deadline") << 0 << false << false << 40 << qint64(0) << false << Kind::deadline << 0;
        // The body of 3 MiB is three times the cap of 1 MiB set in the test.
        QTest::newRow("answer over the size cap") << 0 << false << false << 0 << qint64(3 * 1024 * 1024) << false << Kind::tooLarge << 0;
        // Nothing announced to refuse up front: the cap holds while the bytes arrive.
        QTest::newRow("unannounced answer over the size cap")
            << 0 << false << false << 0 << qint64(3 * 1024 * 1024) << true << Kind::tooLarge << 0;
    }
    void faultyAnswers()
    {
        QFETCH(int, status);
        QFETCH(bool, redirectElsewhere);
        QFETCH(bool, cut);
        QFETCH(int, trickleMs);
        QFETCH(qint64, bodyBytes);
        QFETCH(bool, unannounced);
        QFETCH(RequestFailure::Kind, kind);
        QFETCH(int, failureStatus);
        // Stands for the foreign host of a redirect. It listens on a port of its own and records
        // what reaches it, so a followed redirect would show up here.
        EchoService elsewhere;
        QVERIFY(elsewhere.listen());
        Standins::Fault fault;
        // The fault covers the first address only. A redirect that was followed to "/landed" would
        // then get a normal answer and be recorded, instead of being redirected again.
        fault.path = QStringLiteral("/start");
        fault.status = status;
        fault.body = "{}";
        if (status >= 300 && status < 400)
            fault.headers = {{"Location", ((redirectElsewhere ? elsewhere.baseUrl() : m_service->baseUrl()) + "/landed").toUtf8()}};
        fault.cut = cut;
        fault.trickleMs = trickleMs;
        fault.bodyBytes = bodyBytes;
        fault.unannounced = unannounced;
        m_service->addFault(fault);
        auto options = optionsFor(m_service->baseUrl());
        options.receiveTimeoutMs = 5'000; // each trickled byte keeps this alive
        options.deadlineMs = 1'500;
        options.maxBodyBytes = 1024 * 1024;
        HttpClient client(options);
        const auto failure = failureOf(client.get(QStringLiteral("/start")));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), kind);
        QCOMPARE(failure->status(), failureStatus);
        // Each of these failures also has to give a text that can be logged or shown.
        QVERIFY(!failure->text().isEmpty());
        // Nothing was sent anywhere but to the address asked for.
        QVERIFY(m_service->requestsTo(QStringLiteral("/landed")).isEmpty());
        QVERIFY(elsewhere.requests().isEmpty());
    }

    void nobodyListening()
    {
        // Listening and closing again yields a port number that was free a moment ago, so the
        // connection is refused at once and no time-out is involved.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        HttpClient client(optionsFor(QStringLiteral("http://127.0.0.1:%1").arg(port)));
        const auto failure = failureOf(client.get(QStringLiteral("/x")));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), RequestFailure::Kind::connection);
        // The failure keeps Qt's own error code next to the coarser kind, so callers can tell a
        // refusal from other connection errors.
        QCOMPARE(failure->networkError(), QNetworkReply::ConnectionRefusedError);
    }

    void requestAsSent()
    {
        HttpClient client(optionsFor(m_service->baseUrl()));
        // The members are deliberately not in alphabetical order, so a serializer that sorts them
        // would be noticed below.
        boost::json::object body{{"zeta", "1"}, {"alpha", "2"}, {"mid", "3"}};
        HttpRequest request;
        request.method = "PUT";
        // The last segment holds the characters that could change the address: a slash would start
        // a new segment, a question mark would start the query, and a space is not allowed. They
        // have to leave as %2F, %3F and %20.
        request.path = HttpClient::path({QStringLiteral("ip"), QStringLiteral("assessment"), QStringLiteral("../a b/c?d")});
        // An unescaped "&" would split the value, and many servers read a bare "+" as a space, so
        // both have to come back unchanged.
        request.query = {{"id1", "maths & more"}, {"id2", "a+b=c"}};
        // Lower case on purpose: the fixed header is spelled "Authorization", and header names are
        // matched without regard to case.
        request.headers = {{"authorization", "Bearer pupil-token"}};
        request.body = body;
        const HttpResponse response = TestSupport::wait(client.send(request));
        QCOMPARE(response.status, 200);

        const auto recorded = m_service->requests().last();
        // A value from data stays one segment, whatever it holds.
        QCOMPARE(recorded.path, QStringLiteral("/ip/assessment/../a b/c?d"));
        // The raw path proves the escaping; the decoded one above would look the same if the
        // slashes had been sent bare.
        QCOMPARE(recorded.rawPath, QByteArray("/ip/assessment/..%2Fa%20b%2Fc%3Fd"));
        QCOMPARE(recorded.queryValue(QStringLiteral("id1")), QStringLiteral("maths & more"));
        QCOMPARE(recorded.queryValue(QStringLiteral("id2")), QStringLiteral("a+b=c"));
        // A request's header replaces the fixed one of the same name; other fixed ones stay.
        QCOMPARE(recorded.header("Authorization"), QByteArray("Bearer pupil-token"));
        QCOMPARE(recorded.header("X-Fixed"), QByteArray("fixed"));
        // Member order survives the trip.
        QCOMPARE(recorded.body, QByteArray("{\"zeta\":\"1\",\"alpha\":\"2\",\"mid\":\"3\"}"));
        QVERIFY(recorded.header("Content-Type").startsWith("application/json"));
        // A segment that is exactly ".." has its dots escaped as well, since URL handling could
        // otherwise take it as a step up. In the longer value above the dots may stay, because the
        // slash after them is escaped.
        QCOMPARE(HttpClient::path({QStringLiteral("..")}), QStringLiteral("/%2E%2E"));
    }

    void keepsConnectionsOpen()
    {
        HttpClient client(optionsFor(m_service->baseUrl()));
        // Each request is awaited before the next begins, so a single connection is enough and a
        // second one would mean that it was not reused.
        for (int i = 0; i < 3; ++i)
            TestSupport::wait(client.get(QStringLiteral("/again")));
        QCOMPARE(m_service->connectionCount(), 1);
    }

    void noAddress()
    {
        HttpClient client(optionsFor(QString()));
        const auto failure = failureOf(client.get(QStringLiteral("/x")));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), RequestFailure::Kind::connection);
    }

    // The client is deleted (the program ends, its owner goes) while an answer is awaited or
    // still arriving: the caller learns that the request was abandoned, and the answer that
    // comes later reaches nothing of the freed client (the sanitizer build checks the memory).
    void clientDeletedWhileItsRequestIsInFlight_data()
    {
        // Exactly one of the two is set in each row, which picks the moment of the deletion:
        // before the first byte, or between bytes.
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("trickleMs");
        QTest::newRow("awaiting the answer") << 400 << 0;
        QTest::newRow("answer arriving") << 0 << 30;
    }
    void clientDeletedWhileItsRequestIsInFlight()
    {
        QFETCH(int, delayMs);
        QFETCH(int, trickleMs);
        Standins::Fault fault;
        fault.delayMs = delayMs;
        fault.trickleMs = trickleMs;
        m_service->addFault(fault);
        // A plain pointer, because the test itself ends the client's life in the middle of a
        // request.
        auto *client = new HttpClient(optionsFor(m_service->baseUrl()));
        std::optional<RequestFailure> failure;
        bool ended = false;
        // The coroutine uses its captures through the closure, so the closure needs a name and has
        // to outlive the run. Calling a temporary lambda here would leave the references dangling
        // after the first suspension.
        auto caller = [&]() -> QCoro::Task<> {
            try {
                co_await client->get(QStringLiteral("/slow"));
            } catch (const RequestFailure &caught) {
                failure = caught;
            }
            // Set after either outcome, so the test can tell a caller that was resumed from one
            // that is left hanging.
            ended = true;
        };
        // The task starts at once and runs up to its first suspension. It is kept in a variable,
        // not awaited, because the test has to go on while the request is open.
        auto running = caller();
        QTRY_VERIFY(!m_service->requests().isEmpty()); // it is out
        // With 30 ms a byte this waits 150 ms, enough for about five bytes and too short for the
        // whole answer.
        if (trickleMs > 0)
            QTest::qWait(5 * trickleMs); // a few bytes of the answer are in
        // Guards the test's own premise: had the request ended already, the deletion would prove
        // nothing.
        QVERIFY(!ended);
        delete client;
        // Polls, because the caller may be resumed through the event loop and not inside the
        // delete.
        QTRY_VERIFY(ended);
        QVERIFY(failure);
        QCOMPARE(failure->kind(), RequestFailure::Kind::closed);
        // This holds for the second row too, where part of the answer had arrived: bytes of an
        // unfinished answer do not count as a response.
        QVERIFY(!failure->hasResponse());
        // Whatever the service still sends goes nowhere.
        QTest::qWait(delayMs + 200);
    }

private:
    std::unique_ptr<EchoService> m_service;
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_http_client.moc"
