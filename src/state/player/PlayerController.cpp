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
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>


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

// Waits for the pupil's answer to the not-available dialog (answerNotAvailable). Only this
// controller resumes it: a wait on one of its own signals would stay suspended for ever when the
// controller went first (the resumption was queued to it), and its frame with it.
struct PlayerController::NotAvailableAnswer {
    PlayerController *controller;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) noexcept { controller->m_answerWaiter = waiter; }
    int await_resume() const noexcept { return controller->m_answer; }
};

const QString PlayerController::kNoMediaLeft = QStringLiteral("There is no available media left");

PlayerController::PlayerController(QObject *parent) : QObject(parent) {}

PlayerController::~PlayerController()
{
    // A question still open ends now, or its wait would outlive the controller.
    if (m_answerWaiter)
        resumeAnswer(kControllerGone);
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
        onError(m_openedLoaded ? StreamLost : FailedToOpen, text);
    });
    connect(player, &QMediaPlayer::playbackStateChanged, this, [this, player](QMediaPlayer::PlaybackState state) {
        // A lesson whose span was recorded (it ended with autoplay off) and is played again is
        // watched anew.
        if (player == m_player && state == QMediaPlayer::PlayingState && m_recorded && m_openedContent)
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
    if (!m_openedContent || m_recorded)
        co_return;
    m_recorded = true;
    co_await MediaService::saveVideo(category, *m_openedContent, subject, m_timeSpent);
}

void PlayerController::startSpan()
{
    m_timeSpent = Clock::instance().nowMs();
    m_recorded = false;
}

QCoro::Task<> PlayerController::tapVideo(QList<Content> items, int index, Category category, Subject subject, bool withPlayList)
{
    if (index < 0 || index >= items.size() || restartIfShown(items[index]))
        co_return;
    if (withPlayList)
        co_await playWithPlayList(category, items, index, subject);
    else
        co_await play(items[index], category, subject);
}

bool PlayerController::restartIfShown(const Content &item)
{
    // The item a waiting request is loading starts from its beginning when it comes.
    if (m_pending && m_pending->identity() == item.identity())
        return true;
    if (!m_player || !m_openedContent || m_openedContent->identity() != item.identity())
        return false;
    // The item on the screen, tapped while another one was being loaded: the last tap decides,
    // so the waiting request is dropped and this item shows as the one playing again.
    if (m_pending) {
        takeTicket();
        if (!isLoaded(*m_openedContent))
            setPlayContent(m_openedContent);
    }
    seekToStart();
    return true;
}

void PlayerController::load(const MediaItem &media, const Content &content, const Category &category, const Subject &subject)
{
    recordLoaded(category, subject); // runs on its own
    setPlayContent(content);
    open(media, content);
    startSpan();
}

void PlayerController::open(const MediaItem &item, const Content &content)
{
    if (!m_player)
        return;
    m_opened = item;
    m_openedContent = content;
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
                onError(FailedToOpen, QStringLiteral("the item has no media address"));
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
        // The tapped item shows as the one playing at once; the item on the screen plays on, and
        // is recorded, until this one replaces it.
        setPlayContent(content);
        m_pending = content;
        const auto media = co_await MediaService::playableItem(category.id, content, stillLatest(ticket));
        // Closed, or another item played, while this one was looked for.
        if (!isLatest(ticket))
            co_return;
        m_pending.reset();
        if (media && m_player)
            load(*media, content, category, subject);
    } catch (const std::exception &e) {
        qCWarning(lcMedia).noquote() << "Play:" << failureText(e);
        if (isLatest(ticket))
            m_pending.reset();
    }
}

QCoro::Task<> PlayerController::playWithPlayList(Category category, QList<Content> items, int index, Subject subject)
{
    const quint64 ticket = takeTicket();
    try {
        if (!m_player) {
            co_await init(category, subject);
        }
        // The item on the screen plays on, and is recorded, until this request replaces it.
        m_pending = items.value(index);
        const QList<MediaItem> list = co_await MediaService::playList(category.id, items, stillLatest(ticket));
        // The page closed, its tab changed or another tile was tapped during the wait: that
        // request decides what plays, and the player stays as it left it.
        if (!isLatest(ticket))
            co_return;
        m_pending.reset();
        if (list.isEmpty())
            co_return;
        if (index < 0 || index >= list.size())
            throw Failure(QStringLiteral("No playlist entry %1 of %2").arg(index).arg(list.size()));
        if (!m_player) {
            co_await init(category, subject);
        }
        m_playList = list;
        m_currentPlayIndex = index;
        // What played during the wait (the old item, or the next entry of the old list) ends here.
        load(list[index], items[index], category, subject);
    } catch (const std::exception &e) {
        qCWarning(lcMedia).noquote() << "Playlist:" << failureText(e);
        // A later request may rely on the service this one started.
        if (isLatest(ticket)) {
            m_pending.reset();
            if (!isOnline())
                MediaService::abortDecryptionService();
        }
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
        const Content item = *m_playContent;
        const QString key = item.name + u'\n' + link;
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
        open(media, item);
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
            open(next, contentOf(next));
        }
    } catch (const std::exception &e) {
        qCWarning(lcMedia).noquote() << "Next playlist item:" << failureText(e);
    }
}

QCoro::Task<> PlayerController::onError(PlaybackFailure failure, QString detail)
{
    if (failure == NoFailure)
        co_return;
    qCWarning(lcMedia).noquote() << (failure == StreamLost ? "Player: stream lost while playing" : "Player: failed to open")
                                 << openedResource() << "-" << detail;
    const quint64 ticket = m_ticket;
    // The dialog already asks about an earlier failure.
    if (m_notAvailableShown)
        co_return;
    if (sl().get<AppRouter>().depth() == 0)
        co_return;
    try {
        if (failure == StreamLost) {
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
        m_notAvailableFailure = failure;
        Q_EMIT notAvailableShownChanged();
        const int choice = co_await NotAvailableAnswer{this};
        if (choice == kControllerGone)
            co_return;
        m_notAvailableShown = false;
        m_notAvailableFailure = NoFailure;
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
        open(next, contentOf(next));
        startSpan();
    } catch (const std::exception &e) {
        showError(failureText(e));
        dispose();
        setPlayContent(std::nullopt);
    }
}

void PlayerController::answerNotAvailable(int choice)
{
    // The answer goes on from the event loop, not inside the dialog's own call.
    QMetaObject::invokeMethod(this, [this, choice] { resumeAnswer(choice); }, Qt::QueuedConnection);
}

void PlayerController::resumeAnswer(int choice)
{
    if (auto waiter = std::exchange(m_answerWaiter, {})) {
        m_answer = choice;
        waiter.resume();
    }
}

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
    if (!m_player || !output)
        return;
    // A picture given the player before it was on a window (a closed dialog's) shows nothing;
    // given again once it is shown, it is linked anew.
    if (m_player->videoOutput() == output)
        m_player->setVideoOutput(nullptr);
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
    m_openedContent.reset();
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
    m_pending.reset();
    m_playList.clear();
    m_currentPlayIndex = 0;
    m_timeSpent = 0;
    m_recorded = false;
    m_autoplay = true;
    m_fullscrn = false;
    m_notAvailableShown = false;
    m_notAvailableFailure = NoFailure;
    m_onlineTried.reset();
    m_rate = 1.0;
}

#include "moc_PlayerController.cpp"
