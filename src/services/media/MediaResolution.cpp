// MediaService::playableItem and MediaService::playList: a page's items resolved to what the
// video player opens.
#include "services/media/MediaService.h"

#include "config/ConfigReader.h"
#include "util/Failure.h"
#include "util/Log.h"

#include <algorithm>

namespace {

bool isOnline() { return ConfigReader::config().appType == AppType::online; }

bool wanted(const MediaService::StillWanted &stillWanted) { return !stillWanted || stillWanted(); }

} // namespace

QCoro::Task<std::optional<MediaItem>> MediaService::playableItem(QString categoryId, Content content, StillWanted stillWanted)
{
    std::optional<MediaItem> media;
    bool resolved = true;
    try {
        if (isOnline()) {
            media = co_await getOnlineMedia(content.onlineLink);
        } else {
            const QString folder = co_await findMediaFolder(categoryId, content.offlineLink);
            media = co_await getMedia(folder, content);
            runDecryptionService();
        }
    } catch (const std::exception &e) {
        qCInfo(lcMedia).noquote() << "No local media for" << content.name << "-" << failureText(e);
        resolved = false;
    }
    // Given up before the fallback: a later request may rely on the service started here.
    if (!wanted(stillWanted))
        co_return std::nullopt;
    if (!resolved) {
        if (!isOnline())
            abortDecryptionService();
        media = co_await getOnlineMedia(content.onlineLink);
    }
    if (media)
        media = co_await servedByOurService(*media);
    co_return media;
}

QCoro::Task<QList<MediaItem>> MediaService::playList(QString categoryId, QList<Content> items, StillWanted stillWanted)
{
    runDecryptionService();
    QList<MediaItem> list;
    for (const Content &item : items) {
        QString folder;
        try {
            folder = co_await findMediaFolder(categoryId, item.offlineLink);
        } catch (const std::exception &e) {
            qCInfo(lcMedia).noquote() << "Playlist item" << item.name << "-" << failureText(e);
        }
        auto media = co_await getMedia(folder, item);
        // A classroom PC asks the host for each entry: a request given up asks no more.
        if (!wanted(stillWanted))
            co_return {};
        list.append(media ? *media : MediaItem{QString(), item.toJSON()});
    }
    // The service was just started: its items are played from wherever it answers.
    const bool local = std::ranges::any_of(list, [](const MediaItem &media) { return media.resource.startsWith(localServiceAddress()); });
    if (local) {
        const QString service = co_await ourServiceAddress();
        for (MediaItem &media : list)
            media.resource = readdressed(media.resource, service);
    }
    co_return list;
}
