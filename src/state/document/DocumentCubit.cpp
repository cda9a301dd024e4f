#include "state/document/DocumentCubit.h"

#include "services/api/HttpClient.h"
#include "services/api/LocalApiService.h"
#include "services/content/HostContent.h"
#include "services/media/DocumentCache.h"
#include "services/media/MediaFiles.h"
#include "services/media/MediaService.h"
#include "state/document/DocumentGlobals.h"
#include "state/document/PdfPages.h"
#include "state/players/PlayerArguments.h"
#include "state/resume/ResumeKinds.h"
#include "state/resume/ResumePositions.h"
#include "texts/Bilingual.h"
#include "util/Clock.h"
#include "util/Failure.h"
#include "util/LazyPlugin.h"
#include "util/Log.h"
#include "util/ServiceLocator.h"


const QString DocumentCubit::kUnreadable = QStringLiteral("Unable to Load/Parse Document");

namespace {

// The page count of a readable PDF, or -1. Opening it here (not only in the viewer) turns a
// broken or truncated file into a clear message before the screen tries to show it.
// The renderer is a plugin, loaded here for the first document (LazyPlugin); without it no file
// is readable.
int pagesOf(const QString &path)
{
    const auto *renderer = LazyPlugin::get<PdfPages>(QStringLiteral("velmora_pdf"));
    return renderer ? renderer->pageCount(path) : -1;
}

} // namespace

DocumentCubit::DocumentCubit(QObject *parent) : CubitBase(parent), StateStore(DocumentInitialState{})
{
    auto &globals = sl().get<DocumentGlobals>();
    connect(&globals, &DocumentGlobals::changed, this, [this, &globals] {
        if (globals.viewerReady() && globals.currentPage() > 0)
            m_place.progress(globals.currentPage(), globals.documentPages());
    });
}

DocumentCubit::~DocumentCubit() = default;

QUrl DocumentCubit::source() const
{
    return is<DocumentLoadedState>() ? QUrl::fromLocalFile(as<DocumentLoadedState>()->path) : QUrl();
}

double DocumentCubit::progress() const
{
    const auto *loading = as<DocumentLoadingState>();
    if (loading == nullptr || loading->total <= 0)
        return -1;
    return qBound(0.0, double(loading->received) / double(loading->total), 1.0);
}

QCoro::Task<> DocumentCubit::loadDocument(Content content)
{
    const quint64 generation = ++m_generation;
    stopDownload(); // an older load's download is of no use now
    emitState(DocumentLoadingState{});
    try {
        // A classroom PC reads its copy of the host's book, brought up to date first.
        if (HostContent::inUse())
            co_await HostContent::localCopy(QStringLiteral("books/") + content.offlineLink);
        QString path = MediaFiles::existingFile(MediaService::contentRoot(), QStringLiteral("books"), content.offlineLink);
        bool cached = false;
        if (path.isEmpty()) {
            const QString link = content.onlineLink;
            if (link.isEmpty() || !link.contains(QLatin1String("http")))
                throw Failure(Bilingual::invalidUrl());
            const QUrl url(link, QUrl::StrictMode);
            if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
                throw Failure(Bilingual::invalidUrl());
            auto progress = [this, generation](qint64 received, qint64 total) {
                if (generation == m_generation)
                    emitState(DocumentLoadingState{received, total});
            };
            // The download is this load's own: a newer load or the reader's closing stops it.
            m_download = DocumentCache::clientFor(url);
            try {
                auto fetched = co_await DocumentCache::fetch(url, *m_download, progress);
                path = fetched;
            } catch (const std::exception &e) {
                if (generation != m_generation)
                    co_return;
                stopDownload();
                // The reader shows what a document it cannot open shows; the reason is the log's.
                qCWarning(lcState).noquote() << "Document download:" << failureText(e);
                emitState(DocumentFailedState{kUnreadable, true});
                co_return;
            }
            if (generation != m_generation)
                co_return;
            stopDownload();
            cached = true;
        }
        if (generation != m_generation)
            co_return;
        const int pages = pagesOf(path);
        if (pages < 0) {
            qCWarning(lcState) << "The document is no readable PDF";
            if (cached)
                DocumentCache::forget(path);
            emitState(DocumentFailedState{kUnreadable, true});
            co_return;
        }
        m_startPage = int(qMax<qint64>(1, ResumePositions::startFor(content, pages)));
        emitState(DocumentLoadedState{path, pages});
    } catch (const std::exception &e) {
        if (generation != m_generation)
            co_return;
        qCWarning(lcState).noquote() << "Document:" << failureText(e);
        emitState(DocumentFailedState{failureText(e)});
    }
}

void DocumentCubit::stopDownload()
{
    // Deleted once this turn of the event loop is over, so the download's own steps never run
    // inside the call that stops it.
    if (m_download)
        m_download.release()->deleteLater();
}

void DocumentCubit::open(const QVariantMap &arguments)
{
    m_content = PlayerArguments::contentOf(arguments.value(QStringLiteral("content")));
    m_subject = PlayerArguments::subjectOf(arguments.value(QStringLiteral("subject")));
    m_category = PlayerArguments::categoryOf(arguments.value(QStringLiteral("category")));
    m_startMs = Clock::instance().nowMs();
    m_startPage = 1;
    m_place.begin(ResumeKinds::book, m_content, m_subject, m_category.id);
    sl().get<DocumentGlobals>().init();
    loadDocument(m_content);
}

QCoro::Task<> DocumentCubit::leave()
{
    auto &globals = sl().get<DocumentGlobals>();
    const int totalPages = globals.documentPages();
    const int pageRead = globals.currentPage();
    const qint64 spent = Clock::instance().nowMs() - m_startMs;
    // A load still running belongs to a screen that is gone, and so does its download.
    ++m_generation;
    stopDownload();
    m_place.leave(pageRead, totalPages);
    globals.reset();
    emitState(DocumentInitialState{});
    co_await LocalApiService::saveLocalReport(m_category, m_content, m_subject, spent, 0, pageRead, totalPages);
}

#include "moc_DocumentCubit.cpp"
