/*
 * Runs the program as a child process inside a temporary profile and talks to it over a local
 * socket, one line of JSON out and one line back. start() fills the profile, launches the process
 * and connects; clicks, typing and state queries then go through send(), and the waiting methods
 * repeat such queries until a deadline passes. What the process prints gathers in m_output, which
 * log() hands out and the destructor searches once stop() has ended the process. The profile
 * outlives stop() and kill(), so a later start() finds the data of the run before.
 */
#include "support/AppDriver.h"

#include <QImage>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <algorithm>

namespace {

QString buildBin() { return qEnvironmentVariable("VELMORA_TOOLS_DIR"); }

// QDir::Hidden is needed for names that begin with a dot, which the listing would otherwise leave
// out. QFile::copy does not overwrite: on a second start with the same profile the files already
// in place keep their content, and only those removed since are copied again.
void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const auto &entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir())
            copyTree(entry.filePath(), target);
        else
            QFile::copy(entry.filePath(), target);
    }
}

// The parent folder is created first, because opening a QFile for writing does not create folders.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

} // namespace

AppDriver::AppDriver()
{
    // start() merges the process's channels, so this one read collects standard output and
    // standard error in the order they arrive.
    QObject::connect(&m_process, &QProcess::readyRead, [this] { m_output += QString::fromUtf8(m_process.readAll()); });
}

AppDriver::~AppDriver()
{
    // The process has to end before its output is searched, since a sanitizer can still report
    // while the program shuts down. It also has to end before m_profile goes, which removes the
    // folder the program works in.
    stop();
    // Under the sanitizers the program reports a memory fault or undefined behaviour on its
    // output: such a report fails the test that ran it, as a crash would. A failed test shows
    // what the program wrote.
    static const QRegularExpression report(QStringLiteral("==\\d+==ERROR: (Address|Leak)Sanitizer|: runtime error: "));
    const auto found = report.match(m_output);
    if (found.hasMatch() || QTest::currentTestFailed()) {
        // The excerpt starts at the report, or 20'000 characters before the end when the test
        // failed without one. With 50'000 characters of output and no report it runs from 30'000
        // to the end.
        const qsizetype from = found.hasMatch() ? found.capturedStart() : std::max<qsizetype>(0, m_output.size() - 20'000);
        qWarning().noquote() << "The program's output:\n" << m_output.mid(from, 60'000);
    }
    if (found.hasMatch())
        QTest::qFail("The program reported a fault under the sanitizers (its output above)", __FILE__, __LINE__);
}

// The kernel lists the mapped files of a process by full path. The slash put before the name ties
// the match to the start of a file name: "libQt6Pdf.so" matches "/usr/lib/libQt6Pdf.so.6" but not
// "/usr/lib/mylibQt6Pdf.so". Without a running process the id is 0, the file cannot be opened and
// the answer is false.
bool AppDriver::hasLoaded(const QString &library) const
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(m_process.processId()));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray needle = '/' + library.toUtf8();
    return maps.readAll().contains(needle);
}

QString AppDriver::assetDir() const { return QDir(m_profile.path()).filePath(QStringLiteral("program")); }

// Built from the environment and not from m_profile, whose folder is removed together with the
// driver.
QString AppDriver::artifactsDir()
{
    const QString dir = QDir(qEnvironmentVariable("VELMORA_TEST_BIN_DIR")).filePath(QStringLiteral("artifacts"));
    QDir().mkpath(dir);
    return dir;
}

