/*
 * Turns one delivery into typed values in two steps: parseRoute checks the route and splits it
 * into key, app ID and time stamp, and usageOf joins that result with the fields of the JSON body.
 * A malformed route gives no result, while a malformed body field falls back to an empty value, so
 * a odd body never rejects a record. The functions share no state.
 */
#include "RelayRecord.h"

#include <boost/json/string.hpp>

#include <algorithm>
#include <charconv>

namespace RelayRecord {

namespace {

bool allDigits(std::string_view text)
{
    // Eighteen digits at most, because 999999999999999999 still fits a long long; parseRoute
    // relies on this when it dereferences the result of number unchecked.
    return !text.empty() && text.size() <= 18 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<long long> number(std::string_view text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "12x" parses as 12 but stops before the x, and so gives
    // nothing.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string textAt(const boost::json::object &body, std::string_view key)
{
    const auto *value = body.if_contains(key);
    return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

std::optional<long long> numberAt(const boost::json::object &body, std::string_view key)
{
    const auto *value = body.if_contains(key);
    return value && value->is_string() ? number(value->get_string()) : std::nullopt;
}

} // namespace

std::optional<Route> parseRoute(std::string_view route)
{
    std::string_view rest;
    // The prefix ends in a slash, so it cannot match a "raw_usage_unprocessed" route, and the
    // order of the two tests does not matter.
    if (route.starts_with(kRawUsage))
        rest = route.substr(kRawUsage.size());
    else if (route.starts_with(kUnprocessed))
        rest = route.substr(kUnprocessed.size());
    else
        return std::nullopt;
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos || slash == 0)
        return std::nullopt;
    const std::string_view last = rest.substr(slash + 1);
    // Searches from the end, so an app ID may itself contain the mark. With "n1/a_75S1700" as the
    // rest, last is "a_75S1700", mark is 1, the app ID is "a" and the stamp is 1700.
    const size_t mark = last.rfind("_75S");
    if (mark == std::string_view::npos || mark == 0 || last.find('/') != std::string_view::npos)
        return std::nullopt;
    const std::string_view stamp = last.substr(mark + 4);
    if (!allDigits(stamp))
        return std::nullopt;
    return Route{std::string(rest), std::string(last.substr(0, mark)), *number(stamp)};
}

Usage usageOf(const Route &route, const boost::json::object &body)
{
    Usage usage;
    usage.record = route.record;
    usage.appID = route.appID;
    usage.atMs = route.timestampMs;
    usage.userID = textAt(body, "user_id");
    usage.username = textAt(body, "username");
    usage.klass = textAt(body, "class");
    usage.board = textAt(body, "board");
    usage.language = textAt(body, "language");
    usage.subjectID = textAt(body, "subject_id");
    usage.subjectName = textAt(body, "subject_name");
    usage.categoryID = textAt(body, "category_id");
    usage.contentType = textAt(body, "content_type");
    usage.contentID = textAt(body, "content_id");
    usage.contentName = textAt(body, "content_name");
    usage.topicID = textAt(body, "topicID");
    usage.topicName = textAt(body, "topic_name");
    // The text "90000" gives 90000; a JSON number, or a text such as "1.5", gives 0.
    usage.timeMs = numberAt(body, "time").value_or(0);
    // A practice record's mastery arrives as a whole per cent; other records carry none.
    if (usage.contentType == "assessment")
        usage.mastery = numberAt(body, "mastery");
    if (usage.contentType == "pdf") {
        usage.pagesRead = numberAt(body, "pages_read");
        usage.totalPages = numberAt(body, "total_pages");
    }
    return usage;
}

} // namespace RelayRecord
