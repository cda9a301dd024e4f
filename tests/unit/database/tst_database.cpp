/*
 * Exercises the store through real files in a sandbox: what a first start holds, how the
 * provisioning file is taken in, the order of records in a box, and what happens to files that are
 * damaged, foreign or too open. A typical test puts records through Database, closes the store
 * with resetForTesting(), changes the files behind its back, and then opens them again to compare
 * records, failures and the Quarantine list. Closing comes before the change because Database
 * keeps its state for the whole process, and only a reopened store shows what is on disk. Changes
 * are made with SQLite, BoxFile or plain file calls, so they do not depend on the code under test.
 */
#include "config/Environment.h"
#include "services/database/BoxFile.h"
#include "services/database/Database.h"
#include "services/database/Quarantine.h"
#include "StoredFixtures.h"
#include "support/TestSupport.h"
#include "util/AssetBundle.h"
#include "util/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using TestSupport::Sandbox;

// QtTest carries the values of a data column as QVariant, so the types used with addColumn() and
// QFETCH in provisioning() have to be declared as metatypes.
Q_DECLARE_METATYPE(Application)
Q_DECLARE_METATYPE(std::optional<Application>)

namespace {

// The appID is the only part that varies. The malformed rows are made by replacing text in this
// result, so changing the spelling of "velmora-test-01" or "schoolName" here would leave those
// rows with a valid file.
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
    // Starting from a copy keeps the fields the file does not name, such as language and
    // loggedInUserID.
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
    // The one field where the stored value wins: "/chosen" stays, while an empty path takes the
    // one from the file.
    if (app.offlineContentPath.isEmpty())
        app.offlineContentPath = contentPath;
    return app;
}

QString boxPath(const QString &name) { return QDir(Environment::localDataDirectory()).filePath(name + ".box"); }

int fileVersion(const QString &path)
{
    // Reads the version with SQLite itself, because the store refuses to open the very files this
    // is used on. Read-only, so that looking does not change the file.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
    // -1 means that no version could be read; it differs from both versions the tests expect, 99
    // and -3.
    const int version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return version;
}

// The permission bits of a path.
int modeOf(const QString &path)
{
    // The mask drops the file type and keeps the permission, set-id and sticky bits, so a private
    // file gives exactly 0600. A path that cannot be examined gives -1, which equals no mode.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The next start of the program on the same local data directory.
void restart()
{
    // Without the reset, a following check could be answered from memory and would say nothing
    // about what reached the disk.
    Database::resetForTesting();
    Database::init();
}

} // namespace

// QtTest runs each private slot as a test, with init() and cleanup() around it; a slot named with
// _data supplies the rows for the test of the same name. The sandbox is held by pointer so that
// each run gets a new one.
class TestDatabase : public QObject {
    Q_OBJECT
    std::unique_ptr<Sandbox> m_sandbox;

