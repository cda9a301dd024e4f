/*
 * Builds both shelves from nothing but the arguments, the current time included. The continue
 * shelf is a filter, a sort and a cut. The practise shelf first gathers the attempts of each topic
 * and the watched chapters from the usage records, then ranks the practised topics in two lists,
 * and fills the room left with topics not yet tried.
 */
#include "state/dashboard/LearningShelves.h"

#include "models/category/CategoryTable.h"
#include "state/dashboard/PracticeSchedule.h"
#include "state/resume/ResumeKinds.h"
#include "state/resume/ResumeRules.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace LearningShelves {

namespace {

const QString kPractice = QStringLiteral("practice");

// A chapter of a subject: videos and practice topics of one chapter share its topic name.
QString chapterOf(const QString &subjectID, const QString &topicName) { return subjectID + u'\n' + topicName; }

} // namespace

QList<ResumePosition> continueShelf(const QList<ResumePosition> &places, const User &pupil)
{
    QList<ResumePosition> shelf;
    for (const ResumePosition &place : places) {
        // Practice places are left out here because practice topics have a shelf of their own.
        if (place.userID == pupil.id && place.boardID == pupil.boardID && place.classID == pupil.classID &&
            place.language == pupil.language && place.kind != ResumeKinds::practice && ResumeRules::isUnfinished(place))
            shelf.append(place);
    }
    // Places with equal times keep the order they came in.
    std::ranges::stable_sort(shelf, std::greater{}, &ResumePosition::updatedAt);
    if (shelf.size() > kShelfSize)
        shelf.resize(kShelfSize);
    return shelf;
}

QList<PracticeTile> practiseShelf(const PracticeRecords &records, qint64 nowMs)
{
    // The practice topics known by id: the catalogue's first, then those opened before.
    QHash<QString, Content> topicById;
    for (const Content &topic : records.topics)
        topicById.insert(topic.id, topic);
    QHash<QString, Subject> openedSubject;
    for (const auto &[topic, subject] : records.opened) {
        // The catalogue's version of a topic wins over the one stored when it was opened, but the
        // subject it was opened under is kept either way.
        if (!topicById.contains(topic.id))
            topicById.insert(topic.id, topic);
        openedSubject.insert(topic.id, subject);
    }

    QHash<QString, QList<PracticeSchedule::Attempt>> attempts;
    // Holds two kinds of key: topic ids for practice and chapter keys for videos. A later record
    // replaces the subject of an earlier one.
    QHash<QString, Subject> subjectOf;
    QStringList practised; // in order of first practice
    QSet<QString> watchedChapters;
    for (const auto &use : records.uses) {
        const LocalReport &report = use.report;
        if (report.categoryID == kPractice) {
            if (!attempts.contains(report.contentID))
                practised.append(report.contentID);
            attempts[report.contentID].append({report.timestamp.toLongLong(), report.mastery});
            subjectOf.insert(report.contentID, use.subject);
        } else if (getContentTypeWithCategory(report.categoryID) == QLatin1String("video")) {
            // The report's own subject id comes first, since the key must match the one formed
            // below from the catalogue topic's subject id.
            const QString chapter = chapterOf(report.subjectID.isEmpty() ? use.subject.id : report.subjectID, report.topicName);
            watchedChapters.insert(chapter);
            subjectOf.insert(chapter, use.subject);
        }
    }

    struct Ranked {
        PracticeTile tile;
        qint64 order;
    };
    QList<Ranked> notMastered, due;
    for (const QString &id : practised) {
        const auto topic = topicById.constFind(id);
        if (topic == topicById.constEnd())
            continue; // a topic this class no longer lists and never opened here
        const auto standing = PracticeSchedule::standingOf(attempts.value(id));
        PracticeTile tile{*topic, subjectOf.value(id), PracticeTile::NotMastered, standing.latestMastery};
        // A mastered topic whose due time is still ahead goes on neither list, and the last loop
        // passes it over too because it has attempts.
        if (!standing.mastered) {
            // Negated so that ascending order puts the latest first: attempts at 3000 and 5000
            // become -3000 and -5000, and the second leads.
            notMastered.append({tile, -standing.latestAtMs});
        } else if (nowMs >= standing.dueAtMs) {
            tile.reason = PracticeTile::DueAgain;
            due.append({tile, standing.dueAtMs});
        }
    }
    // Lowest mastery first; of equal mastery the one practised last first.
    std::ranges::stable_sort(notMastered, [](const Ranked &a, const Ranked &b) {
        if (a.tile.mastery != b.tile.mastery)
            return a.tile.mastery < b.tile.mastery;
        return a.order < b.order;
    });
    std::ranges::stable_sort(due, {}, &Ranked::order);

    QList<PracticeTile> shelf;
    for (const auto &ranked : notMastered)
        shelf.append(ranked.tile);
    for (const auto &ranked : due)
        shelf.append(ranked.tile);
    // With four ranked tiles on the shelf, this adds two at most.
    for (const Content &topic : records.topics) {
        if (shelf.size() >= kShelfSize)
            break;
        const QString chapter = chapterOf(topic.subjectID, topic.topicName);
        if (attempts.contains(topic.id) || !watchedChapters.contains(chapter))
            continue;
        // A topic not opened before takes the subject of the watched video, which was stored under
        // the same chapter key.
        Subject subject = openedSubject.value(topic.id, subjectOf.value(chapter));
        shelf.append({topic, subject, PracticeTile::NotPractised, 0});
    }
    // The ranked lists were added without a limit: five topics not mastered and three due make
    // eight, and the last two due are dropped.
    if (shelf.size() > kShelfSize)
        shelf.resize(kShelfSize);
    return shelf;
}

} // namespace LearningShelves
