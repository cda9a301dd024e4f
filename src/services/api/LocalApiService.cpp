#include "services/api/LocalApiService.h"

#include "config/ConfigReader.h"
#include "services/content/HostContent.h"
#include "services/decryption/DataFileText.h"
#include "services/decryption/DecryptionService.h"
#include "services/manager/PathMgr.h"
#include "util/Json.h"
#include "util/Log.h"
#include "texts/Bilingual.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <optional>

namespace {

// Runs on a worker thread: nothing here may touch the static texts or other UI-thread state.
// The file is read in pieces and decoded (and decrypted) as it is read, so a class file of tens
// of MB is never held whole beside its decoded object.
Either<boost::json::object> readDataFile(const QString &path, bool encrypted)
{
    QFile file(path);
    if (const auto refused = DataFileText::open(file))
        return std::unexpected(*refused);
    if (encrypted)
        return DecryptionService::decryptNow(file);
    try {
        Json::ObjectReader json(std::size_t(file.size()));
        constexpr qint64 kPiece = 256 * 1024;
        QByteArray piece(kPiece, Qt::Uninitialized);
        for (qint64 read = 0; (read = file.read(piece.data(), kPiece)) != 0;) {
            if (read < 0)
                return std::unexpected(QStringLiteral("%1: %2").arg(path, file.errorString()));
            json.write(piece.constData(), std::size_t(read));
        }
        return json.finish();
    } catch (const std::exception &e) {
        return std::unexpected(failureText(e));
    }
}

// A data file being read on a worker. The result is handed over by moving it out of a slot the
// worker fills: awaiting a QFuture<T> would copy T, a deep copy of tens of MB of JSON.
struct PendingRead {
    QString path;
    // Constructed by the worker from the result, never assigned: an assignment would copy the
    // object out of its arena.
    std::shared_ptr<std::optional<Either<boost::json::object>>> result =
        std::make_shared<std::optional<Either<boost::json::object>>>();
    QFuture<void> done;
};

// Starts reading a data file; fails at once with the static text "file_not_found" when there is
// no file, or no content folder is known (the paths would otherwise point at the root of the
// file system).
PendingRead startRead(const QString &path)
{
    if (PathMgr::offlineTabPath().isEmpty() || !QFileInfo(path).isFile())
        throw Failure(Bilingual::fileNotFound());
    PendingRead read{path};
    read.done = QtConcurrent::run([slot = read.result, path, encrypted = ConfigReader::config().isEncrypted] {
        slot->emplace(readDataFile(path, encrypted));
    });
    return read;
}

QCoro::Task<Either<boost::json::object>> finishRead(PendingRead read)
{
    co_await read.done;
    co_return std::move(**read.result);
}

} // namespace

QCoro::Task<Either<boost::json::object>> LocalApiService::fetchFile(const QString &path)
{
    try {
        co_return co_await getDataJSON(path);
    } catch (const std::exception &e) {
        const QString text = failureText(e);
        qCWarning(lcContent).noquote() << "Content file" << path << "-" << text;
        co_return std::unexpected(text);
    }
}

QCoro::Task<std::vector<Either<boost::json::object>>> LocalApiService::fetchFiles(const QStringList &paths)
{
    struct Started {
        std::optional<PendingRead> read;
        QString failure; // when the read could not start
    };
    for (const QString &path : paths) {
        if (HostContent::serves(path))
            co_await HostContent::refresh(path);
    }
    std::vector<Started> started;
    for (const QString &path : paths) {
        try {
            started.push_back({startRead(path), {}});
        } catch (const std::exception &e) {
            started.push_back({std::nullopt, failureText(e)});
        }
    }
    // Collected in the order of paths, so the log reads the same whichever worker ends first.
    std::vector<Either<boost::json::object>> results;
    results.reserve(started.size());
    for (size_t i = 0; i < started.size(); ++i) {
        Either<boost::json::object> result = std::unexpected(started[i].failure);
        if (started[i].read)
            result = co_await finishRead(std::move(*started[i].read));
        if (!result)
            qCWarning(lcContent).noquote() << "Content file" << paths[qsizetype(i)] << "-" << result.error();
        results.push_back(std::move(result));
    }
    co_return results;
}

QCoro::Task<boost::json::object> LocalApiService::getDataJSON(const QString &path)
{
    if (HostContent::serves(path))
        co_await HostContent::refresh(path);
    auto result = co_await finishRead(startRead(path));
    if (!result)
        throw Failure(result.error());
    co_return std::move(*result);
}
