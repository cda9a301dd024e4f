/*
 * Plays one audio item at a time and mirrors its QMediaPlayer in states, times and a slider
 * progress. open resets the fields, builds and wires a player, and starts resolveAndPlay, which
 * finds the media and plays it. Playback changes and slider releases pass through
 * updatePlayerState, which emits a state and has react bring the player into line. m_generation
 * lets a late look-up notice that its item is gone, and m_placePending holds back the resume place
 * until the player can seek. leave closes the place, drops the player and reports the time spent.
 */
#include "state/audio/AudioCubit.h"

#include "services/api/LocalApiService.h"
#include "services/media/MediaService.h"
#include "state/players/PlayerArguments.h"
#include "state/resume/ResumeKinds.h"
#include "state/resume/ResumePositions.h"
#include "texts/Bilingual.h"
#include "util/Clock.h"
#include "util/Failure.h"
#include "util/Log.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace {
// One hook shared by all AudioCubits; open calls it just before it makes a player.
std::function<void()> &beforePlayer()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

AudioCubit::AudioCubit(QObject *parent) : CubitBase(parent), StateStore(AudioInitialState{}) {}

AudioCubit::~AudioCubit() { destroyPlayer(); }

void AudioCubit::setBeforePlayer(std::function<void()> hook) { beforePlayer() = std::move(hook); }

// Stops at 0 when less than a full jump has been played.
qint64 AudioCubit::backTarget(qint64 positionMs) { return positionMs <= kJumpMs ? 0 : positionMs - kJumpMs; }

qint64 AudioCubit::forwardTarget(qint64 positionMs, qint64 durationMs)
{
    return positionMs + kJumpMs < durationMs ? positionMs + kJumpMs : durationMs;
}

// Progress is a percentage: 25 of a 200,000 ms book gives 50,000 ms.
qint64 AudioCubit::seekTarget(double progress, qint64 durationMs) { return qint64(progress / 100.0 * double(durationMs)); }

