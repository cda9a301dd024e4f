/*
 * Runs the subject page: it loads the category tabs, the sidebar chapters and the content of a
 * tab, from ContentMgr::subjectsDt offline or from the content service online. Each result goes
 * through go(), which first brings m_view up to date and then emits the state. The loads share
 * their choices through SubjectGlobals, so subject, category and kind must be set before a load or
 * the view reads them. Opening and closing both raise m_page; a load takes a PageTicket when it
 * starts and checks it after waiting, so that it emits nothing for a page that is gone.
 */
#include "state/subject/SubjectCubit.h"

#include "config/ConfigReader.h"
#include "models/category/CategoryTable.h"
#include "services/content/ContentImages.h"
#include "services/manager/ContentMgr.h"
#include "state/browse/ContentBrowsing.h"
#include "state/browse/ContentOpening.h"
#include "state/dashboard/ExtraContent.h"
#include "state/player/PlayerController.h"
#include "state/router/AppRouter.h"
#include "state/subject/SubjectGlobals.h"
#include "texts/Bilingual.h"
#include "util/Clock.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"
#include "util/ServiceLocator.h"

#include <boost/json.hpp>

#include <type_traits>

namespace {

bool isOnline() { return ConfigReader::config().appType == AppType::online; }

} // namespace

SubjectCubit::SubjectCubit(QObject *parent) : CubitBase(parent), StateStore(SubjectInitialState{})
{
    // The function captures nothing and reads SubjectGlobals when it is called, so the subject and
    // the selected kind must be in place before content is handed to the view.
    m_view.setThumbnailer([](const Content &content, int position) {
        const CategoryMimeTypes kind = SubjectGlobals::selectedMime;
        const QSize size = getImageSize(kind);
        const QString thumbnail = isOnline() ? content.thumbnail : getListImageSource(position, kind, SubjectGlobals::subject.id);
        return ContentTileData{content, thumbnail, size.width(), size.height()};
    });
}

QString SubjectCubit::subjectName() const { return SubjectGlobals::subject.name; }
QString SubjectCubit::subjectIcon() const { return SubjectGlobals::subject.icon; }
// fromRgba keeps the alpha byte of the stored value: the default 0xFF666666 gives an opaque grey.
QColor SubjectCubit::subjectColor() const { return QColor::fromRgba(SubjectGlobals::subject.color); }

QString SubjectCubit::chapterCountLine() const
{
    // The count is padded to at least two digits: 5 gives "05", 12 stays "12" and 100 is not cut.
    return QStringLiteral("%1 %2").arg(m_view.chapterCount(), 2, 10, QLatin1Char('0')).arg(Bilingual::chapter());
}

bool SubjectCubit::showAutoplay() const { return !isOnline(); }

// The view is updated before emitState() because properties such as chapterCountLine are notified
// by stateChanged but read from m_view; the other way round, listeners would read the old count.
// `next` is only read during the visit and moved afterwards.
void SubjectCubit::go(State next)
{
    // The page parts that each state rebuilds.
    std::visit(
        [this](const auto &s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, SubjectCategories>) {
                m_view.setCategories(s.categories);
                // Without a category no content load follows.
                if (s.categories.isEmpty())
                    m_view.setContentMode(BrowseView::ContentNone);
            } else if constexpr (std::is_same_v<S, SubjectCategoryFailedState>) {
                m_view.setContentMode(BrowseView::ContentFailed);
            } else if constexpr (std::is_same_v<S, SubjectChapterState>) {
                // The first chapter becomes the selected one here, and the content state later
                // passes its name to the view. A chapter state therefore has to come before the
                // content it belongs to.
                SubjectGlobals::selectedChapterData = s.first;
                m_view.setChapters(s.chapters);
            } else if constexpr (std::is_same_v<S, SubjectNoChapterState>) {
                m_view.setSidebarMode(BrowseView::SidebarNoChapters);
                // fetchChapters() leaves the flag false, so a missing sidebar does not disturb
                // content that is loading on its own; only the content load itself may end the
                // content area.
                if (s.contentLoadEnded)
                    m_view.setContentMode(BrowseView::ContentNone);
            } else if constexpr (std::is_same_v<S, SubjectChapterFailedState>) {
                m_view.setSidebarMode(BrowseView::SidebarFailed);
            } else if constexpr (std::is_same_v<S, SubjectUpdateChapterState>) {
                m_view.pickSidebarChapter(s.chapter);
                // Only video content is narrowed to the picked chapter; for other kinds the filter
                // is switched off. It is set before showChapter() so that the new chapter meets
                // the right setting.
                m_view.setFilterByChapter(SubjectGlobals::selectedMime == CategoryMimeTypes::video);
                m_view.showChapter(s.chapter);
            } else if constexpr (std::is_same_v<S, SubjectContentLoadingState>) {
                m_view.setContentMode(BrowseView::ContentLoading);
            } else if constexpr (std::is_same_v<S, SubjectContentFailedState>) {
                m_view.setContentMode(BrowseView::ContentFailed);
            } else if constexpr (std::is_same_v<S, SubjectContentState>) {
                m_view.setFilterByChapter(SubjectGlobals::selectedMime == CategoryMimeTypes::video);
                m_view.setContent(s.items, SubjectGlobals::selectedChapterData.name);
            }
        },
        next);
    emitState(std::move(next));
}

