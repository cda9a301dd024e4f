#include "ContentDrive.h"
#include "DashboardFixtures.h"

#include "services/manager/ContentMgr.h"
#include "services/manager/PathMgr.h"
#include "services/manager/UserMgr.h"
#include "state/dashboard/DashboardCubit.h"
#include "support/TestSupport.h"
#include "util/ServiceLocator.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

using TestSupport::Sandbox;

namespace {

// Every message while it lives (they still reach the previous handler).
class Messages {
public:
    Messages()
    {
        s_lines = &m_lines;
        s_previous = qInstallMessageHandler(&Messages::handle);
    }
    ~Messages()
    {
        qInstallMessageHandler(s_previous);
        s_lines = nullptr;
    }
    // The messages that contain every one of the texts.
    QStringList with(const QStringList &texts) const
    {
        QStringList found;
        for (const QString &line : m_lines) {
            if (std::all_of(texts.begin(), texts.end(), [&](const QString &text) { return line.contains(text); }))
                found << line;
        }
        return found;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_lines)
            s_lines->append(message);
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList *s_lines = nullptr;
    QStringList m_lines;
};

// Holds the worker threads that read the drive's files, so a test can change the drive after the
// load has found its files and before it reads them.
class HeldReaders {
public:
    HeldReaders() : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        m_blocker = QtConcurrent::run([this] { m_gate.acquire(); });
    }
    ~HeldReaders() { release(); }
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        m_gate.release();
        m_blocker.waitForFinished();
        QThreadPool::globalInstance()->setMaxThreadCount(m_threads);
    }

private:
    int m_threads;
    QSemaphore m_gate;
    QFuture<void> m_blocker;
    bool m_released = false;
};

} // namespace

// The content drive is a removable drive: it can be pulled out, or its files fail to read, while
// the dashboard loads from it. The load must end (no crash, no hang) with the failing file and
// the reason in the log, and the dashboard load fine again once the drive is back.
class TestDriveFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        resetContentState();
        UserMgr::reset();
    }

    void driveFailsWhileTheDashboardLoads_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason"); // in the logged failure
        QTest::newRow("drive pulled out") << "pulledOut" << "No such file or directory";
        QTest::newRow("class file replaced by a folder") << "folder" << "directory";
        // Reads at the start of the kernel's memory file of a process fail with EIO, as reads
        // of a failing drive do, also for root (whom file permissions do not stop).
        QTest::newRow("class file failing to read") << "readError" << "Input/output error";
    }
    void driveFailsWhileTheDashboardLoads()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        Sandbox sandbox;
        ContentDrive drive(sandbox);
        drive.add(QStringLiteral("offlinetab/Class6english.txt"), DashboardFixtures::classContent())
            .add(QStringLiteral("offlinetab/allsubjects.txt"), DashboardFixtures::allSubjects());
        const QString folder = drive.publish();
        ContentDrive::installCipher();
        TestSupport::wait(PathMgr::setOfflineContentPath(folder));
        UserMgr::replaceUser(User{}.copyWith({.id = QStringLiteral("p1"), .boardID = QStringLiteral("cbse"),
                                              .classID = QStringLiteral("6"), .language = QStringLiteral("english")}));
        auto &cubit = sl().get<DashboardCubit>();
        TestSupport::wait(cubit.fetchData());
        QVERIFY(cubit.is<DashboardLoadedState>());

        const QString classFile = QDir(folder).filePath(QStringLiteral(".Tarsel_content/offlinetab/Class6english.txt"));
        QFile original(classFile);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray classBytes = original.readAll();
        original.close();
        const QString away = folder + QStringLiteral(".pulled-out");

        Messages messages;
        {
            HeldReaders held;
            auto load = cubit.fetchData(); // has found its files and waits for the readers
            if (fault == QLatin1String("pulledOut")) {
                QVERIFY(QDir().rename(folder, away));
            } else {
                QVERIFY(QFile::remove(classFile));
                if (fault == QLatin1String("folder"))
                    QVERIFY(QDir().mkpath(classFile));
                else
                    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), classFile));
            }
            held.release();
            TestSupport::wait(std::move(load));
        }
        QVERIFY(cubit.is<DashboardFailedState>());
        const QStringList logged = messages.with({QStringLiteral("Class6english.txt"), reason});
        QVERIFY2(!logged.isEmpty(), "no message names the file and the reason");

        // The drive is back: the next load shows the shelves again.
        if (fault == QLatin1String("pulledOut")) {
            QVERIFY(QDir().rename(away, folder));
        } else {
            if (fault == QLatin1String("folder"))
                QVERIFY(QDir(classFile).removeRecursively());
            else
                QVERIFY(QFile::remove(classFile));
            QFile restored(classFile);
            QVERIFY(restored.open(QIODevice::WriteOnly));
            restored.write(classBytes);
        }
        TestSupport::wait(cubit.fetchData());
        QVERIFY(cubit.is<DashboardLoadedState>());
        QCOMPARE(cubit.as<DashboardLoadedState>()->subjects.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestDriveFaults)
#include "tst_drive_faults.moc"
