#pragma once

#include "models/ChapterData.h"
#include "models/Content.h"
#include "models/category/Category.h"
#include "state/ListModelBase.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The lists of the subject and STEM pages: their category tabs, their chapter lists and the
// content tiles of the selected chapter.

// Tabs: id, label and the tab icon's glyph ("" for none).
class CategoryListModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit CategoryListModel(QObject *parent = nullptr);
    void setCategories(const QList<Category> &categories);
    const QList<Category> &categories() const { return m_categories; }

private:
    QList<Category> m_categories;
};

// Chapters: id, name and the number shown in front ("01.").
class ChapterListModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit ChapterListModel(QObject *parent = nullptr);
    void setChapters(const QList<ChapterData> &chapters);
    const QList<ChapterData> &chapters() const { return m_chapters; }

private:
    QList<ChapterData> m_chapters;
};

// One tile: the item's name, its kind ("video", …), the thumbnail as an address the screen loads
// (a web image, an application asset or a file; empty for none) and its size, and the item's
// identity (Content::identity), which marks the tile of the item the player holds.
struct ContentTileData {
    Content content;
    QString thumbnail; // a web address, an "assets/…" name or a file path, as the data gives it
    int width = 0;
    int height = 0;
};

class ContentListModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit ContentListModel(QObject *parent = nullptr);
    void setTiles(const QList<ContentTileData> &tiles);
    const QList<ContentTileData> &tiles() const { return m_tiles; }

private:
    QList<ContentTileData> m_tiles;
};

// The address a tile loads for a thumbnail text: a web address as it is, "assets…" from the
// asset folder, anything else as a file; empty for an empty text.
QUrl thumbnailUrl(const QString &thumbnail);
