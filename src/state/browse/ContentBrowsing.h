#pragma once

#include "models/CategoryMimeTypes.h"
#include "models/ChapterData.h"
#include "models/Content.h"
#include "models/Subject.h"
#include "models/category/Category.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

// What the subject page and the STEM pages share: chapters and content lists built from the
// catalogue's or the backend's chapter objects, the backend request, and the route arguments of
// the screens a tile opens.
namespace ContentBrowsing {

// One chapter per element, named by its "name" (by "t_name" when `orTopicName` and "name" is
// absent), id name + "-" + now in ms, index its position. Fails when an element is no object or
// its name is no text.
QList<ChapterData> chaptersFrom(const boost::json::array &chapters, bool orTopicName = false);
// One chapter per element with id "chapterId" and name "name" (both texts).
QList<ChapterData> chaptersWithIdsFrom(const boost::json::array &chapters);

// The items of a chapter list for a kind: video, pdf, audio and html read every chapter's
// "topics" in order; assessment reads the elements themselves (their "t_name" as name); other
// kinds give none. Each item gets the kind and the category id; `subject` (when given) its id
// and name.
QList<Content> contentFrom(const boost::json::array &chapters, CategoryMimeTypes kind, const QString &categoryId,
                           const Subject *subject = nullptr);

// The items whose topicName equals the chapter name, in order.
QList<Content> ofChapter(const QList<Content> &items, const QString &chapterName);

// GET "/ip/content/<pathTail>" on the profile and content service with id1/id2 and the pupil's
// bearer token; the "data" array. Fails with "No Response Received" when "data" is no array.
QCoro::Task<boost::json::array> fetchContentData(QString pathTail, QString id1, QString id2);

// The arguments of the routes a tile opens: {"category", "content", "subject", ...}.
QVariantMap contentToVariant(const Content &content);
QVariantMap categoryToVariant(const Category &category);

inline const QString kNoResponse = QStringLiteral("No Response Received");

} // namespace ContentBrowsing
