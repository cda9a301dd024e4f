#include "support/AppDriver.h"

#include "config/Environment.h"
#include "services/database/Boxes.h"
#include "services/database/Database.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTest>

namespace {

// Stores a signed-in pupil in the program's store before it starts, as an earlier run that
// registered and onboarded the pupil would have left it.
void seedPupil(const AppDriver &app, const User &pupil)
{
    Environment::setLocalDataDirectoryForTesting(QDir(app.profileDir()).filePath(QStringLiteral("install/localdata")));
    Database::loadAdapters();
    Database::putDataToBox<User>(Boxes::user, pupil, pupil.id);
    Database::updateAppData(Database::appData().copyWith({.loggedInUserID = pupil.id}));
    Database::resetForTesting();
}

User pupilOf(const QString &id, const QString &classID, const QString &streamID = {})
{
    return User{}.copyWith({.id = id,
                            .fullName = QStringLiteral("Asha Verma"),
                            .boardID = QStringLiteral("cbse"),
                            .classID = classID,
                            .language = QStringLiteral("english"),
                            .streamID = streamID,
                            .studentName = QStringLiteral("Asha Verma")});
}

QString textOf(AppDriver &app, const QString &objectName) { return app.property(objectName, QStringLiteral("text")).toString(); }
QString labelOf(AppDriver &app, const QString &objectName) { return app.property(objectName, QStringLiteral("label")).toString(); }

// Chooses an option in the open dialog of `kind` and confirms it.
bool choose(AppDriver &app, const QString &kind, const QString &option)
{
    return app.waitShown(QStringLiteral("option_") + option) && app.click(QStringLiteral("option_") + option)
        && app.click(kind + QStringLiteral("ModalConfirm"));
}

// Waits for the success dialog and then for it to close itself.
bool successShownAndGone(AppDriver &app, const QString &shot)
{
    if (!app.waitShown(QStringLiteral("successModal"), 10000))
        return false;
    QTest::qWait(700); // the dialog's growing animation
    app.screenshot(shot);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000 && app.isShown(QStringLiteral("successModal")))
        QTest::qWait(200);
    return !app.isShown(QStringLiteral("successModal"));
}

