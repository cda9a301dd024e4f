/*
 * Turns a search result grouped by subject into two list models: the subject and chapter column,
 * and the content tiles of the chosen chapter. setResult flattens the groups into m_lineList,
 * which then stays as it is until the next result. Both setResult and selectLine end in select,
 * which filters the stored groups, refreshes the two models and signals the change.
 */
#include "state/search/SearchView.h"

#include "models/category/CategoryTable.h"
#include "services/content/ContentImages.h"
#include "state/search/SearchGlobals.h"
#include "util/text/TextUtils.h"

#include <QColor>
#include <boost/json.hpp>

namespace {

constexpr HexColor::Argb kUnknownSubjectColor = 0xFF707070;

} // namespace

// The role names stand in the order in which setLines fills each row; a new role has to go into
// both at the same place.
SubjectLineModel::SubjectLineModel(QObject *parent)
    : ListModelBase({"chapter", "subjectIndex", "subjectId", "name", "number", "color", "icon", "selected", "firstSubject"}, parent)
{
}

void SubjectLineModel::setLines(QList<Line> lines, const QString &selectedChapter)
{
    m_lines = std::move(lines);
    QList<QVariantList> rows;
    for (const auto &l : m_lines) {
        const bool selected = l.chapter && l.name == selectedChapter;
        rows.append({l.chapter, l.subject, l.subjectId, l.name, l.number, QColor(l.color), thumbnailUrl(l.icon).toString(), selected,
                     l.subject == 0});
    }
    // Same rows in number when only the selection moved: the column keeps its place and focus.
    updateRows(std::move(rows));
}

ContentGroupModel::ContentGroupModel(QObject *parent) : ListModelBase({"heading", "tiles"}, parent) {}

void ContentGroupModel::setGroups(const ContentGroups &groups)
{
    m_groups = groups;
    std::vector<std::unique_ptr<ContentListModel>> models;
    QList<QVariantList> rows;
    for (const auto &[type, items] : groups) {
        QList<ContentTileData> tiles;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Content &item = items[i];
            const QSize size = getImageSize(item.mime);
            tiles.append({item, getListImageSource(int(i), item.mime, item.subjectID), size.width(), size.height()});
        }
        auto model = std::make_unique<ContentListModel>();
        model->setTiles(tiles);
        // The row holds a bare pointer while the unique_ptr owns the model. Moving the unique_ptr
        // afterwards does not move the model, so the pointer stays good.
        rows.append({capitalize(type), QVariant::fromValue(static_cast<QObject *>(model.get()))});
        models.push_back(std::move(model));
    }
    replaceRows(std::move(rows));
    // The views let go of the old models with the reset above.
    m_tiles = std::move(models);
}

const QList<ContentTileData> &ContentGroupModel::tilesOf(int group) const
{
    static const QList<ContentTileData> none;
    return group >= 0 && size_t(group) < m_tiles.size() ? m_tiles[size_t(group)]->tiles() : none;
}

SearchView::SearchView(QObject *parent) : QObject(parent) {}

void SearchView::setResult(const ContentGroups &subjectGroups, const SearchGlobals &globals)
{
    m_subjectGroups = subjectGroups;
    m_lineList.clear();
    for (qsizetype s = 0; s < subjectGroups.size(); ++s) {
        const auto &[subjectId, items] = subjectGroups[s];
        const auto known = globals.subject(subjectId);
        SubjectLineModel::Line subjectLine;
        subjectLine.subject = int(s);
        subjectLine.subjectId = subjectId;
        subjectLine.name = known ? known->name : getTitleFromID(subjectId);
        subjectLine.color = QColor::fromRgba(known ? known->color : kUnknownSubjectColor).name(QColor::HexArgb);
        boost::json::object record{{"id", subjectId.toStdString()}, {"icon", known ? known->icon.toStdString() : std::string()}};
        subjectLine.icon = getSubjectImageSource(items.isEmpty() ? QString() : items.first().categoryID, record);
        m_lineList.append(subjectLine);
        const ContentGroups chapters = groupByChapterName(items);
        for (qsizetype c = 0; c < chapters.size(); ++c) {
            // The copy gives a chapter line its subject's id, index, colour and icon; selectLine
            // relies on that id to find the subject.
            SubjectLineModel::Line line = subjectLine;
            line.chapter = true;
            line.name = chapters[c].first;
            // At least two digits: c = 0 gives "01.", c = 11 gives "12.".
            line.number = QStringLiteral("%1.").arg(c + 1, 2, 10, QLatin1Char('0'));
            m_lineList.append(line);
        }
    }
    QString firstChapter;
    if (m_lineList.size() > 1 && m_lineList[1].chapter)
        firstChapter = m_lineList[1].name;
    // A new result replaces the column whole.
    m_lines.setLines({}, {});
    select(subjectGroups.isEmpty() ? QString() : subjectGroups.first().first, firstChapter);
}

void SearchView::selectLine(int line)
{
    if (line < 0 || line >= m_lineList.size() || !m_lineList[line].chapter)
        return;
    select(m_lineList[line].subjectId, m_lineList[line].name);
}

void SearchView::select(const QString &subjectId, const QString &chapter)
{
    m_selectedSubject = subjectId;
    m_selectedChapter = chapter;
    QList<Content> items;
    for (const auto &[id, subjectItems] : m_subjectGroups) {
        if (id != subjectId)
            continue;
        // The chapter name is compared with topicName exactly as it stands, so a heading from
        // groupByChapterName finds only the items whose topicName equals it.
        for (const auto &item : subjectItems)
            if (item.topicName == chapter)
                items.append(item);
        break;
    }
    m_lines.setLines(m_lineList, m_selectedChapter);
    m_groups.setGroups(groupByContent(items));
    // Sent last, so a handler finds the selection and both models already in step.
    Q_EMIT selectionChanged();
}

// The pointer must not be kept past the next selection or result, because setGroups then destroys
// the tile models.
const ContentTileData *SearchView::tile(int group, int row) const
{
    const auto &tiles = m_groups.tilesOf(group);
    return row >= 0 && row < tiles.size() ? &tiles[row] : nullptr;
}

#include "moc_SearchView.cpp"
