#pragma once

#include "models/Content.h"

#include <QList>
#include <QString>

#include <utility>

// Items grouped under a key, the keys in the order they first occur and each group in list order.
using ContentGroups = QList<std::pair<QString, QList<Content>>>;

// By the content type of each item's category ("video", "pdf", …, "unset").
ContentGroups groupByContent(const QList<Content> &items);
// By the name of the chapter each item belongs to (its topicName).
ContentGroups groupByChapterName(const QList<Content> &items);
