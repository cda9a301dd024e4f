#include "state/search/SearchResultsParser.h"

#include "models/category/CategoryTable.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"

#include <QCoro/QCoroFuture>
#include <QHash>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

const boost::json::object &objectOf(const boost::json::value &value, const char *what)
{
    if (!value.is_object())
        throw Failure(QStringLiteral("A search %1 is not an object").arg(QLatin1String(what)));
    return value.get_object();
}

// The result as it grows: groups are found by subject id without a walk over the groups.
class ResultBuilder {
public:
    void add(Content item)
    {
        const QString subjectId = item.subjectID;
        auto group = m_groupOf.constFind(subjectId);
        if (group == m_groupOf.cend()) {
            group = m_groupOf.insert(subjectId, int(m_result.subjectGroup.size()));
            m_result.subjectGroup.append({subjectId, {}});
        }
        m_result.subjectGroup[*group].second.append(item);
        m_result.results.append(std::move(item));
    }
    SearchResult take() { return std::move(m_result); }

private:
    SearchResult m_result;
    QHash<QString, int> m_groupOf;
};

// The items of one matched entry, in category order and then array order.
void addEntry(const boost::json::object &entry, ResultBuilder &builder)
{
    for (const auto &category : entry) {
        const QString categoryId = QString::fromUtf8(category.key().data(), qsizetype(category.key().size()));
        const CategoryMimeTypes kind = getCategoryMime(categoryId);
        const bool practice = categoryId == QLatin1String("practice");
        if (!category.value().is_array())
            throw Failure(QStringLiteral("The items of category %1 are not a list").arg(categoryId));
        for (const auto &element : category.value().get_array()) {
            const auto &object = objectOf(element, "item");
            Content::Changes changes{.categoryID = categoryId, .mime = kind};
            if (practice) {
                if (const auto *title = Json::stringAt(object, "t_name"))
                    changes.name = Json::toQString(*title);
            }
            builder.add(Content::fromJSON(object).copyWith(changes));
        }
    }
}

} // namespace

SearchResultsParser::SearchResultsParser(boost::json::object searchMap, QString query)
    : m_searchMap(std::make_shared<const boost::json::object>(std::move(searchMap))), m_query(std::move(query))
{
}

SearchResultsParser::SearchResultsParser(std::shared_ptr<const boost::json::object> searchMap, QString query)
    : m_searchMap(std::move(searchMap)), m_query(std::move(query))
{
}

QCoro::Task<SearchResult> SearchResultsParser::parseSearchResultsInBackground()
{
    // Not a coroutine itself: the map and the query move into the coroutine's own frame now, so
    // the run does not depend on this parser living on (a temporary parser is enough).
    return runWorker(std::move(m_searchMap), m_query);
}

QCoro::Task<SearchResult> SearchResultsParser::runWorker(std::shared_ptr<const boost::json::object> searchMap, QString query)
{
    try {
        // The worker holds the snapshot and the query; nobody changes either while it runs.
        auto worker = QtConcurrent::run([map = std::move(searchMap), query = std::move(query)]() -> SearchResult {
            try {
                if (!map)
                    return {};
                return decodeSearchJSONandParse(*map, query);
            } catch (const std::exception &e) {
                qCWarning(lcState).noquote() << "Search worker:" << failureText(e);
                return {};
            }
        });
        auto result = co_await worker;
        co_return result;
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Search worker not run:" << failureText(e);
        co_return SearchResult{};
    }
}

SearchResult SearchResultsParser::decodeSearchJSONandParse(const boost::json::object &searchMap, const QString &query)
{
    ResultBuilder builder;
    // Entry texts and the query compared as UTF-8: for valid text a run of bytes matches exactly
    // when the same run of characters does, and no entry text needs converting.
    const std::string needle = query.toStdString();
    const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
    try {
        for (const auto &entry : searchMap) {
            const std::string_view text = entry.key();
            if (std::search(text.begin(), text.end(), searcher) == text.end())
                continue;
            addEntry(objectOf(entry.value(), "entry"), builder);
        }
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Search stopped at a malformed entry:" << failureText(e);
    }
    return builder.take();
}
