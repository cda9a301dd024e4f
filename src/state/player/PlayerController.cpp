#include "state/player/PlayerController.h"

#include "config/ConfigReader.h"
#include "services/api/NetworkInfo.h"
#include "services/media/MediaService.h"
#include "state/router/AppRouter.h"
#include "state/shell/MessageBar.h"
#include "texts/Bilingual.h"
#include "util/Clock.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "util/ServiceLocator.h"

#include <QAudioOutput>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>

#include <algorithm>

namespace {

std::function<void()> &beforeFirstPlayer()
{
    static std::function<void()> hook;
    return hook;
}

bool isOnline() { return ConfigReader::config().appType == AppType::online; }

Content contentOf(const MediaItem &item)
{
    return Content::fromJSON(item.extras.value_or(boost::json::object{}));
}

} // namespace

const QString PlayerController::kNoMediaLeft = QStringLiteral("There is no available media left");

PlayerController::PlayerController(QObject *parent) : QObject(parent) {}

PlayerController::~PlayerController()
{
    if (m_notAvailableShown)
        answerNotAvailable(Dismissed);
    dispose();
}

void PlayerController::setBeforeFirstPlayer(std::function<void()> hook) { beforeFirstPlayer() = std::move(hook); }

QCoro::Task<> PlayerController::init(Category category, Subject subject)
{
    try {
        if (auto &hook = beforeFirstPlayer()) {
            hook();
            hook = nullptr;
        }
        // One player at a time: GStreamer players side by side fail to link now and then.
        dispose();
        m_player = new QMediaPlayer(this);
        m_audio = new QAudioOutput(this);
        m_audio->setVolume(float(m_volume));
        m_player->setAudioOutput(m_audio);
        m_category = category;
        m_subject = subject;
        connectPlayer(category, subject);
        if (m_view) {
            m_player->setVideoOutput(m_view.data());
        } else {
            m_ownSink = new QVideoSink(this);
            m_player->setVideoSink(m_ownSink);
        }
        m_timeSpent = 0;
        m_rate = 1.0;
        Q_EMIT playbackRateChanged();
        Q_EMIT playingChanged();
    } catch (const std::exception &e) {
        qCWarning(lcMedia).noquote() << "Player init:" << failureText(e);
    }
    co_return;
}

void PlayerController::connectPlayer(const Category &category, const Subject &subject)
{
    QMediaPlayer *player = m_player;
    connect(player, &QMediaPlayer::mediaStatusChanged, this, [this, player, category, subject](QMediaPlayer::MediaStatus status) {
        if (player != m_player)
            return;
        if (status == QMediaPlayer::EndOfMedia)
            onCompletion(true, category, subject); // the handler runs on its own
    });
    connect(player, &QMediaPlayer::errorOccurred, this, [this, player](QMediaPlayer::Error error, const QString &text) {
        if (player != m_player || error == QMediaPlayer::NoError)
            return;
        // GStreamer may report one failure several times; the opened item fails once.
        if (m_openFailed) {
            qCInfo(lcMedia).noquote() << "Player, again:" << text;
            return;
        }
        m_openFailed = true;
        // An item that never loaded failed to open; one that was playing lost its stream (the
        // drive went away under the media service, the service stopped).
        const QString message = m_openedLoaded
            ? QStringLiteral("Stream lost while playing %1: %2").arg(openedResource(), text)
            : QStringLiteral("Failed to open %1: %2").arg(openedResource(), text);
        onError(message);
    });
    connect(player, &QMediaPlayer::playbackStateChanged, this, [this, player](QMediaPlayer::PlaybackState state) {
        // A lesson whose span was recorded (it ended with autoplay off) and is played again is
        // watched anew.
        if (player == m_player && state == QMediaPlayer::PlayingState && m_recorded && m_playContent)
            startSpan();
        Q_EMIT playingChanged();
    });
    connect(player, &QMediaPlayer::positionChanged, this, &PlayerController::positionChanged);
    connect(player, &QMediaPlayer::durationChanged, this, [this, player](qint64 duration) {
        // An item counts as opened once its length is known: GStreamer reports buffering and
        // even a loaded state for an address it never reached.
        if (player == m_player && duration > 0)
            m_openedLoaded = true;
        Q_EMIT durationChanged();
    });
    connect(player, &QMediaPlayer::playbackRateChanged, this, [this](qreal rate) {
        m_rate = rate;
        Q_EMIT playbackRateChanged();
    });
}

