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

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSet>

#include <vector>

namespace QuestionBank {

namespace {

constexpr int kOfflineWaitMs = 500;
// The longest a topic's pictures are brought over from a classroom host, all folders together.
constexpr int kPictureWaitMs = 30'000;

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

// The file names of the pictures a topic's questions, options and feedback name on the drive.
QSet<QString> pictureNames(const QList<LevelQuestions> &levels)
{
    QSet<QString> names;
    const auto add = [&names](const QString &text) {
        const QString name = text.trimmed();
        if (!name.isEmpty() && !name.contains(QLatin1String("http")))
            names.insert(name);
    };
    for (const auto &level : levels) {
        for (const auto &question : level.questions) {
            add(question.image);
            add(question.feedbackImage);
            for (const auto &option : question.options) {
                if (option.type == OptionType::image)
                    add(option.value);
            }
        }
    }
    return names;
}

} // namespace

QCoro::Task<bool> bringPicturesUpToDate(QList<LevelQuestions> levels)
{
    if (!HostContent::inUse())
        co_return false;
    const QSet<QString> names = pictureNames(levels);
    if (names.isEmpty())
        co_return false;
    // Each folder is listed once and only the topic's pictures in it are copied: three short
    // exchanges and the copies, not one request per picture per folder. A picture in a folder
    // of its own is not in a listing: it is asked for by name. The folders go side by side (the
    // tasks start at once), all within one limit.
    const QDeadlineTimer deadline(kPictureWaitMs);
    const auto wanted = [names](const QString &name) { return names.contains(name); };
    std::vector<QCoro::Task<>> running;
    QStringList nested;
    for (const QString &folder : pictureFolders()) {
        running.push_back(HostContent::bringFolderUpToDate(folder, wanted, deadline));
        for (const QString &name : names) {
            if (name.contains(u'/'))
                nested << folder + u'/' + name;
        }
    }
    if (!nested.isEmpty())
        running.push_back(HostContent::bringUpToDate(nested, deadline));
    for (auto &task : running)
        co_await task;
    co_return true;
}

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
    co_return levelsFromJson(levels);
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
