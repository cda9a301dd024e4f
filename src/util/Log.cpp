#include "util/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStringList>

#include <cstdio>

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
constexpr int kMaxBufferedLines = 2000;
constexpr int kMinSecretLength = 4;

struct LogState {
    QMutex mutex;
    QFile file;
    QStringList buffered;
    QStringList secrets;
    QtMessageHandler previous = nullptr;
};

LogState &state()
{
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

QString redactLocked(QString line, const QStringList &secrets)
{
    for (const auto &secret : secrets)
        line.replace(secret, QStringLiteral("***"));
    return line;
}

void rotateIfLarge(QFile &file)
{
    if (file.size() < kMaxFileBytes)
        return;
    const QString path = file.fileName();
    file.close();
    QFile::remove(path + QStringLiteral(".1"));
    QFile::rename(path, path + QStringLiteral(".1"));
    file.setFileName(path);
    file.open(QIODevice::Append | QIODevice::Text);
}

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    auto &s = state();
    QMutexLocker lock(&s.mutex);
    const QString line = redactLocked(
        QStringLiteral("%1 %2 %3: %4")
            .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                 QString::fromUtf8(context.category ? context.category : "default"),
                 QString::fromUtf8(levelName(type)), message),
        s.secrets);
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    if (s.file.isOpen()) {
        s.file.write(bytes);
        s.file.flush();
        rotateIfLarge(s.file);
    } else if (s.buffered.size() < kMaxBufferedLines) {
        s.buffered.append(line);
    }
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

namespace DeveloperLog {

void install()
{
    auto &s = state();
    QMutexLocker lock(&s.mutex);
    s.previous = qInstallMessageHandler(handler);
}

bool openFile(const QString &directory)
{
    auto &s = state();
    QMutexLocker lock(&s.mutex);
    const QString logDir = QDir(directory).filePath(QStringLiteral("logs"));
    if (!QDir().mkpath(logDir))
        return false;
    if (s.file.isOpen())
        s.file.close();
    s.file.setFileName(QDir(logDir).filePath(QStringLiteral("velmora.log")));
    if (!s.file.open(QIODevice::Append | QIODevice::Text))
        return false;
    for (const auto &line : std::as_const(s.buffered))
        s.file.write(redactLocked(line, s.secrets).toUtf8() + '\n');
    s.buffered.clear();
    s.file.flush();
    return true;
}

QString filePath()
{
    auto &s = state();
    QMutexLocker lock(&s.mutex);
    return s.file.isOpen() ? s.file.fileName() : QString();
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

QString redact(QString line)
{
    auto &s = state();
    QMutexLocker lock(&s.mutex);
    return redactLocked(std::move(line), s.secrets);
}

void resetForTesting()
{
    auto &s = state();
    QMutexLocker lock(&s.mutex);
    if (s.file.isOpen())
        s.file.close();
    s.buffered.clear();
    s.secrets.clear();
}

} // namespace DeveloperLog
