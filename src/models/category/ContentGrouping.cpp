/*
 * Splits a content list into groups in one pass; the two public functions differ only in the key
 * they hand to the shared helper.
 */
#include "models/category/ContentGrouping.h"

#include "models/category/CategoryTable.h"

#include <algorithm>

namespace {

template <class KeyOf>
ContentGroups groupBy(const QList<Content> &items, KeyOf keyOf)
{
    ContentGroups groups;
    for (const auto &item : items) {
        const QString key = keyOf(item);
        // The search over the groups keeps them in first-occurrence order: keys a, b, a give group
        // a with two items, then b with one.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == key; });
        if (group == groups.end())
            groups.append({key, {item}});
        else
            group->second.append(item);
    }
    return groups;
}

} // namespace

ContentGroups groupByContent(const QList<Content> &items)
{
    return groupBy(items, [](const Content &c) { return getContentTypeWithCategory(c.categoryID); });
}

ContentGroups groupByChapterName(const QList<Content> &items)
{
    return groupBy(items, [](const Content &c) { return c.topicName; });
}
