#include "services/media/MediaService.h"

#include "config/ConfigReader.h"
#include "config/InstallationSettings.h"
#include "services/content/HostContent.h"
#include "services/api/HttpClient.h"
#include "services/api/LocalApiService.h"
#include "services/database/Database.h"
#include "services/decryption/MediaCipher.h"
#include "services/manager/UserMgr.h"
#include "services/media/MediaFiles.h"
#include "services/media/VideoQuality.h"
#include "texts/Bilingual.h"
#include "util/Clock.h"
#include "util/ContentLink.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"
#include "util/constants/Constants.h"
#include "util/constants/ContentFileNames.h"

#include <QUrl>

namespace {

const QString kMultimediaE = QStringLiteral("multimediaE");
const QString kMultimedia = QStringLiteral("multimedia");
const QString kMultimediaEE = QStringLiteral("multimediaEE");
const QString kAudioBooks = QStringLiteral("audiobooks");
const QString kVideos = QStringLiteral("videos");
const QString kSimulation = QStringLiteral("simulation");

bool isMultimediaCategory(const QString &categoryId)
{
    return categoryId == QLatin1String("video_lessons") || categoryId == QLatin1String("diksha");
}

// What getMediaFolder gives when no folder holds the file.
QString noMediaFolder(const QString &categoryId)
{
    if (isMultimediaCategory(categoryId))
        throw Failure(Bilingual::fileNotFound());
    return {};
}

// "file:///" and the path, percent-encoded (a path from content data may hold "#" or "?").
QString fileUrl(const QString &path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }

// The local media service's address of a file below a media folder, every segment encoded.
QString serviceAddressOf(const QString &folder, const QString &offlineLink)
{
    return MediaService::localServiceAddress() + MediaFiles::encodedLink(folder) + u'/' + MediaFiles::encodedLink(offlineLink);
}

} // namespace

const QString MediaService::kUnplayable = QStringLiteral(
    "This content is unplayble, Kindly contact administrator or reach out to support in contact section in application");

QString MediaService::contentRoot()
{
    // A classroom PC has no drive: its files are the copies it keeps of the host's.
    if (HostContent::inUse())
        return HostContent::copyContentRoot();
    QString path = Database::appData().offlineContentPath;
    if (path.endsWith(Constants::sp()))
        path.chop(Constants::sp().size());
    return Constants::joinPath({path, DriveFolders::kContentRoot});
}

QStringList MediaService::mediaFoldersFor(const QString &categoryId)
{
    if (isMultimediaCategory(categoryId)) {
        if (UserMgr::user().language == QLatin1String("english"))
            return {kMultimediaE, kMultimedia, kMultimediaEE};
        return {kMultimedia, kMultimediaE, kMultimediaEE};
    }
    if (categoryId == QLatin1String("audio_books"))
        return {kAudioBooks};
    return {kVideos};
}

QString MediaService::getMediaFolder(const QString &categoryId, const QString &offlineLink)
{
    const QString root = contentRoot();
    const QStringList folders = mediaFoldersFor(categoryId);
    for (const QString &folder : folders) {
        if (!MediaFiles::existingFile(root, folder, offlineLink).isEmpty())
            return folder;
    }
    return noMediaFolder(categoryId);
}

QCoro::Task<QString> MediaService::findMediaFolder(QString categoryId, QString offlineLink)
{
    if (!HostContent::inUse())
        co_return getMediaFolder(categoryId, offlineLink);
    // The link goes to the host only when it stays inside the content root; the host refuses
    // anything else too.
    if (ContentLink::staysInside(offlineLink)) {
        const QStringList folders = mediaFoldersFor(categoryId);
        for (const QString &folder : folders) {
            const bool held = co_await HostContent::hostHas(folder + u'/' + offlineLink);
            if (held)
                co_return folder;
        }
    }
    co_return noMediaFolder(categoryId);
}

QString MediaService::mediaSource(const QString &folder, const QString &offlineLink)
{
    return Constants::joinPath({contentRoot(), folder, offlineLink});
}

