#pragma once

#include "models/Content.h"
#include "models/Subject.h"
#include "models/category/Category.h"
#include "services/media/MediaItem.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Turns a content item into something a player opens, and starts and stops the local media
// service that serves the drive's encrypted videos on http://127.0.0.1:5757/.
//
// Every file these operations look for lies below the content root (contentRoot()): an
// offlineLink that is absolute, holds a ".." segment or leads out through a symbolic link is
// treated as a missing file, and each segment of a link is percent-encoded when it goes into an
// address.
class MediaService {
public:
    // <offlineContentPath without one trailing separator> + sp + ".Tarsel_content"; on a classroom
    // PC that takes its content from a host, the content root of its copy of the host's files.
    static QString contentRoot();

    // The media folders tried for a category, in order: the three multimedia folders for
    // "video_lessons" and "diksha" ("multimediaE" first for a pupil whose language is exactly
    // "english", "multimedia" first otherwise), "audiobooks" for "audio_books", "videos" for
    // any other category.
    static QStringList mediaFoldersFor(const QString &categoryId);
    // The folder that holds the item's file. Fails with the static text file_not_found when no
    // multimedia folder holds it; "" for the other categories when their folder does not.
    static QString getMediaFolder(const QString &categoryId, const QString &offlineLink);
    // getMediaFolder as the player asks it: on a classroom PC that takes its content from a host
    // (HostContent::inUse) the folders are looked up on the host, which holds the files; a
    // host that does not answer holds none, as a pulled drive would. Elsewhere getMediaFolder.
    static QCoro::Task<QString> findMediaFolder(QString categoryId, QString offlineLink);
    // contentRoot() + sp + folder + sp + offlineLink: the path getMediaFolder tests.
    static QString mediaSource(const QString &folder, const QString &offlineLink);

    // The local media service's address of the item, with the item's JSON form as extras;
    // nothing for an empty folder or a link that leaves the content root (logged, never thrown).
    static QCoro::Task<std::optional<MediaItem>> getMedia(QString folder, Content content);

    // Whether the request a resolution works for still wants its result: the resolution asks it
    // between its look-ups and stops when it says no (an empty callable always says yes).
    using StillWanted = std::function<bool()>;
    // What the video player opens for one item: offline the local media service's address where
    // a media folder holds the item's file (the service is started for it), else the item's
    // online link (getOnlineMedia, whose failure is passed on); online the online link. A local
    // address is given where our service answers (servedByOurService). Nothing for an item of a
    // category without multimedia folders whose file is missing, and nothing once `stillWanted`
    // says no (before the fallback, so a later request keeps the service started for it).
    static QCoro::Task<std::optional<MediaItem>> playableItem(QString categoryId, Content content, StillWanted stillWanted = {});
    // A page's playlist: its items in order, each the local media service's address of its file
    // (looked up one by one: on a classroom PC one host request each), or a placeholder that cannot
    // be opened (an empty resource, the item as extras) where no media folder holds it. The service
    // is started first and its items are given where it answers. Empty once `stillWanted` says no.
    static QCoro::Task<QList<MediaItem>> playList(QString categoryId, QList<Content> items, StillWanted stillWanted = {});

    // An online address: a video host link becomes the address of its last rendition with a size
    // above 0 (empty when none has one, see MediaItem::isPlayable); an ".mp4" address is itself.
    // Fails with the unplayable message for anything else, and with the request's failure when
    // the video host does not answer with success.
    static QCoro::Task<MediaItem> getOnlineMedia(QString link);
    static const QString kUnplayable;

    // "file:///" + the path of the HTML activity below "simulation", or "" when it is missing (the
    // viewer then says so in the program's own words); on a classroom PC the host's address of
    // the page by path (HostContent::driveAddress) when the host holds it, and "" when it does
    // not or does not answer, as for a page missing from a drive.
    static QCoro::Task<QString> getHTMLFileSource(QString offlineLink);
    // The local audio book when present, else the item's online link (even an empty one);
    // nothing when the resolution itself fails (logged). A local book in the drive's media format
    // (as the publishing tool writes every audio book) plays through the local media service,
    // which is started for it, at the address the service answers at; a plain file (a drive of
    // another publisher) by its "file:///" address. A classroom PC first brings its copy of the
    // host's audio book up to date.
    static QCoro::Task<std::optional<MediaItem>> getAudioMedia(Content content);

    // Records the time since startMs (ms since the epoch) as a use of the item; failures are
    // logged, never passed on.
    static QCoro::Task<> saveVideo(Category category, Content content, Subject subject, qint64 startMs);

    // Where the local media service answers: "http://127.0.0.1:5757/" (the players and the service
    // rely on that port; tests may name another), for velmora-media followed by this run's token
    // and "/": the service answers only addresses below it, so no other user of the machine can
    // have it decrypt the drive's media.
    static QString localServiceAddress();
    static void setServicePortForTesting(int port);

    // Starts the local media service in the content root and returns at once; when it ends its
    // output is logged. A start failure is logged and followed by abortDecryptionService().
    static void runDecryptionService();
    // Waits (a few seconds at most) until the local media service answers, and gives the address
    // to play its items from. For velmora-media "answers" means its identity ("/") names this
    // PC's content (the content root, or the classroom host's file service) and proves it holds
    // this run's token (it answers a fresh challenge with it, PeerProof): a port held by another
    // program, by another user's service, or by a service for another content root or host, is
    // not taken for it;
    // once the start made for the usual port has found it held, a service of our own is started
    // on a free port and its address given instead. Another configured service is taken to
    // answer once its port accepts connections. A service that does not answer in time is
    // logged, and the usual address given.
    static QCoro::Task<QString> ourServiceAddress();
    // An item's address on the local media service moved to `serviceAddress`; any other address
    // as it is.
    static QString readdressed(const QString &resource, const QString &serviceAddress);
    // The item as the local media service plays it, when it is one of its addresses: once our
    // service answers (ourServiceAddress), at the address it answers at; any other item as it is.
    static QCoro::Task<MediaItem> servedByOurService(MediaItem item);
    // Ends every service process that runDecryptionService() started and that still runs;
    // other programs are left alone. Failures are logged.
    static void abortDecryptionService();
    // The command runDecryptionService() runs: the installation setting "media_service_command"
    // (a command line whose "{cwd}" and "{appdir}" stand for the working directory and the
    // program's folder), or by default "java" "-jar" <working directory> + sp + "DRMServiceLinux.jar";
    // on a classroom PC that takes its content from a host, followed by "--host" and the host
    // file service's address, so the service reads the lessons from there.
    static QStringList decryptionServiceCommand();
    // How many started service processes still run (tests).
    static int runningServiceCount();

    // The video host API's base address: the installation setting "vimeo_api_base_url".
    static QString videoHostBaseUrl();
};