    // A file of the store written by hand, as private as the program makes its own.
    void writeStoreFile(const QString &name, const QByteArray &content)
    {
        // The mode has to be narrowed after writing: a file open to others is refused for its
        // mode, and the test would then meet that refusal and not the damage it planted.
        const QString path = m_sandbox->writeFile(QStringLiteral("localdata/") + name, content);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The folder is held to the same rule as the file, see foreignOrOpenStoreIsRefused().
        QFile::setPermissions(Environment::localDataDirectory(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void writeProvisioning(const QByteArray &content)
    {
        // Call this before Database::init() or restart(), since that is when the file is looked
        // at.
        m_sandbox->writeFile(QStringLiteral("assetroot/configuration/provisioning.json"), content);
    }

private Q_SLOTS:
    // Runs before every test and again before every data row, so no row sees the files of another.
    // The sandbox comes first because the store's folder lies in it; the reset then drops whatever
    // the store still holds from elsewhere.
    void init()
    {
        m_sandbox = std::make_unique<Sandbox>();
        m_sandbox->useAssetFolderWithConfig(QByteArray()); // no provisioning unless a test writes one
        Database::resetForTesting();
        Database::loadAdapters();
    }
    void cleanup()
    {
        // The store is closed before the sandbox goes, so that no box outlives the folder its file
        // lies in.
        Database::resetForTesting();
        m_sandbox.reset();
    }

    void firstRunStartsFromTheFreshRecord()
    {
        QVERIFY(!QDir(Environment::localDataDirectory()).exists());
        // An announced message that never arrives fails the test, so this line also checks that
        // the warning is given. It has to stand before the call that prints it.
        QTest::ignoreMessage(QtWarningMsg, "Application not Initialized");
        Database::init();
        QCOMPARE(Database::appData(), Application{});
        // The fresh record exists in memory only; starting the program writes nothing into the box
        // until updateAppData() is called.
        QVERIFY(Database::getBox<Application>(Boxes::application).isEmpty());

        // copyWith() changes the named field alone, and the restart makes sure the path is read
        // back from the file.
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
        // Nothing was put and the key is a null string: the lookup has to come back empty rather
        // than fail.
        QVERIFY(!Database::getDataFromBox<User>(Boxes::user, QString()));
    }

    void removingUsersKeepsTheInstallationRecord()
    {
        Database::putDataToBox(Boxes::user, StoredFixtures::user("a"), QStringLiteral("a"));
        Database::putDataToBox(Boxes::user, StoredFixtures::user("b"), QStringLiteral("b"));
        Database::updateAppData(StoredFixtures::application());
        // The call names a type and no box. The installation record lies in a box of its own and
        // must come through whole, including its loggedInUserID.
        Database::removeDataFromBox<User>();
        QVERIFY(Database::getBox<User>(Boxes::user).isEmpty());

        // The same two facts once more from disk, as the removal could have happened in memory
        // alone.
        restart();
        QVERIFY(Database::getBox<User>(Boxes::user).isEmpty());
        QCOMPARE(Database::appData(), StoredFixtures::application());
    }

    void boxListsInInsertionOrder()
    {
        auto &box = Database::getBox<LocalReport>(Boxes::contentReport);
        // The keys go in neither sorted nor reversed, so a box that lists by key, k1, k2, k3, is
        // told apart from one that lists by insertion.
        for (const char *key : {"k3", "k1", "k2"})
            box.put(key, StoredFixtures::localReport(key));
        // Replacing k1 must change its value and not its place: it stays second, at index 1.
        const LocalReport replaced = StoredFixtures::localReport(QStringLiteral("new"));
        box.put(QStringLiteral("k1"), replaced);
        QCOMPARE(box.keys(), QStringList({"k3", "k1", "k2"}));
        QCOMPARE(box.size(), 3);
        QVERIFY(box.values().at(1) == replaced);

        // Unlike a replacement, removing a key and putting it again counts as a new insertion: k3,
        // k1, k2 becomes k1, k2, k3.
        box.remove(QStringLiteral("k3"));
        box.put(QStringLiteral("k3"), StoredFixtures::localReport(QStringLiteral("k3")));
        // Reopening shows that the order is stored and not just remembered. The reference box
        // belongs to the store before the reset, so the box is asked for again below.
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
        // This record has settings but no appID, so it still counts as not provisioned: the
        // identity is filled in around the chosen path, language and user.
        const Application chosen{.offlineContentPath = "/chosen", .language = "hi", .loggedInUserID = "u1"};
        QTest::newRow("chosen content path kept") << std::optional(chosen) << provisioned(chosen, resolved);
        // An appID is enough to count as identified. The old ngoID stays and the empty fields stay
        // empty; nothing is merged in from the file.
        const Application identified{.appID = "existing", .ngoID = "old"};
        QTest::newRow("existing identity untouched") << std::optional(identified) << identified;
    }
    void provisioning()
    {
        QFETCH(std::optional<Application>, stored);
        QFETCH(Application, expected);
        // Only the first row contains the placeholder. The other two hold "/chosen" and an empty
        // path, which this leaves as they are.
        expected.offlineContentPath.replace(QStringLiteral("<asset folder>/drive/content"),
                                            QDir::toNativeSeparators(AssetBundle::path("drive/content")));
        if (stored)
            Database::putDataToBox(Boxes::application, *stored, Boxes::applicationKey);
        writeProvisioning(provisioningFile());
        // The message is announced only for rows that take the identity in. For the row with an
        // existing appID it is never printed, and announcing it would fail the test.
        if (!stored || stored->appID.isEmpty())
            QTest::ignoreMessage(QtInfoMsg, "Installation provisioned as velmora-test-01");
        restart();
        QCOMPARE(Database::appData(), expected);

        // Taken once: a later file does not replace the identity, on disk or in memory.
        writeProvisioning(provisioningFile(QStringLiteral("velmora-other")));
        // The second file is valid and differs only in its appID, so a store that read it again
        // would show velmora-other here.
        restart();
        QCOMPARE(Database::appData(), expected);
    }

    void malformedProvisioningIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Each row breaks one thing: the syntax, the type of a value, a value that must not be
        // empty, and a key that must be there. The last three are still well-formed JSON, so
        // parsing alone does not catch them.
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
        // A rejected file is rejected whole: with one key missing, the values that were readable,
        // such as ngoID, are not taken over either.
        QCOMPARE(Database::appData(), Application{});
        QVERIFY(Database::getBox<Application>(Boxes::application).isEmpty());
    }

    void unreadableRecordIsLeftInPlace()
    {
        // The record loses its last three bytes, so the box file itself is sound and only this one
        // value cannot be decoded.
        const QByteArray damaged = encodeRecord(StoredFixtures::application()).chopped(3);
        {
            // BoxFile is used directly because it stores bytes as given, whereas Database would
            // encode a proper record. The folder has to be made by hand here, and the temporary
            // BoxFile is gone before Database opens the same file.
            PrivateFiles::makeDirectory(Environment::localDataDirectory());
            BoxFile(Environment::localDataDirectory(), Boxes::application).put(Boxes::applicationKey, damaged);
        }
        // A valid provisioning file is on offer on purpose: it must not be taken as a reason to
        // write over a record that is there but cannot be read.
        writeProvisioning(provisioningFile());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Box \"application\", key \"application\": damaged"));
        Database::init();
        QCOMPARE(Database::appData(), Application{});
        // The store is closed first, then the raw bytes are compared, which shows that neither the
        // fallback record nor the provisioned one was written in their place.
        Database::resetForTesting();
        QCOMPARE(BoxFile(Environment::localDataDirectory(), Boxes::application).value(Boxes::applicationKey), damaged);
    }

