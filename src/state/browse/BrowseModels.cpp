/*
 * Fills three list models from category, chapter and tile lists, and turns a thumbnail text into a
 * URL. Each setter keeps its source list for the getter and builds one row per item, with the
 * values in the order of the constructor's names, so row i matches item i of the kept list.
 */
#include "state/browse/BrowseModels.h"

#include "util/AssetBundle.h"

#include <QUrl>

CategoryListModel::CategoryListModel(QObject *parent) : ListModelBase({"categoryId", "label", "icon"}, parent) {}

void CategoryListModel::setCategories(const QList<Category> &categories)
{
    m_categories = categories;
    QList<QVariantList> rows;
    for (const auto &c : categories)
        rows.append({c.id, c.label, c.icon ? c.icon->glyph() : QString()});
    replaceRows(std::move(rows));
}

ChapterListModel::ChapterListModel(QObject *parent) : ListModelBase({"chapterId", "name", "number"}, parent) {}

void ChapterListModel::setChapters(const QList<ChapterData> &chapters)
{
    m_chapters = chapters;
    QList<QVariantList> rows;
    // The shown number is the position in the list, not a stored value: index 0 gives "01.", index
    // 9 gives "10.".
    for (qsizetype i = 0; i < chapters.size(); ++i)
        rows.append({chapters[i].chapterId, chapters[i].name, QStringLiteral("%1.").arg(i + 1, 2, 10, QLatin1Char('0'))});
    replaceRows(std::move(rows));
}

ContentListModel::ContentListModel(QObject *parent)
    : ListModelBase({"name", "kind", "thumbnail", "thumbnailWidth", "thumbnailHeight", "identity"}, parent)
{
}

void ContentListModel::setTiles(const QList<ContentTileData> &tiles)
{
    m_tiles = tiles;
    QList<QVariantList> rows;
    for (const auto &t : tiles)
        rows.append({t.content.name, categoryMimeTypeName(t.content.mime), thumbnailUrl(t.thumbnail).toString(), t.width, t.height,
                     t.content.identity()});
    replaceRows(std::move(rows));
}

QUrl thumbnailUrl(const QString &thumbnail)
{
    if (thumbnail.isEmpty())
        return {};
    // Tested before "assets", so a web address whose path holds that word stays a web address.
    if (thumbnail.contains(QLatin1String("http")))
        return QUrl(thumbnail);
    // Anything before the word is cut: "x/assets/a.png" becomes "assets/a.png".
    if (thumbnail.contains(QLatin1String("assets")))
        return AssetBundle::url(thumbnail.mid(thumbnail.indexOf(QLatin1String("assets"))));
    return QUrl::fromLocalFile(thumbnail);
}

#include "moc_BrowseModels.cpp"
