#include "services/media/DocumentCache.h"

#include "config/Environment.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "util/PrivateFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QCoro/QCoroNetworkReply>

#include <memory>

namespace DocumentCache {

QString folder() { return QDir(Environment::localDataDirectory()).filePath(QStringLiteral("cache/documents")); }

QString pathFor(const QUrl &url)
{
    const QByteArray hash = QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha256).toHex();
    return folder() + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".pdf");
}

QCoro::Task<QString> fetch(QUrl url, Progress progress)
{
    const QString path = pathFor(url);
    if (QFileInfo(path).isFile()) {
        qCDebug(lcMedia) << "Document from the cache";
        co_return path;
    }
    PrivateFiles::makeDirectory(folder());

    // QSaveFile writes beside the final name and renames only on commit(): a download that stops
    // half-way never leaves a file under the name the next opening looks for.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    qint64 received = 0;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        file.write(chunk);
    });
    if (progress)
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                         [progress](qint64 got, qint64 total) { progress(got, total > 0 ? total : -1); });
    co_await qCoro(reply.get()).waitForFinished();

    const QByteArray rest = reply->readAll();
    received += rest.size();
    file.write(rest);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (reply->error() != QNetworkReply::NoError) {
        file.cancelWriting();
        throw Failure(reply->errorString());
    }
    if (status < 200 || status > 299) {
        file.cancelWriting();
        throw Failure(QStringLiteral("HTTP %1").arg(status));
    }
    if (announced.isValid() && announced.toLongLong() != received) {
        file.cancelWriting();
        throw Failure(QStringLiteral("The download ended after %1 of %2 bytes").arg(received).arg(announced.toLongLong()));
    }
    if (!file.commit())
        throw Failure(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    qCInfo(lcMedia) << "Document downloaded," << received << "bytes";
    co_return path;
}

void forget(const QString &path)
{
    if (QFileInfo(path).isFile() && path.startsWith(folder() + QLatin1Char('/')))
        QFile::remove(path);
}

} // namespace DocumentCache