bool AppDriver::start(const Options &options)
{
    // The program's folder as an installer would lay it out: the executable's assets and
    // configuration, with the test's configuration and provisioning. The demo drive is linked,
    // not copied.
    const QString program = assetDir();
    const QString bin = buildBin();
    copyTree(QDir(bin).filePath(QStringLiteral("assets")), QDir(program).filePath(QStringLiteral("assets")));
    // The shipped configuration is copied before the test's own files are written, so that those
    // replace it.
    copyTree(QDir(bin).filePath(QStringLiteral("configuration")), QDir(program).filePath(QStringLiteral("configuration")));
    QFile::link(QDir(bin).filePath(QStringLiteral("demo-content")), QDir(program).filePath(QStringLiteral("demo-content")));
    if (!options.config.isNull())
        writeFile(QDir(program).filePath(QStringLiteral("configuration/debug.json")), options.config);
    if (!options.installation.isNull())
        writeFile(QDir(program).filePath(QStringLiteral("configuration/installation.json")), options.installation);
    // isEmpty() is also true for a null array, so the null test has to come first: a default
    // QByteArray keeps the shipped file, while QByteArray("") removes it.
    if (!options.provisioning.isNull()) {
        const QString path = QDir(program).filePath(QStringLiteral("configuration/provisioning.json"));
        if (options.provisioning.isEmpty())
            QFile::remove(path);
        else
            writeFile(path, options.provisioning);
    }

    const QString home = QDir(m_profile.path()).filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    // The file lies in the folder that XDG_CONFIG_HOME names below. Its instpath is the profile's
    // install folder, the same one under which withStoreOf() opens the store, so the two paths
    // must change together.
    writeFile(QDir(home).filePath(QStringLiteral(".config/velmora/velmora.ini")),
              "[General]\ninstpath=" + QDir(m_profile.path()).filePath(QStringLiteral("install")).toUtf8() + "\n");

    // A driver may start the program again on the same profile (a later run of the same
    // installation): the channel of the previous run is closed first.
    m_socket.abort();
    // A new name for each start keeps the driver from connecting to the socket of an earlier run
    // or of a test running at the same time.
    m_socketName = QStringLiteral("velmora-e2e-") + QUuid::createUuid().toString(QUuid::Id128);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("VELMORA_ASSET_DIR"), program);
    env.insert(QStringLiteral("VELMORA_AUTOMATION_SOCKET"), m_socketName);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) || env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Under the sanitizers the walk checks the program for memory faults and undefined behaviour
    // as it runs. What is still allocated when it quits is not counted: Qt's painted canvases and
    // the tasks still waiting at quit stay allocated then, so leaks are looked for by the tests
    // of the parts instead, which end each piece of work they start.
    if (env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    // Applied last, so that a test's entries win over everything set above: the "xcb" from
    // VirtualDisplay::appOptions() replaces "offscreen" here.
    for (const auto &key : options.extraEnvironment.keys())
        env.insert(key, options.extraEnvironment.value(key));
    // QProcess takes the environment, the folder and the channel mode when it launches, so all
    // three are set before start().
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(m_profile.path());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QDir(bin).filePath(QStringLiteral("velmora")), {});
    if (!m_process.waitForStarted(10000))
        return false;

    QElapsedTimer timer;
    timer.start();
    // The socket exists only once the program has come far enough to listen, so connecting is
    // tried again until it works, 20 seconds pass or the process ends. An open connection is not
    // enough for success: the program must also answer the ping.
    while (timer.elapsed() < 20000 && m_process.state() == QProcess::Running) {
        m_socket.connectToServer(m_socketName);
        if (m_socket.waitForConnected(200))
            return send({{QStringLiteral("cmd"), QStringLiteral("ping")}}).value(QStringLiteral("ok")).toBool();
        // Lets QProcess take in output and notice an exit, which the loop's state() check depends
        // on.
        QCoreApplication::processEvents();
        QThread::msleep(100);
    }
    return false;
}

// The up to 100 rounds of 50 ms come on top of timeoutMs: with 15000 the pauses alone can bring
// the call to about 20 seconds.
bool AppDriver::arrive(const QString &path, int timeoutMs)
{
    if (!waitRoute(path, timeoutMs))
        return false;
    for (int i = 0; i < 100; ++i) {
        if (!property(QStringLiteral("routeStack"), QStringLiteral("busy")).toBool())
            return true;
        QTest::qWait(50);
    }
    return false;
}

// The comparison is between JSON values, so the type has to match too: the number 1 does not equal
// the text "1". With a timeout of 0 the program is not asked at all and the result is false.
bool AppDriver::waitProperty(const QString &objectName, const QString &name, const QJsonValue &value, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (property(objectName, name) == value)
            return true;
        QTest::qWait(200);
    }
    return false;
}

// Asks the program to quit, gives it five seconds and kills it if it is still there. Once the
// process has ended a further call returns at once, so the destructor can follow a test's own
// stop().
void AppDriver::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The reply is ignored and gets only two seconds, as the program may be gone before it
    // answers.
    if (m_socket.state() == QLocalSocket::ConnectedState)
        send({{QStringLiteral("cmd"), QStringLiteral("quit")}}, 2000);
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
    // Takes what the readyRead handler has not yet read. Reading removes the text from the
    // process's buffer, so nothing is added twice.
    m_output += QString::fromUtf8(m_process.readAll());
}

void AppDriver::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // No quit command goes out first, so the program gets no chance to finish or save anything.
    m_process.kill();
    m_process.waitForFinished(2000);
    m_output += QString::fromUtf8(m_process.readAll());
}

