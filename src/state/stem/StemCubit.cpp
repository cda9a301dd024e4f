/*
 * Loads and shows the chapters and items of one extra category. open() fills StemGlobals and picks
 * one of three loading paths: offline from the class content, online with sub-category tabs, or
 * online from a single answer. The loads run as coroutines that report through go(), which first
 * brings the view in line and then emits the state. StemGlobals and ContentMgr::extraContents are
 * shared by all of them, so values are set before a load that reads them starts. Each load takes a
 * ticket for the current page and checks it after waiting, because the page may have been closed
 * or reopened meanwhile.
 */
#include "state/stem/StemCubit.h"

#include "config/ConfigReader.h"
#include "models/category/CategoryTable.h"
#include "services/content/ContentImages.h"
#include "services/manager/ContentMgr.h"
#include "services/media/MediaService.h"
#include "state/browse/ContentBrowsing.h"
#include "state/browse/ContentOpening.h"
#include "state/player/PlayerController.h"
#include "state/router/AppRouter.h"
#include "state/stem/StemGlobals.h"
#include "texts/Bilingual.h"
#include "util/Clock.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"
#include "util/ServiceLocator.h"
#include "util/text/TextUtils.h"

#include <QColor>
#include <boost/json.hpp>

#include <type_traits>

namespace {

bool isOnline() { return ConfigReader::config().appType == AppType::online; }

// Judged by the category the page was opened with, not by the selected tab, so the answer stays
// the same while tabs change.
bool isSubjectKind() { return getCategoryMime(StemGlobals::extraContent.categoryId) == CategoryMimeTypes::subject; }

// Online, a category without sub-categories takes its chapters and its items from one answer:
// no chapters, or no answer, leaves no content load to come.
bool listsFromOneAnswer() { return isOnline() && !isSubjectKind(); }

// Points into ContentMgr::extraContents, so the result holds only until that object is replaced by
// fetchCategory() or closePage(). Callers look it up after their wait and use it before any other.
// Null when the subject has no entry.
const boost::json::value *subjectMember(const QString &subjectId)
{
    return ContentMgr::extraContents.if_contains(Json::toJson(subjectId));
}

// Returns a copy. A value of another type throws, which the catch block of the calling load turns
// into its failed state.
boost::json::array chapterListOf(const boost::json::value &member)
{
    if (!member.is_array())
        throw Failure(QStringLiteral("The chapters of the extra content are not a list"));
    return member.get_array();
}

} // namespace

StemCubit::StemCubit(QObject *parent) : CubitBase(parent), StateStore(StemInitialState{})
{
    m_view.setFilterByChapter(true);
    m_view.setNotAvailableMessage(false);
    // Reads the selected kind when a tile is built, so it has to be set before content reaches the
    // view. The numbered book pictures repeat every six tiles: position 0 gives book1, position 5
    // gives book6, position 6 gives book1 again.
    m_view.setThumbnailer([](const Content &content, int position) {
        const CategoryMimeTypes kind = StemGlobals::selectedMime;
        const QSize size = getImageSize(kind);
        QString thumbnail;
        if (!isOnline())
            thumbnail = getListImageSource(position, kind, StemGlobals::extraContent.subject.id);
        else if (isSubjectKind() && kind == CategoryMimeTypes::pdf)
            thumbnail = QStringLiteral("assets/images/png/book%1.png").arg(position % 6 + 1);
        else
            thumbnail = content.thumbnail;
        return ContentTileData{content, thumbnail, size.width(), size.height()};
    });
}

QString StemCubit::title() const { return StemGlobals::extraContent.name; }
QString StemCubit::countLine() const { return StemGlobals::extraContent.countLine(); }
QString StemCubit::icon() const { return StemGlobals::extraContent.icon; }
QColor StemCubit::color() const { return QColor::fromRgba(StemGlobals::extraContent.subject.color); }
bool StemCubit::tabbed() const { return isSubjectKind(); }
bool StemCubit::sayWhenEmpty() const { return isSubjectKind() && !isOnline(); }
bool StemCubit::showAutoplay() const { return !isOnline(); }