void SubjectCubit::openPage(const QVariantMap &subject) { open(subjectFromVariant(subject)); }

// Sets up the page and loads it in order. Offline, counted from the moment the tabs appear, the
// first tab is selected after about 250 ms, its load starts at about 650 ms, and content and
// chapters both arrive at about 1050 ms, as each waits another 400 ms.
QCoro::Task<> SubjectCubit::open(Subject subject)
{
    // Raised first, so loads still waiting for an earlier page no longer count as current, even if
    // that page was not closed.
    ++m_page;
    m_routeWatch.watchTop(Route::Subject);
    SubjectGlobals::reset();
    SubjectGlobals::subject = subject;
    m_view.reset();
    Q_EMIT pageChanged();
    // Taken after the increment, so it stands for this page and not the previous one.
    const PageTicket page(this, m_page);
    // Has to run before fetchCategories(), which offline reads its tabs from the keys of
    // subjectsDt.
    if (!isOnline())
        initSubject();
    // Awaited because fetchChapters() depends on the category list and selected kind set in here.
    // A failure is caught inside, so the chapters are tried even then.
    co_await fetchCategories();
    if (!page.current())
        co_return;
    co_await fetchChapters();
}

void SubjectCubit::closePage()
{
    // The watch calls this very method, so it is stopped before anything is torn down.
    m_routeWatch.stop();
    ++m_page;
    // A lesson still loaded is recorded and stops with its page.
    sl().get<PlayerController>().closePlayer(SubjectGlobals::selectedCategory, SubjectGlobals::subject);
    // Comes after closePlayer(), which still needs the category and subject that the reset below
    // clears.
    ContentMgr::subjectsDt = boost::json::object();
    SubjectGlobals::reset();
    Q_EMIT pageChanged();
}

// Picks the open subject's object out of the class content; its keys are category ids and its
// values the chapter lists. If the content, its "subjects" or this subject is absent or not an
// object, the result is an empty object and the page gets no tabs.
void SubjectCubit::initSubject()
{
    try {
        const auto *classContent = ContentMgr::extractContent(ContentMgr::classMap);
        boost::json::object subjects;
        if (classContent && classContent->is_object()) {
            const auto *all = classContent->get_object().if_contains("subjects");
            const auto *mine = (all && all->is_object()) ? all->get_object().if_contains(Json::toJson(SubjectGlobals::subject.id)) : nullptr;
            // Copies into the default memory resource, so the subject's data does not depend on
            // the storage that holds the class content.
            if (mine && mine->is_object())
                subjects = boost::json::object(mine->get_object(), boost::json::storage_ptr());
        }
        ContentMgr::subjectsDt = std::move(subjects);
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << "initSubject:" << failureText(e);
    }
}

