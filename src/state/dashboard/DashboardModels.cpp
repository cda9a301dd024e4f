/*
 * Turns the dashboard's value lists into rows for QML, the values of a row standing in the order
 * of the role names its constructor gives. Each model also keeps the list it was filled from
 * beside the rows, so the full values stay at hand for C++ callers.
 */
#include "state/dashboard/DashboardModels.h"

#include "util/text/TextUtils.h"

#include <QColor>

SubjectListModel::SubjectListModel(QObject *parent)
    : ListModelBase({"subjectId", "name", "shortName", "tileName", "icon", "color"}, parent)
{
}

void SubjectListModel::setSubjects(const QList<Subject> &subjects)
{
    m_subjects = subjects;
    QList<QVariantList> rows;
    for (const auto &s : subjects)
        rows.append({s.id, s.name, s.shortName, capitalize(s.shortName), s.icon, QColor::fromRgba(s.color)});
    replaceRows(std::move(rows));
}

ExtraTileListModel::ExtraTileListModel(const QList<ExtraContent> &tiles, QObject *parent)
    : ListModelBase({"name", "subjectId", "icon", "categoryId", "countLine"}, parent), m_tiles(tiles)
{
    QList<QVariantList> rows;
    for (const auto &t : tiles)
        rows.append({t.name, t.subject.id, t.icon, t.categoryId, t.countLine()});
    replaceRows(std::move(rows));
}

ExtraStripListModel::ExtraStripListModel(QObject *parent) : ListModelBase({"stripTitle", "tiles"}, parent) {}

void ExtraStripListModel::setStrips(const QList<ExtraContentLayoutModel> &strips)
{
    // The old tile models are held here until the rows that point at them have been replaced;
    // freed any sooner, they would leave those rows with dangling pointers.
    const QList<ExtraTileListModel *> old = m_tileModels;
    m_strips = strips;
    m_tileModels.clear();
    QList<QVariantList> rows;
    for (const auto &strip : strips) {
        // Parented to the strip list, so the last set of tiles is freed with it.
        auto *tiles = new ExtraTileListModel(strip.items, this);
        m_tileModels.append(tiles);
        rows.append({strip.title, QVariant::fromValue<QObject *>(tiles)});
    }
    replaceRows(std::move(rows));
    // The views of the old strips are gone with the reset; their tiles may follow.
    for (auto *tiles : old)
        tiles->deleteLater();
}

#include "moc_DashboardModels.cpp"
