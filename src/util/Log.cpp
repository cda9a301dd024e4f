/*
 * Turns each Qt message into one line, masks the registered secrets in it and writes it to stderr
 * and, while one is open, to the log file. Until openFile succeeds, lines wait in a bounded
 * buffer. One LogState behind one mutex holds all of this, and messages take this path only after
 * install. The mutex is not recursive, so code running under it reports its own errors straight to
 * stderr: logging through Qt there would deadlock.
 */
#include "util/Log.h"

#include "util/PrivateFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStringList>

#include <cstdio>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcStartup, "velmora.startup")
Q_LOGGING_CATEGORY(lcConfig, "velmora.config")
Q_LOGGING_CATEGORY(lcStore, "velmora.store")
Q_LOGGING_CATEGORY(lcSession, "velmora.session")
Q_LOGGING_CATEGORY(lcContent, "velmora.content")
Q_LOGGING_CATEGORY(lcApi, "velmora.api")
Q_LOGGING_CATEGORY(lcState, "velmora.state")
Q_LOGGING_CATEGORY(lcUi, "velmora.ui")
Q_LOGGING_CATEGORY(lcMedia, "velmora.media")
Q_LOGGING_CATEGORY(lcReports, "velmora.reports")
Q_LOGGING_CATEGORY(lcSearch, "velmora.search")

namespace {

constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024; // one old file is kept beside the current one
// Once the buffer is full, later lines go to stderr only; the earliest ones are kept.
constexpr int kMaxBufferedLines = 2000;
// Secrets are replaced wherever they occur, so a very short one would blot out unrelated text.
constexpr int kMinSecretLength = 4;

struct LogState {
    QMutex mutex;
    QFile file;
    QString path; // of the open file (a file opened by descriptor keeps no name)
    QStringList buffered;
    QStringList secrets;
    QStringList valueSecrets;
    QtMessageHandler previous = nullptr; // put back by resetForTesting
    bool installed = false;
};

LogState &state()
{
    // Built on first use, so a message or a secret that arrives during static initialisation
    // already finds it ready.
    static LogState s;
    return s;
}

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "log";
}

bool isWordCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Whether the occurrence of a value at [start, end) of line stands as a value: a whole word
// that follows "=", ":" or a quote (spaces allowed between), as in otp=123456, "otp": "123456"
// or 'otp: 123456'. The same digits inside a timestamp, a count or an id are left alone.
bool standsAsValue(const QString &line, qsizetype start, qsizetype end)
{
    // Both neighbours count: 123456 inside "id=1234567" touches the 7 and is left alone.
    if ((start > 0 && isWordCharacter(line.at(start - 1))) || (end < line.size() && isWordCharacter(line.at(end))))
        return false;
    qsizetype before = start - 1;
    while (before >= 0 && line.at(before).isSpace())
        --before;
    if (before < 0)
        return false;
    const QChar lead = line.at(before);
    return lead == u'=' || lead == u':' || lead == u'"' || lead == u'\'';
}

QString maskValues(QString line, const QString &value)
{
    for (qsizetype at = line.indexOf(value); at >= 0; at = line.indexOf(value, at)) {
        if (standsAsValue(line, at, at + value.size())) {
            line.replace(at, value.size(), QStringLiteral("***"));
            // Continues behind the three characters of the mask; otherwise a value such as "*"
            // would match its own mask without end.
            at += 3;
        } else {
            at += 1;
        }
    }
    return line;
}

// The caller holds the mutex. Secrets are masked anywhere in the line, value secrets only where
// they stand as a value.
QString redactLocked(QString line, const LogState &s)
{
    for (const auto &secret : s.secrets)
        line.replace(secret, QStringLiteral("***"));
    for (const auto &value : s.valueSecrets)
        line = maskValues(std::move(line), value);
    return line;
}

