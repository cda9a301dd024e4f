#pragma once

#include "models/Content.h"
#include "models/category/ContentGrouping.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <memory>

// What one search found: every matched item in match order, and the same items grouped by their
// subjectID (groups in the order of their first item, items in match order).
struct SearchResult {
    QList<Content> results;
    ContentGroups subjectGroup;

    bool operator==(const SearchResult &) const = default;
};

// One query over the search map of the pupil's class (entry text → category id → items). The
// matching runs on a worker thread and hands back one result when it ends: search files hold
// every item of a class, and building the items of the matches must not stall the window. The
// worker reads its own snapshot of the map: moved in, or shared read-only (a snapshot nobody
// changes any more, so one merged map serves every query of a catalogue without a copy).
class SearchResultsParser {
public:
    // `query` is already trimmed.
    SearchResultsParser(boost::json::object searchMap, QString query);
    SearchResultsParser(std::shared_ptr<const boost::json::object> searchMap, QString query);

    // Runs the worker and waits for its result; an empty result when the worker cannot be
    // started or fails. Consumes the parser (the map moves to the worker).
    QCoro::Task<SearchResult> parseSearchResultsInBackground();

    // The worker's body. An entry matches when its text contains `query` as a contiguous run of
    // characters, case and everything else compared as they are (an empty query matches every
    // entry). Each matched entry adds, per category in member order, every item in array order:
    // the item read by Content::fromJSON with the category's id and kind, and for "practice" its
    // "t_name" as name when it has one. No ranking and no de-duplication: an item reached
    // through two entries is listed twice. A malformed entry stops the matching; what was built
    // before it is the result.
    static SearchResult decodeSearchJSONandParse(const boost::json::object &searchMap, const QString &query);

private:
    static QCoro::Task<SearchResult> runWorker(std::shared_ptr<const boost::json::object> searchMap, QString query);

    std::shared_ptr<const boost::json::object> m_searchMap;
    QString m_query;
};