// The stand-in services as their own program, serving the plain demo drive on free ports.
class Standins {
public:
    bool start(const QString &config)
    {
        const QString bin = qEnvironmentVariable("VELMORA_TOOLS_DIR");
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QDir(bin).filePath(QStringLiteral("velmora-standins")),
                        {QStringLiteral("--free-ports"), QStringLiteral("--config"), config, QStringLiteral("--data"),
                         QDir(bin).filePath(QStringLiteral("../demo-plain"))});
        QElapsedTimer timer;
        timer.start();
        QString out;
        while (timer.elapsed() < 20000 && !out.contains(QStringLiteral("ready"))) {
            m_process.waitForReadyRead(200);
            out += QString::fromUtf8(m_process.readAll());
        }
        for (const auto &line : out.split(QLatin1Char('\n'))) {
            const auto parts = line.trimmed().split(QLatin1Char(' '));
            if (parts.size() == 2)
                m_urls.insert(parts[0], parts[1]);
        }
        return out.contains(QStringLiteral("ready"));
    }
    ~Standins()
    {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    QString url(const QString &service) const { return m_urls.value(service); }

    // An account on the account service, with its board, language and class saved on the profile
    // service, as an online sign-in and onboarding would leave them.
    User onlinePupil(const QString &authorization, const QString &classID)
    {
        const auto account = call("POST", url(QStringLiteral("account")) + QStringLiteral("/auth/create-user"),
                                  {{"phoneNumber", "+919876543210"}}, "Authorization", authorization.toUtf8());
        const QString token = account.value(QStringLiteral("token")).toString();
        call("PUT", url(QStringLiteral("profile")) + QStringLiteral("/ip/saveUserInfo"),
             {{"board", "cbse"}, {"language", "english"}, {"cls", classID}}, "Authorization", "Bearer " + token.toUtf8());
        return pupilOf(account.value(QStringLiteral("uid")).toString(), classID)
            .copyWith({.authToken = token, .refreshToken = account.value(QStringLiteral("refreshToken")).toString()});
    }

private:
    QJsonObject call(const QByteArray &method, const QString &url, const QJsonObject &body, const QByteArray &header,
                     const QByteArray &value)
    {
        QNetworkRequest request{QUrl(url)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setRawHeader(header, value);
        QNetworkReply *reply = m_network.sendCustomRequest(request, method, QJsonDocument(body).toJson());
        QElapsedTimer timer;
        timer.start();
        while (!reply->isFinished() && timer.elapsed() < 10000)
            QTest::qWait(50);
        const auto answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return answer;
    }

    QProcess m_process;
    QHash<QString, QString> m_urls;
    QNetworkAccessManager m_network;
};

QString stagedFile(const QString &relative)
{
    QFile file(QDir(qEnvironmentVariable("VELMORA_TOOLS_DIR")).filePath(relative));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The dashboard of the real program on the demo drive (and on the stand-ins in the online mode).
class TestE2EDashboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pupilSeesSubjectsAndExtraStrips()
    {
        AppDriver app;
        seedPupil(app, pupilOf(QStringLiteral("N1_Asha_7"), QStringLiteral("7")));
        QVERIFY2(app.start(), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        if (!app.waitShown(QStringLiteral("subjectTile_maths"))) { app.screenshot("dbg"); app.stop(); QFile f(app.profileDir() + "/install/localdata/logs/velmora.log"); f.open(QIODevice::ReadOnly); QFAIL(f.readAll().constData()); }
        QVERIFY(app.isShown(QStringLiteral("subjectTile_science")));
        QVERIFY(app.isShown(QStringLiteral("extraShelf_0")));
        QVERIFY(app.isShown(QStringLiteral("extraTile_books_maths")));
        QVERIFY(app.isShown(QStringLiteral("partnerLogo")));
        QCOMPARE(labelOf(app, QStringLiteral("classChip")), QStringLiteral("Class 7"));
        QVERIFY(!app.isShown(QStringLiteral("streamChip")));
        QCOMPARE(labelOf(app, QStringLiteral("boardChip")), QStringLiteral("CBSE"));
        QTest::qWait(1500); // pictures load
        QVERIFY(!app.screenshot(QStringLiteral("dashboard-1366x768")).isEmpty());
        QVERIFY(app.resize(1920, 1080));
        QTest::qWait(800);
        QVERIFY(!app.screenshot(QStringLiteral("dashboard-1920x1080")).isEmpty());

        // The drawer: the pupil's tile and the version line.
        QVERIFY(app.click(QStringLiteral("menuButton")));
        QVERIFY(app.waitShown(QStringLiteral("profileTile")));
        QCOMPARE(textOf(app, QStringLiteral("profileTileName")), QStringLiteral("Asha Verma"));
        QCOMPARE(textOf(app, QStringLiteral("profileTileLine")), QStringLiteral("Class 7 | CBSE Board"));
        QCOMPARE(textOf(app, QStringLiteral("versionLine")), QStringLiteral("v 1.0.0"));
        QTest::qWait(500);
        app.screenshot(QStringLiteral("dashboard-drawer"));
        // An entry closes the drawer and opens its page (not built yet: the not-found page).
        QVERIFY(app.click(QStringLiteral("reportsEntry")));
        QVERIFY(app.waitRoute(QStringLiteral("/reports")));
        app.stop();
    }

    // Class 12 needs a stream: the class dialog opens the stream dialog; the stored choice reloads
    // the shelves and shows the success dialog. Then a language and a board change.
    void changingChoicesReloadsTheShelves()
    {
        AppDriver app;
        seedPupil(app, pupilOf(QStringLiteral("N1_Ravi_7"), QStringLiteral("7")));
        QVERIFY2(app.start(), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("subjectTile_maths")));
        // Let the choice check of the first refresh pass first.
        QTest::qWait(3500);

        QVERIFY(app.click(QStringLiteral("classChip")));
        QVERIFY(app.waitShown(QStringLiteral("option_12")));
        QTest::qWait(600);
        app.screenshot(QStringLiteral("dashboard-class-dialog"));
        QVERIFY(choose(app, QStringLiteral("class"), QStringLiteral("12")));
        QVERIFY(app.waitShown(QStringLiteral("streamModal")));
        QVERIFY(app.waitShown(QStringLiteral("option_science")));
        QTest::qWait(600);
        app.screenshot(QStringLiteral("dashboard-stream-dialog"));
        QVERIFY(choose(app, QStringLiteral("stream"), QStringLiteral("science")));
        QVERIFY(successShownAndGone(app, QStringLiteral("dashboard-class-updated")));
        QVERIFY(!app.isShown(QStringLiteral("classModal")));
        QVERIFY(app.waitShown(QStringLiteral("subjectTile_physics")));
        QVERIFY(!app.isShown(QStringLiteral("subjectTile_social_science")));
        QCOMPARE(labelOf(app, QStringLiteral("classChip")), QStringLiteral("Class 12"));
        QVERIFY(app.isShown(QStringLiteral("streamChip")));
        app.screenshot(QStringLiteral("dashboard-class-12-science"));

        QVERIFY(app.click(QStringLiteral("languageChip")));
        QVERIFY(choose(app, QStringLiteral("language"), QStringLiteral("hindi")));
        QVERIFY(successShownAndGone(app, QStringLiteral("dashboard-language-updated")));
        QVERIFY(app.waitShown(QStringLiteral("subjectTile_physics")));
        QVERIFY(textOf(app, QStringLiteral("subjectShelfTitle")) != QStringLiteral("Your Subjects"));
        app.screenshot(QStringLiteral("dashboard-hindi"));

        QVERIFY(app.click(QStringLiteral("boardChip")));
        QVERIFY(choose(app, QStringLiteral("board"), QStringLiteral("mh_board")));
        QVERIFY(successShownAndGone(app, QStringLiteral("dashboard-board-updated")));
        QCOMPARE(labelOf(app, QStringLiteral("boardChip")), QStringLiteral("MH_BOARD"));
        QCOMPARE(app.route(), QStringLiteral("/dashboard"));
        app.stop();
    }

    // Confirming the stored class closes the dialog with no reload and no success dialog; the
    // logout returns to the splash screen.
    void unchangedClassAndLogout()
    {
        AppDriver app;
        seedPupil(app, pupilOf(QStringLiteral("N1_Mira_7"), QStringLiteral("7")));
        QVERIFY2(app.start(), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("subjectTile_maths")));

        QVERIFY(app.click(QStringLiteral("classChip")));
        QVERIFY(choose(app, QStringLiteral("class"), QStringLiteral("7")));
        QTRY_VERIFY_WITH_TIMEOUT(!app.isShown(QStringLiteral("classModal")), 5000);
        QTest::qWait(500);
        QVERIFY(!app.isShown(QStringLiteral("successModal")));

        QVERIFY(app.click(QStringLiteral("menuButton")));
        QVERIFY(app.waitShown(QStringLiteral("logoutEntry")));
        QVERIFY(app.click(QStringLiteral("logoutEntry")));
        QVERIFY(app.waitShown(QStringLiteral("logoutYes")));
        QTest::qWait(600);
        app.screenshot(QStringLiteral("dashboard-logout"));
        QVERIFY(app.click(QStringLiteral("logoutYes")));
        QVERIFY(app.waitRoute(QStringLiteral("/splash")));
        app.stop();
    }

    void onlineDashboardFromTheStandins()
    {
        const QString demoConfig = QDir(qEnvironmentVariable("VELMORA_TOOLS_DIR")).filePath(QStringLiteral("configuration/debug.json"));
        Standins standins;
        QVERIFY(standins.start(demoConfig));
        const auto config = QJsonDocument::fromJson(stagedFile(QStringLiteral("configuration/debug.json")).toUtf8()).object();
        QJsonObject online = config;
        online.insert(QStringLiteral("type"), QStringLiteral("online"));
        online.insert(QStringLiteral("zelto_base_url"), standins.url(QStringLiteral("profile")));
        online.insert(QStringLiteral("backend_base_url"), standins.url(QStringLiteral("account")));
        online.insert(QStringLiteral("reports_base_url"), standins.url(QStringLiteral("reports")));

        AppDriver app;
        seedPupil(app, standins.onlinePupil(config.value(QStringLiteral("authorizationToken")).toString(), QStringLiteral("7")));
        AppDriver::Options options;
        options.config = QJsonDocument(online).toJson();
        QVERIFY2(app.start(options), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        // The same curriculum as the drive: class 7's subjects and its shelves.
        QVERIFY2(app.waitShown(QStringLiteral("subjectTile_maths")), qPrintable(app.log()));
        QVERIFY(app.isShown(QStringLiteral("subjectTile_science")));
        QVERIFY(app.isShown(QStringLiteral("extraTile_books_maths")));
        QTest::qWait(1500);
        QVERIFY(!app.screenshot(QStringLiteral("dashboard-online")).isEmpty());
        app.stop();
    }
};

QTEST_GUILESS_MAIN(TestE2EDashboard)
#include "tst_e2e_dashboard.moc"
