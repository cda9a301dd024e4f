#include "config/Environment.h"
#include "services/database/BoxFile.h"
#include "services/database/Database.h"
#include "services/database/Quarantine.h"
#include "StoredFixtures.h"
#include "support/TestSupport.h"
#include "util/AssetBundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>

#include <memory>

using TestSupport::Sandbox;

Q_DECLARE_METATYPE(Application)
Q_DECLARE_METATYPE(std::optional<Application>)

namespace {

QByteArray provisioningFile(const QString &appID = QStringLiteral("velmora-test-01"))
{
    return QStringLiteral("{\"appID\": \"%1\", \"ngoID\": \"N9\", \"appBoard\": \"CBSE\", \"appBoardID\": \"cbse\", "
                          "\"district\": \"Pune\", \"ngoName\": \"Trust\", \"projectID\": \"P-9\", "
                          "\"schoolID\": \"S-9\", \"schoolName\": \"School\", \"state\": \"MH\", "
                          "\"version\": \"2.0.0\", \"appTypeName\": \"standalone\", "
                          "\"offlineContentPath\": \"drive/content\"}")
        .arg(appID)
        .toUtf8();
}

// What a record with the identity of provisioningFile() holds besides `kept`.
Application provisioned(const Application &kept, const QString &contentPath)
{
    Application app = kept;
    app.appID = QStringLiteral("velmora-test-01");
    app.ngoID = QStringLiteral("N9");
    app.appBoard = QStringLiteral("CBSE");
    app.appBoardID = QStringLiteral("cbse");
    app.district = QStringLiteral("Pune");
    app.ngoName = QStringLiteral("Trust");
    app.projectID = QStringLiteral("P-9");
    app.schoolID = QStringLiteral("S-9");
    app.schoolName = QStringLiteral("School");
    app.state = QStringLiteral("MH");
    app.version = QStringLiteral("2.0.0");
    app.appTypeName = QStringLiteral("standalone");
    if (app.offlineContentPath.isEmpty())
        app.offlineContentPath = contentPath;
    return app;
}

QString boxPath(const QString &name) { return QDir(Environment::localDataDirectory()).filePath(name + ".box"); }

int fileVersion(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
    const int version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return version;
}

// The permission bits of a path.
int modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The next start of the program on the same local data directory.
void restart()
{
    Database::resetForTesting();
    Database::init();
}

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
    std::unique_ptr<Sandbox> m_sandbox;

    void writeProvisioning(const QByteArray &content)
    {
        m_sandbox->writeFile(QStringLiteral("assetroot/configuration/provisioning.json"), content);
    }

private Q_SLOTS:
    void init()
    {
        m_sandbox = std::make_unique<Sandbox>();
        m_sandbox->useAssetFolderWithConfig(QByteArray()); // no provisioning unless a test writes one
        Database::resetForTesting();
        Database::loadAdapters();
    }
    void cleanup()
    {
        Database::resetForTesting();
        m_sandbox.reset();
    }

