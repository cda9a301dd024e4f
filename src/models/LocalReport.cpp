/*
 * Turns a usage record into the JSON object and text for the reports server; toJson serializes
 * what toMap builds, so both carry the same keys.
 */
#include "models/LocalReport.h"

#include "util/Json.h"

boost::json::object LocalReport::toMap() const
{
    using Json::toJson;
    // Boost.JSON keeps insertion order, so the order of these lines is the key order. The time,
    // mastery, page counts and marks go out as JSON numbers, not as texts.
    return boost::json::object{
        {"timestamp", toJson(timestamp)},
        {"board", toJson(board)},
        {"language", toJson(language)},
        {"class", toJson(classID)},
        {"category_id", toJson(categoryID)},
        {"content_id", toJson(contentID)},
        {"content_name", toJson(contentName)},
        {"time", time},
        {"user_id", toJson(userID)},
        {"platform_type", toJson(platformType)},
        {"mastery", mastery},
        {"topic_name", toJson(topicName)},
        {"topicID", toJson(topicID)},
        {"username", toJson(username)},
        {"content_type", toJson(contentType)},
        {"pages_read", pagesRead},
        {"total_pages", totalPages},
        {"subject_id", toJson(subjectID)},
        {"subject_name", toJson(subjectName)},
        {"marks", marks},
    };
}

QString LocalReport::toJson() const { return Json::serialize(toMap()); }
