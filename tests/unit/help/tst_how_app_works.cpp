/*
 * Checks the state holder behind the how-the-app-works page against drives and installation files
 * made for each case. For the offline page, loadDrive() publishes a small drive, points the path
 * and content managers at it and sets the pupil; only then is the cubit asked to load, while a log
 * records the states it passes through. The guide tests write an installation file into a sandbox
 * and compare the cubit's answers. User, settings and texts are shared by the whole program, so
 * the tests reset them after use.
 */
#include "ContentDrive.h"
#include "config/InstallationSettings.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/PathMgr.h"
#include "services/manager/UserMgr.h"
#include "state/help/HowAppWorksCubit.h"
#include "support/StateLog.h"
#include "support/TestSupport.h"
#include "texts/Bilingual.h"
#include "util/ServiceLocator.h"

#include <QTest>

// The how-the-app-works page offline: the entries of the pupil's board and language from the
// drive, their icons, and the one error page whatever went wrong.
class TestHowAppWorks : public QObject {
    Q_OBJECT

    static void loadDrive(const TestSupport::Sandbox &sandbox, const QByteArray &file)
    {
        // The steps depend on each other: the drive is published before its folder becomes the
        // content path, and the path is set before initContent() reads the content. The pupil is
        // on cbse and english, so a row's file has to use these two keys to succeed.
        ContentDrive drive(sandbox);
        // A null array means that the drive gets no such file, whereas an empty but non-null one
        // would still be added.
        if (!file.isNull())
            drive.add(QStringLiteral("offlinetab/howZeltoWorks.txt"), file);
        const QString folder = drive.publish();
        ContentDrive::installCipher();
        TestSupport::wait(PathMgr::setOfflineContentPath(folder));
        TestSupport::wait(ContentMgr::initContent());
        UserMgr::replaceUser(User{}.copyWith({.boardID = QStringLiteral("cbse"), .language = QStringLiteral("english")}));
    }

private Q_SLOTS:
    // Runs after each row, so the pupil set by loadDrive() does not carry over to the next one.
    void cleanup() { UserMgr::reset(); }

    void icons_data()
    {
        QTest::addColumn<QString>("offlineIcon");
        QTest::addColumn<QString>("asset");
        QTest::newRow("video") << "video_lessons.png" << "assets/images/icons/video.svg";
        QTest::newRow("profile, as drives spell it") << "manage_pofile.png" << "assets/images/icons/profile.svg";
        QTest::newRow("reports") << "my_reports.png" << "assets/images/icons/report.svg";
        QTest::newRow("share") << "share.png" << "assets/images/icons/share.svg";
        QTest::newRow("unknown") << "rocket.png" << "";
        QTest::newRow("empty") << "" << "";
    }
    void icons()
    {
        QFETCH(QString, offlineIcon);
        QFETCH(QString, asset);
        QCOMPARE(HowAppWorksCubit::iconOf(offlineIcon), asset);
    }

    void loads_data()
    {
        QTest::addColumn<QByteArray>("file"); // null: the drive has none
        QTest::addColumn<int>("entries");     // -1: the error page
        QTest::newRow("two entries") << QByteArray(R"({"cbse": {"english": [
            {"offlineicon": "share.png", "name": "Share", "content": "Tell a friend."},
            {"offlineicon": "rocket.png", "name": "Fly", "content": "No icon."}]}})") << 2;
        QTest::newRow("no file") << QByteArray() << -1;
        // The file is valid JSON, but it knows only the board "up" while the pupil is on cbse.
        QTest::newRow("no such board") << QByteArray(R"({"up": {"english": []}})") << -1;
        QTest::newRow("member not a text") << QByteArray(R"({"cbse": {"english": [{"offlineicon": 1, "name": "A", "content": "B"}]}})") << -1;
    }
    void loads()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, entries);
        TestSupport::Sandbox sandbox;
        loadDrive(sandbox, file);
        auto &cubit = sl().get<HowAppWorksCubit>();
        // The log is attached before loading starts so that it catches the loading state. states
        // refers to the log's own list and therefore shows names added later.
        const StateLog log(cubit);
        const QStringList &states = log.names;
        TestSupport::wait(cubit.initHowAppWorks());
        if (entries < 0) {
            QCOMPARE(states, (QStringList{"HowAppWorksLoading", "HowAppWorksError"}));
            QCOMPARE(cubit.message(),
                     QStringLiteral("Error while fetching file please check if your pendrive insert sucessfully"));
            QCOMPARE(cubit.entries()->count(), 0);
            return;
        }
        QCOMPARE(states, (QStringList{"HowAppWorksLoading", "HowAppWorksLoaded"}));
        QCOMPARE(cubit.entries()->count(), entries);
        QCOMPARE(cubit.entries()->value(0, "icon").toString(), QStringLiteral("assets/images/icons/share.svg"));
        QCOMPARE(cubit.entries()->value(0, "content").toString(), QStringLiteral("Tell a friend."));
        // "rocket.png" has no icon of its own, so the second entry stays in the list with its name
        // and an empty icon and does not lead to the error page.
        QCOMPARE(cubit.entries()->value(1, "icon").toString(), QString());
        QCOMPARE(cubit.entries()->value(1, "name").toString(), QStringLiteral("Fly"));
    }

    // Online the page shows the installation's guide; without one it says so in the pupil's
    // language instead of staying blank.
    void guideSetting_data()
    {
        QTest::addColumn<QByteArray>("installation");
        QTest::addColumn<bool>("missing");
        QTest::newRow("named") << QByteArray("{\"how_the_app_works_guide_url\": \"http://127.0.0.1:8091/guide.pdf\"}") << false;
        QTest::newRow("absent") << QByteArray(R"({"contact_email": "help@example.org"})") << true;
        // A value of two spaces has to count as missing, just as an absent one does.
        QTest::newRow("blank") << QByteArray(R"({"how_the_app_works_guide_url": "  "})") << true;
    }
    void guideSetting()
    {
        QFETCH(QByteArray, installation);
        QFETCH(bool, missing);
        TestSupport::Sandbox sandbox;
        sandbox.useAssetFolderWithConfig(QByteArray());
        sandbox.writeFile(QStringLiteral("assetroot/") + InstallationSettings::kAsset, installation);
        // The reset stands between writing the row's file and asking the cubit, so that the
        // answers rest on this file. The one at the end keeps them from reaching the next test.
        InstallationSettings::resetForTesting();
        auto &cubit = sl().get<HowAppWorksCubit>();
        QCOMPARE(cubit.guideMissing(), missing);
        QCOMPARE(cubit.guideUrl().isEmpty(), missing);
        InstallationSettings::resetForTesting();
    }

    void guideMissingTextInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("english") << "english"
                                 << "The guide to how the app works has not been set up on this computer. Please ask your "
                                    "teacher or school for help.";
        QTest::newRow("hindi") << "hindi"
                               << "इस कंप्यूटर पर ऐप कैसे काम करता है, इसकी मार्गदर्शिका अभी सेट नहीं की गई है। कृपया अपने "
                                  "शिक्षक या विद्यालय से सहायता लें।";
    }
    void guideMissingTextInBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        TestSupport::wait(Bilingual::init(language));
        QCOMPARE(Bilingual::guideNotSetUp(), text);
        // Drops the row's language so that later tests do not inherit it.
        Bilingual::resetForTesting();
    }
};

QTEST_GUILESS_MAIN(TestHowAppWorks)
#include "tst_how_app_works.moc"
