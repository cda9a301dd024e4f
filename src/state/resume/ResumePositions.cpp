/*
 * Stores and looks up where a pupil stopped in an item. placeOf() stamps a record for the
 * signed-in user, write() files it under a key made of user id and item identity, and find() and
 * allOf() read records back through readTolerantly(). startFor() joins find() with
 * ResumeRules::startAt() to give a player its start. Standard exceptions from the store are logged
 * here and become an empty result, so callers need no handler of their own for them.
 */
#include "state/resume/ResumePositions.h"

#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "state/resume/ResumeRules.h"
#include "util/Clock.h"
#include "util/Failure.h"
#include "util/Log.h"

namespace ResumePositions {

namespace {

// The newline closes the user id: the prefix "1\n" that allOf() looks for does not match a key of
// pupil "12".
QString storeKey(const QString &userID, const QString &itemKey) { return userID + u'\n' + itemKey; }

Box<ResumePosition> &box() { return Database::getBox<ResumePosition>(Boxes::resumePosition); }

// The record under the key, or none when there is none, when it is of a form this release does
// not know (kept for the release that wrote it), or when it cannot be read (removed).
std::optional<ResumePosition> readTolerantly(Box<ResumePosition> &places, const QString &key)
{
    try {
        auto place = places.get(key);
        if (place && place->version > ResumePosition::kVersion)
            return std::nullopt;
        return place;
    } catch (const std::exception &e) {
        qCWarning(lcStore).noquote() << "Unreadable place dropped:" << failureText(e);
        // The removal has its own handler so that a failing one still counts as "no place". Thrown
        // from here, it would end the loop in allOf() and leave out the records after it.
        try {
            places.remove(key);
        } catch (const std::exception &removing) {
            qCWarning(lcStore).noquote() << "Unreadable place kept:" << failureText(removing);
        }
        return std::nullopt;
    }
}

} // namespace

QString keyOf(const QString &userID, const Content &item) { return storeKey(userID, item.identity()); }

std::optional<ResumePosition> find(const QString &userID, const Content &item)
{
    try {
        auto place = readTolerantly(box(), keyOf(userID, item));
        // A key holds the identity with its separators; the record names its own pupil and item.
        if (place && (place->userID != userID || place->itemKey != item.identity()))
            return std::nullopt;
        return place;
    } catch (const std::exception &e) {
        qCWarning(lcStore).noquote() << "Places:" << failureText(e);
        return std::nullopt;
    }
}

QList<ResumePosition> allOf(const QString &userID)
{
    QList<ResumePosition> places;
    try {
        auto &stored = box();
        for (const QString &key : stored.keys()) {
            if (!key.startsWith(userID + u'\n'))
                continue;
            // The prefix alone is not proof of the owner: with an id that itself holds a newline,
            // the key of pupil "a\nb" also starts with "a\n". The id in the record decides.
            if (auto place = readTolerantly(stored, key); place && place->userID == userID)
                places.append(*place);
        }
    } catch (const std::exception &e) {
        // A failure ends the walk, but the places gathered up to then are still returned.
        qCWarning(lcStore).noquote() << "Places:" << failureText(e);
    }
    return places;
}

void write(const ResumePosition &place)
{
    // With nobody signed in placeOf() yields an empty userID, and such a place is dropped without
    // a log line.
    if (place.userID.isEmpty() || place.itemKey.isEmpty())
        return;
    try {
        box().put(storeKey(place.userID, place.itemKey), place);
    } catch (const std::exception &e) {
        qCWarning(lcStore).noquote() << "Place not stored:" << failureText(e);
    }
}

ResumePosition placeOf(const QString &kind, const Content &item, const Subject &subject, const QString &categoryID,
                       qint64 position, qint64 length)
{
    const User &user = UserMgr::user();
    ResumePosition place;
    place.userID = user.id;
    place.itemKey = item.identity();
    place.kind = kind;
    place.position = position;
    place.length = length;
    place.updatedAt = Clock::instance().nowMs();
    // Item and subject go in as whole JSON objects, so itemOf() and subjectOf() can rebuild them
    // from the record alone.
    place.content = item.toJSON();
    place.subject = subject.toJson();
    place.categoryID = categoryID;
    // Board, class and language are not part of the key: the same item left again under another
    // board is filed under the same key.
    place.boardID = user.boardID;
    place.classID = user.classID;
    place.language = user.language;
    return place;
}

Content itemOf(const ResumePosition &place)
{
    try {
        return Content::fromJSON(place.content);
    } catch (const std::exception &e) {
        qCWarning(lcStore).noquote() << "Place with an unreadable item:" << failureText(e);
        return {};
    }
}

Subject subjectOf(const ResumePosition &place)
{
    try {
        return Subject::fromJson(place.subject);
    } catch (const std::exception &e) {
        qCWarning(lcStore).noquote() << "Place with an unreadable subject:" << failureText(e);
        return {};
    }
}

qint64 startFor(const Content &item, qint64 currentLength)
{
    const QString userID = UserMgr::user().id;
    if (userID.isEmpty())
        return 0;
    const auto place = find(userID, item);
    // 0 covers both cases, no stored place and a place the rules turn down.
    return place ? ResumeRules::startAt(*place, currentLength) : 0;
}

} // namespace ResumePositions