// Turns category ids into sorted tabs, shows them, then selects the first and starts its content
// load. The ticket is checked after each wait, before SubjectGlobals is written, so an old page
// cannot overwrite the values of a new one.
QCoro::Task<> SubjectCubit::fetchCategories()
{
    const PageTicket page(this, m_page);
    try {
        QStringList ids;
        if (isOnline()) {
            // Online a subject without a list counts as a failure, while offline an empty subject
            // simply yields an empty tab list; the two end in different states.
            const auto *list = ContentMgr::subjectCategoriesOnline.if_contains(Json::toJson(SubjectGlobals::subject.id));
            if (!list || !list->is_array())
                throw Failure(QStringLiteral("No categories for subject ") + SubjectGlobals::subject.id);
            // Entries that are not strings are skipped, so one bad id does not cost the whole
            // list.
            for (const auto &id : list->get_array())
                if (id.is_string())
                    ids.append(Json::toQString(id.get_string()));
        } else {
            for (const auto &member : ContentMgr::subjectsDt)
                ids.append(QString::fromUtf8(member.key().data(), qsizetype(member.key().size())));
        }
        QList<Category> categories;
        for (const QString &id : ids)
            categories.append(Category::fromId(id));
        // Sorted before it is stored or shown, so that the tab selected below is the leftmost in
        // tab order and not the first in the source.
        categories = categorySort(categories);
        SubjectGlobals::categoryList = categories;
        go(SubjectCategories{categories});
        co_await Clock::instance().delay(kTabsWaitMs);
        // With no categories go() has already set the content area to none, and first() below
        // needs a non-empty list.
        if (!page.current() || categories.isEmpty())
            co_return;
        SubjectGlobals::selectedCategory = categories.first();
        SubjectGlobals::selectedMime = getCategoryMime(categories.first().id);
        co_await Clock::instance().delay(kLoadWaitMs);
        if (!page.current())
            co_return;
        // Not awaited, so open() moves on to the chapters while this load is still waiting.
        fetchDataWithCategoryID(categories.first().id, SubjectGlobals::selectedMime, SubjectGlobals::subject); // runs on its own
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Subject categories:" << failureText(e);
        if (page.current())
            go(SubjectCategoryFailedState{});
    }
}

// Fills the sidebar, whose chapters come from a video category even when another kind of tab is
// selected.
QCoro::Task<> SubjectCubit::fetchChapters()
{
    const PageTicket page(this, m_page);
    try {
        Category chapterCategory;
        if (SubjectGlobals::selectedMime == CategoryMimeTypes::video) {
            chapterCategory = SubjectGlobals::selectedCategory;
        } else {
            // Takes the first video category in tab order: with tabs of kinds pdf, video,
            // assessment and the pdf tab selected, the second tab supplies the chapters.
            for (const auto &category : SubjectGlobals::categoryList) {
                if (getCategoryMime(category.id) == CategoryMimeTypes::video) {
                    chapterCategory = category;
                    break;
                }
            }
        }
        if (SubjectGlobals::selectedMime != CategoryMimeTypes::video && !isOnline() && chapterCategory.id.isEmpty()) {
            go(SubjectNoChapterState{});
            co_return;
        }
        boost::json::array chapters;
        if (isOnline()) {
            chapters = co_await ContentBrowsing::fetchContentData(QStringLiteral("subjects"), SubjectGlobals::subject.id, chapterCategory.id);
        } else {
            co_await Clock::instance().delay(kLoadWaitMs);
            // The pointer leads into shared data that closePage() replaces, so the array is copied
            // out below with no wait in between. If the page closed during the delay, the lookup
            // misses and throws, and the handler logs it without emitting.
            const auto *list = ContentMgr::subjectsDt.if_contains(Json::toJson(chapterCategory.id));
            if (!list)
                throw Failure(Bilingual::chapterError());
            if (!list->is_array())
                throw Failure(QStringLiteral("The chapters of %1 are not a list").arg(chapterCategory.id));
            chapters = list->get_array();
        }
        if (!page.current())
            co_return;
        const QList<ChapterData> list = ContentBrowsing::chaptersFrom(chapters);
        // first() must not be called on an empty list, so that case gets its own state.
        if (list.isEmpty())
            go(SubjectNoChapterState{});
        else
            go(SubjectChapterState{list, list.first()});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Subject chapters:" << failureText(e);
        if (page.current())
            go(SubjectChapterFailedState{});
    }
}