// Commands go one at a time and a reply belongs to the command just sent, as nothing in it is
// matched. Failures come back as an object too, with "ok" false and an "error" text, so callers
// read one field and get false or an empty value.
QJsonObject AppDriver::send(const QJsonObject &command, int timeoutMs)
{
    if (m_socket.state() != QLocalSocket::ConnectedState)
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("not connected")}};
    // Compact JSON holds no line breaks, so the added one marks the end of the command.
    m_socket.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    m_socket.flush();
    QElapsedTimer timer;
    timer.start();
    // Data may arrive in pieces, so a complete line ends the wait and not the first bytes. The
    // short waits of 50 ms let the deadline be checked in between.
    while (!m_socket.canReadLine() && timer.elapsed() < timeoutMs)
        m_socket.waitForReadyRead(50);
    if (!m_socket.canReadLine())
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("no answer")}};
    return QJsonDocument::fromJson(m_socket.readLine()).object();
}

QString AppDriver::route() { return send({{QStringLiteral("cmd"), QStringLiteral("route")}}).value(QStringLiteral("path")).toString(); }

QString AppDriver::state(const QString &cubit)
{
    return send({{QStringLiteral("cmd"), QStringLiteral("state")}, {QStringLiteral("cubit"), cubit}})
        .value(QStringLiteral("state"))
        .toString();
}

bool AppDriver::isShown(const QString &objectName)
{
    return send({{QStringLiteral("cmd"), QStringLiteral("find")}, {QStringLiteral("objectName"), objectName}})
        .value(QStringLiteral("found"))
        .toBool();
}

// The deadline is checked between queries only, so a slow answer can carry the call past timeoutMs
// by as long as send() waits.
bool AppDriver::waitShown(const QString &objectName, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (isShown(objectName))
            return true;
        QThread::msleep(100);
    }
    return false;
}

bool AppDriver::waitRoute(const QString &path, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QJsonObject answer = send({{QStringLiteral("cmd"), QStringLiteral("route")}});
        // Path and "moving" are taken from the same answer; two separate queries could describe
        // two different moments.
        if (answer.value(QStringLiteral("path")).toString() == path && !answer.value(QStringLiteral("moving")).toBool())
            return true;
        QThread::msleep(100);
    }
    return false;
}

bool AppDriver::click(const QString &objectName)
{
    return send({{QStringLiteral("cmd"), QStringLiteral("click")}, {QStringLiteral("objectName"), objectName}})
        .value(QStringLiteral("ok"))
        .toBool();
}

bool AppDriver::setText(const QString &objectName, const QString &text)
{
    return send({{QStringLiteral("cmd"), QStringLiteral("text")},
                 {QStringLiteral("objectName"), objectName},
                 {QStringLiteral("text"), text}})
        .value(QStringLiteral("ok"))
        .toBool();
}

QJsonValue AppDriver::property(const QString &objectName, const QString &name)
{
    return send({{QStringLiteral("cmd"), QStringLiteral("property")},
                 {QStringLiteral("objectName"), objectName},
                 {QStringLiteral("name"), name}})
        .value(QStringLiteral("value"));
}

QString AppDriver::screenshot(const QString &name)
{
    const QString file = QDir(artifactsDir()).filePath(name + QStringLiteral(".png"));
    // The program writes the picture itself and is only told the path, which is why artifactsDir()
    // creates the folder beforehand.
    const auto answer = send({{QStringLiteral("cmd"), QStringLiteral("screenshot")}, {QStringLiteral("file"), file}});
    return answer.value(QStringLiteral("ok")).toBool() ? file : QString();
}

bool AppDriver::resize(int width, int height)
{
    return send({{QStringLiteral("cmd"), QStringLiteral("resize")},
                 {QStringLiteral("width"), width},
                 {QStringLiteral("height"), height}})
        .value(QStringLiteral("ok"))
        .toBool();
}

bool AppDriver::shootBothSizes(const QString &name)
{
    // The first picture is taken without a resize, so the window must already be at 1366x768 when
    // this is called.
    if (screenshot(name + QStringLiteral("-1366x768")).isEmpty() || !resize(1920, 1080))
        return false;
    QTest::qWait(1500); // scaled cards and late images settle
    const QString large = screenshot(name + QStringLiteral("-1920x1080"));
    // The window goes back even when the large picture failed, so that the test's next steps meet
    // the usual size; the results are judged together afterwards.
    const bool back = resize(1366, 768);
    QTest::qWait(500);
    // The saved picture is measured as well, since the answer to resize() says nothing about the
    // size of the image.
    return !large.isEmpty() && QImage(large).size() == QSize(1920, 1080) && back;
}
