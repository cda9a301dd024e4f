/*
 * Builds the argument map of each viewer route and pushes it on the shared AppRouter. Documents,
 * audio, practice and tests are pushed at once; web content first awaits its path from
 * MediaService and is pushed only if the same screen is still current.
 */
#include "state/browse/ContentOpening.h"

#include "services/media/MediaService.h"
#include "state/browse/ContentBrowsing.h"
#include "state/dashboard/ExtraContent.h"
#include "state/router/AppRouter.h"
#include "util/ServiceLocator.h"

namespace ContentOpening {

namespace {

QString key(const char *name) { return QString::fromLatin1(name); }

} // namespace

void openDocument(const Content &item, const Category &category, const Subject &subject)
{
    sl().get<AppRouter>().push(Route::DocRead, {{key("category"), ContentBrowsing::categoryToVariant(category)},
                                                {key("content"), ContentBrowsing::contentToVariant(item)},
                                                {key("subject"), subjectToVariant(subject)}});
}

// The colour travels as "#AARRGGBB" text, which keeps its alpha: opaque red becomes "#ffff0000".
void openAudio(const Content &item, const QString &thumbnail, const QColor &color, const Category &category,
               const Subject &subject)
{
    sl().get<AppRouter>().push(Route::Audio, {{key("content"), ContentBrowsing::contentToVariant(item)},
                                              {key("thumbnail"), thumbnail},
                                              {key("color"), color.name(QColor::HexArgb)},
                                              {key("category"), ContentBrowsing::categoryToVariant(category)},
                                              {key("subject"), subjectToVariant(subject)}});
}

// The arguments are taken by value because they are used again after the await, when the caller's
// objects may be gone.
QCoro::Task<> openWebView(Content item, Category category, Subject subject)
{
    // A classroom PC asks the host first, which may take seconds: a page left meanwhile (or
    // covered by another screen) no longer wants the viewer.
    const int page = sl().get<AppRouter>().currentKey();
    const QString path = co_await MediaService::getHTMLFileSource(item.offlineLink);
    // The key was read before the await: if it was 7 at the tap and is 9 now, nothing is pushed.
    if (sl().get<AppRouter>().currentKey() != page)
        co_return;
    // The viewer gets the path MediaService answered with as its own argument, next to the item it
    // was derived from.
    sl().get<AppRouter>().push(Route::WebView, {{key("path"), path},
                                                {key("content"), ContentBrowsing::contentToVariant(item)},
                                                {key("category"), ContentBrowsing::categoryToVariant(category)},
                                                {key("subject"), subjectToVariant(subject)}});
}

// No category is passed on this route, only the subject and the topic.
void openPractice(const Content &item, const Subject &subject)
{
    sl().get<AppRouter>().push(Route::Practice, {{key("subject"), subjectToVariant(subject)},
                                                 {key("content"), ContentBrowsing::contentToVariant(item)}});
}

// The item alone is passed, so the route has no subject or category to read.
void openTests(const Content &item)
{
    sl().get<AppRouter>().push(Route::Tests, {{key("content"), ContentBrowsing::contentToVariant(item)}});
}

} // namespace ContentOpening