    void firstRunStartsFromTheFreshRecord()
    {
        QVERIFY(!QDir(Environment::localDataDirectory()).exists());
        QTest::ignoreMessage(QtWarningMsg, "Application not Initialized");
        Database::init();
        QCOMPARE(Database::appData(), Application{});
        QVERIFY(Database::getBox<Application>(Boxes::application).isEmpty());

        Database::updateAppData(Database::appData().copyWith({.offlineContentPath = QStringLiteral("/media/drive")}));
        restart();
        QCOMPARE(Database::appData().offlineContentPath, QStringLiteral("/media/drive"));
        // The boxes hold the pupils' tokens: only their owner may read them.
        const auto permissions = QFile::permissions(boxPath(Boxes::application));
        QVERIFY(permissions & QFileDevice::ReadOwner);
        QVERIFY(!(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    }

    void emptyKeyOfEmptyBoxIsNothing()
    {
        QVERIFY(!Database::getDataFromBox<User>(Boxes::user, QString()));
    }

    void removingUsersKeepsTheInstallationRecord()
    {
        Database::putDataToBox(Boxes::user, StoredFixtures::user("a"), QStringLiteral("a"));
        Database::putDataToBox(Boxes::user, StoredFixtures::user("b"), QStringLiteral("b"));
        Database::updateAppData(StoredFixtures::application());
        Database::removeDataFromBox<User>();
        QVERIFY(Database::getBox<User>(Boxes::user).isEmpty());

        restart();
        QVERIFY(Database::getBox<User>(Boxes::user).isEmpty());
        QCOMPARE(Database::appData(), StoredFixtures::application());
    }

    void boxListsInInsertionOrder()
    {
        auto &box = Database::getBox<LocalReport>(Boxes::contentReport);
        for (const char *key : {"k3", "k1", "k2"})
            box.put(key, StoredFixtures::localReport(key));
        const LocalReport replaced = StoredFixtures::localReport(QStringLiteral("new"));
        box.put(QStringLiteral("k1"), replaced);
        QCOMPARE(box.keys(), QStringList({"k3", "k1", "k2"}));
        QCOMPARE(box.size(), 3);
        QVERIFY(box.values().at(1) == replaced);

        box.remove(QStringLiteral("k3"));
        box.put(QStringLiteral("k3"), StoredFixtures::localReport(QStringLiteral("k3")));
        Database::resetForTesting();
        Database::loadAdapters();
        const auto entries = Database::getBox<LocalReport>(Boxes::contentReport).entries();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0].first, QStringLiteral("k1"));
        QVERIFY(entries[0].second == replaced);
        QCOMPARE(entries[2].first, QStringLiteral("k3"));
        QVERIFY(entries[2].second == StoredFixtures::localReport(QStringLiteral("k3")));
    }

    void provisioning_data()
    {
        QTest::addColumn<std::optional<Application>>("stored");
        QTest::addColumn<Application>("expected");
        // The sandbox exists only while the test runs: its content folder is filled in there.
        const QString resolved = QStringLiteral("<asset folder>/drive/content");
        QTest::newRow("first run") << std::optional<Application>() << provisioned({}, resolved);
        const Application chosen{.offlineContentPath = "/chosen", .language = "hi", .loggedInUserID = "u1"};
        QTest::newRow("chosen content path kept") << std::optional(chosen) << provisioned(chosen, resolved);
        const Application identified{.appID = "existing", .ngoID = "old"};
        QTest::newRow("existing identity untouched") << std::optional(identified) << identified;
    }
    void provisioning()
    {
        QFETCH(std::optional<Application>, stored);
        QFETCH(Application, expected);
        expected.offlineContentPath.replace(QStringLiteral("<asset folder>/drive/content"),
                                            QDir::toNativeSeparators(AssetBundle::path("drive/content")));
        if (stored)
            Database::putDataToBox(Boxes::application, *stored, Boxes::applicationKey);
        writeProvisioning(provisioningFile());
        if (!stored || stored->appID.isEmpty())
            QTest::ignoreMessage(QtInfoMsg, "Installation provisioned as velmora-test-01");
        restart();
        QCOMPARE(Database::appData(), expected);

        // Taken once: a later file does not replace the identity, on disk or in memory.
        writeProvisioning(provisioningFile(QStringLiteral("velmora-other")));
        restart();
        QCOMPARE(Database::appData(), expected);
    }