QCoro::Task<> PlayerController::recordLoaded(Category category, Subject subject)
{
    if (!m_playContent || m_recorded)
        co_return;
    m_recorded = true;
    co_await MediaService::saveVideo(category, *m_playContent, subject, m_timeSpent);
}

void PlayerController::startSpan()
{
    m_timeSpent = Clock::instance().nowMs();
    m_recorded = false;
}

bool PlayerController::restartIfLoaded(const Content &item)
{
    if (!isLoaded(item))
        return false;
    seekToStart();
    return true;
}

void PlayerController::open(const MediaItem &item)
{
    if (!m_player)
        return;
    m_opened = item;
    m_openedLoaded = false;
    m_openFailed = false;
    if (!item.isPlayable()) {
        m_player->stop();
        m_player->setSource(QUrl());
        // The player itself says nothing about an empty address; report it as the failure it is,
        // after the caller has finished its own steps.
        QPointer<QMediaPlayer> player = m_player;
        QTimer::singleShot(0, this, [this, player] {
            if (player && player == m_player && m_opened && !m_opened->isPlayable() && !m_openFailed) {
                m_openFailed = true;
                onError(QStringLiteral("Failed to open the item: it has no media address"));
            }
        });
        return;
    }
    qCInfo(lcMedia).noquote() << "Opening" << item.resource;
    m_player->setSource(QUrl(item.resource));
    Q_EMIT mediaOpened();
    m_player->play();
}

QCoro::Task<> PlayerController::play(Content content, Category category, Subject subject)
{
    const quint64 ticket = takeTicket();
    try {
        if (!m_player) {
            co_await init(category, subject);
        }
        recordLoaded(category, subject); // runs on its own, beside the new item's loading
        setPlayContent(content);
        startSpan();

        std::optional<MediaItem> media;
        bool resolved = true;
        try {
            if (isOnline()) {
                media = co_await MediaService::getOnlineMedia(content.onlineLink);
            } else {
                const QString folder = co_await MediaService::findMediaFolder(category.id, content.offlineLink);
                media = co_await MediaService::getMedia(folder, content);
                MediaService::runDecryptionService();
            }
        } catch (const std::exception &e) {
            qCInfo(lcMedia).noquote() << "No local media for" << content.name << "-" << failureText(e);
            resolved = false;
        }
        if (!isLatest(ticket))
            co_return; // closed, or another item played, while this one was looked for
        if (!resolved) {
            if (!isOnline())
                MediaService::abortDecryptionService();
            media = co_await MediaService::getOnlineMedia(content.onlineLink);
        }
        if (media)
            media = co_await MediaService::servedByOurService(*media);
        if (!isLatest(ticket))
            co_return;
        if (media && m_player)
            open(*media);
    } catch (const std::exception &e) {
        qCWarning(lcMedia).noquote() << "Play:" << failureText(e);
    }
}

QCoro::Task<> PlayerController::playWithPlayList(Category category, QList<Content> items, int index, Subject subject)
{
    const quint64 ticket = takeTicket();
    try {
        if (!m_player) {
            co_await init(category, subject);
        }
        co_await recordLoaded(category, subject);
        if (!isLatest(ticket))
            co_return;
        MediaService::runDecryptionService();
        QList<MediaItem> list;
        for (const Content &item : items) {
            QString folder;
            try {
                folder = co_await MediaService::findMediaFolder(category.id, item.offlineLink);
            } catch (const std::exception &e) {
                qCInfo(lcMedia).noquote() << "Playlist item" << item.name << "-" << failureText(e);
            }
            auto media = co_await MediaService::getMedia(folder, item);
            // A classroom PC asks the host for each entry: a page closed meanwhile asks no more.
            if (!isLatest(ticket))
                co_return;
            list.append(media ? *media : MediaItem{QString(), item.toJSON()});
        }
        if (!list.isEmpty()) {
            if (index < 0 || index >= list.size())
                throw Failure(QStringLiteral("No playlist entry %1 of %2").arg(index).arg(list.size()));
            // The service was just started: its items are played from wherever it answers.
            const bool local = std::ranges::any_of(list, [](const MediaItem &media) {
                return media.resource.startsWith(MediaService::localServiceAddress());
            });
            if (local) {
                const QString service = co_await MediaService::ourServiceAddress();
                for (MediaItem &media : list)
                    media.resource = MediaService::readdressed(media.resource, service);
            }
            // The page closed, its tab changed or another tile was tapped during the wait: that
            // request decides what plays, and the player stays as it left it.
            if (!isLatest(ticket))
                co_return;
            // Whatever came to be loaded during the wait (the next entry of the old list) ends here.
            recordLoaded(category, subject); // runs on its own
            m_playList = list;
            setPlayContent(items[index]);
            if (!m_player) {
                co_await init(category, subject);
            }
            open(list[index]);
            m_currentPlayIndex = index;
            startSpan();
        }
    } catch (const std::exception &e) {
        qCWarning(lcMedia).noquote() << "Playlist:" << failureText(e);
        // A later request may rely on the service this one started.
        if (!isOnline() && isLatest(ticket))
            MediaService::abortDecryptionService();
    }
}