    void boxOfLaterReleaseIsRefusedAndKept()
    {
        Database::putDataToBox(Boxes::user, StoredFixtures::user(), QStringLiteral("u"));
        Database::resetForTesting();
        {
            // The box was created by the store and closed, so the version number is the only thing
            // about it that is out of the ordinary.
            sqlite3 *db = nullptr;
            sqlite3_open(boxPath(Boxes::user).toUtf8().constData(), &db);
            sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        try {
            // QFAIL leaves the test if the box opens after all; otherwise the text must give the
            // reason, as a refusal on other grounds would not prove the version check.
            Database::getBox<User>(Boxes::user);
            QFAIL("the box opened");
        } catch (const Failure &failure) {
            QVERIFY2(failure.text().contains("written by a later release"), qPrintable(failure.text()));
        }
        // Still 99: the refused file was neither stamped with the program's own version nor
        // replaced.
        QCOMPARE(fileVersion(boxPath(Boxes::user)), 99);
    }

    // A box file that holds no readable store is moved aside, the box starts empty, and the
    // screens can learn of it; the program goes on.
    void unreadableBoxFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a database") << QByteArray("these bytes were never a box");
        // The length 16 takes in the terminating zero after the 15 characters, which SQLite's file
        // header requires. With the right start and 0xff in the remaining 4080 bytes, the file
        // passes for a database until its header fields are read.
        QByteArray header("SQLite format 3", 16);
        QTest::newRow("damaged database") << header + QByteArray(4096 - 16, '\xff');
    }
    void unreadableBoxFileIsSetAside()
    {
        QFETCH(QByteArray, content);
        writeStoreFile(QStringLiteral("user.box"), content);
        QList<QuarantinedBox> heard;
        // The listener refers to the local list heard, so it is taken off again before that list
        // goes out of scope.
        Quarantine::setListener([&](const QuarantinedBox &box) { heard.append(box); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Box \"user\".*; the file was moved to .*user\\.box\\.unreadable-"));
        // This put is the first use of the box, so a single call has to discover the bad file,
        // move it, start a new box and store the record.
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

    // Damage done to a box file between two runs of the program. Whatever it is, opening the
    // store neither crashes nor loses the other boxes: a file that holds no readable store is set
    // aside (its bytes kept) and the box starts empty; one the store must not touch (a newer or
    // unknown format, a folder) is refused with a failure and left as it is; and damage SQLite
    // sees through (a log file of garbage) costs nothing.
    void damagedBoxFile_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("outcome"); // "set aside", "refused", "intact" or "empty"
        QTest::newRow("cut in half") << "cut" << "set aside";
        QTest::newRow("cut to its first page") << "firstPage" << "set aside";
        QTest::newRow("header zeroed") << "zeroHeader" << "set aside";
        QTest::newRow("random bytes in the middle") << "scramble" << "set aside";
        QTest::newRow("table of records missing") << "dropTable" << "set aside";
        QTest::newRow("empty file") << "empty" << "empty";
        QTest::newRow("unknown earlier format") << "negativeVersion" << "refused";
        QTest::newRow("a folder in its place") << "folder" << "refused";
        QTest::newRow("log file of garbage beside it") << "garbageLog" << "intact";
        QTest::newRow("log index of garbage beside it") << "garbageIndex" << "intact";
    }
    void damagedBoxFile()
    {
        QFETCH(QString, damage);
        QFETCH(QString, outcome);
        // Enough pupils that the box spans many pages; and another box that must not suffer.
        constexpr int kPupils = 200;
        for (int i = 0; i < kPupils; ++i)
            Database::putDataToBox(Boxes::user, StoredFixtures::user(QString::number(i)), QString::number(i));
        Database::putDataToBox(Boxes::contentReport, StoredFixtures::localReport(QStringLiteral("r")), QStringLiteral("r"));
        Database::resetForTesting(); // the program ends; the log is merged into the box file
        const QString path = boxPath(Boxes::user);
        QVERIFY(!QFileInfo::exists(path + "-wal"));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        // Guards the damage below: the file must be large enough that half of it, or a page from
        // its middle, really cuts into stored data.
        QVERIFY(bytes.size() > 8 * 4096);
        // Changes the closed box through a separate connection, for damage that leaves a
        // well-formed SQLite file.
        const auto execute = [&](const char *sql) {
            sqlite3 *db = nullptr;
            sqlite3_open(path.toUtf8().constData(), &db);
            QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        };
        // The fixed seed gives the same garbage on every run, so a failure can be repeated.
        QRandomGenerator random(7);
        const auto garbage = [&](int size) {
            QByteArray noise(size, Qt::Uninitialized);
            for (auto &byte : noise)
                byte = char(random.bounded(256));
            return noise;
        };
        // The first chain edits the bytes in memory, to be written back below; the second changes
        // files directly. Scrambling rounds the middle down to a page boundary so that exactly one
        // page is hit: for 61440 bytes, 30720 / 4096 is 7, and the page starts at 28672.
        if (damage == QLatin1String("cut"))
            bytes.truncate(bytes.size() / 2);
        else if (damage == QLatin1String("firstPage"))
            bytes.truncate(4096);
        else if (damage == QLatin1String("zeroHeader"))
            bytes.replace(0, 100, QByteArray(100, '\0'));
        else if (damage == QLatin1String("scramble"))
            bytes.replace(bytes.size() / 2 / 4096 * 4096, 4096, garbage(4096));
        else if (damage == QLatin1String("empty"))
            bytes.clear();
        if (damage == QLatin1String("dropTable"))
            execute("DROP TABLE records");
        else if (damage == QLatin1String("negativeVersion"))
            execute("PRAGMA user_version = -3");
        else if (damage == QLatin1String("garbageLog"))
            writeStoreFile(QStringLiteral("user.box-wal"), garbage(3 * 4096 + 32));
        else if (damage == QLatin1String("garbageIndex"))
            writeStoreFile(QStringLiteral("user.box-shm"), garbage(32 * 1024));
        else if (damage == QLatin1String("folder")) {
            // The file inside the folder shows afterwards whether the folder was emptied or
            // replaced.
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path));
            writeStoreFile(QStringLiteral("user.box/kept"), "someone's");
        } else {
            // Rewriting the existing file keeps its private mode, so the store judges the content
            // and not the permissions.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            file.close();
        }
        // Read back from disk rather than taken from bytes, which do not reflect changes made
        // through SQLite. A folder leaves this empty.
        QByteArray damaged;
        if (QFileInfo(path).isFile()) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            damaged = file.readAll();
            file.close();
        }

        if (outcome == QLatin1String("set aside"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Box \"user\".*; the file was moved to .*user\\.box\\.unreadable-"));
        // Both start with values that no opened box gives, no text and -1, so a refusal and a box
        // with 0 pupils cannot be confused.
        std::optional<QString> refusal;
        qsizetype pupils = -1;
        try {
            pupils = Database::getBox<User>(Boxes::user).values().size();
        } catch (const Failure &failure) {
            refusal = failure.text();
        }
        // Nothing else is lost.
        QCOMPARE(Database::getDataFromBox<LocalReport>(Boxes::contentReport, QStringLiteral("r")),
                 std::optional(StoredFixtures::localReport(QStringLiteral("r"))));

        if (outcome == QLatin1String("refused")) {
            QVERIFY2(refusal && refusal->contains(QLatin1String("Box \"user\"")), qPrintable(refusal.value_or(QStringLiteral("opened"))));
            QVERIFY(Quarantine::boxes().isEmpty());
            if (damage == QLatin1String("folder")) {
                QVERIFY(QFileInfo(path).isDir());
                QVERIFY(QFileInfo::exists(path + "/kept"));
            } else {
                // The version is still the one planted, so the refusal did not rewrite the file.
                QCOMPARE(fileVersion(path), -3);
            }
            return;
        }
        QVERIFY2(!refusal, qPrintable(refusal.value_or(QString())));
        // The box file itself was not touched, only a file beside it was planted, so all 200
        // pupils must be there, up to the last key, 199.
        if (outcome == QLatin1String("intact")) {
            QCOMPARE(pupils, kPupils);
            QCOMPARE(Database::getDataFromBox<User>(Boxes::user, QStringLiteral("199")),
                     std::optional(StoredFixtures::user(QStringLiteral("199"))));
            QVERIFY(Quarantine::boxes().isEmpty());
            return;
        }
        QCOMPARE(pupils, 0);
        if (outcome == QLatin1String("empty")) {
            // SQLite takes a file of zero length for a new, empty database, so there is nothing to
            // rescue and nothing is reported.
            QVERIFY(Quarantine::boxes().isEmpty());
        } else {
            QCOMPARE(Quarantine::boxes().size(), 1);
            QFile aside(Quarantine::boxes().first().movedTo);
            QVERIFY(aside.open(QIODevice::ReadOnly));
            // With the table dropped, the file is still a valid SQLite database, and only its
            // being kept and readable is checked, not its exact bytes.
            if (damage != QLatin1String("dropTable"))
                QCOMPARE(aside.readAll(), damaged); // kept for whoever can rescue it
        }
        // The box takes records again, and keeps them.
        Database::putDataToBox(Boxes::user, StoredFixtures::user(QStringLiteral("new")), QStringLiteral("new"));
        restart();
        // Only the new pupil is listed: the records set aside do not come back at the next start.
        QCOMPARE(Database::getBox<User>(Boxes::user).keys(), QStringList{QStringLiteral("new")});
    }

    // The store holds sign-in tokens: its folder and files are this user's alone, and a symbolic
    // link planted where a box file goes is refused rather than followed.
    void storeFilesArePrivate()
    {
        // This first put creates both the folder and the file, so the modes checked are the ones
        // the store itself gives.
        Database::putDataToBox(Boxes::user, StoredFixtures::user(), QStringLiteral("u"));
        QCOMPARE(modeOf(Environment::localDataDirectory()), 0700);
        QCOMPARE(modeOf(boxPath(Boxes::user)), 0600);

        const QString elsewhere = m_sandbox->writeFile(QStringLiteral("elsewhere/target"), "untouched");
        // The link stands where contentReport.box would be created, before that box is ever
        // opened. Following it would put store data into the target, which is why the target's
        // content is compared at the end.
        QVERIFY(QFile::link(elsewhere, boxPath(QStringLiteral("contentReport"))));
        QVERIFY_THROWS_EXCEPTION(Failure, Database::getBox<User>(QStringLiteral("contentReport")));
        QFile target(elsewhere);
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), QByteArray("untouched"));
    }

    // A store folder or box file that another user owns, or that is open to other users, is
    // refused with a message that says so, and never set aside as an unreadable box.
    void foreignOrOpenStoreIsRefused_data()
    {
        QTest::addColumn<bool>("folder"); // else the box file
        QTest::addColumn<int>("mode");    // -1: as it is
        QTest::addColumn<bool>("otherOwner");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder open to others") << true << 0755 << false << QStringLiteral("is open to other users (mode 755)");
        QTest::newRow("folder open to the group") << true << 0770 << false << QStringLiteral("is open to other users (mode 770)");
        QTest::newRow("folder of another user") << true << -1 << true << QStringLiteral("belongs to another user");
        QTest::newRow("box file open to others") << false << 0644 << false << QStringLiteral("is open to other users (mode 644)");
        QTest::newRow("box file of another user") << false << -1 << true << QStringLiteral("belongs to another user");
    }
    void foreignOrOpenStoreIsRefused()
    {
        QFETCH(bool, folder);
        QFETCH(int, mode);
        QFETCH(bool, otherOwner);
        QFETCH(QString, message);
        // Only the rows that change the owner are skipped; those that change the mode run for
        // every user.
        if (otherOwner && ::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        // The store is made properly and closed, so the owner or mode changed below is the only
        // thing wrong with it.
        Database::putDataToBox(Boxes::user, StoredFixtures::user(), QStringLiteral("u"));
        Database::resetForTesting();
        Database::loadAdapters();
        const QByteArray path = QFile::encodeName(folder ? Environment::localDataDirectory() : boxPath(Boxes::user));
        // The test runs as user 0 here, so any other id makes the path foreign.
        if (otherOwner)
            QCOMPARE(::chown(path.constData(), 65534, 65534), 0);
        if (mode >= 0)
            QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
        QString refusal;
        try {
            Database::getBox<User>(Boxes::user);
        } catch (const Failure &failure) {
            refusal = failure.text();
        }
        // If the box opens, refusal stays empty and this fails, so no separate check for a missing
        // failure is needed.
        QVERIFY2(refusal.contains(message), qPrintable(refusal));
        QVERIFY(Quarantine::boxes().isEmpty());
        ::chown(path.constData(), ::geteuid(), ::getegid());
        ::chmod(path.constData(), folder ? 0700 : 0600);
        // With owner and mode put right, the same box opens without a reset and still has its
        // record: a refusal is not remembered and does not alter the file.
        QCOMPARE(Database::getBox<User>(Boxes::user).keys(), QStringList{QStringLiteral("u")});
    }

    // A pupil's sign-in tokens cleared from the store leave nothing behind: not in the file's
    // free space, not in its write-ahead log.
    void clearedTokensLeaveNoTrace()
    {
        const QByteArray token = "tok-LINGERING-7f3a9c";
        // The token is cleared in the two ways a record can lose it: u is overwritten by a version
        // without it, and v is removed altogether.
        Database::putDataToBox(Boxes::user, StoredFixtures::user().copyWith({.authToken = QString::fromLatin1(token)}), QStringLiteral("u"));
        Database::putDataToBox(Boxes::user, StoredFixtures::user().copyWith({.authToken = QString()}), QStringLiteral("u"));
        Database::putDataToBox(Boxes::user, StoredFixtures::user(QStringLiteral("2")).copyWith({.authToken = QString::fromLatin1(token)}),
                               QStringLiteral("v"));
        Database::getBox<User>(Boxes::user).remove(QStringLiteral("v"));
        // The store is deliberately left open: closing it merges the log into the box file, and
        // the log could then no longer be searched.
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(boxPath(Boxes::user) + suffix);
            // A log that does not exist holds no token.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QVERIFY2(!file.readAll().contains(token), qPrintable(file.fileName()));
        }
    }

    void boxMisuseFails()
    {
        // A box name becomes part of a file path, and this one would lead out of the store's
        // folder.
        QVERIFY_THROWS_EXCEPTION(Failure, Database::getBox<User>(QStringLiteral("../user")));
        // The box is opened with its own type first; asking for it again as User must then fail
        // rather than hand out its records as another type.
        Database::getBox<Application>(Boxes::application);
        QVERIFY_THROWS_EXCEPTION(Failure, Database::getBox<User>(Boxes::application));
    }
};

// The tests need no window system, so a main without a GUI application is enough. The class has
// Q_OBJECT inside a .cpp file, so its moc output must be included here, after the class.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
