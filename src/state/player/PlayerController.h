#pragma once

#include "models/Content.h"
#include "models/Subject.h"
#include "models/category/Category.h"
#include "services/media/MediaItem.h"
#include "services/media/MediaService.h"
#include "state/QmlSingleton.h"

#include <QCoro/QCoroTask>
#include <coroutine>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

// The one video player of the program, shared by the subject page, the STEM pages and the search
// video dialog. It owns the media player and plays what the media resolution makes of a page's
// items (MediaService::playableItem, MediaService::playList); it keeps the offline playlist of a
// page so the next lesson can follow on its own, offers what to do with an item that cannot be
// opened, and records the time spent on every item that was loaded (MediaService::saveVideo)
// when it is replaced or closed.
//
// Every operation catches its own failures and writes them to the log. The screens read the
// properties below and draw the video through attachVideoOutput(); a tap on a video tile of any
// page goes through tapVideo(), the page saying only whether it plays its items as a playlist.
//
// One play at a time: every request that changes what is loaded (play, playWithPlayList,
// playOnline, closePlayer, a tap that restarts the item on the screen) takes a ticket, and a
// request that waited (for the media service, the video host, a host look-up) goes on only while
// its ticket is the latest. So a page closed or an item replaced during the wait stays closed or
// replaced: the late result is dropped. The item opened in the player plays on during such a wait
// and its span runs until whatever replaces it is opened, or the player closes; it is recorded
// once, by whichever ends it first. A request that was dropped opened nothing and records nothing;
// only playing an item again starts a new span.
class PlayerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(PlayerController)
    // An item is loaded: the player view takes space only then.
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY playContentChanged)
    // The name of the loaded item ("" when none).
    Q_PROPERTY(QString playContentName READ playContentName NOTIFY playContentChanged)
    // The identity of the loaded item (Content::identity, "" when none): tiles compare it with
    // their own to mark the item playing.
    Q_PROPERTY(QString playContentIdentity READ playContentIdentity NOTIFY playContentChanged)
    Q_PROPERTY(bool autoplay READ autoplay WRITE setAutoplay NOTIFY autoplayChanged)
    Q_PROPERTY(bool fullscrn READ fullscrn WRITE setFullscrn NOTIFY fullscrnChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(double position READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(double duration READ durationMs NOTIFY durationChanged)
    Q_PROPERTY(double playbackRate READ playbackRate NOTIFY playbackRateChanged)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    // The item could not be opened (or its drive went away): the window shows the not-available
    // dialog until answerNotAvailable() is called.
    Q_PROPERTY(bool notAvailableShown READ notAvailableShown NOTIFY notAvailableShownChanged)
    // What the not-available dialog asks about (NoFailure while it is not shown).
    Q_PROPERTY(PlaybackFailure notAvailableFailure READ notAvailableFailure NOTIFY notAvailableShownChanged)
public:
    // The answers of the not-available dialog.
    enum NotAvailableChoice { Dismissed = 0, PlayOnline = 1, PlayNext = 2 };
    Q_ENUM(NotAvailableChoice)
    // Why the opened item stopped: it never loaded (its file is missing, its address answers
    // nothing), or it was playing when its stream went away (the drive pulled, the host or the
    // media service gone). The kind decides whether the time watched is recorded, and it is what
    // the not-available dialog asks about.
    enum PlaybackFailure { NoFailure = 0, FailedToOpen = 1, StreamLost = 2 };
    Q_ENUM(PlaybackFailure)

    static const QString kNoMediaLeft;

    explicit PlayerController(QObject *parent);
    ~PlayerController() override;

    // Runs once before the first media player is made (the start-up loads the playback backend
    // through it; tests leave it unset and Qt loads the backend itself).
    static void setBeforeFirstPlayer(std::function<void()> hook);

    // A new media player bound to the category and subject (its completion handler records and
    // moves on with them); the start mark is reset.
    QCoro::Task<> init(Category category, Subject subject);
    // Plays one item: online from its online link, offline through the media service, falling
    // back to the online link when no media folder holds it. The item opened before is recorded
    // when this one opens (not awaited).
    QCoro::Task<> play(Content content, Category category, Subject subject);
    // Builds the offline playlist of the page's items (a placeholder that cannot be opened for an
    // item whose file is missing) and plays the one at `index`. The item opened before is recorded
    // when this one opens.
    QCoro::Task<> playWithPlayList(Category category, QList<Content> items, int index, Subject subject);
    // Records the loaded item and disposes the player.
    QCoro::Task<> closePlayer(Category category, Subject subject);
    // closePlayer with the category and subject the player was made for (the program ends).
    QCoro::Task<> closeOnExit();
    // Plays the loaded item from its online link once per item: a second failure of the same
    // item closes the player with a message instead of trying again.
    QCoro::Task<> playOnline();

    // What the media player reports, handled as the stream handlers of the player (public so
    // tests can feed them): an item played to its end, and a failure of the opened item with the
    // player's own words for it (logged only).
    QCoro::Task<> onCompletion(bool completed, Category category, Subject subject);
    QCoro::Task<> onError(PlaybackFailure failure, QString detail);

    // Screen actions.
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void seek(qint64 positionMs);
    Q_INVOKABLE void seekToStart() { seek(0); }
    // The tap on the video tile of `items[index]`, one rule for every page: the item on the screen
    // starts again from its beginning (no new record); any other item plays, with the page's items
    // as the playlist (playWithPlayList) when `withPlayList`, else on its own (play). Tapped while
    // another item is being loaded, the item on the screen wins and the waiting request is
    // dropped; a tap on the item being loaded leaves it to come.
    QCoro::Task<> tapVideo(QList<Content> items, int index, Category category, Subject subject, bool withPlayList);
    Q_INVOKABLE void setRate(double rate);
    // The video output item of the view (a VideoOutput); the player draws there while it lives.
    Q_INVOKABLE void attachVideoOutput(QObject *output);
    Q_INVOKABLE void detachVideoOutput(QObject *output);
    Q_INVOKABLE void answerNotAvailable(int choice);
    // The close icon of the not-available dialog: leaves full screen and disposes the player.
    void closeWithoutRecord();

    bool hasContent() const { return m_playContent.has_value(); }
    QString playContentName() const { return m_playContent ? m_playContent->name : QString(); }
    QString playContentIdentity() const { return m_playContent ? m_playContent->identity() : QString(); }
    // Whether this item is the one loaded (the same identity, never the same name only).
    bool isLoaded(const Content &item) const { return m_playContent && m_playContent->identity() == item.identity(); }
    const std::optional<Content> &playContent() const { return m_playContent; }
    const QList<MediaItem> &playList() const { return m_playList; }
    int currentPlayIndex() const { return m_currentPlayIndex; }
    qint64 timeSpent() const { return m_timeSpent; }
    bool autoplay() const { return m_autoplay; }
    void setAutoplay(bool on);
    bool fullscrn() const { return m_fullscrn; }
    void setFullscrn(bool on);
    bool playing() const;
    qint64 position() const;
    qint64 duration() const;
    // The same in QML's number type.
    double positionMs() const { return double(position()); }
    double durationMs() const { return double(duration()); }
    double playbackRate() const;
    double volume() const;
    void setVolume(double volume);
    bool notAvailableShown() const { return m_notAvailableShown; }
    PlaybackFailure notAvailableFailure() const { return m_notAvailableFailure; }
    QMediaPlayer *player() const { return m_player; }
    // The category and subject the player was made for (init).
    const Category &category() const { return m_category; }
    const Subject &subject() const { return m_subject; }
    // The address now opened in the player ("" when none).
    QString openedResource() const { return m_opened ? m_opened->resource : QString(); }

    // Tests: back to no player and the initial values.
    void resetForTesting();

Q_SIGNALS:
    void playContentChanged();
    void autoplayChanged();
    void fullscrnChanged();
    void playingChanged();
    void positionChanged();
    void durationChanged();
    void playbackRateChanged();
    void volumeChanged();
    void notAvailableShownChanged();
    // The loaded item was handed to the media player (its position and length follow): where a
    // lesson resumes is decided outside the player (VideoResume).
    void mediaOpened();
    // The player view leaves full screen (the dialogs and failures that close the player ask it).
    void fullScreenExitRequested();

private:
    // The not-available dialog's question: its wait, and the answer that ends it (or
    // kControllerGone when the controller goes first).
    struct NotAvailableAnswer;
    static constexpr int kControllerGone = -1;
    void resumeAnswer(int choice);
    std::coroutine_handle<> m_answerWaiter;
    int m_answer = Dismissed;
    // Opens a media item (of `content`) in the player and starts it. An item without a resource
    // is reported on the error stream as failing to open.
    void open(const MediaItem &item, const Content &content);
    // A request's result replaces what is opened: the opened item's span ends and is recorded
    // (not awaited), the new item shows, opens and its span starts.
    void load(const MediaItem &media, const Content &content, const Category &category, const Subject &subject);
    void setPlayContent(std::optional<Content> content);
    void dispose();
    // tapVideo's first half: true when the tapped item is the one on the screen (started again) or
    // the one being loaded.
    bool restartIfShown(const Content &item);
    void leaveFullScreen();
    void showError(const QString &text);
    void connectPlayer(const Category &category, const Subject &subject);
    QCoro::Task<> playNextAfterFailure();
    // A request that changes what is loaded takes the next ticket (any request still waiting is
    // dropped); its waits end with isLatest().
    quint64 takeTicket()
    {
        m_pending.reset();
        return ++m_ticket;
    }
    bool isLatest(quint64 ticket) const { return ticket == m_ticket; }
    // The same as the media resolution asks it between its look-ups.
    MediaService::StillWanted stillLatest(quint64 ticket) const
    {
        return [this, ticket] { return isLatest(ticket); };
    }
    // Ends the opened item's span and records it, unless it was recorded already; the marking
    // happens at the call, before the save is awaited, so a request that overlaps finds it done.
    QCoro::Task<> recordLoaded(Category category, Subject subject);
    // The loaded item's span starts now.
    void startSpan();

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QVideoSink *m_ownSink = nullptr; // the output while no view is attached
    QPointer<QObject> m_view;
    std::optional<Content> m_playContent;
    std::optional<MediaItem> m_opened;
    // The item whose media is opened: its span is the one recorded. It differs from m_playContent
    // only while play() waits (the tapped item shows at once, the old one plays on).
    std::optional<Content> m_openedContent;
    // The item the latest request is waiting for (nothing when none waits).
    std::optional<Content> m_pending;
    bool m_openedLoaded = false; // the opened item's length is known: it was reached
    bool m_openFailed = false;   // the opened item's failure was reported
    QList<MediaItem> m_playList;
    int m_currentPlayIndex = 0;
    qint64 m_timeSpent = 0;
    bool m_recorded = false; // the opened item's span since m_timeSpent is recorded
    quint64 m_ticket = 0;
    bool m_autoplay = true;
    bool m_fullscrn = false;
    bool m_notAvailableShown = false;
    PlaybackFailure m_notAvailableFailure = NoFailure;
    double m_rate = 1.0;
    double m_volume = 1.0;
    // The category and subject of the init that made the player (recording a lost stream).
    Category m_category;
    Subject m_subject;
    // The item already tried from its online link (the retry is bounded to one per item).
    std::optional<QString> m_onlineTried;
};