QString AudioCubit::clockText(qint64 ms)
{
    ms = qMax<qint64>(0, ms);
    const qint64 days = ms / 86'400'000;
    if (days >= 1)
        return QString::number(days);
    const qint64 hours = ms / 3'600'000;
    const qint64 minutes = (ms / 60'000) % 60;
    const qint64 seconds = (ms / 1'000) % 60;
    // Minutes and seconds are padded to two digits, hours are not: 65,000 ms gives "01:05" and
    // 3,725,000 ms gives "1:02:05".
    const QString mmss = QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    return hours < 1 ? mmss : QString::number(hours) + QLatin1Char(':') + mmss;
}

QString AudioCubit::positionText() const { return clockText(m_position); }
QString AudioCubit::durationText() const { return clockText(m_duration); }
double AudioCubit::playbackRate() const { return m_player ? m_player->playbackRate() : 1.0; }
QUrl AudioCubit::imageSource() const
{
    if (m_imageSource.isEmpty())
        return {};
    // Only these prefixes are parsed as URLs. Anything else is a file path, and parsing one such
    // as "C:/a.png" as a URL would take the drive letter for a scheme.
    if (m_imageSource.startsWith(QLatin1String("http://")) || m_imageSource.startsWith(QLatin1String("https://")) ||
        m_imageSource.startsWith(QLatin1String("file:")))
        return QUrl(m_imageSource);
    return QUrl::fromLocalFile(m_imageSource);
}

QString AudioCubit::failureText() const
{
    const auto *failed = as<AudioFailedState>();
    return failed ? failed->message : QString();
}

QUrl AudioCubit::source() const { return m_player ? m_player->source() : QUrl(); }

void AudioCubit::open(const QVariantMap &arguments)
{
    // The old player goes first, so none of its signals can write into the fields reset below.
    destroyPlayer();
    const quint64 generation = ++m_generation;
    m_content = PlayerArguments::contentOf(arguments.value(QStringLiteral("content")));
    m_imageSource = PlayerArguments::firstOf(arguments, {"imageSource", "thumbnail"}).toString();
    m_subjectColor = QColor(PlayerArguments::firstOf(arguments, {"subjectColor", "color"}).toString());
    m_category = PlayerArguments::categoryOf(arguments.value(QStringLiteral("category")));
    m_subject = PlayerArguments::subjectOf(arguments.value(QStringLiteral("subject")));
    m_startMs = Clock::instance().nowMs();
    m_position = m_duration = 0;
    m_progress = 0;
    m_paused = false;
    m_dragging = false;
    Q_EMIT opened();
    Q_EMIT timeChanged();

    if (beforePlayer())
        beforePlayer()();
    m_player = new QMediaPlayer(this);
    // Owned by the player, so deleting the player takes the output with it.
    m_output = new QAudioOutput(m_player);
    m_player->setAudioOutput(m_output);
    m_place.begin(ResumeKinds::audio, m_content, m_subject, m_category.id);
    m_placePending = true;
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        m_position = position;
        // Without a length there is nothing to divide by, and during a drag the slider belongs to
        // the pupil. Otherwise 30,000 of 120,000 ms gives 25.
        if (m_duration != 0 && !m_dragging)
            m_progress = qBound(0.0, double(position) / double(m_duration) * 100.0, 100.0);
        Q_EMIT timeChanged();
        // Positions reported before the saved place has been tried are the start of the file, not
        // where the pupil has got to.
        if (!m_placePending)
            m_place.progress(m_position, m_duration);
    });
    // The book goes on where it was left, once its length tells whether that place holds and
    // the player can seek (a seek asked for before is lost).
    const auto placeOnce = [this] {
        // Length and seekability are signalled separately, so both signals call this and whichever
        // completes the conditions does the work, once per open.
        if (!m_placePending || !m_player || m_duration <= 0 || !m_player->isSeekable())
            return;
        // Cleared before the seek, so that the position change it causes already counts as
        // progress.
        m_placePending = false;
        if (const qint64 start = ResumePositions::startFor(m_content, m_duration); start > 0)
            m_player->setPosition(start);
    };
    connect(m_player, &QMediaPlayer::durationChanged, this, [this, placeOnce](qint64 duration) {
        m_duration = duration;
        Q_EMIT timeChanged();
        placeOnce();
    });
    connect(m_player, &QMediaPlayer::seekableChanged, this, placeOnce);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState playback) {
        // A stopped player, as at the end of the book, is shown as paused too.
        updatePlayerState(playback == QMediaPlayer::PlayingState ? Play : Pause);
    });
    connect(m_player, &QMediaPlayer::playbackRateChanged, this, &AudioCubit::rateChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &text) {
        if (error != QMediaPlayer::NoError)
            fail(text);
    });
    Q_EMIT rateChanged();
    loadAudio();
    resolveAndPlay(m_content, generation);
}

// Emits directly instead of through updatePlayerState, which ignores everything while the state is
// failed; this is how a new item leaves the previous one's failure behind.
void AudioCubit::loadAudio()
{
    try {
        emitState(AudioLoadedState{});
    } catch (const std::exception &e) {
        emitState(AudioFailedState{::failureText(e)});
    }
}

// The content is taken by value, since m_content may be replaced by another open during the wait.
QCoro::Task<> AudioCubit::resolveAndPlay(Content content, quint64 generation)
{
    auto media = co_await MediaService::getAudioMedia(content);
    // The screen went (or another item opened) while the item was resolved.
    if (generation != m_generation || !m_player)
        co_return;
    if (!media) {
        fail(QStringLiteral("%1 resolved to nothing").arg(content.id));
        co_return;
    }
    if (!media->isPlayable()) {
        fail(QStringLiteral("%1 has neither a local file nor an online link").arg(content.id));
        co_return;
    }
    m_player->setSource(QUrl(media->resource));
    m_player->play();
}

// The reason goes to the log only; the state carries a general text for the screen. Later failures
// of the same item are logged without a new state.
void AudioCubit::fail(const QString &reason)
{
    qCWarning(lcMedia).noquote() << "Audio book:" << reason;
    if (is<AudioFailedState>())
        return;
    // Emitted before stop(), whose playback change would otherwise be taken for a pause and
    // replace the failure.
    emitState(AudioFailedState{Bilingual::audioNotPlayable()});
    if (m_player)
        m_player->stop();
}

