#include "OnlineSandbox.h"

#include "services/api/HttpClient.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <boost/json.hpp>

namespace {

// Copies the characters out, so the result outlives the response it came from. A value that is not
// a string makes as_string() throw, which fails the test at that point.
std::string text(const boost::json::value &value) { return std::string(value.as_string()); }

// The caller owns the client when parent is null, and holds it in a unique_ptr here; otherwise the
// parent object deletes it.
HttpClient *clientFor(const QString &baseUrl, QObject *parent)
{
    return new HttpClient(HttpClientOptions{baseUrl, {}, 5'000, 5'000, 15'000}, parent);
}

} // namespace

class TestStandins : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The online catalogue is the plain drive's: same subjects, chapters, counts and question
    // banks, with web links back to the service.
    void catalogueFollowsTheDrive()
    {
        OnlineSandbox online;
        auto &standins = online.standins();
        const QString uid = standins.users().accountForPhone(QStringLiteral("+919812345670"));
        standins.users().updateProfile(uid, {{"board", "cbse"}, {"language", "english"}, {"cls", "6"}});
        // The token comes straight from the user directory, so no sign-in exchange is needed
        // first. It must belong to the same uid whose profile was filled in above.
        const HttpHeaders signedIn{{"Authorization", bearer(standins.users().issueTokens(uid).token)}};
        std::unique_ptr<HttpClient> client(clientFor(standins.profile().baseUrl(), nullptr));

        // The response is a temporary, so "data" has to be copied into a value; a reference would
        // dangle after this statement. at() throws on a missing key or index, so these chains
        // check the shape of the answer as well.
        const auto home = TestSupport::wait(client->get(QStringLiteral("/ip/home_category_data"), {}, signedIn)).data.at("data");
        QCOMPARE(text(home.at(0).at("details").at("categoryId")), "subjects");
        QCOMPARE(text(home.at(0).at("categoryContentList").at(0).at("subjectId")), "maths");
        QCOMPARE(text(home.at(1).at("details").at("categoryId")), "books");
        QCOMPARE(text(home.at(1).at("categoryContentList").at(0).at("subTitle")), "7 Books");

        const auto chapters = TestSupport::wait(client->get(QStringLiteral("/ip/content/subjects"),
                                                            {{"id1", "maths"}, {"id2", "video_lessons"}}, signedIn))
                                  .data.at("data");
        QCOMPARE(chapters.as_array().size(), 2u);
        const QString video = QString::fromStdString(text(chapters.at(0).at("topics").at(0).at("onlineLink")));
        // The link must point at this very service, because the fetch below keeps only the path
        // and sends it to the client's own base URL.
        QVERIFY(video.startsWith(standins.profile().baseUrl()) && video.endsWith(QLatin1String(".mp4")));

        // The service's own media links are served, with byte ranges.
        HttpRequest range;
        range.path = QUrl(video).path();
        // Both ends of a byte range are inclusive: 100-109 asks for ten bytes, which is why the
        // loop below runs from 100 up to but not including 110.
        range.headers = {{"Range", "bytes=100-109"}};
        const auto part = TestSupport::wait(client->fetch(range));
        // 206 means partial content. A plain 200 would mean that the range was ignored and the
        // whole file sent.
        QCOMPARE(part.status, 206);
        QByteArray expected;
        for (int i = 100; i < 110; ++i)
            expected += char(i % 251);
        // The media body arrives in data as one string. Byte i of the file is i % 251, so the ten
        // bytes expected here have the values 100 to 109.
        QCOMPARE(QByteArray::fromStdString(text(part.data)), expected);

        const auto levels = TestSupport::wait(client->get(QStringLiteral("/ip/assessment/t_fractions"), {}, signedIn)).data.at("data");
        QCOMPARE(levels.as_array().size(), 2u);
        // The outer index picks the level and the next one the question; the question object sits
        // under its own id, so "q2" is the second entry of the first level.
        const QString image = QString::fromStdString(text(levels.at(0).at(1).at("q2").at("questionImage")));
        QCOMPARE(TestSupport::wait(client->fetch(HttpRequest{"GET", QUrl(image).path()})).status, 200);
    }

    // The other services as the program's pieces rely on them: the video host lists renditions
    // whose links play, the reports proxy keeps each body under its route. (The host file
    // service is the real velmora-host: tests/unit/serving.)
    void serviceContracts_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");       // one "key=value", or empty
        QTest::addColumn<QByteArray>("authorization");
        QTest::addColumn<int>("status");

        QTest::newRow("video with the access token") << "video" << "/videos/m6_maths_fractions" << "" << QByteArray("Bearer video-token") << 200;
        QTest::newRow("video without the access token") << "video" << "/videos/m6_maths_fractions" << "" << QByteArray() << 401;
        // The token is sent here too, so that the answer shows the missing video and not a missing
        // authorization.
        QTest::newRow("unknown video") << "video" << "/videos/404" << "" << QByteArray("Bearer video-token") << 404;
    }
    void serviceContracts()
    {
        QFETCH(QString, service);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, authorization);
        QFETCH(int, status);
        Standins::StandinOptions options;
        options.driveFolder = Standins::fixtureDrive();
        // The set takes its options when it is constructed, so the token has to be in them before
        // that. It matches the "Bearer video-token" of the rows.
        options.videoAccessToken = QStringLiteral("video-token");
        Standins::StandinSet standins(options);
        QVERIFY(standins.startAll());
        // kindFromName() gives a result that is dereferenced unchecked, so the service column may
        // hold only names it knows.
        std::unique_ptr<HttpClient> client(clientFor(standins.service(*Standins::StandinSet::kindFromName(service)).baseUrl(), nullptr));
        HttpRequest request;
        request.path = path;
        // The key ends at the first "=" and the rest is the value: "a=b=c" would give the key "a"
        // and the value "b=c".
        if (!query.isEmpty())
            request.query = {{query.section(u'=', 0, 0), query.section(u'=', 1)}};
        // An empty column sends no Authorization header at all, rather than one with an empty
        // value.
        if (!authorization.isEmpty())
            request.headers = {{"Authorization", authorization}};
        int answered = 0;
        HttpResponse response;
        // The status may come from a response or from a thrown failure. Both end up in answered,
        // so one comparison serves successes and refusals alike.
        try {
            response = TestSupport::wait(client->fetch(request));
            answered = response.status;
        } catch (const RequestFailure &failure) {
            answered = failure.status();
        }
        QCOMPARE(answered, status);
        if (service == QLatin1String("video") && status == 200) {
            const auto &rendition = response.data.at("play").at("progressive").at(0);
            QCOMPARE(rendition.at("size").to_number<int>(), 10000);
            const QUrl link(QString::fromStdString(text(rendition.at("link"))));
            // This request carries no Authorization header, so the rendition link has to play
            // without the access token.
            QCOMPARE(TestSupport::wait(client->fetch(HttpRequest{"GET", link.path()})).status, 200);
        }
    }

    void reportsProxyKeepsBodiesByRoute()
    {
        // The options are filled by position, so this line depends on the member order of
        // StandinOptions. "auth" is the value the upload must send as its Authorization header.
        Standins::StandinSet standins(Standins::StandinOptions{Standins::fixtureDrive(), QStringLiteral("auth"), {}, {}, {}, false});
        QVERIFY(standins.start(Standins::StandinKind::reports));
        std::unique_ptr<HttpClient> client(clientFor(standins.reports().baseUrl(), nullptr));
        HttpRequest upload{"POST", QStringLiteral("/firebase/call/post"), {{"firebaseRoute", "/reports/quorvel/raw_usage/N1/A_75S1"}},
                           {{"Authorization", "auth"}}, boost::json::object{{"content_type", "video"}}};
        QCOMPARE(TestSupport::wait(client->fetch(upload)).status, 200);
        // The same request is sent again with only its headers removed, so the missing credential
        // is the sole reason for the refusal.
        upload.headers.clear();
        QVERIFY_THROWS_EXCEPTION(RequestFailure, TestSupport::wait(client->fetch(upload)));
        QCOMPARE(standins.reports().stored().keys(), QStringList{"/reports/quorvel/raw_usage/N1/A_75S1"});
    }

    // velmora-standins as another process: addresses on stdout, demo passwords printed, the
    // control endpoint records requests and applies faults.
    void commandLine()
    {
        TestSupport::Sandbox sandbox;
        QProcess process;
        // The directory comes from the environment. If the variable is unset, the path is empty
        // and QDir looks in the current directory.
        process.setProgram(QDir(qEnvironmentVariable("VELMORA_TOOLS_DIR")).filePath(QStringLiteral("velmora-standins")));
        process.setArguments({"--free-ports", "--demo", "--only", "profile,otp", "--data", Standins::fixtureDrive(),
                              "--config", sandbox.writeFile("debug.json", "{\"otpWidgetId\": \"w1\", \"otpAuthToken\": \"t1\"}")});
        process.start();
        QMap<QString, QString> address;
        // Each line is a name, a space and an address; the name becomes the key, and the line
        // starting with "ready" ends the loop. Output can arrive in pieces, so the test blocks
        // only when no complete line is buffered. The ten seconds apply to each wait, not to the
        // whole loop.
        while (!address.contains(QStringLiteral("ready"))) {
            if (!process.canReadLine())
                QVERIFY2(process.waitForReadyRead(10'000), "velmora-standins printed no addresses");
            while (process.canReadLine()) {
                const QString line = QString::fromUtf8(process.readLine()).trimmed();
                address.insert(line.section(u' ', 0, 0), line.section(u' ', 1));
            }
        }
        // QMap returns its keys sorted, so the order of printing does not matter, but a service
        // beyond the two asked for would show.
        QCOMPARE(address.keys(), (QStringList{"otp", "profile", "ready"}));

        QObject parent;
        auto *otp = clientFor(address.value(QStringLiteral("otp")), &parent);
        // These must equal otpWidgetId and otpAuthToken in the configuration written above.
        const HttpHeaders credentials{{"X-Widget-Id", "w1"}, {"X-Auth-Token", "t1"}};
        const auto sent = TestSupport::wait(otp->post(QStringLiteral("/otp/send"), boost::json::object{{"identifier", "919812345670"}}, credentials));
        QCOMPARE(text(sent.data.at("type")), "success");
        // The HTTP answer can overtake the printed line. QTRY_VERIFY keeps the event loop running,
        // so that QProcess can take in the output.
        QTRY_VERIFY(process.canReadLine());
        const QString printed = QString::fromUtf8(process.readLine()).trimmed();
        const auto control = TestSupport::wait(otp->get(QStringLiteral("/__standin/otp"), {{"identifier", "919812345670"}})).data;
        QCOMPARE(printed, QStringLiteral("otp 919812345670 ") + QString::fromStdString(text(control.at("otp"))));

        // With times set to 1 the fault is spent on the next request to that path.
        auto *profile = clientFor(address.value(QStringLiteral("profile")), &parent);
        TestSupport::wait(profile->post(QStringLiteral("/__standin/faults"),
                                        boost::json::object{{"path", "/boards/all"}, {"status", 503}, {"times", 1}}));
        QVERIFY_THROWS_EXCEPTION(RequestFailure, TestSupport::wait(profile->get(QStringLiteral("/boards/all"))));
        const auto recorded = TestSupport::wait(profile->get(QStringLiteral("/__standin/requests"))).data;
        // One entry is expected although three requests were sent: the calls to the control
        // endpoint are not recorded, while the request that met the fault is.
        QCOMPARE(recorded.as_array().size(), 1u);
        QCOMPARE(text(recorded.at(0).at("path")), "/boards/all");

        process.terminate();
        QVERIFY(process.waitForFinished(5'000));
    }
};

QTEST_GUILESS_MAIN(TestStandins)
#include "tst_standins.moc"
