/*
 * Runs searches as coroutines and turns their outcome into what the search screen shows. States
 * pass through go, which adjusts the display, emits the state and, for a result, fills the view
 * from the last result narrowed by the filter. Changing the filter rebuilds the view from that
 * same kept result, without a new search. The counter m_search ties the parts together: a new
 * search or a cleared text raises it, and a coroutine that finds it changed after a wait shows
 * nothing. Signals from the router and from the search text drive closing and resetting.
 */
#include "state/search/SearchCubit.h"

#include "models/category/CategoryTable.h"
#include "services/manager/SearchIndex.h"
#include "state/browse/ContentOpening.h"
#include "state/player/PlayerController.h"
#include "state/router/AppRouter.h"
#include "state/search/SearchGlobals.h"
#include "state/shell/MessageBar.h"
#include "util/Clock.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "util/ServiceLocator.h"

#include <QColor>

#include <algorithm>
#include <type_traits>

const QString SearchCubit::kEmptyQuery = QStringLiteral("Type a search query first before hitting search");

namespace {

constexpr HexColor::Argb kResultSubjectColor = 0xFF666666;

// What the players record a search result under: the item's own subject and category.
Subject subjectOf(const Content &item)
{
    return Subject{QString(), item.subjectName, QString(), item.subjectID, kResultSubjectColor};
}

Category categoryOf(const Content &item) { return Category{std::nullopt, item.categoryID, getLabelFromCategory(item.categoryID)}; }

} // namespace

SearchCubit::SearchCubit(QObject *parent) : CubitBase(parent), StateStore(SearchInitialState{})
{
    connect(&sl().get<SearchGlobals>(), &SearchGlobals::searchTextChanged, this, &SearchCubit::onSearchTextChanged);
    connect(&sl().get<AppRouter>(), &AppRouter::stackChanged, this, &SearchCubit::onRoutesChanged);
    // Picks up a search route already on the stack when this holder is created; otherwise its
    // leaving could go unnoticed. It cannot close the screen here, as m_searchRouted is still
    // false.
    onRoutesChanged();
}

void SearchCubit::onRoutesChanged()
{
    const auto &stack = sl().get<AppRouter>().stack();
    const bool routed = std::ranges::any_of(stack, [](const RouteEntry &entry) { return entry.route == Route::Search; });
    // True just at the change that removes the last search entry. A screen pushed above the search
    // keeps the entry on the stack, so text, filter and results survive it.
    const bool left = m_searchRouted && !routed;
    m_searchRouted = routed;
    if (left)
        closeScreen();
}

void SearchCubit::go(State next)
{
    try {
        std::visit(
            [this](const auto &s) {
                using S = std::decay_t<decltype(s)>;
                // Starts from the current display, so a refusal leaves the body alone. A result
                // leaves it too: whether it becomes Results or NotFound depends on the filter, and
                // showResult settles that later.
                Display display = m_display;
                if constexpr (std::is_same_v<S, SearchInitialState>)
                    display = Idle;
                else if constexpr (std::is_same_v<S, SearchLoadingState>)
                    display = Searching;
                else if constexpr (std::is_same_v<S, SearchResultState>)
                    m_last = s.result;
                else if constexpr (std::is_same_v<S, SearchValidationErrorState>)
                    sl().get<MessageBar>().show(s.message);
                if (display != m_display) {
                    m_display = display;
                    Q_EMIT displayChanged();
                }
            },
            next);
        // Noted before next is moved from in the line below.
        const bool result = std::holds_alternative<SearchResultState>(next);
        emitState(std::move(next));
        if (result)
            showResult();
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Search state not emitted:" << failureText(e);
    }
}

QCoro::Task<> SearchCubit::searchWithQuery()
{
    const QString query = sl().get<SearchGlobals>().searchText().trimmed();
    if (query.isEmpty()) {
        // No search starts, so none is overtaken: one still running shows its result.
        qCWarning(lcState).noquote() << "Search:" << kEmptyQuery;
        go(SearchValidationErrorState{kEmptyQuery});
        co_return;
    }
    const quint64 search = ++m_search;
    try {
        go(SearchLoadingState{});
        // The loading wait runs while the search map is made ready (usually it is already).
        auto wait = Clock::instance().delay(kLoadingWaitMs);
        auto searchMap = co_await SearchIndex::merged();
        // The loading state lasts as long as the slower of the two: a map ready after 50 ms still
        // waits for the 200, and one that takes 500 ms adds no further wait.
        co_await wait;
        // If this search took number 3 and a newer one has made the counter 4, it ends here and
        // spares the matching.
        if (search != m_search)
            co_return;
        SearchResultsParser parser(searchMap, query);
        auto result = co_await parser.parseSearchResultsInBackground();
        // Checked a second time because the pupil can type or search again while the worker is
        // matching.
        if (search != m_search) {
            qCInfo(lcState) << "A newer search replaced this one; its result is dropped";
            co_return;
        }
        go(SearchResultState{std::move(result)});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Search:" << failureText(e);
        // An overtaken search still logs its failure, but must not put its message over the newer
        // search.
        if (search == m_search)
            go(SearchValidationErrorState{failureText(e)});
    }
}