// Opens the log file at path for appending: created readable by its owner only, never through a
// symbolic link (the log lies in the pupils' local data).
bool openPrivately(QFile &file, const QString &path)
{
#ifdef Q_OS_UNIX
    try {
        const int fd = PrivateFiles::openForAppend(path);
        // With AutoCloseHandle the QFile closes the descriptor later; when open fails, it is
        // closed by hand below.
        if (file.open(fd, QIODevice::Append | QIODevice::Text, QFileDevice::AutoCloseHandle))
            return true;
        ::close(fd);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return false;
#else
    // Elsewhere the user's own profile folder keeps the file from other users.
    file.setFileName(path);
    return file.open(QIODevice::Append | QIODevice::Text);
#endif
}

void rotateIfLarge(QFile &file, const QString &path)
{
    // Tested after each written line, so the file may pass the limit by the length of its last
    // line.
    if (file.size() < kMaxFileBytes)
        return;
    file.close();
    // QFile::rename does not overwrite, so the previous old file has to go first.
    QFile::remove(path + QStringLiteral(".1"));
    QFile::rename(path, path + QStringLiteral(".1"));
    // If this fails, the handler finds the file closed and buffers lines again.
    openPrivately(file, path);
}

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    auto &s = state();
    QMutexLocker lock(&s.mutex);
    // Masked before the first output, so stderr, the file and the buffer all get the same redacted
    // text.
    const QString line = redactLocked(
        QStringLiteral("%1 %2 %3: %4")
            .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                 QString::fromUtf8(context.category ? context.category : "default"),
                 QString::fromUtf8(levelName(type)), message),
        s);
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    if (s.file.isOpen()) {
        s.file.write(bytes);
        s.file.flush();
        rotateIfLarge(s.file, s.path);
    } else if (s.buffered.size() < kMaxBufferedLines) {
        s.buffered.append(line);
    }
    // Comes last, so the fatal line has already been written and flushed.
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

namespace DeveloperLog {

void install()
{
    auto &s = state();
    QMutexLocker lock(&s.mutex);
    // A second installation would record this handler as the previous one, and resetForTesting
    // would then put it back instead of removing it.
    if (s.installed)
        return;
    s.previous = qInstallMessageHandler(handler);
    s.installed = true;
}

bool openFile(const QString &directory)
{
    auto &s = state();
    QMutexLocker lock(&s.mutex);
    const QString logDir = QDir(directory).filePath(QStringLiteral("logs"));
    try {
        PrivateFiles::makeOwnDirectory(logDir);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    // An open QFile cannot be opened again, so a repeated call closes the current file first.
    if (s.file.isOpen())
        s.file.close();
    s.path = QDir(logDir).filePath(QStringLiteral("velmora.log"));
    // On failure the buffer is left as it is, and a later call can still write those lines.
    if (!openPrivately(s.file, s.path))
        return false;
    // Masked once more, because a secret may have been registered after the line was buffered.
    for (const auto &line : std::as_const(s.buffered))
        s.file.write(redactLocked(line, s).toUtf8() + '\n');
    s.buffered.clear();
    s.file.flush();
    return true;
}

QString filePath()
{
    auto &s = state();
    QMutexLocker lock(&s.mutex);
    return s.file.isOpen() ? s.path : QString();
}

void addSecret(const QString &secret)
{
    if (secret.size() < kMinSecretLength)
        return;
    auto &s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.secrets.contains(secret)) {
        s.secrets.append(secret);
        // Longer secrets first, so a secret that contains another is masked whole.
        std::sort(s.secrets.begin(), s.secrets.end(),
                  [](const QString &a, const QString &b) { return a.size() > b.size(); });
    }
}

void addValueSecret(const QString &value)
{
    // There is no minimum length here, since the surroundings decide what is masked; an empty
    // text, however, would match at every position.
    if (value.isEmpty())
        return;
    auto &s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.valueSecrets.contains(value)) {
        s.valueSecrets.append(value);
        // Longest first here too: with "12" before "12-34", the line "otp=12-34" would become
        // "otp=***-34" and keep half of the longer value.
        std::sort(s.valueSecrets.begin(), s.valueSecrets.end(),
                  [](const QString &a, const QString &b) { return a.size() > b.size(); });
    }
}

QString redact(QString line)
{
    auto &s = state();
    QMutexLocker lock(&s.mutex);
    return redactLocked(std::move(line), s);
}

void resetForTesting()
{
    auto &s = state();
    QMutexLocker lock(&s.mutex);
    if (s.file.isOpen())
        s.file.close();
    s.buffered.clear();
    s.secrets.clear();
    s.valueSecrets.clear();
    if (s.installed) {
        qInstallMessageHandler(s.previous);
        s.installed = false;
    }
}

} // namespace DeveloperLog