QCoro::Task<> PlayerController::closePlayer(Category category, Subject subject)
{
    takeTicket(); // a play still waiting for its media is dropped
    try {
        // The span ends now and the player goes at once; only the save is waited for, so
        // nothing can load in between and be disposed unrecorded.
        auto record = recordLoaded(category, subject);
        if (m_player) {
            // A dialog still asking about the closed item has nothing left to ask.
            if (m_notAvailableShown)
                answerNotAvailable(Dismissed);
            dispose();
            setPlayContent(std::nullopt);
        }
        co_await std::move(record);
    } catch (const std::exception &e) {
        qCWarning(lcMedia).noquote() << "Close player:" << failureText(e);
    }
}

QCoro::Task<> PlayerController::closeOnExit()
{
    co_await closePlayer(m_category, m_subject);
}

QCoro::Task<> PlayerController::playOnline()
{
    const quint64 ticket = takeTicket();
    try {
        if (!NetworkInfo::checkInternet())
            throw Failure(Bilingual::noInternetToPlay());
        const QString link = m_playContent ? m_playContent->onlineLink : QString();
        if (link.isEmpty())
            throw Failure(MediaService::kUnplayable);
        // One online attempt per item: the same item failing again from its online link is not
        // tried a third time (a video host may keep answering with an address that cannot play).
        const QString key = m_playContent->name + u'\n' + link;
        if (m_onlineTried == key)
            throw Failure(MediaService::kUnplayable);
        m_onlineTried = key;
        const MediaItem media = co_await MediaService::getOnlineMedia(link);
        // The page closed, or another item played, while the video host answered.
        if (!isLatest(ticket))
            co_return;
        if (!m_player) {
            co_await init(m_category, m_subject);
        }
        open(media);
        startSpan();
    } catch (const std::exception &e) {
        if (!isLatest(ticket)) {
            qCInfo(lcMedia).noquote() << "Online attempt of a closed or replaced item:" << failureText(e);
            co_return;
        }
        leaveFullScreen();
        dispose();
        setPlayContent(std::nullopt);
        showError(failureText(e));
    }
}

QCoro::Task<> PlayerController::onCompletion(bool completed, Category category, Subject subject)
{
    const quint64 ticket = m_ticket;
    try {
        if (!completed || m_currentPlayIndex + 1 >= m_playList.size())
            co_return;
        // With autoplay off the finished lesson stays loaded, recorded: closing the player later
        // does not count it again.
        co_await recordLoaded(category, subject);
        if (!isLatest(ticket))
            co_return;
        if (m_autoplay && m_player) {
            startSpan();
            ++m_currentPlayIndex;
            const MediaItem next = m_playList[m_currentPlayIndex];
            setPlayContent(contentOf(next));
            open(next);
        }
    } catch (const std::exception &e) {
        qCWarning(lcMedia).noquote() << "Next playlist item:" << failureText(e);
    }
}

QCoro::Task<> PlayerController::onError(QString message)
{
    qCWarning(lcMedia).noquote() << "Player:" << message;
    const quint64 ticket = m_ticket;
    const bool failedToOpen = message.contains(QLatin1String("Failed to open"));
    const bool lost = message.startsWith(QLatin1String("Stream lost"));
    if (!failedToOpen && !lost)
        co_return;
    // The dialog already asks about an earlier failure.
    if (m_notAvailableShown)
        co_return;
    if (sl().get<AppRouter>().depth() == 0)
        co_return;
    try {
        if (lost && m_playContent) {
            // What was watched until the stream went away counts; the dialog's answers start
            // their own span.
            co_await recordLoaded(m_category, m_subject);
            if (!isLatest(ticket))
                co_return;
            startSpan();
        }
        if (isOnline()) {
            co_await playOnline();
            co_return;
        }
        m_notAvailableShown = true;
        Q_EMIT notAvailableShownChanged();
        const int choice = co_await qCoro(this, &PlayerController::notAvailableAnswered);
        m_notAvailableShown = false;
        Q_EMIT notAvailableShownChanged();
        switch (choice) {
        case PlayOnline:
            co_await playOnline();
            break;
        case PlayNext:
            co_await playNextAfterFailure();
            break;
        default:
            closeWithoutRecord();
            break;
        }
    } catch (const std::exception &e) {
        qCWarning(lcMedia).noquote() << "Player failure handling:" << failureText(e);
    }
}

