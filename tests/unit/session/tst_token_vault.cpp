#include "OnlineSandbox.h"

#include "config/Environment.h"
#include "services/api/HttpClient.h"
#include "services/database/Database.h"
#include "services/manager/TokenVault.h"
#include "services/manager/UserMgr.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

// The same checks run twice (CMakeLists.txt beside this file, through with_keyring.sh): against a
// keyring of their own, unlocked, on a private session bus, and with no session bus at all.
// VELMORA_TEST_KEYRING says which: "unlocked" or "none".

namespace {

const QString kPhone = QStringLiteral("9812345670");

bool keyringExpected() { return qEnvironmentVariable("VELMORA_TEST_KEYRING") == QLatin1String("unlocked"); }

std::optional<User> storedUser(const QString &id) { return Database::getDataFromBox<User>(Boxes::user, id); }

SignInTokens tokensOf(const User &user) { return {user.authToken, user.refreshToken}; }

// What the next run finds: a vault with nothing of this run in memory.
SignInTokens readInNextRun(const QString &id)
{
    TokenVault next;
    return TestSupport::wait(next.read(id));
}

// The keyring's entry for the pupil as another program reads it; empty when there is none.
QString keyringEntry(const QString &id)
{
    QProcess lookup;
    lookup.start(QStringLiteral("secret-tool"),
                 {QStringLiteral("lookup"), QStringLiteral("server"), TokenVault::kService, QStringLiteral("user"), id});
    if (!lookup.waitForFinished())
        qFatal("secret-tool did not finish");
    return QString::fromUtf8(lookup.readAllStandardOutput());
}

// Whether any file of the store (box files, their logs) holds the text. Closes the store first,
// as the end of the run does: the logs are written back and removed.
bool storeFilesContain(const QString &text)
{
    Database::resetForTesting();
    QDirIterator files(Environment::localDataDirectory(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.fileName().contains(QStringLiteral("/logs/")))
            continue;
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
            return true;
    }
    return false;
}

// The program starts again on the same store: the installation record read from the disk, the
// session and the vault's memory new.
void restart()
{
    Database::resetForTesting();
    Database::loadAdapters();
    Database::getApplicationData();
    UserMgr::reset();
    TokenVault::program().forgetRunMemory();
    TestSupport::wait(UserMgr::init());
}

void verifyNotLogged(const LogCapture &log, const SignInTokens &tokens)
{
    for (const QString &line : log.lines()) {
        QVERIFY2(!line.contains(tokens.access), qPrintable(line));
        QVERIFY2(!line.contains(tokens.refresh), qPrintable(line));
    }
}

// A pupil an earlier version signed in: the record holds the tokens.
User earlierSignIn(OnlineSandbox &online, const QString &phone)
{
    auto &users = online.standins().users();
    const QString uid = users.accountForPhone(QStringLiteral("+91") + phone);
    const auto tokens = users.issueTokens(uid);
    User pupil;
    pupil.id = uid;
    pupil.fullName = pupil.studentName = QStringLiteral("Asha");
    pupil.authToken = tokens.token;
    pupil.refreshToken = tokens.refreshToken;
    Database::putDataToBox<User>(Boxes::user, pupil, uid);
    return pupil;
}

} // namespace