// The one way to change state here. The view is updated before the state is emitted, so whoever
// reacts to the state finds a view that matches it. The move comes last because the visitor works
// on references into next.
void StemCubit::go(State next)
{
    std::visit(
        [this](const auto &s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, StemCategories>) {
                m_view.setCategories(s.categories);
                // Without a sub-category no content load follows.
                if (s.categories.isEmpty())
                    m_view.setContentMode(BrowseView::ContentNone);
            } else if constexpr (std::is_same_v<S, StemCategoryFailedState>) {
                m_view.setContentMode(BrowseView::ContentFailed);
            } else if constexpr (std::is_same_v<S, StemChapterLoadingState>) {
                m_view.setSidebarMode(BrowseView::SidebarLoading);
            } else if constexpr (std::is_same_v<S, StemChapterState>) {
                // The first chapter becomes the selected one here, before any content arrives,
                // since the content branch below passes its name to the view.
                StemGlobals::selectedChapterData = s.first;
                m_view.setChapters(s.chapters);
            } else if constexpr (std::is_same_v<S, StemNoChapterState>) {
                m_view.setSidebarMode(BrowseView::SidebarNoChapters);
                // On the other paths a separate content load sets the content area itself, so it
                // is left alone here.
                if (listsFromOneAnswer())
                    m_view.setContentMode(BrowseView::ContentNone);
            } else if constexpr (std::is_same_v<S, StemChapterFailedState>) {
                m_view.setSidebarMode(BrowseView::SidebarFailed);
                if (listsFromOneAnswer())
                    m_view.setContentMode(BrowseView::ContentFailed);
            } else if constexpr (std::is_same_v<S, StemUpdateChapterState>) {
                m_view.pickSidebarChapter(s.chapter);
                m_view.showChapter(s.chapter);
            } else if constexpr (std::is_same_v<S, StemContentLoadingState>) {
                m_view.setContentMode(BrowseView::ContentLoading);
            } else if constexpr (std::is_same_v<S, StemContentFailedState>) {
                m_view.setContentMode(BrowseView::ContentFailed);
            } else if constexpr (std::is_same_v<S, StemContentState>) {
                if (s.items.isEmpty())
                    m_view.showChapter(m_view.contentChapter()); // an empty list changes nothing
                else
                    m_view.setContent(s.items, StemGlobals::selectedChapterData.name);
            }
        },
        next);
    emitState(std::move(next));
}

// The task is not awaited: a QCoro task starts at once and runs on by itself after this returns.
void StemCubit::openPage(const QVariantMap &extraContent) { open(ExtraContent::fromVariant(extraContent)); }

// The new page number comes first, so loads of the previous page find their ticket outdated.
// StemGlobals is reset before it is filled, and pageChanged follows the filling because title,
// icon and colour are read from there. extra is taken by value and so outlasts the waits.
QCoro::Task<> StemCubit::open(ExtraContent extra)
{
    ++m_page;
    const PageTicket page(this, m_page);
    m_routeWatch.watchTop(Route::Stem);
    StemGlobals::reset();
    StemGlobals::extraContent = extra;
    StemGlobals::selectedMime = getCategoryMime(extra.categoryId);
    StemGlobals::category = Category{std::nullopt, extra.categoryId, getTitleFromID(extra.categoryId)};
    m_view.reset();
    Q_EMIT pageChanged();
    if (!isOnline()) {
        // Starts the chapter load, which waits 400 ms. This path waits 400 ms too and
        // fetchExtraContentData() another 400 ms, so chapters are due at about 400 ms and items at
        // about 800 ms, when the selected chapter is already known.
        fetchCategory();
        co_await Clock::instance().delay(kLoadWaitMs);
        if (!page.current())
            co_return;
        co_await fetchExtraContentData(extra.categoryId, StemGlobals::selectedMime, extra.subject.id);
    } else if (isSubjectKind()) {
        // The order matters: fetchSubStemChapters() asks for the chapters of
        // StemGlobals::category, which by then has to be the first sub-category and no longer the
        // category the page was opened with.
        fetchCategories(); // selects the first sub-category before its first wait
        fetchSubStemChapters();
    } else {
        co_await fetchOnline(extra.categoryId, StemGlobals::selectedMime);
    }
}

// Raising both counters makes running loads and a waiting tile tap drop their results. The player
// is closed before the reset because it is given the category and subject that the reset clears.
void StemCubit::closePage()
{
    m_routeWatch.stop();
    ++m_page;
    ++m_tapSerial;
    sl().get<PlayerController>().closePlayer(StemGlobals::category, StemGlobals::extraContent.subject);
    ContentMgr::extraContents = boost::json::object();
    StemGlobals::reset();
    Q_EMIT pageChanged();
}