QCoro::Task<std::optional<MediaItem>> MediaService::getMedia(QString folder, Content content)
{
    try {
        if (folder.isEmpty())
            throw Failure(QStringLiteral("Empty Media Folder"));
        if (!ContentLink::staysInside(content.offlineLink))
            throw Failure(QStringLiteral("The link %1 leaves the content folder").arg(content.offlineLink));
        co_return MediaItem{serviceAddressOf(folder, content.offlineLink), content.toJSON()};
    } catch (const std::exception &e) {
        qCInfo(lcMedia).noquote() << "Local media of" << content.id << "-" << failureText(e);
    }
    co_return std::nullopt;
}

QString MediaService::videoHostBaseUrl()
{
    return InstallationSettings::text(QStringLiteral("vimeo_api_base_url"), QStringLiteral("https://api.vimeo.com"));
}

QCoro::Task<MediaItem> MediaService::getOnlineMedia(QString link)
{
    if (link.contains(QLatin1String("vimeo"))) {
        const QString videoId = link.split(u'/').last();
        HttpClient client(HttpClientOptions{videoHostBaseUrl()});
        HttpRequest request;
        request.path = HttpClient::path({QStringLiteral("videos"), videoId});
        request.headers = {{"Authorization", bearer(ConfigReader::config().personalAccessTokenVimeo)}};
        const HttpResponse response = co_await client.fetch(request);
        QString chosen;
        const auto *play = response.data.is_object() ? response.data.get_object().if_contains("play") : nullptr;
        const auto *progressive = play && play->is_object() ? play->get_object().if_contains("progressive") : nullptr;
        if (progressive && progressive->is_array()) {
            for (const auto &element : progressive->get_array()) {
                if (!element.is_object())
                    continue;
                const VideoQuality quality = VideoQuality::fromJson(element.get_object());
                if (quality.size > 0)
                    chosen = quality.link;
            }
        }
        co_return MediaItem{chosen, std::nullopt};
    }
    if (link.contains(QLatin1String(".mp4")))
        co_return MediaItem{link, std::nullopt};
    throw Failure(kUnplayable);
}

QCoro::Task<QString> MediaService::getHTMLFileSource(QString offlineLink)
{
    // A classroom PC opens the page on the host, by path, so its relative links reach the files
    // beside it there (a page's folder cannot be copied without knowing its files). The host is
    // asked first: a page it lacks is missing here, never the host's "not found" answer shown.
    if (HostContent::inUse()) {
        const QString name = kSimulation + u'/' + offlineLink;
        const QUrl address = HostContent::driveAddress(name);
        if (address.isEmpty())
            co_return QString();
        const bool held = co_await HostContent::hostHas(name);
        co_return held ? address.toString(QUrl::FullyEncoded) : QString();
    }
    const QString path = MediaFiles::existingFile(contentRoot(), kSimulation, offlineLink);
    co_return path.isEmpty() ? QString() : fileUrl(path);
}

QCoro::Task<std::optional<MediaItem>> MediaService::getAudioMedia(Content content)
{
    try {
        if (HostContent::inUse())
            co_await HostContent::localCopy(kAudioBooks + u'/' + content.offlineLink);
        const QString path = MediaFiles::existingFile(contentRoot(), kAudioBooks, content.offlineLink);
        if (path.isEmpty())
            co_return MediaItem{content.onlineLink, std::nullopt};
        // A player cannot read the media format: such a book is decrypted by the media service,
        // as the lessons are.
        if (!MediaCipher::isMediaFile(path))
            co_return MediaItem{fileUrl(path), std::nullopt};
        runDecryptionService();
        // Named before the await: g++ 12 mishandles temporaries inside an awaited call.
        const MediaItem local{serviceAddressOf(kAudioBooks, content.offlineLink), std::nullopt};
        MediaItem served = co_await servedByOurService(local);
        co_return served;
    } catch (const std::exception &e) {
        qCWarning(lcMedia).noquote() << "Audio media of" << content.id << "-" << failureText(e);
    }
    co_return std::nullopt;
}

QCoro::Task<> MediaService::saveVideo(Category category, Content content, Subject subject, qint64 startMs)
{
    try {
        const qint64 elapsed = Clock::instance().nowMs() - startMs;
        co_await LocalApiService::saveLocalReport(category, content, subject, elapsed);
    } catch (const std::exception &e) {
        qCWarning(lcReports).noquote() << "Video time of" << content.id << "-" << failureText(e);
    }
}
