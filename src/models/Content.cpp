/*
 * Converts content items between JSON objects and Content values, and makes altered copies.
 * fromJSON reads members through the JsonFields helpers, and a failure in one of them throws, so
 * no partly filled item gets out. toJSON writes flags and integers as texts because those helpers
 * refuse JSON booleans and numbers; a change to one side needs the matching change to the other.
 */
#include "models/Content.h"

#include "models/JsonFields.h"
#include "util/Failure.h"
#include "util/Json.h"

using namespace JsonFields;

Content Content::fromJSON(const boost::json::object &map)
{
    Content c;
    c.id = text(map, "id");
    c.name = text(map, "name");
    // A wrong type gives "" here instead of a failure, so a number in "detail" does not cost the
    // whole item.
    c.detail = lenientText(map, "detail");
    c.description = lenientText(map, "description");
    c.offlineLink = text(map, "offlineLink");
    c.offlineThumbnail = text(map, "offlineThumbnail");
    c.onlineLink = text(map, "onlineLink");
    c.shortlisted = flag(map, "shortlisted");
    // The second key counts only when the first is absent or null: a "subjectID" of "" is kept
    // even if "subject_id" holds a text.
    c.subjectID = text(map, "subjectID", "subject_id");
    c.thumbnail = text(map, "thumbnail");
    c.topicName = text(map, "topicName", "t_name");
    c.topicId = text(map, "topic_id");
    c.display = text(map, "display");
    c.foundationalTopicId = text(map, "foundational_topic_id");
    c.incorrectStreak = text(map, "incorrect_streak");
    c.isAlternateLanguageAvailable = flag(map, "is_alternate_language_available");
    c.isModelTestPaper = flag(map, "is_model_test_paper");
    c.levels = integer(map, "levels");
    c.streakCount = integer(map, "streak_count");
    c.subjectName = text(map, "subjectName", "subject_name");
    // Absent or null leaves the kind unset. A value that is not a text ends in the same failure as
    // an unknown text.
    if (const auto *mime = present(map, "mime")) {
        const auto *kind = mime->if_string();
        const auto parsed = kind ? categoryMimeTypeFromText(Json::toQString(*kind)) : std::nullopt;
        if (!parsed)
            throw Failure(QStringLiteral("\"mime\" does not hold a content kind: %1").arg(Json::serialize(*mime)));
        c.mime = *parsed;
    }
    c.categoryID = text(map, "category_id");
    return c;
}

boost::json::object Content::toJSON() const
{
    const auto flagText = [](bool value) { return boost::json::string(value ? "true" : "false"); };
    const auto number = [](int value) { return boost::json::string(std::to_string(value)); };
    boost::json::object map;
    map["id"] = Json::toJson(id);
    map["name"] = Json::toJson(name);
    map["detail"] = Json::toJson(detail);
    map["description"] = Json::toJson(description);
    map["offlineLink"] = Json::toJson(offlineLink);
    map["offlineThumbnail"] = Json::toJson(offlineThumbnail);
    map["onlineLink"] = Json::toJson(onlineLink);
    map["shortlisted"] = flagText(shortlisted);
    map["subject_id"] = Json::toJson(subjectID);
    map["thumbnail"] = Json::toJson(thumbnail);
    // fromJSON tries "topicName" and then "t_name", so either key reads back into topicName.
    map[mime == CategoryMimeTypes::assessment ? "t_name" : "topicName"] = Json::toJson(topicName);
    map["topic_id"] = Json::toJson(topicId);
    map["display"] = Json::toJson(display);
    map["foundational_topic_id"] = Json::toJson(foundationalTopicId);
    map["incorrect_streak"] = Json::toJson(incorrectStreak);
    map["is_alternate_language_available"] = flagText(isAlternateLanguageAvailable);
    map["is_model_test_paper"] = flagText(isModelTestPaper);
    map["levels"] = number(levels);
    map["streak_count"] = number(streakCount);
    map["subject_name"] = Json::toJson(subjectName);
    map["mime"] = Json::toJson(categoryMimeTypeText(mime));
    map["category_id"] = Json::toJson(categoryID);
    return map;
}

// An engaged change wins even when it holds "", which clears the text. id and both links cannot be
// changed here, so the copy has the same identity() as this item.
Content Content::copyWith(const Changes &c) const
{
    Content next = *this;
    next.categoryID = c.categoryID.value_or(categoryID);
    next.mime = c.mime.value_or(mime);
    next.name = c.name.value_or(name);
    next.subjectID = c.subjectID.value_or(subjectID);
    next.subjectName = c.subjectName.value_or(subjectName);
    return next;
}