void StemCubit::tryAgain()
{
    // Copied first, because open() resets StemGlobals before it stores the new value.
    const ExtraContent extra = StemGlobals::extraContent;
    sl().get<PlayerController>().closePlayer(StemGlobals::category, extra.subject);
    open(extra);
}

// Narrows the class content down to the entry of this extra category, an object keyed by subject
// id that subjectMember() searches. When the entry is missing, an empty object replaces the old
// one, so no subject of an earlier category can be found.
void StemCubit::fetchCategory()
{
    try {
        boost::json::object extras;
        const auto *classContent = ContentMgr::extractContent(ContentMgr::classMap);
        if (classContent && classContent->is_object()) {
            const auto *all = classContent->get_object().if_contains("extra_content");
            const auto *mine = (all && all->is_object()) ? all->get_object().if_contains(Json::toJson(StemGlobals::extraContent.categoryId)) : nullptr;
            // A deep copy on the default memory resource, independent of the class map it was
            // taken from.
            if (mine && mine->is_object())
                extras = boost::json::object(mine->get_object(), boost::json::storage_ptr());
        }
        ContentMgr::extraContents = std::move(extras);
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << "STEM extra content:" << failureText(e);
    }
    // Placed after the try block so that it runs after a failure too; the sidebar then still gets
    // a state from the chapter load.
    fetchChapters(); // runs on its own
}

QCoro::Task<> StemCubit::fetchChapters()
{
    const PageTicket page(this, m_page);
    try {
        go(StemChapterLoadingState{});
        co_await Clock::instance().delay(kLoadWaitMs);
        if (!page.current())
            co_return;
        // A subject without an entry is a failure, whereas an entry with an empty list is a valid
        // answer that leads to StemNoChapterState.
        const auto *member = subjectMember(StemGlobals::extraContent.subject.id);
        if (!member)
            throw Failure(Bilingual::chapterError());
        const QList<ChapterData> chapters = ContentBrowsing::chaptersFrom(chapterListOf(*member));
        if (chapters.isEmpty())
            go(StemNoChapterState{});
        else
            go(StemChapterState{chapters, chapters.first()});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "STEM chapters:" << failureText(e);
        if (page.current())
            go(StemChapterFailedState{});
    }
}

// Reads the same subject list as fetchChapters(), this time for its items. The arguments are taken
// by value so that the coroutine frame keeps them during the wait, even if StemGlobals changes.
QCoro::Task<> StemCubit::fetchExtraContentData(QString categoryId, CategoryMimeTypes kind, QString subjectId)
{
    const PageTicket page(this, m_page);
    try {
        go(StemContentLoadingState{});
        co_await Clock::instance().delay(kLoadWaitMs);
        if (!page.current())
            co_return;
        if (!subjectMember(StemGlobals::extraContent.subject.id))
            throw Failure(Bilingual::categoryDataNotFound());
        const auto *member = subjectMember(subjectId);
        if (!member)
            throw Failure(Bilingual::categoryDataNotFound());
        go(StemContentState{ContentBrowsing::contentFrom(chapterListOf(*member), kind, categoryId)});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "STEM content:" << failureText(e);
        if (page.current())
            go(StemContentFailedState{});
    }
}

// One answer serves both sidebar and content area, so this path has no content load of its own.
// When there are no chapters or the request fails, go() sets the content area along with the
// sidebar.
QCoro::Task<> StemCubit::fetchOnline(QString categoryId, CategoryMimeTypes kind)
{
    const PageTicket page(this, m_page);
    try {
        go(StemChapterLoadingState{});
        const ExtraContent &extra = StemGlobals::extraContent;
        const boost::json::array data = co_await ContentBrowsing::fetchContentData(extra.categoryId, extra.subject.id, extra.categoryId);
        if (!page.current())
            co_return;
        const QList<ChapterData> chapters = ContentBrowsing::chaptersWithIdsFrom(data);
        if (chapters.isEmpty()) {
            go(StemNoChapterState{});
            co_return;
        }
        // Built before either state is emitted: if this throws, the page goes straight to failed
        // without showing chapters first. Chapters are then emitted ahead of the items, whose
        // heading needs the selected chapter.
        const QList<Content> items = ContentBrowsing::contentFrom(data, kind, categoryId);
        go(StemChapterState{chapters, chapters.first()});
        go(StemContentState{items});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "STEM online content:" << failureText(e);
        if (page.current())
            go(StemChapterFailedState{});
    }
}

