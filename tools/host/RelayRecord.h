#pragma once

#include <boost/json/object.hpp>

#include <optional>
#include <string>
#include <string_view>

// One delivery to the relay as the pupils' PCs make it: the write proxy's "firebaseRoute" and
// the upload body. Only the two route shapes of a usage record are taken:
//   "/reports/quorvel/raw_usage/<ngoID>/<appID>_75S<timestamp>"
//   "/reports/quorvel/raw_usage_unprocessed/<ngoID>/<appID>_75S<timestamp>"
// Both routes of one record end in the same "<ngoID>/<appID>_75S<timestamp>", the record's key.
namespace RelayRecord {

inline constexpr std::string_view kRawUsage = "/reports/quorvel/raw_usage/";
inline constexpr std::string_view kUnprocessed = "/reports/quorvel/raw_usage_unprocessed/";

struct Route {
    std::string record;  // "<ngoID>/<appID>_75S<timestamp>"
    std::string appID;
    long long timestampMs = 0;
};

// The record a route belongs to; nothing for any other shape (another prefix, an empty or
// slashed identifier, a time stamp that is not decimal digits).
std::optional<Route> parseRoute(std::string_view route);

// The usage row a body gives, columns as the store's "usage" table has them. The body is the
// upload body: every value a text. A value that is missing or not a text reads as "" (or 0, or
// no value); mastery is read for practice only, pages for documents only.
struct Usage {
    std::string record, appID, userID, username, klass, board, language, subjectID, subjectName, categoryID,
        contentType, contentID, contentName, topicID, topicName;
    long long timeMs = 0;
    std::optional<long long> mastery, pagesRead, totalPages;
    long long atMs = 0;
};
Usage usageOf(const Route &route, const boost::json::object &body);

} // namespace RelayRecord
