/*
 * Builds the dashboard's shelves from two JSON maps already in memory. The pupil's own subjects
 * are read first; then the class content is looked up and each category under "extra_content"
 * becomes a strip. In a strip the subject records supply name, colour and icon, while the chapters
 * supply the count. A failure is thrown through assemble, so a caller gets a complete state or
 * none.
 */
#include "state/dashboard/OfflineDashboard.h"

#include "state/dashboard/JsonShape.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "models/category/CategoryTable.h"
#include "services/content/ContentImages.h"
#include "texts/Bilingual.h"
#include "util/text/TextUtils.h"

namespace OfflineDashboard {

namespace {

using Selection = ContentMgr::Selection;

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The subject records of a category for the pupil's class, each an object.
const boost::json::array &subjectRecords(const boost::json::value &records, const QString &category)
{
    return JsonShape::array(records, QStringLiteral("The subject list of ") + quoted(category));
}

// The record of subject `id` among a category's records; a record named from the id, black and
// without a picture, when the category lists no such subject.
boost::json::object recordOf(const boost::json::array &records, const QString &id, const QString &category)
{
    for (const auto &record : records) {
        const auto &object = JsonShape::object(record, QStringLiteral("A subject record of ") + quoted(category));
        const auto *recordId = Json::stringAt(object, "id");
        // A record without a readable id is passed over, not treated as a failure. The match is
        // returned by value, so the record built below for an unlisted subject can be returned in
        // the same way.
        if (recordId && Json::toQString(*recordId) == id)
            return object;
    }
    const auto title = Json::toJson(getTitleFromID(id));
    return {{"icon", ""}, {"name", title}, {"short_name", title}, {"id", Json::toJson(id)}, {"color", "#000000"}};
}

// The number of items over a subject's chapters (the lengths of their "topics" lists).
int topicCount(const boost::json::value &chapters, const QString &what)
{
    // Two chapters with 3 and 5 topics give 8. An empty "topics" list adds nothing, but a missing
    // one throws, and that ends the whole dashboard, not just this tile.
    qsizetype count = 0;
    for (const auto &chapter : JsonShape::array(chapters, what)) {
        const auto &object = JsonShape::object(chapter, QStringLiteral("A chapter of ") + what);
        const auto *topics = JsonShape::member(object, "topics");
        if (!topics)
            throw Failure(QStringLiteral("A chapter of %1 has no topics").arg(what));
        count += JsonShape::array(*topics, QStringLiteral("The topics of ") + what).size();
    }
    return int(count);
}

QList<Subject> ownSubjects(const boost::json::object &allSubjects, const Selection &selection)
{
    const QString category = QStringLiteral("subjects");
    const auto records = ContentMgr::extractSubjectsOfCategory(category, allSubjects, selection);
    QList<Subject> subjects;
    for (const auto &record : subjectRecords(records, category)) {
        const auto &object = JsonShape::object(record, QStringLiteral("A subject record"));
        const Subject subject = Subject::fromJson(object);
        // The picture follows the subject's id as read ("id", else "subjectId").
        const boost::json::object pictureOf{{"id", Json::toJson(subject.id)}, {"icon", Json::toJson(subject.icon)}};
        subjects.append(subject.copyWith(getImageSource(pictureOf)));
    }
    return subjects;
}

ExtraContentLayoutModel strip(const QString &category, const boost::json::object &bySubject,
                              const boost::json::object &allSubjects, const Selection &selection)
{
    const auto recordsValue = ContentMgr::extractSubjectsOfCategory(category, allSubjects, selection);
    // This is a reference into recordsValue, so that local has to stay alive for as long as the
    // loop below looks subjects up.
    const auto &records = subjectRecords(recordsValue, category);
    ExtraContentLayoutModel model{getLabelFromCategory(category), {}};
    const QString countLabel = getSuffixFromCategoryID(category);
    // The tiles follow the members of bySubject, not the subject records. A subject recorded for
    // the category but absent here gets no tile; one present here without a record still gets a
    // tile through recordOf.
    for (const auto &[key, chapters] : bySubject) {
        // The key is a string view with no guaranteed terminator, so its length is passed along
        // with the pointer.
        const QString id = QString::fromUtf8(key.data(), qsizetype(key.size()));
        const auto record = recordOf(records, id, category);
        const Subject subject = Subject::fromJson(record);
        const boost::json::object pictureOf{{"id", Json::toJson(id)}, {"icon", Json::toJson(subject.icon)}};
        // The text given to topicCount names the place in the catalogue for its failures: category
        // "videos" and subject "math" read as "videos"/"math", each part in its own quotes.
        model.items.append(ExtraContent{subject.name, subject, category, getImageSource(pictureOf, category),
                                        topicCount(chapters, quoted(category) + QLatin1Char('/') + quoted(id)), countLabel});
    }
    return model;
}

} // namespace

DashboardLoadedState assemble(const boost::json::object &classMap, const boost::json::object &allSubjects,
                              const Selection &selection)
{
    // The subjects come before the class lookup, so a malformed subject list is reported even when
    // the class has no content either.
    DashboardLoadedState loaded{ownSubjects(allSubjects, selection), {}};

    const auto *classContent = ContentMgr::extractContent(classMap, selection);
    if (!classContent)
        throw Failure(Bilingual::dataNotFound());
    const auto &content = JsonShape::object(*classContent, QStringLiteral("The class content"));
    // A class without extra categories is valid: the state then holds the subjects and no strips.
    const auto *extra = JsonShape::member(content, "extra_content");
    if (!extra)
        return loaded;
    for (const auto &[key, bySubject] : JsonShape::object(*extra, QStringLiteral("\"extra_content\""))) {
        const QString category = QString::fromUtf8(key.data(), qsizetype(key.size()));
        loaded.extraStrips.append(strip(category, JsonShape::object(bySubject, quoted(category)), allSubjects, selection));
    }
    return loaded;
}

} // namespace OfflineDashboard
