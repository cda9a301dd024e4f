#include "support/TestSupport.h"
#include "util/Log.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

int modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

// The developer log: what it masks, and where and how it writes its file.
class TestLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { DeveloperLog::resetForTesting(); }

    // A one-time password is masked where it stands as a value; the same digits in a timestamp,
    // a count or an id stay, so the log keeps its meaning. Secrets such as tokens are masked
    // wherever they appear.
    void masking_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("masked");
        QTest::newRow("query value") << "POST /otp/verify?otp=2024" << "POST /otp/verify?otp=***";
        QTest::newRow("JSON value") << "{\"reqId\": \"r1\", \"otp\": \"2024\"}" << "{\"reqId\": \"r1\", \"otp\": \"***\"}";
        QTest::newRow("after a colon") << "otp: 2024" << "otp: ***";
        QTest::newRow("timestamp") << "2024-05-01T10:20:24.000 velmora.api info: done" << "2024-05-01T10:20:24.000 velmora.api info: done";
        QTest::newRow("count") << "read 2024 records in 12024 ms" << "read 2024 records in 12024 ms";
        QTest::newRow("inside an id") << "key=N1_2024_7 id:x2024" << "key=N1_2024_7 id:x2024";
        QTest::newRow("token anywhere") << "Bearer tok-abcdef1234 sent" << "Bearer *** sent";
    }
    void masking()
    {
        QFETCH(QString, line);
        QFETCH(QString, masked);
        DeveloperLog::addValueSecret(QStringLiteral("2024"));
        DeveloperLog::addSecret(QStringLiteral("tok-abcdef1234"));
        QCOMPARE(DeveloperLog::redact(line), masked);
    }

    // The log holds pupils' names and ids: its folder and file are this user's alone, and a
    // symbolic link planted in the file's place is not written through.
    void fileIsPrivate()
    {
        TestSupport::Sandbox sandbox;
        QVERIFY(DeveloperLog::openFile(sandbox.path("localdata")));
        QCOMPARE(modeOf(sandbox.path("localdata/logs")), 0700);
        QCOMPARE(modeOf(DeveloperLog::filePath()), 0600);
        DeveloperLog::resetForTesting();

        const QString target = sandbox.writeFile("elsewhere/target", "untouched");
        QDir().mkpath(sandbox.path("other/logs"));
        QFile::setPermissions(sandbox.path("other/logs"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(QFile::link(target, sandbox.path("other/logs/velmora.log")));
        QVERIFY(!DeveloperLog::openFile(sandbox.path("other")));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("untouched"));
    }
};

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