// Looks the tabs up in two steps, by category id and then by subject id, down to a list of
// sub-category ids. A missing step is a failure; an empty list is not, and ends the load after the
// empty tabs are shown.
QCoro::Task<> StemCubit::fetchCategories()
{
    const PageTicket page(this, m_page);
    try {
        const auto *byCategory = ContentMgr::extSubCatOnline.if_contains(Json::toJson(StemGlobals::category.id));
        if (!byCategory || !byCategory->is_object())
            throw Failure(QStringLiteral("No sub-categories for ") + StemGlobals::category.id);
        const auto *ids = byCategory->get_object().if_contains(Json::toJson(StemGlobals::extraContent.subject.id));
        if (!ids || !ids->is_array())
            throw Failure(QStringLiteral("No sub-categories for subject ") + StemGlobals::extraContent.subject.id);
        QList<Category> categories;
        // Entries that are not strings are skipped without failing the whole list.
        for (const auto &id : ids->get_array())
            if (id.is_string())
                categories.append(Category::fromId(Json::toQString(id.get_string())));
        categories = categorySort(categories);
        StemGlobals::categoryList = categories;
        go(StemCategories{categories});
        if (categories.isEmpty())
            co_return;
        // Must happen before the wait below: open() starts the chapter load as soon as this
        // coroutine first suspends, and that load reads the category set here.
        StemGlobals::category = categories.first();
        StemGlobals::selectedMime = getCategoryMime(categories.first().id);
        co_await Clock::instance().delay(kLoadWaitMs);
        if (!page.current())
            co_return;
        fetchDataWithCategoryID(categories.first().id, StemGlobals::selectedMime); // runs on its own
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "STEM sub-categories:" << failureText(e);
        if (page.current())
            go(StemCategoryFailedState{});
    }
}

// Serves both the opening of the page and a tab change. It asks for whatever StemGlobals::category
// holds at the call, so the caller sets that first.
QCoro::Task<> StemCubit::fetchSubStemChapters()
{
    const PageTicket page(this, m_page);
    try {
        const ExtraContent &extra = StemGlobals::extraContent;
        const boost::json::array data = co_await ContentBrowsing::fetchContentData(extra.categoryId, extra.subject.id, StemGlobals::category.id);
        if (!page.current())
            co_return;
        const QList<ChapterData> chapters = ContentBrowsing::chaptersFrom(data);
        if (chapters.isEmpty())
            go(StemNoChapterState{});
        else
            go(StemChapterState{chapters, chapters.first()});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "STEM sub-category chapters:" << failureText(e);
        if (page.current())
            go(StemChapterFailedState{});
    }
}

QCoro::Task<> StemCubit::fetchDataWithCategoryID(QString categoryId, CategoryMimeTypes kind)
{
    const PageTicket page(this, m_page);
    try {
        go(StemContentLoadingState{});
        const boost::json::array data = co_await ContentBrowsing::fetchContentData(categoryId, StemGlobals::extraContent.subject.id, categoryId);
        if (!page.current())
            co_return;
        // Items are built for these three kinds only. For another kind, such as audio, the answer
        // is fetched but an empty list is emitted, and go() then shows the current chapter again.
        const bool formed = kind == CategoryMimeTypes::video || kind == CategoryMimeTypes::pdf || kind == CategoryMimeTypes::assessment;
        go(StemContentState{formed ? ContentBrowsing::contentFrom(data, kind, categoryId) : QList<Content>{}});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "STEM sub-category content:" << failureText(e);
        if (page.current())
            go(StemContentFailedState{});
    }
}

void StemCubit::updateSelectedChapter(const ChapterData &chapter)
{
    // Stored here because go() records the chapter for StemChapterState only, not for this state.
    StemGlobals::selectedChapterData = chapter;
    go(StemUpdateChapterState{chapter});
}

