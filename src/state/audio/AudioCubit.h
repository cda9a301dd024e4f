#pragma once

#include "models/Content.h"
#include "models/Subject.h"
#include "models/category/Category.h"
#include "state/Cubit.h"
#include "state/QmlSingleton.h"
#include "state/resume/ResumeWriter.h"

#include <QAudioOutput>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <functional>

struct AudioInitialState {
    static constexpr const char *name = "AudioInitialState";
};
struct AudioLoadedState {
    static constexpr const char *name = "AudioLoadedState";
};
struct AudioPlayState {
    static constexpr const char *name = "AudioPlayState";
};
struct AudioPauseState {
    static constexpr const char *name = "AudioPauseState";
};
struct AudioSeekState {
    static constexpr const char *name = "AudioSeekState";
};
struct AudioFailedState {
    static constexpr const char *name = "AudioFailedState";
    QString message;
    QString describe() const { return QStringLiteral("AudioFailedState(%1)").arg(message); }
};

// State holder of the audio book screen, and the owner of that screen's own media player (apart
// from the video player): open() creates the player and starts the item, close() records the time
// since opening and destroys the player. The player's playing flag drives the state (play/pause),
// so whenever it stops for whatever reason the screen shows the play symbol. A book that cannot be
// played (nothing to open, or the player fails on it) ends in the failed state, which the player's
// later reports do not leave: the screen says so instead of showing controls at 00:00.
class AudioCubit : public CubitBase,
                   public StateStore<AudioCubit, AudioInitialState, AudioLoadedState, AudioPlayState, AudioPauseState, AudioSeekState,
                                     AudioFailedState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(AudioCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY opened)
    // "Chapter: " and the item's topic.
    Q_PROPERTY(QString chapterText READ chapterText NOTIFY opened)
    // The picture: a web address as it is, a file path as its file address; empty for none.
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY opened)
    Q_PROPERTY(QColor subjectColor READ subjectColor NOTIFY opened)
    Q_PROPERTY(qint64 position READ position NOTIFY timeChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY timeChanged)
    // 0..100: the position's share of the duration, or where the slider is dragged to.
    Q_PROPERTY(double progress READ progress NOTIFY timeChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY timeChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY timeChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY stateChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY timeChanged)
    Q_PROPERTY(double playbackRate READ playbackRate NOTIFY rateChanged)
    // What the failed state says ("" in every other state).
    Q_PROPERTY(QString failureText READ failureText NOTIFY stateChanged)
public:
    enum Status { Initial, Loaded, Play, Pause, Seek, Failed };
    Q_ENUM(Status)

    static constexpr qint64 kJumpMs = 30'000;
    static constexpr double kWheelStep = 5;

    explicit AudioCubit(QObject *parent);
    ~AudioCubit() override;
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }

    QString title() const { return m_content.name; }
    QString chapterText() const { return QStringLiteral("Chapter: ") + m_content.topicName; }
    QUrl imageSource() const;
    QColor subjectColor() const { return m_subjectColor; }
    qint64 position() const { return m_position; }
    qint64 duration() const { return m_duration; }
    double progress() const { return m_progress; }
    QString positionText() const;
    QString durationText() const;
    bool paused() const { return m_paused; }
    bool dragging() const { return m_dragging; }
    double playbackRate() const;
    QString failureText() const;
    QMediaPlayer *player() const { return m_player; }

    // Where the 30-second jumps go: back to 0 from 30 s or less, forward no further than the end.
    static qint64 backTarget(qint64 positionMs);
    static qint64 forwardTarget(qint64 positionMs, qint64 durationMs);
    // The seek position of a slider value: the whole part of progress ÷ 100 × duration.
    static qint64 seekTarget(double progress, qint64 durationMs);
    // "mm:ss" below an hour, "h:mm:ss" from an hour, the whole days from a day.
    static QString clockText(qint64 ms);

    // Runs before the screen's player is created (the composition root loads the playback
    // backend here).
    static void setBeforePlayer(std::function<void()> hook);

    // Arguments: content (the item), imageSource (or thumbnail), subjectColor (or color), and
    // where the time is recorded: category and subject (none given: nothing is recorded).
    Q_INVOKABLE void open(const QVariantMap &arguments);
    Q_INVOKABLE void close() { leave(); }
    QCoro::Task<> leave();

    // The loaded state, or the failed state when it cannot be emitted.
    Q_INVOKABLE void loadAudio();
    // Emits the state given by its status (Play, Pause or Seek) and acts on it.
    Q_INVOKABLE void updatePlayerState(Status next);

    Q_INVOKABLE void togglePlay() { updatePlayerState(m_paused ? Play : Pause); }
    Q_INVOKABLE void jumpBack();
    Q_INVOKABLE void jumpForward();
    Q_INVOKABLE void setRate(double rate);
    // The slider: press starts dragging, moving sets the progress, release seeks there.
    Q_INVOKABLE void pressSlider();
    Q_INVOKABLE void dragSlider(double progress);
    Q_INVOKABLE void releaseSlider();
    // A wheel over the slider moves the progress by 5 per step (positive is up), no seek.
    Q_INVOKABLE void wheelSlider(int steps);

    // The resolved source handed to the player (tests).
    QUrl source() const;

Q_SIGNALS:
    void opened();
    void timeChanged();
    void rateChanged();

private:
    QCoro::Task<> resolveAndPlay(Content content, quint64 generation);
    void react();
    // The book cannot be played: logged with the reason, the failed state with the pupil's text.
    void fail(const QString &reason);
    void setProgress(double progress);
    void destroyPlayer();

    Content m_content;
    Subject m_subject;
    Category m_category;
    QString m_imageSource;
    QColor m_subjectColor;
    qint64 m_startMs = 0;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    double m_progress = 0;
    bool m_paused = false;
    bool m_dragging = false;
    quint64 m_generation = 0;
    QPointer<QMediaPlayer> m_player;
    QPointer<QAudioOutput> m_output;
    // Where the book was left: it resumes there once its length is known (m_placePending).
    ResumeWriter m_place;
    bool m_placePending = false;
};