void SearchCubit::onSearchTextChanged()
{
    // Typing alone starts nothing; just an emptied text resets the screen.
    if (!sl().get<SearchGlobals>().searchText().isEmpty())
        return;
    ++m_search;
    go(SearchInitialState{});
}

void SearchCubit::openScreen()
{
    sl().get<SearchGlobals>().getAllSubjects();
    if (!is<SearchInitialState>())
        go(SearchInitialState{});
}

void SearchCubit::closeScreen()
{
    closeVideo();
    resetFilter();
    // Clearing the text puts the holder back to its start (onSearchTextChanged).
    sl().get<SearchGlobals>().setSearchText(QString());
    // setSearchText stays silent when the text is already empty, for example after a blank search
    // was refused, so onSearchTextChanged has not run and the reset is done here.
    if (!is<SearchInitialState>()) {
        ++m_search;
        go(SearchInitialState{});
    }
}

// An item must pass both filters. With subject A and category "books" chosen, the group of subject
// B is skipped whole, and a group of A with 5 items, 2 of them books, keeps those 2. A group left
// without items is dropped, so the view gets no empty subject.
ContentGroups SearchCubit::narrowed() const
{
    if (!filtered())
        return m_last.subjectGroup;
    ContentGroups groups;
    for (const auto &[subjectId, items] : m_last.subjectGroup) {
        if (!m_filterSubjects.isEmpty() && !m_filterSubjects.contains(subjectId))
            continue;
        QList<Content> kept;
        for (const auto &item : items)
            if (m_filterCategories.isEmpty() || m_filterCategories.contains(item.categoryID))
                kept.append(item);
        if (!kept.isEmpty())
            groups.append({subjectId, kept});
    }
    return groups;
}

void SearchCubit::showResult()
{
    const ContentGroups groups = narrowed();
    m_view.setResult(groups, sl().get<SearchGlobals>());
    // NotFound also covers a search that had hits which the filter hides; m_last keeps them, so a
    // reset brings them back.
    const Display display = groups.isEmpty() ? NotFound : Results;
    if (display != m_display) {
        m_display = display;
        Q_EMIT displayChanged();
    }
}

void SearchCubit::selectLine(int line) { m_view.selectLine(line); }

void SearchCubit::tapTile(int group, int row)
{
    const ContentTileData *tile = m_view.tile(group, row);
    if (!tile)
        return;
    const Content &item = tile->content;
    const Subject subject = subjectOf(item);
    const Category category = categoryOf(item);
    switch (item.mime) {
    case CategoryMimeTypes::video: {
        // A search result plays on its own: the results are no playlist.
        sl().get<PlayerController>().tapVideo({item}, 0, category, subject, false);
        // Kept as a copy, because item refers into the view's tile and the results may be rebuilt
        // while the dialog is open.
        m_videoItem = item;
        Q_EMIT videoRequested(item.topicName);
        break;
    }
    case CategoryMimeTypes::pdf:
        ContentOpening::openDocument(item, category, subject);
        break;
    case CategoryMimeTypes::audio:
        ContentOpening::openAudio(item, tile->thumbnail, QColor::fromRgba(kResultSubjectColor), category, subject);
        break;
    case CategoryMimeTypes::assessment:
        // Practice and tests share one mime type, so the category id decides between them.
        if (item.categoryID == QLatin1String("practice"))
            ContentOpening::openPractice(item, subject);
        else
            ContentOpening::openTests(item);
        break;
    case CategoryMimeTypes::html:
        ContentOpening::openWebView(item, category, subject);
        break;
    default:
        break;
    }
}

void SearchCubit::closeVideo()
{
    if (m_videoItem.isEmpty())
        return;
    // Emptied before the player closes, so a second call, such as closeScreen after the dialog has
    // gone, returns early and does not record the viewing twice.
    const Content item = std::exchange(m_videoItem, Content{});
    sl().get<PlayerController>().closePlayer(categoryOf(item), subjectOf(item));
}

void SearchCubit::applyFilter(const QStringList &subjectIds, const QStringList &categoryIds)
{
    m_filterSubjects = subjectIds;
    m_filterCategories = categoryIds;
    Q_EMIT filterChanged();
    // While the body is idle or searching, m_last is empty or belongs to an earlier search and
    // must not reappear. The new filter then takes effect when the next result arrives.
    if (m_display == Results || m_display == NotFound)
        showResult();
}

void SearchCubit::resetFilter()
{
    if (!filtered())
        return;
    m_filterSubjects.clear();
    m_filterCategories.clear();
    Q_EMIT filterChanged();
    if (m_display == Results || m_display == NotFound)
        showResult();
}

#include "moc_SearchCubit.cpp"