class TestTokenVault : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        const QString mode = qEnvironmentVariable("VELMORA_TEST_KEYRING");
        QVERIFY2(mode == QLatin1String("unlocked") || mode == QLatin1String("none"),
                 "run through with_keyring.sh, which sets VELMORA_TEST_KEYRING");
        if (!keyringExpected())
            QVERIFY(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").isEmpty());
    }

    // A sign-in's tokens go to the keyring, or stay in memory for the run; the store never
    // holds them, and the pupil works with them either way.
    void onlineSignIn()
    {
        OnlineSandbox online;
        LogCapture log;
        TestSupport::wait(UserMgr::loginOnline(kPhone));
        QVERIFY(UserMgr::isLoggedIn());
        const User signedIn = UserMgr::user();
        const SignInTokens tokens = tokensOf(signedIn);
        QVERIFY(!tokens.access.isEmpty() && !tokens.refresh.isEmpty());
        QCOMPARE(tokensOf(*storedUser(signedIn.id)), SignInTokens{});

        // Signed in for the run: a profile save reaches the service with the access token.
        TestSupport::wait(UserMgr::updateUserDetails(signedIn.copyWith(
            {.fullName = QStringLiteral("Asha"), .boardID = QStringLiteral("cbse"), .classID = QStringLiteral("6"),
             .email = QStringLiteral("a@b.in"), .language = QStringLiteral("english"),
             .mobile = QStringLiteral("+919812345670"), .studentName = QStringLiteral("Asha")})));
        const auto saves = online.standins().profile().requestsTo(QStringLiteral("/ip/saveUserInfo"));
        QCOMPARE(saves.last().header("Authorization"), bearer(tokens.access));
        QCOMPARE(tokensOf(*storedUser(signedIn.id)), SignInTokens{});
        QCOMPARE(tokensOf(UserMgr::user()), tokens);

        if (keyringExpected()) {
            QCOMPARE(readInNextRun(signedIn.id), tokens);
            const QString entry = keyringEntry(signedIn.id);
            QVERIFY(entry.contains(tokens.access) && entry.contains(tokens.refresh));
            QVERIFY(!log.contains(QStringLiteral("keyring is unavailable")));
        } else {
            QCOMPARE(readInNextRun(signedIn.id), SignInTokens{});
            QVERIFY(log.contains(QStringLiteral("The keyring is unavailable")));
            QVERIFY(log.contains(QStringLiteral("is kept in memory for this run only")));
        }
        verifyNotLogged(log, tokens);
        QVERIFY(!storeFilesContain(tokens.access));
        QVERIFY(!storeFilesContain(tokens.refresh));

        // The next start restores the pupil, with the tokens the keyring kept; without one the
        // pupil is still signed in, with no tokens to send.
        restart();
        QVERIFY(UserMgr::isLoggedIn());
        QCOMPARE(UserMgr::user().id, signedIn.id);
        QCOMPARE(tokensOf(UserMgr::user()), keyringExpected() ? tokens : SignInTokens{});
    }

    // Records of an earlier version hand their tokens to the keyring at start-up and lose them
    // once it has them; with no keyring they keep them and the pupil stays signed in.
    void storedTokensMove()
    {
        OnlineSandbox online;
        const User asha = earlierSignIn(online, kPhone);
        const User ravi = earlierSignIn(online, QStringLiteral("9812345671"));
        User offline;
        offline.id = QStringLiteral("N1_Meena_4");
        offline.fullName = offline.studentName = QStringLiteral("Meena");
        Database::putDataToBox<User>(Boxes::user, offline, offline.id);
        Database::updateAppData(Database::appData().copyWith({.loggedInUserID = asha.id}));

        LogCapture log;
        TestSupport::wait(UserMgr::init());
        QVERIFY(UserMgr::isLoggedIn());
        QCOMPARE(UserMgr::user().id, asha.id);
        QCOMPARE(tokensOf(UserMgr::user()), tokensOf(asha));
        QCOMPARE(storedUser(offline.id), std::optional<User>(offline));
        if (keyringExpected()) {
            for (const User &pupil : {asha, ravi}) {
                QCOMPARE(storedUser(pupil.id), std::optional<User>(pupil.copyWith({.authToken = QString(), .refreshToken = QString()})));
                QCOMPARE(readInNextRun(pupil.id), tokensOf(pupil));
            }
            QCOMPARE(readInNextRun(offline.id), SignInTokens{});
            QCOMPARE(log.count(QStringLiteral("moved from the store into the keyring")), 2);
        } else {
            QCOMPARE(storedUser(asha.id), std::optional<User>(asha));
            QCOMPARE(storedUser(ravi.id), std::optional<User>(ravi));
            // One try tells the keyring is missing; the other records are not tried after it.
            QCOMPARE(log.count(QStringLiteral("The keyring is unavailable")), 1);
        }
        verifyNotLogged(log, tokensOf(asha));
        verifyNotLogged(log, tokensOf(ravi));
        QCOMPARE(storeFilesContain(asha.authToken), !keyringExpected());
        QCOMPARE(storeFilesContain(ravi.refreshToken), !keyringExpected());

        // Every later start finds the pupil as this one left it.
        restart();
        QCOMPARE(UserMgr::user().id, asha.id);
        QCOMPARE(tokensOf(UserMgr::user()), tokensOf(asha));
        QCOMPARE(log.count(QStringLiteral("moved from the store into the keyring")), keyringExpected() ? 2 : 0);
    }

    // Sign-out forgets the tokens everywhere: the run's memory, the keyring, a record that
    // still held them. A sign-in at once after it keeps its own tokens.
    void signOut_data()
    {
        QTest::addColumn<bool>("earlierVersion");
        QTest::newRow("signed in by this version") << false;
        QTest::newRow("signed in by an earlier version") << true;
    }
    void signOut()
    {
        QFETCH(bool, earlierVersion);
        OnlineSandbox online;
        if (earlierVersion) {
            const User pupil = earlierSignIn(online, kPhone);
            Database::updateAppData(Database::appData().copyWith({.loggedInUserID = pupil.id}));
            TestSupport::wait(UserMgr::init());
        } else {
            TestSupport::wait(UserMgr::loginOnline(kPhone));
        }
        const User signedIn = UserMgr::user();
        QVERIFY(UserMgr::isLoggedIn());
        QVERIFY(!signedIn.authToken.isEmpty());

        QVERIFY(UserMgr::logout());
        QCOMPARE(TestSupport::wait(TokenVault::program().read(signedIn.id)), SignInTokens{});
        QCOMPARE(readInNextRun(signedIn.id), SignInTokens{});
        QCOMPARE(tokensOf(*storedUser(signedIn.id)), SignInTokens{});
        if (keyringExpected())
            QCOMPARE(keyringEntry(signedIn.id), QString());
        QVERIFY(!storeFilesContain(signedIn.authToken));
    }

    // The keyring's jobs end in the order they were started: a removal still on its way when a
    // new sign-in writes does not take the new tokens with it, and a write still on its way
    // when a sign-out removes does not bring the old ones back.
    void jobsKeepTheirOrder()
    {
        TestSupport::Sandbox sandbox;
        TokenVault vault;
        const QString id = QStringLiteral("uid-order-of-jobs");
        const SignInTokens first{QStringLiteral("access-first-0123"), QStringLiteral("refresh-first-0123")};
        const SignInTokens second{QStringLiteral("access-second-4567"), QStringLiteral("refresh-second-4567")};

        vault.write(id, first);
        vault.remove(id);
        const TokenVault::Place place = TestSupport::wait(vault.write(id, second));
        QCOMPARE(place, keyringExpected() ? TokenVault::Place::keyring : TokenVault::Place::memory);
        QCOMPARE(TestSupport::wait(vault.read(id)), second);
        QCOMPARE(readInNextRun(id), keyringExpected() ? second : SignInTokens{});

        vault.write(id, first);
        TestSupport::wait(vault.remove(id));
        QCOMPARE(TestSupport::wait(vault.read(id)), SignInTokens{});
        QCOMPARE(readInNextRun(id), SignInTokens{});
    }
};

QTEST_GUILESS_MAIN(TestTokenVault)
#include "tst_token_vault.moc"
