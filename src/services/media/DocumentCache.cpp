#include "services/media/DocumentCache.h"

#include "config/Environment.h"
#include "services/api/HttpClient.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "util/PrivateFiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrlQuery>

namespace DocumentCache {

namespace {

// Cuts the folder back to `limit` bytes of documents, those read longest ago first; `keep` (the
// one just downloaded) stays whatever its size.
void trim(qint64 limit, const QString &keep)
{
    QFileInfoList documents = QDir(folder()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo &document : std::as_const(documents))
        total += document.size();
    for (const QFileInfo &document : std::as_const(documents)) {
        if (total <= limit)
            break;
        if (document.absoluteFilePath() == QFileInfo(keep).absoluteFilePath())
            continue;
        if (QFile::remove(document.absoluteFilePath())) {
            total -= document.size();
            qCInfo(lcMedia) << "A cached document read long ago was removed," << document.size() << "bytes";
        }
    }
}

// A cached document counts as read now, so the documents read often stay longest.
void markRead(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

} // namespace

QString folder() { return QDir(Environment::localDataDirectory()).filePath(QStringLiteral("cache/documents")); }

QString pathFor(const QUrl &url)
{
    const QByteArray hash = QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha256).toHex();
    return folder() + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".pdf");
}

std::unique_ptr<HttpClient> clientFor(const QUrl &url, const Limits &limits)
{
    HttpClientOptions options;
    options.baseUrl = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
    options.connectTimeoutMs = limits.connectTimeoutMs;
    options.sendTimeoutMs = limits.connectTimeoutMs;
    options.receiveTimeoutMs = limits.idleTimeoutMs;
    options.deadlineMs = limits.deadlineMs;
    options.maxBodyBytes = limits.documentBytes;
    return std::make_unique<HttpClient>(std::move(options));
}

QCoro::Task<QString> fetch(QUrl url, HttpClient &client, Progress progress, Limits limits)
{
    const QString path = pathFor(url);
    if (QFileInfo(path).isFile()) {
        qCDebug(lcMedia) << "Document from the cache";
        markRead(path);
        co_return path;
    }
    PrivateFiles::makeDirectory(folder());

    // QSaveFile writes beside the final name and renames only on commit(): a download that stops
    // half-way never leaves a file under the name the next opening looks for.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    HttpRequest request;
    // The address's own path as encoded in the link; its query as the request's, which the log
    // never names (a signed link carries its signature there).
    request.path = url.path(QUrl::FullyEncoded);
    request.query = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    request.rawBody = true;
    request.bodyTo = &file;
    request.progress = std::move(progress);
    try {
        co_await client.fetch(std::move(request));
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw Failure(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    qCInfo(lcMedia) << "Document downloaded," << QFileInfo(path).size() << "bytes";
    trim(limits.cacheBytes, path);
    co_return path;
}

void forget(const QString &path)
{
    if (QFileInfo(path).isFile() && path.startsWith(folder() + QLatin1Char('/')))
        QFile::remove(path);
}

} // namespace DocumentCache
