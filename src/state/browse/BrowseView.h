#pragma once

#include "state/browse/BrowseModels.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

// What the subject page and the STEM pages show, kept apart from the states that drive it: the
// sidebar (its chapters and the one picked), the category tabs, and the content area (the last
// content list, the tiles of the selected chapter and what to show instead of tiles). Each part
// changes only on the states that rebuild it; the state holder tells it which.
class BrowseView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each page's state holder has one")
    Q_PROPERTY(SidebarMode sidebarMode READ sidebarMode NOTIFY sidebarChanged)
    Q_PROPERTY(ChapterListModel *chapters READ chapters CONSTANT)
    Q_PROPERTY(QString sidebarChapterName READ sidebarChapterName NOTIFY sidebarChanged)
    Q_PROPERTY(CategoryListModel *categories READ categories CONSTANT)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(ContentMode contentMode READ contentMode NOTIFY contentChanged)
    Q_PROPERTY(ContentListModel *tiles READ tiles CONSTANT)
public:
    enum SidebarMode { SidebarLoading, SidebarChapters, SidebarNoChapters, SidebarFailed };
    Q_ENUM(SidebarMode)
    // ContentEmpty: no tiles and no message (an empty list with no chapter picked). ContentNone:
    // the page has nothing to list at all (no categories, or no chapters where the chapters and
    // the items come in one answer), which the page says instead of waiting for content that
    // will not come.
    enum ContentMode { ContentLoading, ContentFailed, ContentNotAvailable, ContentTiles, ContentEmpty, ContentNone };
    Q_ENUM(ContentMode)

    // The thumbnail (and its size) of the item at a position of the shown list.
    using Thumbnailer = std::function<ContentTileData(const Content &, int position)>;

    explicit BrowseView(QObject *parent = nullptr);

    // A new page: nothing loaded, no chapter picked.
    void reset();
    void setThumbnailer(Thumbnailer thumbnailer) { m_thumbnailer = std::move(thumbnailer); }
    // Whether the shown list is the selected chapter's items (else the whole list).
    void setFilterByChapter(bool filter) { m_filterByChapter = filter; }
    // Whether an empty shown list with a chapter picked says the content is not available.
    void setNotAvailableMessage(bool show) { m_notAvailableMessage = show; }

    void setCategories(const QList<Category> &categories);
    void selectTab(int index);

    void setSidebarMode(SidebarMode mode);
    // A new chapter list: its first chapter is picked.
    void setChapters(const QList<ChapterData> &chapters);
    void pickSidebarChapter(const ChapterData &chapter);

    void setContentMode(ContentMode mode);
    // A content list: kept when it is not empty, and the chapter shown becomes `chapterName`
    // when it has one, else the first item's chapter.
    void setContent(const QList<Content> &items, const QString &chapterName);
    // Another chapter picked: its items are shown.
    void showChapter(const ChapterData &chapter);

    SidebarMode sidebarMode() const { return m_sidebarMode; }
    ChapterListModel *chapters() { return &m_chapters; }
    int chapterCount() const { return m_chapters.count(); }
    QString sidebarChapterName() const { return m_sidebarChapter.name; }
    CategoryListModel *categories() { return &m_categories; }
    int selectedTab() const { return m_selectedTab; }
    ContentMode contentMode() const { return m_contentMode; }
    ContentListModel *tiles() { return &m_tiles; }
    const QList<Content> &shown() const { return m_shown; }
    const ChapterData &contentChapter() const { return m_contentChapter; }

Q_SIGNALS:
    void sidebarChanged();
    void selectedTabChanged();
    void contentChanged();

private:
    void refilter();

    Thumbnailer m_thumbnailer;
    bool m_filterByChapter = true;
    bool m_notAvailableMessage = true;
    SidebarMode m_sidebarMode = SidebarLoading;
    ChapterListModel m_chapters;
    ChapterData m_sidebarChapter;
    CategoryListModel m_categories;
    int m_selectedTab = 0;
    ContentMode m_contentMode = ContentLoading;
    QList<Content> m_lastList;
    QList<Content> m_shown;
    ChapterData m_contentChapter;
    ContentListModel m_tiles;
};
