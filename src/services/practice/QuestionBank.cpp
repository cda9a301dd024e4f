#include "services/practice/QuestionBank.h"

#include "config/ConfigReader.h"
#include "services/api/HttpClient.h"
#include "services/api/LocalApiService.h"
#include "services/api/RemoteApiService.h"
#include "services/content/ContentImages.h"
#include "services/content/HostContent.h"
#include "services/content/EndpointConstants.h"
#include "services/manager/UserMgr.h"
#include "util/Clock.h"
#include "util/ContentLink.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "util/constants/Constants.h"

#include <QFileInfo>

namespace QuestionBank {

namespace {

constexpr int kOfflineWaitMs = 500;

bool isOnline() { return ConfigReader::config().appType == AppType::online; }

bool isWebAddress(const QString &text)
{
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QCoro::Task<boost::json::value> onlineLevels(QString topicId)
{
    const QString path = HttpClient::path({QStringLiteral("ip"), QStringLiteral("assessment"), topicId});
    const HttpHeaders headers{{QByteArray("Authorization"), bearer(UserMgr::user().authToken)}};
    auto response = co_await RemoteApiService::zeltoRemote().get(path, {}, headers);
    const auto *body = response.data.if_object();
    const auto *data = body ? body->if_contains("data") : nullptr;
    if (!data || !data->is_array())
        throw Failure(QStringLiteral("No Response Received"));
    co_return *data;
}

QCoro::Task<boost::json::value> offlineLevels(QString topicId)
{
    co_await Clock::instance().delay(kOfflineWaitMs);
    const QString file = EndpointConstants::questionFile();
    auto bank = co_await LocalApiService::fetchFile(file);
    if (!bank)
        throw Failure(bank.error());
    const auto *levels = bank->if_contains(topicId.toStdString());
    if (!levels)
        throw Failure(QStringLiteral("The question bank has no topic \"%1\"").arg(topicId));
    // Copied out of the file's memory, which goes with `bank`.
    co_return boost::json::value(*levels, boost::json::storage_ptr());
}

// The folders a picture's name is looked up in, in order: the pupil's language first (Hindi
// first for any language but English), then the shared one.
QStringList pictureFolders()
{
    QStringList folders{QStringLiteral("AssessmentImages_english"), QStringLiteral("AssessmentImages_hindi"),
                        QStringLiteral("AssessmentImages_extra")};
    if (UserMgr::user().language != QLatin1String("english"))
        folders.swapItemsAt(0, 1);
    return folders;
}

// A classroom PC brings a topic's pictures over from the host before its questions show, so the
// look-ups of the questions find them in its copy of the host's files.
QCoro::Task<> copyPicturesFromHost(QList<LevelQuestions> levels)
{
    QStringList names;
    for (const auto &level : levels) {
        for (const auto &question : level.questions) {
            names << question.image.trimmed() << question.feedbackImage.trimmed();
            for (const auto &option : question.options) {
                if (option.type == OptionType::image)
                    names << option.value.trimmed();
            }
        }
    }
    names.removeDuplicates();
    const QStringList folders = pictureFolders();
    for (const QString &name : std::as_const(names)) {
        if (name.isEmpty() || name.contains(QLatin1String("http")))
            continue;
        for (const QString &folder : folders) {
            const QString copy = co_await HostContent::localCopy(folder + u'/' + name);
            if (!copy.isEmpty())
                break;
        }
    }
}

} // namespace

QCoro::Task<QList<LevelQuestions>> fetchLevels(Content content)
{
    boost::json::value levels;
    if (isOnline()) {
        auto fetched = co_await onlineLevels(content.topicId);
        levels = std::move(fetched);
    } else {
        auto fetched = co_await offlineLevels(content.topicId);
        levels = std::move(fetched);
    }
    QList<LevelQuestions> result = levelsFromJson(levels);
    if (HostContent::inUse())
        co_await copyPicturesFromHost(result);
    co_return result;
}

QString fetchAssessmentImage(const QString &fileName)
{
    try {
        const QString root = contentRoot();
        if (root.isEmpty())
            return {};
        const QStringList folders = pictureFolders();
        const QString name = fileName.trimmed();
        if (!ContentLink::staysInside(name))
            return {};
        for (const QString &folder : folders) {
            const QString directory = root + folder;
            if (!QFileInfo(directory).isDir())
                continue;
            const QString path = (directory + Constants::sp() + name).trimmed();
            if (QFileInfo(path).isFile() && ContentLink::locate(directory, name) == ContentLink::Place::inside)
                return path;
        }
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << "Assessment image" << fileName << "-" << failureText(e);
    }
    return {};
}

QString questionImageSource(const QString &image)
{
    if (image.trimmed().isEmpty())
        return {};
    if (isOnline())
        return isWebAddress(image.trimmed()) ? image.trimmed() : QString();
    return fetchAssessmentImage(image);
}

QString feedbackImageSource(const QString &image)
{
    if (image.trimmed().isEmpty())
        return {};
    if (image.contains(QLatin1String("http")))
        return isWebAddress(image.trimmed()) ? image.trimmed() : QString();
    return fetchAssessmentImage(image);
}

} // namespace QuestionBank
