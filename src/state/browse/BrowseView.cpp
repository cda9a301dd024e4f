/*
 * Holds what a browsing page shows: the chapter sidebar, the selected tab and the content tiles,
 * each with its own change signal. The items last set stay whole in m_lastList; refilter() derives
 * the shown items, the tiles and the content mode from them, so another chapter can be shown
 * without setting the items again.
 */
#include "state/browse/BrowseView.h"

#include "state/browse/ContentBrowsing.h"

BrowseView::BrowseView(QObject *parent) : QObject(parent) {}

void BrowseView::reset()
{
    m_sidebarMode = SidebarLoading;
    m_chapters.setChapters({});
    m_sidebarChapter = {};
    m_categories.setCategories({});
    m_selectedTab = 0;
    m_contentMode = ContentLoading;
    m_lastList.clear();
    m_shown.clear();
    m_contentChapter = {};
    m_tiles.setTiles({});
    // The signals come after every field above is cleared, so their handlers do not see old tiles
    // beside a new sidebar.
    Q_EMIT sidebarChanged();
    Q_EMIT selectedTabChanged();
    Q_EMIT contentChanged();
}

void BrowseView::setCategories(const QList<Category> &categories)
{
    m_categories.setCategories(categories);
    selectTab(0);
}

void BrowseView::selectTab(int index)
{
    m_selectedTab = index;
    Q_EMIT selectedTabChanged();
}

void BrowseView::setSidebarMode(SidebarMode mode)
{
    m_sidebarMode = mode;
    Q_EMIT sidebarChanged();
}

void BrowseView::setChapters(const QList<ChapterData> &chapters)
{
    m_chapters.setChapters(chapters);
    // The first chapter starts out selected; it is set before setSidebarMode, which emits the
    // signal for both changes.
    m_sidebarChapter = chapters.isEmpty() ? ChapterData{} : chapters.first();
    setSidebarMode(SidebarChapters);
}

void BrowseView::pickSidebarChapter(const ChapterData &chapter)
{
    m_sidebarChapter = chapter;
    // A chapter picked while the list shows: the list stays, only the shading moves.
    if (m_sidebarMode == SidebarLoading)
        m_sidebarMode = SidebarChapters;
    Q_EMIT sidebarChanged();
}

void BrowseView::setContentMode(ContentMode mode)
{
    m_contentMode = mode;
    Q_EMIT contentChanged();
}

void BrowseView::setContent(const QList<Content> &items, const QString &chapterName)
{
    m_lastList = items;
    // With no items the previous chapter is kept, and refilter() uses its name to choose between
    // ContentNotAvailable and ContentEmpty.
    if (!items.isEmpty())
        m_contentChapter = ChapterData{QString(), 0, chapterName.isEmpty() ? items.first().topicName : chapterName};
    refilter();
}

void BrowseView::showChapter(const ChapterData &chapter)
{
    m_contentChapter = chapter;
    refilter();
}

void BrowseView::refilter()
{
    // The filter works from the full list, not from m_shown, so items hidden for one chapter come
    // back for the next.
    m_shown = m_filterByChapter ? ContentBrowsing::ofChapter(m_lastList, m_contentChapter.name) : m_lastList;
    QList<ContentTileData> tiles;
    for (qsizetype i = 0; i < m_shown.size(); ++i)
        tiles.append(m_thumbnailer ? m_thumbnailer(m_shown[i], int(i)) : ContentTileData{m_shown[i], {}, 0, 0});
    m_tiles.setTiles(tiles);
    // An empty result counts as not available only when that setting is on and the chapter has a
    // name; after reset() it has none, so the mode is ContentEmpty.
    if (!m_shown.isEmpty())
        m_contentMode = ContentTiles;
    else if (m_notAvailableMessage && !m_contentChapter.name.isEmpty())
        m_contentMode = ContentNotAvailable;
    else
        m_contentMode = ContentEmpty;
    Q_EMIT contentChanged();
}

#include "moc_BrowseView.cpp"