// Loads one category's content. The arguments are taken by value because the coroutine outlives
// the call that started it: references to SubjectGlobals or to a caller's list could change or
// dangle during the waits.
QCoro::Task<> SubjectCubit::fetchDataWithCategoryID(QString categoryId, CategoryMimeTypes kind, Subject subject)
{
    const PageTicket page(this, m_page);
    try {
        go(SubjectContentLoadingState{});
        boost::json::array chapters;
        if (isOnline()) {
            chapters = co_await ContentBrowsing::fetchContentData(QStringLiteral("subjects"), subject.id, categoryId);
            if (!page.current())
                co_return;
            // Online the same answer also supplies the sidebar, so this branch emits a chapter
            // state as well; offline only the content changes here.
            const QList<ChapterData> list = ContentBrowsing::chaptersFrom(chapters, true);
            if (list.isEmpty()) {
                // The flag makes go() clear the content area too, which would otherwise stay in
                // the loading mode set at the start of this load.
                go(SubjectNoChapterState{.contentLoadEnded = true});
                co_return;
            }
            go(SubjectChapterState{list, list.first()});
        } else {
            co_await Clock::instance().delay(kLoadWaitMs);
            if (!page.current())
                co_return;
            // Looked up only after the page check, because closing a page empties subjectsDt.
            const auto *list = ContentMgr::subjectsDt.if_contains(Json::toJson(categoryId));
            if (!list)
                throw Failure(Bilingual::categoryNotFound());
            if (!list->is_array())
                throw Failure(QStringLiteral("The chapters of %1 are not a list").arg(categoryId));
            chapters = list->get_array();
        }
        // Nothing waits between the last page check and this point, so the page is still current.
        // The subject pointer refers to this coroutine's own copy.
        go(SubjectContentState{ContentBrowsing::contentFrom(chapters, kind, categoryId, &subject)});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Subject content:" << failureText(e);
        if (page.current())
            go(SubjectContentFailedState{});
    }
}

void SubjectCubit::updateSelectedChapter(const ChapterData &chapter)
{
    SubjectGlobals::selectedChapterData = chapter;
    go(SubjectUpdateChapterState{chapter});
}

// Switches to another tab. The category is a copy, since the view's list it came from may be
// rebuilt while the player closes.
QCoro::Task<> SubjectCubit::handleTabChange(Category category)
{
    const PageTicket page(this, m_page);
    // Awaited before the selection changes, so the lesson is closed under the category it was
    // played in and not under the new tab.
    co_await sl().get<PlayerController>().closePlayer(SubjectGlobals::selectedCategory, SubjectGlobals::subject);
    if (!page.current())
        co_return;
    go(SubjectContentLoadingState{});
    // Category and kind change together and before the load, because go() decides on chapter
    // filtering by the selected kind.
    SubjectGlobals::selectedCategory = category;
    SubjectGlobals::selectedMime = getCategoryMime(category.id);
    co_await fetchDataWithCategoryID(category.id, SubjectGlobals::selectedMime, SubjectGlobals::subject);
}

void SubjectCubit::selectChapter(int row)
{
    const auto &chapters = m_view.chapters()->chapters();
    // The row comes from the screen, so one outside the list, such as -1, is ignored.
    if (row >= 0 && row < chapters.size())
        updateSelectedChapter(chapters[row].copyWith(row));
}

void SubjectCubit::selectTab(int row)
{
    const auto &categories = m_view.categories()->categories();
    // Tapping the selected tab again does nothing, which avoids closing the player and reloading
    // the same content.
    if (row < 0 || row >= categories.size() || row == m_view.selectedTab())
        return;
    // The tab is marked at once, before the wait for the player in handleTabChange().
    m_view.selectTab(row);
    handleTabChange(categories[row]);
}

void SubjectCubit::tapTile(int row)
{
    // A row counts within the tiles on show, which may be narrowed to one chapter, so it must
    // index this list and not the full content. The local copy also keeps `item` valid while the
    // tap is handled.
    const QList<Content> shown = m_view.shown();
    if (row < 0 || row >= shown.size())
        return;
    const Content &item = shown[row];
    switch (item.mime) {
    case CategoryMimeTypes::video:
        // Offline the page's items are the playlist, so the next lesson follows on its own.
        sl().get<PlayerController>().tapVideo(shown, row, SubjectGlobals::selectedCategory, SubjectGlobals::subject, !isOnline());
        break;
    case CategoryMimeTypes::pdf:
        ContentOpening::openDocument(item, SubjectGlobals::selectedCategory, SubjectGlobals::subject);
        break;
    case CategoryMimeTypes::assessment:
        // Only the category id "practice" opens the practice screen; assessments of any other
        // category open as tests.
        if (item.categoryID == QLatin1String("practice"))
            ContentOpening::openPractice(item, SubjectGlobals::subject);
        else
            ContentOpening::openTests(item);
        break;
    // Items of other kinds have no screen to open here, so the tap is ignored.
    default:
        break;
    }
}

void SubjectCubit::closePlayer() { sl().get<PlayerController>().closePlayer(SubjectGlobals::selectedCategory, SubjectGlobals::subject); }

#include "moc_SubjectCubit.cpp"