void AudioCubit::updatePlayerState(Status next)
{
    // A failed book stays failed: the player stopping on its failure is no pause.
    if (is<AudioFailedState>())
        return;
    try {
        switch (next) {
        case Play: emitState(AudioPlayState{}); break;
        case Pause: emitState(AudioPauseState{}); break;
        case Seek: emitState(AudioSeekState{}); break;
        case Loaded: emitState(AudioLoadedState{}); break;
        default: return;
        }
    } catch (const std::exception &e) {
        emitState(AudioFailedState{::failureText(e)});
        return;
    }
    react();
}

// Makes the player follow the state just emitted. States also come from the player's own signals,
// so play and pause are called only when the player differs; that keeps the two from calling each
// other endlessly.
void AudioCubit::react()
{
    if (!m_player)
        return;
    const bool playing = m_player->playbackState() == QMediaPlayer::PlayingState;
    if (is<AudioPlayState>()) {
        m_paused = false;
        if (!playing && !m_player->source().isEmpty())
            m_player->play();
    } else if (is<AudioPauseState>()) {
        m_paused = true;
        if (playing)
            m_player->pause();
    } else if (is<AudioSeekState>()) {
        // The target comes from the slider's progress, not from m_position, which still holds the
        // place before the seek.
        m_player->setPosition(seekTarget(m_progress, m_duration));
    }
    // emitState has already signalled, but before m_paused was set, so readers are told again.
    Q_EMIT stateChanged();
}

void AudioCubit::jumpBack()
{
    if (m_player)
        m_player->setPosition(backTarget(m_position));
}

void AudioCubit::jumpForward()
{
    if (m_player)
        m_player->setPosition(forwardTarget(m_position, m_duration));
}

// Zero and negative rates are ignored, as is a call without a player.
void AudioCubit::setRate(double rate)
{
    if (m_player && rate > 0)
        m_player->setPlaybackRate(rate);
}

// Moves the slider value only, kept within 0 to 100; the player is not touched here.
void AudioCubit::setProgress(double progress)
{
    m_progress = qBound(0.0, progress, 100.0);
    Q_EMIT timeChanged();
}

void AudioCubit::pressSlider()
{
    // From here on the position handler leaves m_progress alone, or playback would pull the slider
    // from under the finger.
    m_dragging = true;
    Q_EMIT timeChanged();
}

void AudioCubit::dragSlider(double progress) { setProgress(progress); }

void AudioCubit::releaseSlider()
{
    m_dragging = false;
    Q_EMIT timeChanged();
    // The seek happens once, on release, with the last progress set while dragging.
    updatePlayerState(Seek);
}

void AudioCubit::wheelSlider(int steps) { setProgress(m_progress + kWheelStep * steps); }

void AudioCubit::destroyPlayer()
{
    if (!m_player)
        return;
    QMediaPlayer *player = m_player;
    // The member is cleared and the signals cut before stop(), so that stopping does not come back
    // as a pause state.
    m_player = nullptr;
    player->disconnect(this);
    player->stop();
    // Deletion waits for the event loop, as the player may still be in the middle of a signal.
    player->deleteLater();
}

QCoro::Task<> AudioCubit::leave()
{
    // Makes a look-up still under way for this item return without playing.
    ++m_generation;
    // Time since open by the clock, pauses included.
    const qint64 spent = Clock::instance().nowMs() - m_startMs;
    // A book that never got its length has no place worth keeping.
    if (m_placePending)
        m_place.end();
    else
        m_place.leave(m_position, m_duration);
    // The player and the state are dealt with before the wait below, so the sound does not go on
    // while the report is stored.
    destroyPlayer();
    emitState(AudioInitialState{});
    // The category is the shelf the item was opened from; without one (as from the search
    // results) saveLocalReport stores nothing.
    co_await LocalApiService::saveLocalReport(m_category, m_content, m_subject, spent);
}

#include "moc_AudioCubit.cpp"