QCoro::Task<> StemCubit::handleTabChange(Category category)
{
    const PageTicket page(this, m_page);
    // Comes before the category is replaced, so the player is closed with the category of the tab
    // being left.
    sl().get<PlayerController>().closePlayer(StemGlobals::category, StemGlobals::extraContent.subject); // not awaited here
    go(StemContentLoadingState{});
    StemGlobals::category = category;
    StemGlobals::selectedMime = getCategoryMime(category.id);
    co_await Clock::instance().delay(kTabWaitMs);
    if (!page.current())
        co_return;
    const CategoryMimeTypes kind = StemGlobals::selectedMime;
    if (isOnline()) {
        // An assessment tab loads no chapters, so the sidebar keeps the ones it has. For other
        // kinds the chapter request starts after 300 ms and the item request after 600 ms.
        if (kind != CategoryMimeTypes::assessment)
            fetchSubStemChapters(); // runs on its own
        co_await Clock::instance().delay(kTabWaitMs);
        if (!page.current())
            co_return;
        co_await fetchDataWithCategoryID(category.id, kind);
    } else {
        co_await fetchExtraContentData(category.id, kind, StemGlobals::extraContent.subject.id);
    }
}

// A row outside the list is ignored, so a late click on a list that has since shrunk does nothing.
void StemCubit::selectChapter(int row)
{
    const auto &chapters = m_view.chapters()->chapters();
    if (row >= 0 && row < chapters.size())
        updateSelectedChapter(chapters[row].copyWith(row));
}

// Picking the tab that is already selected returns early; otherwise it would close the player and
// load the same items again.
void StemCubit::selectTab(int row)
{
    const auto &categories = m_view.categories()->categories();
    if (row < 0 || row >= categories.size() || row == m_view.selectedTab())
        return;
    m_view.selectTab(row);
    handleTabChange(categories[row]);
}

void StemCubit::tapListTile(int row) { tapListTileLater(row); }

// With taps at 0 and 200 ms, the first wakes at 300 ms, finds serial 2 instead of its own 1 and
// stops; the second opens its item at 500 ms. The row is looked up only then, in the list shown at
// that moment.
QCoro::Task<> StemCubit::tapListTileLater(int row)
{
    // A tap cancels one still waiting: two quick taps open only the second item.
    const int serial = ++m_tapSerial;
    co_await Clock::instance().delay(kTapDebounceMs);
    if (serial != m_tapSerial)
        co_return;
    openTile(row, true);
}

void StemCubit::tapTabTile(int row) { openTile(row, false); }

// Decides by item kind and by where the tap came from. Videos and PDFs open from both places,
// audio and web pages from the single list only, assessments from the tab page only. Other kinds
// do nothing.
void StemCubit::openTile(int row, bool listTile)
{
    // A local copy of the list: item refers into it and stays valid whatever the calls below do to
    // the view.
    const QList<Content> shown = m_view.shown();
    if (row < 0 || row >= shown.size())
        return;
    const Content &item = shown[row];
    const ExtraContent &extra = StemGlobals::extraContent;
    auto &player = sl().get<PlayerController>();
    switch (item.mime) {
    case CategoryMimeTypes::video: {
        // Online this is false for both sources. Offline, a tab tile always passes true, while a
        // list tile does so only with autoplay switched on.
        const bool withList = listTile ? (player.autoplay() && !isOnline()) : !isOnline();
        player.tapVideo(shown, row, StemGlobals::category, extra.subject, withList);
        break;
    }
    case CategoryMimeTypes::pdf:
        ContentOpening::openDocument(item, StemGlobals::category, extra.subject);
        break;
    case CategoryMimeTypes::audio:
        if (listTile) {
            const auto tiles = m_view.tiles()->tiles();
            // The tile list is checked separately, as its length need not match the shown items;
            // without a tile the picture is left empty.
            ContentOpening::openAudio(item, row < tiles.size() ? tiles[row].thumbnail : QString(), QColor::fromRgba(extra.subject.color),
                                      StemGlobals::category, extra.subject);
        }
        break;
    case CategoryMimeTypes::html:
        if (listTile)
            ContentOpening::openWebView(item, StemGlobals::category, extra.subject);
        break;
    case CategoryMimeTypes::assessment:
        if (!listTile) {
            if (item.categoryID.contains(QLatin1String("practice")))
                ContentOpening::openPractice(item, extra.subject);
            else
                ContentOpening::openTests(item);
        }
        break;
    default:
        break;
    }
}

void StemCubit::closePlayer() { sl().get<PlayerController>().closePlayer(StemGlobals::category, StemGlobals::extraContent.subject); }

#include "moc_StemCubit.cpp"