QCoro::Task<> PlayerController::playNextAfterFailure()
{
    try {
        if (m_currentPlayIndex + 1 >= m_playList.size())
            throw Failure(kNoMediaLeft);
        const MediaItem next = m_playList[m_currentPlayIndex + 1];
        setPlayContent(contentOf(next));
        ++m_currentPlayIndex;
        if (!m_player) {
            co_await init(m_category, m_subject);
        }
        open(next);
        startSpan();
    } catch (const std::exception &e) {
        showError(failureText(e));
        dispose();
        setPlayContent(std::nullopt);
    }
}

void PlayerController::answerNotAvailable(int choice) { Q_EMIT notAvailableAnswered(choice); }

void PlayerController::closeWithoutRecord()
{
    leaveFullScreen();
    dispose();
    setPlayContent(std::nullopt);
}

void PlayerController::togglePlay()
{
    if (!m_player)
        return;
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
    else
        m_player->play();
}

void PlayerController::seek(qint64 positionMs)
{
    if (m_player)
        m_player->setPosition(qMax<qint64>(0, positionMs));
}

void PlayerController::setRate(double rate)
{
    if (m_player)
        m_player->setPlaybackRate(rate);
    m_rate = rate;
    Q_EMIT playbackRateChanged();
}

void PlayerController::attachVideoOutput(QObject *output)
{
    m_view = output;
    if (m_player && output)
        m_player->setVideoOutput(output);
}

void PlayerController::detachVideoOutput(QObject *output)
{
    if (m_view != output)
        return;
    m_view = nullptr;
    if (m_player) {
        if (!m_ownSink)
            m_ownSink = new QVideoSink(this);
        m_player->setVideoSink(m_ownSink);
    }
}

void PlayerController::setAutoplay(bool on)
{
    if (m_autoplay == on)
        return;
    m_autoplay = on;
    Q_EMIT autoplayChanged();
}

void PlayerController::setFullscrn(bool on)
{
    if (m_fullscrn == on)
        return;
    m_fullscrn = on;
    Q_EMIT fullscrnChanged();
}

bool PlayerController::playing() const { return m_player && m_player->playbackState() == QMediaPlayer::PlayingState; }
qint64 PlayerController::position() const { return m_player ? m_player->position() : 0; }
qint64 PlayerController::duration() const { return m_player ? m_player->duration() : 0; }
double PlayerController::playbackRate() const { return m_rate; }
double PlayerController::volume() const { return m_volume; }

void PlayerController::setVolume(double volume)
{
    m_volume = qBound(0.0, volume, 1.0);
    if (m_audio)
        m_audio->setVolume(float(m_volume));
    Q_EMIT volumeChanged();
}

void PlayerController::setPlayContent(std::optional<Content> content)
{
    // A newly loaded item has its own online attempt.
    m_onlineTried.reset();
    m_playContent = std::move(content);
    Q_EMIT playContentChanged();
}

void PlayerController::dispose()
{
    if (!m_player)
        return;
    QMediaPlayer *player = m_player;
    m_player = nullptr;
    player->disconnect(this);
    player->stop();
    player->deleteLater();
    if (m_audio) {
        m_audio->deleteLater();
        m_audio = nullptr;
    }
    if (m_ownSink) {
        m_ownSink->deleteLater();
        m_ownSink = nullptr;
    }
    m_opened.reset();
    m_openedLoaded = false;
    Q_EMIT playingChanged();
    Q_EMIT positionChanged();
    Q_EMIT durationChanged();
}

void PlayerController::leaveFullScreen()
{
    if (!m_fullscrn)
        return;
    Q_EMIT fullScreenExitRequested();
    setFullscrn(false);
}

void PlayerController::showError(const QString &text)
{
    qCWarning(lcMedia).noquote() << "Player:" << text;
    sl().get<MessageBar>().show(text);
}

void PlayerController::resetForTesting()
{
    dispose();
    m_playContent.reset();
    m_playList.clear();
    m_currentPlayIndex = 0;
    m_timeSpent = 0;
    m_recorded = false;
    m_autoplay = true;
    m_fullscrn = false;
    m_notAvailableShown = false;
    m_onlineTried.reset();
    m_rate = 1.0;
}

#include "moc_PlayerController.cpp"
