#pragma once

#include "models/Content.h"
#include "models/Subject.h"
#include "models/category/Category.h"
#include "state/Cubit.h"
#include "state/QmlSingleton.h"
#include "state/resume/ResumeWriter.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class HttpClient;

struct DocumentInitialState {
    static constexpr const char *name = "DocumentInitialState";
};
// Looking for the file, or downloading it: bytes received and the total (-1 while unknown).
struct DocumentLoadingState {
    static constexpr const char *name = "DocumentLoadingState";
    qint64 received = 0;
    qint64 total = -1;
};
// A readable PDF on disk: the drive's own file or the cached download.
struct DocumentLoadedState {
    static constexpr const char *name = "DocumentLoadedState";
    QString path;
    int pageCount = 0;
    QString describe() const { return QStringLiteral("DocumentLoadedState(%1 pages)").arg(pageCount); }
};
// `unreadable`: the file came but is no document ("Unable to Load/Parse Document").
struct DocumentFailedState {
    static constexpr const char *name = "DocumentFailedState";
    QString message;
    bool unreadable = false;
    QString describe() const { return QStringLiteral("DocumentFailedState(%1)").arg(message); }
};

// State holder of the document reader. The screen opens it with its route arguments (content,
// subject, category) and closes it when it goes; closing records the time since opening with the
// page count and the page shown last (DocumentGlobals), also when the document never loaded.
class DocumentCubit : public CubitBase,
                      public StateStore<DocumentCubit, DocumentInitialState, DocumentLoadingState, DocumentLoadedState, DocumentFailedState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(DocumentCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(bool unreadable READ unreadable NOTIFY stateChanged)
    // The loaded document as a file address; empty otherwise.
    Q_PROPERTY(QUrl source READ source NOTIFY stateChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY stateChanged)
    // The page (from 1) the loaded document opens at: where this pupil left it, else 1.
    Q_PROPERTY(int startPage READ startPage NOTIFY stateChanged)
    // Download fraction 0..1 while loading; -1 while the total is unknown.
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)
public:
    enum Status { Initial, Loading, Loaded, Failed };
    Q_ENUM(Status)

    static const QString kUnreadable; // "Unable to Load/Parse Document"

    explicit DocumentCubit(QObject *parent);
    ~DocumentCubit() override;
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }
    QString title() const { return m_content.name; }
    QString message() const { return is<DocumentFailedState>() ? as<DocumentFailedState>()->message : QString(); }
    bool unreadable() const { return is<DocumentFailedState>() && as<DocumentFailedState>()->unreadable; }
    QUrl source() const;
    int pageCount() const { return is<DocumentLoadedState>() ? as<DocumentLoadedState>()->pageCount : 0; }
    double progress() const;
    int startPage() const { return m_startPage; }

    // The drive's file under "books" when it is there (a link that leaves the content root counts
    // as missing), else the online link, downloaded into the document cache. Fails (the failed
    // state) with the static text invalid_url when the online link is empty or no "http" address,
    // and with kUnreadable (the viewer's banner) when the download failed, its reason logged, or
    // when the file is no readable PDF. A new load while one runs wins: the older one's download
    // stops and its result is dropped.
    QCoro::Task<> loadDocument(Content content);

    // The screen opened: remember the item, its subject and category and the start mark, start a
    // fresh DocumentGlobals and load.
    Q_INVOKABLE void open(const QVariantMap &arguments);
    // The screen goes: record the use (leave()) without making the screen wait.
    Q_INVOKABLE void close() { leave(); }
    // Reads the page count and the page shown, resets DocumentGlobals at once, stops a download
    // under way and stores the usage record; a failed save is logged only.
    QCoro::Task<> leave();

private:
    void stopDownload();

    Content m_content;
    Subject m_subject;
    Category m_category;
    qint64 m_startMs = 0;
    quint64 m_generation = 0;
    std::unique_ptr<HttpClient> m_download; // of the current load, while it downloads
    // The page the pupil reads is kept while the reader is open and when it is left.
    ResumeWriter m_place;
    int m_startPage = 1;
};
