#pragma once

#include "state/QmlSingleton.h"
#include "state/resume/ResumeWriter.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PlayerController;
class QMediaPlayer;

// Resumes video lessons where the pupil left them. It follows the one video player from outside,
// through what the player announces: an item opened (the loaded item is the one that will play),
// its length known (then it seeks to the stored place, once), its position while it plays
// (written every few seconds), and the loaded item changing or going (its place written at once).
// Positions reported between an item's change and its opening belong to the item before and are
// not taken.
class VideoResume : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(VideoResume)
    // Where the loaded lesson was resumed from, in ms; 0 when it started from the beginning or
    // the pupil started it over. The player offers "Start over" while it is above 0.
    Q_PROPERTY(double resumedFrom READ resumedFromMs NOTIFY resumedFromChanged)
public:
    explicit VideoResume(QObject *parent);

    double resumedFromMs() const { return double(m_resumedFrom); }
    // The lesson again from its beginning.
    Q_INVOKABLE void startOver();

Q_SIGNALS:
    void resumedFromChanged();

private:
    void onOpened();
    void onLength();
    void onPosition();
    void onContentChanged();
    void leave();
    void setResumedFrom(qint64 ms);

    PlayerController &m_player;
    ResumeWriter m_writer;
    QPointer<QMediaPlayer> m_watched; // the media player whose end is watched
    bool m_seekPending = false;       // the opened item waits for its length to be placed
    qint64 m_position = 0;            // the opened item's last position and length
    qint64 m_length = 0;
    qint64 m_resumedFrom = 0;
    bool m_ended = false; // played to its end: the reports of a stopped player do not move it back
};
