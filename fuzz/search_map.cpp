// The search map of a class: the search file's lists for the pupil's board and language merged
// into one map (entry text → category id → items), then searched. The pupil is the first board
// and language the file names; the query is the input's "query" text when it has one, else every
// entry matches, and the first entry's opening characters are searched for too. A malformed
// file is refused with a text, a malformed entry ends the matching; either way each item found
// is in exactly one group of its subject.

#include "FuzzSupport.h"

#include "services/manager/ContentMgr.h"
#include "state/search/SearchResultsParser.h"

using FuzzSupport::require;

namespace {

QString firstKey(const boost::json::value *value)
{
    if (!value || !value->is_object() || value->get_object().empty())
        return {};
    const auto key = value->get_object().begin()->key();
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

void search(const boost::json::object &map, const QString &query)
{
    const SearchResult found = SearchResultsParser::decodeSearchJSONandParse(map, query);
    qsizetype grouped = 0;
    for (const auto &group : found.subjectGroup)
        grouped += group.second.size();
    require(grouped == found.results.size(), "every item found is in one group of its subject");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto input = FuzzSupport::json(FuzzSupport::bytes(data, size));
    if (!input || !input->is_object())
        return 0;
    const auto &file = input->get_object();
    ContentMgr::Selection pupil;
    pupil.boardID = firstKey(&*input);
    const auto *board = file.if_contains(pupil.boardID.toStdString());
    pupil.language = firstKey(board);

    boost::json::object map;
    try {
        map = ContentMgr::extractSearchContent(file, pupil);
    } catch (const std::exception &) {
        return 0;
    }
    const auto *query = Json::stringAt(file, "query");
    if (query) {
        search(map, Json::toQString(*query));
        return 0;
    }
    search(map, QString());
    if (!map.empty()) {
        const auto key = map.begin()->key();
        search(map, QString::fromUtf8(key.data(), qsizetype(std::min<size_t>(key.size(), 3))));
    }
    return 0;
}
