/*
 * Turns the two shelf lists into model rows. Each setter keeps its source list and builds one row
 * per element in the same order, so a row number also indexes places() or tiles(). The values of a
 * row stand in the order of the names given to the constructor and have to be changed together
 * with them.
 */
#include "state/dashboard/LearningShelvesModels.h"

#include "models/Content.h"
#include "models/Subject.h"
#include "state/resume/ResumePositions.h"
#include "texts/Bilingual.h"

#include <QColor>

ContinueListModel::ContinueListModel(QObject *parent)
    : ListModelBase({"name", "subjectName", "color", "kind", "progress", "itemKey"}, parent)
{
}

void ContinueListModel::setPlaces(const QList<ResumePosition> &places)
{
    m_places = places;
    QList<QVariantList> rows;
    for (const auto &place : places) {
        const Content item = ResumePositions::itemOf(place);
        const Subject subject = ResumePositions::subjectOf(place);
        // A length of 0 or less counts as no progress, which also avoids the division. Position 45
        // in a length of 60 gives 0.75, and a position past the end is held at 1.
        const double progress = place.length > 0 ? qBound(0.0, double(place.position) / double(place.length), 1.0) : 0.0;
        rows.append({item.name, subject.name, QColor::fromRgba(subject.color), place.kind, progress, place.itemKey});
    }
    replaceRows(std::move(rows));
}

PractiseListModel::PractiseListModel(QObject *parent)
    : ListModelBase({"name", "subjectName", "color", "reason", "reasonLine", "topicId"}, parent)
{
}

void PractiseListModel::setTiles(const QList<LearningShelves::PracticeTile> &tiles)
{
    m_tiles = tiles;
    QList<QVariantList> rows;
    for (const auto &tile : tiles) {
        QString line;
        switch (tile.reason) {
        case LearningShelves::PracticeTile::NotMastered:
            // The share is rounded to whole per cent and padded to two digits: a mastery of 0.05
            // ends the line with 05%, 0.456 with 46%.
            line = QStringLiteral("%1: %2%").arg(Bilingual::mastery()).arg(qRound(tile.mastery * 100), 2, 10, QLatin1Char('0'));
            break;
        case LearningShelves::PracticeTile::DueAgain: line = Bilingual::practiseAgain(); break;
        case LearningShelves::PracticeTile::NotPractised: line = Bilingual::notPractisedYet(); break;
        }
        rows.append({tile.item.name, tile.subject.name, QColor::fromRgba(tile.subject.color), int(tile.reason), line, tile.item.id});
    }
    replaceRows(std::move(rows));
}
