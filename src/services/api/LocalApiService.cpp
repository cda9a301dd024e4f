#include "services/api/LocalApiService.h"

#include "config/ConfigReader.h"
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

namespace {

// Runs on a worker thread: nothing here may touch the static texts or other UI-thread state.
Either<boost::json::object> readDataFile(const QString &path, bool encrypted)
{
    const auto content = DataFileText::read(path);
    if (!content)
        return std::unexpected(content.error());
    if (encrypted)
        return DecryptionService::decryptNow(*content);
    try {
        return Json::parseObject(*content);
    } catch (const std::exception &e) {
        return std::unexpected(failureText(e));
    }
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

QCoro::Task<boost::json::object> LocalApiService::getDataJSON(const QString &path)
{
    // Without a content folder (none chosen yet, or the serverclient mode) there are no data
    // files: the paths would otherwise point at the root of the file system.
    if (PathMgr::offlineTabPath().isEmpty() || !QFileInfo(path).isFile())
        throw Failure(Bilingual::fileNotFound());
    const bool encrypted = ConfigReader::config().isEncrypted;
    auto result = co_await QtConcurrent::run(readDataFile, path, encrypted);
    if (!result)
        throw Failure(result.error());
    co_return std::move(*result);
}
