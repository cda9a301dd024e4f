#include "state/resume/VideoResume.h"

#include "state/player/PlayerController.h"
#include "state/resume/ResumeKinds.h"
#include "state/resume/ResumePositions.h"
#include "util/ServiceLocator.h"

#include <QMediaPlayer>

VideoResume::VideoResume(QObject *parent) : QObject(parent), m_player(sl().get<PlayerController>())
{
    connect(&m_player, &PlayerController::mediaOpened, this, &VideoResume::onOpened);
    connect(&m_player, &PlayerController::durationChanged, this, &VideoResume::onLength);
    connect(&m_player, &PlayerController::positionChanged, this, &VideoResume::onPosition);
    connect(&m_player, &PlayerController::playContentChanged, this, &VideoResume::onContentChanged);
}

void VideoResume::onOpened()
{
    const auto &content = m_player.playContent();
    if (!content)
        return;
    // The same item opened anew (from its online link after a failure) keeps its place first.
    leave();
    m_writer.begin(ResumeKinds::video, *content, m_player.subject(), m_player.category().id);
    m_position = m_length = 0;
    m_ended = false;
    m_seekPending = true;
    setResumedFrom(0);
    // A lesson played to its end is watched, whatever position the player reports after it.
    if (QMediaPlayer *media = m_player.player(); media && media != m_watched) {
        m_watched = media;
        // A seek asked for before the item can seek is lost: the place waits for both.
        connect(media, &QMediaPlayer::seekableChanged, this, &VideoResume::onLength);
        connect(media, &QMediaPlayer::mediaStatusChanged, this, [this, media](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia && media == m_player.player() && m_writer.active() && m_length > 0) {
                m_position = m_length;
                m_ended = true;
            }
        });
    }
}

void VideoResume::onLength()
{
    const qint64 length = m_player.duration();
    if (!m_seekPending || !m_writer.active() || !m_player.player() || length <= 0 || !m_player.player()->isSeekable())
        return;
    m_seekPending = false;
    m_length = length;
    const qint64 start = ResumePositions::startFor(m_writer.item(), length);
    if (start > 0)
        m_player.seek(start);
    m_position = start;
    setResumedFrom(start);
}

void VideoResume::onPosition()
{
    // Before the seek the player reports the beginning, which is not where the pupil is; once the
    // player is gone it reports nothing of the item.
    if (m_seekPending || !m_writer.active() || !m_player.player())
        return;
    const qint64 length = m_player.duration();
    if (length <= 0 || (m_ended && !m_player.playing()))
        return;
    m_ended = false;
    m_length = length;
    m_position = m_player.position();
    m_writer.progress(m_position, m_length);
}

void VideoResume::onContentChanged()
{
    const auto &content = m_player.playContent();
    if (content && m_writer.active() && content->identity() == m_writer.item().identity())
        return;
    leave();
}

void VideoResume::leave()
{
    if (!m_writer.active())
        return;
    // An item that never got its length (it did not open) has no place to keep.
    if (m_seekPending)
        m_writer.end();
    else
        m_writer.leave(m_position, m_length);
    m_seekPending = false;
    setResumedFrom(0);
}

void VideoResume::startOver()
{
    m_player.seek(0);
    m_position = 0;
    m_ended = false;
    setResumedFrom(0);
}

void VideoResume::setResumedFrom(qint64 ms)
{
    if (m_resumedFrom == ms)
        return;
    m_resumedFrom = ms;
    Q_EMIT resumedFromChanged();
}

#include "moc_VideoResume.cpp"
