#include "support/AppDriver.h"
#include "support/ServerProcess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

// The screens a new installation meets before any pupil: the splash, the content-path and
// host-address set-up, and the not-found page; each kept as a screenshot at two window sizes.
namespace {

QJsonObject shipped(const QString &file)
{
    QFile in(QDir(qEnvironmentVariable("VELMORA_TOOLS_DIR")).filePath(file));
    in.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(in.readAll()).object();
}

QByteArray configOfMode(const QString &mode)
{
    QJsonObject config = shipped(QStringLiteral("configuration/debug.json"));
    config.insert(QStringLiteral("type"), mode);
    return QJsonDocument(config).toJson();
}

// The demo installation's identity, changed as the test says.
QByteArray provisioning(const QJsonObject &changes)
{
    QJsonObject identity = shipped(QStringLiteral("configuration/provisioning.json"));
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isNull())
            identity.remove(it.key());
        else
            identity.insert(it.key(), it.value());
    }
    return QJsonDocument(identity).toJson();
}

} // namespace

class TestE2ESetupScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void contentPathLeadsBackToTheSplash()
    {
        AppDriver app;
        AppDriver::Options options;
        options.provisioning = provisioning({{QStringLiteral("offlineContentPath"), QJsonValue::Null}});
        QVERIFY2(app.start(options), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("SplashScreen")));
        QVERIFY(app.shootBothSizes(QStringLiteral("splash")));

        QVERIFY2(app.waitRoute(QStringLiteral("/pathnotfound")), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("pathField")));
        QTest::qWait(1200);
        QVERIFY(app.shootBothSizes(QStringLiteral("content-path")));

        // The folder picker's module is loaded by the first request for a folder, not at start;
        // the picker then shows, and cancelling it leaves the pupil on this page.
        QVERIFY(!app.hasLoaded(QStringLiteral("libQt6QuickDialogs2.so")));
        QVERIFY(app.click(QStringLiteral("chooseDirectoryButton")));
        QTRY_VERIFY_WITH_TIMEOUT(app.hasLoaded(QStringLiteral("libQt6QuickDialogs2QuickImpl.so")), 5000);
        QTest::qWait(800);
        QVERIFY(app.shootBothSizes(QStringLiteral("content-path-picker")));
        QVERIFY(app.send({{QStringLiteral("cmd"), QStringLiteral("key")}, {QStringLiteral("key"), QStringLiteral("Esc")}})
                    .value(QStringLiteral("ok"))
                    .toBool());
        QVERIFY(app.waitRoute(QStringLiteral("/pathnotfound")));

        // Nothing typed: the message bar says so.
        QVERIFY(app.click(QStringLiteral("submitButton")));
        QTRY_COMPARE_WITH_TIMEOUT(app.property(QStringLiteral("messageBarText"), QStringLiteral("text")).toString(),
                                  QStringLiteral("Kindly select a path first"), 5000);
        // A folder without the marker.
        QVERIFY(app.setText(QStringLiteral("pathField"), app.profileDir()));
        QVERIFY(app.click(QStringLiteral("submitButton")));
        QTRY_COMPARE_WITH_TIMEOUT(
            app.property(QStringLiteral("messageBarText"), QStringLiteral("text")).toString(),
            QStringLiteral("The Application is unable to locate files at your selected location. Please select again"), 5000);

        // The demo drive's folder: back to the splash, which goes on to registration.
        QVERIFY(app.setText(QStringLiteral("pathField"), QDir(app.assetDir()).filePath(QStringLiteral("demo-content"))));
        QVERIFY(app.click(QStringLiteral("submitButton")));
        QVERIFY(app.waitRoute(QStringLiteral("/splash"), 5000));
        QVERIFY2(app.waitRoute(QStringLiteral("/userdetail"), 20000), qPrintable(app.log()));
    }

    void hostAddressScreen()
    {
        AppDriver app;
        AppDriver::Options options;
        options.config = configOfMode(QStringLiteral("serverclient"));
        QVERIFY2(app.start(options), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/ipinput")), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("ipField")));
        QTest::qWait(1200);
        QVERIFY(app.shootBothSizes(QStringLiteral("host-address")));

        // Blank: the message under the field, nothing sent.
        QVERIFY(app.click(QStringLiteral("submitButton")));
        QTRY_VERIFY_WITH_TIMEOUT(app.property(QStringLiteral("ipFieldWidget"), QStringLiteral("errorText"))
                                     .toString()
                                     .startsWith(QStringLiteral("The IP Address field is Empty")),
                                 5000);
        QCOMPARE(app.state(QStringLiteral("IPCubit")), QStringLiteral("IPInitialState"));

        // An address where no host answers.
        QVERIFY(app.setText(QStringLiteral("ipField"), QStringLiteral("127.0.0.1")));
        QVERIFY(app.click(QStringLiteral("submitButton")));
        QTRY_COMPARE_WITH_TIMEOUT(app.property(QStringLiteral("messageBarText"), QStringLiteral("text")).toString(),
                                  QStringLiteral("The Entered IP Address did not respond."), 10000);
        QCOMPARE(app.route(), QStringLiteral("/ipinput"));
    }

    // A classroom PC without a drive: the host PC serves the demo drive with velmora-host, the
    // pupil's PC is given its address and registers a pupil, whose options come from the host.
    void classroomPcReadsTheHostsCatalogue()
    {
        auto *random = QRandomGenerator::global();
        const QString address = QStringLiteral("127.%1.%2.%3").arg(random->bounded(1, 250)).arg(random->bounded(1, 250)).arg(random->bounded(2, 250));
        ServerProcess host;
        AppDriver app;
        AppDriver::Options options;
        options.config = configOfMode(QStringLiteral("serverclient"));
        QVERIFY2(app.start(options), qPrintable(app.log()));
        QVERIFY2(host.start(QStringLiteral("velmora-host"),
                            {QStringLiteral("--drive"), QDir(app.assetDir()).filePath(QStringLiteral("demo-content")),
                             QStringLiteral("--listen"), address, QStringLiteral("--port"), QStringLiteral("5500")}),
                 qPrintable(host.output()));
        QVERIFY2(app.waitRoute(QStringLiteral("/ipinput")), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("ipField")));
        QVERIFY(app.setText(QStringLiteral("ipField"), address));
        QVERIFY(app.click(QStringLiteral("submitButton")));
        QVERIFY2(app.waitRoute(QStringLiteral("/userdetail"), 30000), qPrintable(app.log()));

        QVERIFY(app.waitShown(QStringLiteral("userDetailForm")));
        QVERIFY(app.setText(QStringLiteral("nameField"), QStringLiteral("Ravi Kumar")));
        QVERIFY(app.setText(QStringLiteral("rollNumberField"), QStringLiteral("7")));
        QVERIFY(app.click(QStringLiteral("signUpButton")));
        QVERIFY(app.waitShown(QStringLiteral("verifyProceed")));
        QVERIFY(app.click(QStringLiteral("verifyProceed")));
        // The class options are the demo drive's, read from the host.
        QVERIFY2(app.waitRoute(QStringLiteral("/class"), 20000), qPrintable(app.log()));
        QVERIFY2(app.waitShown(QStringLiteral("classOption_11")), qPrintable(app.log()));
        QTest::qWait(500);
        QVERIFY(app.shootBothSizes(QStringLiteral("host-class")));
    }

    void driveOfAnotherBoardShowsTheNotFoundPage()
    {
        AppDriver app;
        AppDriver::Options options;
        options.provisioning = provisioning({{QStringLiteral("appBoardID"), QStringLiteral("another_board")}});
        QVERIFY2(app.start(options), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/error404")), qPrintable(app.log()));
        QCOMPARE(app.property(QStringLiteral("error404Message"), QStringLiteral("text")).toString(),
                 QStringLiteral("Offline Content is not valid"));
        QTest::qWait(500);
        QVERIFY(app.shootBothSizes(QStringLiteral("not-found")));
    }
};

QTEST_GUILESS_MAIN(TestE2ESetupScreens)
#include "tst_e2e_setup_screens.moc"