    void malformedProvisioningIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("not JSON") << QByteArray("{\"appID\": ");
        QTest::newRow("appID a number") << provisioningFile().replace("\"velmora-test-01\"", "7");
        QTest::newRow("empty appID") << provisioningFile(QString());
        QTest::newRow("identity key missing") << provisioningFile().replace("\"schoolName\"", "\"school\"");
    }
    void malformedProvisioningIsIgnored()
    {
        QFETCH(QByteArray, file);
        writeProvisioning(file);
        QTest::ignoreMessage(QtWarningMsg, "Application not Initialized");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Provisioning ignored: "));
        Database::init();
        QCOMPARE(Database::appData(), Application{});
        QVERIFY(Database::getBox<Application>(Boxes::application).isEmpty());
    }

    void unreadableRecordIsLeftInPlace()
    {
        const QByteArray damaged = encodeRecord(StoredFixtures::application()).chopped(3);
        {
            QDir().mkpath(Environment::localDataDirectory());
            BoxFile(Environment::localDataDirectory(), Boxes::application).put(Boxes::applicationKey, damaged);
        }
        writeProvisioning(provisioningFile());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Box \"application\", key \"application\": damaged"));
        Database::init();
        QCOMPARE(Database::appData(), Application{});
        Database::resetForTesting();
        QCOMPARE(BoxFile(Environment::localDataDirectory(), Boxes::application).value(Boxes::applicationKey), damaged);
    }

    void boxOfLaterReleaseIsRefusedAndKept()
    {
        Database::putDataToBox(Boxes::user, StoredFixtures::user(), QStringLiteral("u"));
        Database::resetForTesting();
        {
            sqlite3 *db = nullptr;
            sqlite3_open(boxPath(Boxes::user).toUtf8().constData(), &db);
            sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        try {
            Database::getBox<User>(Boxes::user);
            QFAIL("the box opened");
        } catch (const Failure &failure) {
            QVERIFY2(failure.text().contains("written by a later release"), qPrintable(failure.text()));
        }
        QCOMPARE(fileVersion(boxPath(Boxes::user)), 99);
    }

    // A box file that holds no readable store is moved aside, the box starts empty, and the
    // screens can learn of it; the program goes on.
    void unreadableBoxFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a database") << QByteArray("these bytes were never a box");
        QByteArray header("SQLite format 3", 16);
        QTest::newRow("damaged database") << header + QByteArray(4096 - 16, '\xff');
    }
    void unreadableBoxFileIsSetAside()
    {
        QFETCH(QByteArray, content);
        m_sandbox->writeFile(QStringLiteral("localdata/user.box"), content);
        QList<QuarantinedBox> heard;
        Quarantine::setListener([&](const QuarantinedBox &box) { heard.append(box); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Box \"user\".*; the file was moved to .*user\\.box\\.unreadable-"));
        Database::putDataToBox(Boxes::user, StoredFixtures::user(), QStringLiteral("u"));
        Quarantine::setListener({});
        QCOMPARE(Database::getDataFromBox<User>(Boxes::user, QStringLiteral("u")), std::optional<User>(StoredFixtures::user()));
        QCOMPARE(Quarantine::boxes().size(), 1);
        QCOMPARE(heard.size(), 1);
        const QuarantinedBox quarantined = Quarantine::boxes().first();
        QCOMPARE(quarantined.box, Boxes::user);
        QVERIFY(quarantined.message().contains(quarantined.movedTo));
        QFile aside(quarantined.movedTo);
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), content); // kept for whoever can rescue it
    }

    // The store holds sign-in tokens: its folder and files are this user's alone, and a symbolic
    // link planted where a box file goes is refused rather than followed.
    void storeFilesArePrivate()
    {
        Database::putDataToBox(Boxes::user, StoredFixtures::user(), QStringLiteral("u"));
        QCOMPARE(modeOf(Environment::localDataDirectory()), 0700);
        QCOMPARE(modeOf(boxPath(Boxes::user)), 0600);

        const QString elsewhere = m_sandbox->writeFile(QStringLiteral("elsewhere/target"), "untouched");
        QVERIFY(QFile::link(elsewhere, boxPath(QStringLiteral("contentReport"))));
        QVERIFY_THROWS_EXCEPTION(Failure, Database::getBox<User>(QStringLiteral("contentReport")));
        QFile target(elsewhere);
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), QByteArray("untouched"));
    }

    void boxMisuseFails()
    {
        QVERIFY_THROWS_EXCEPTION(Failure, Database::getBox<User>(QStringLiteral("../user")));
        Database::getBox<Application>(Boxes::application);
        QVERIFY_THROWS_EXCEPTION(Failure, Database::getBox<User>(Boxes::application));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
