/*
 * Turns JSON chapter arrays into ChapterData and Content lists, and sends the request whose "data"
 * array it returns. Elements are read strictly: one of the wrong shape throws Failure out of the
 * whole conversion, so a caller gets a complete list or none. The converters keep the order of
 * their input and hold nothing between calls. On the way out, a Content becomes a QVariantMap that
 * a route can carry.
 */
#include "state/browse/ContentBrowsing.h"

#include "services/api/HttpClient.h"
#include "services/api/RemoteApiService.h"
#include "services/manager/UserMgr.h"
#include "util/Clock.h"
#include "util/Failure.h"
#include "util/Json.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <boost/json.hpp>

namespace ContentBrowsing {

namespace {

// A missing key, a null and a number all end in the same Failure, which names the key; an empty
// string is still a text and passes.
QString textAt(const boost::json::object &object, std::string_view key)
{
    const auto *value = object.if_contains(key);
    if (!value || !value->is_string())
        throw Failure(QStringLiteral("A chapter's \"%1\" is not a text").arg(QString::fromLatin1(key.data(), qsizetype(key.size()))));
    return Json::toQString(value->get_string());
}

// The result refers into `value`, so the JSON has to outlive its use.
const boost::json::object &objectOf(const boost::json::value &value)
{
    if (!value.is_object())
        throw Failure(QStringLiteral("A chapter is not an object"));
    return value.get_object();
}

} // namespace

QList<ChapterData> chaptersFrom(const boost::json::array &chapters, bool orTopicName)
{
    QList<ChapterData> list;
    // Read once, so all ids of one call end in the same number: at 1700000000000 a chapter "Light"
    // gets the id "Light-1700000000000". Chapters of equal name in one call share an id and differ
    // only by index.
    const qint64 now = Clock::instance().nowMs();
    for (const auto &element : chapters) {
        const auto &chapter = objectOf(element);
        // A null "name" counts as absent, while a "name" of another type counts as present and
        // makes textAt fail.
        const bool named = chapter.contains("name") && !chapter.at("name").is_null();
        const QString name = textAt(chapter, (named || !orTopicName) ? "name" : "t_name");
        // The size is taken before the append, so indexes start at 0.
        list.append(ChapterData{name + u'-' + QString::number(now), int(list.size()), name});
    }
    return list;
}

QList<ChapterData> chaptersWithIdsFrom(const boost::json::array &chapters)
{
    QList<ChapterData> list;
    for (const auto &element : chapters) {
        const auto &chapter = objectOf(element);
        list.append(ChapterData{textAt(chapter, "chapterId"), int(list.size()), textAt(chapter, "name")});
    }
    return list;
}

QList<Content> contentFrom(const boost::json::array &chapters, CategoryMimeTypes kind, const QString &categoryId, const Subject *subject)
{
    // Without a subject, the two subject fields stay out of the changes given to copyWith.
    auto finish = [&](Content content) {
        Content::Changes changes{.categoryID = categoryId, .mime = kind};
        if (subject) {
            changes.subjectID = subject->id;
            changes.subjectName = subject->name;
        }
        return content.copyWith(changes);
    };
    QList<Content> items;
    switch (kind) {
    case CategoryMimeTypes::video:
    case CategoryMimeTypes::pdf:
    case CategoryMimeTypes::audio:
    case CategoryMimeTypes::html:
        for (const auto &element : chapters) {
            const auto &chapter = objectOf(element);
            const auto *topics = chapter.if_contains("topics");
            // A chapter without topics is skipped, but "topics" of any other type than a list
            // fails the whole call.
            if (!topics || topics->is_null())
                continue;
            if (!topics->is_array())
                throw Failure(QStringLiteral("A chapter's \"topics\" is not a list"));
            // Topics of all chapters go into one flat list: chapters with 2 and 3 topics give five
            // items.
            for (const auto &topic : topics->get_array())
                items.append(finish(Content::fromJSON(objectOf(topic))));
        }
        break;
    case CategoryMimeTypes::assessment:
        for (const auto &element : chapters) {
            const auto &topic = objectOf(element);
            Content content = Content::fromJSON(topic);
            // Here "t_name" is optional: when it is absent or no text, the name that fromJSON gave
            // stays.
            if (const auto *name = topic.if_contains("t_name"); name && name->is_string())
                content = content.copyWith({.name = Json::toQString(name->get_string())});
            items.append(finish(content));
        }
        break;
    default:
        break;
    }
    return items;
}

// The comparison is exact, including case; a name that no item has gives an empty list.
QList<Content> ofChapter(const QList<Content> &items, const QString &chapterName)
{
    QList<Content> shown;
    for (const auto &item : items)
        if (item.topicName == chapterName)
            shown.append(item);
    return shown;
}

QCoro::Task<boost::json::array> fetchContentData(QString pathTail, QString id1, QString id2)
{
    // The request is put together before the await: g++ 12 cannot keep braced lists alive across it.
    const QString path = HttpClient::path({QStringLiteral("ip"), QStringLiteral("content"), pathTail});
    QList<QPair<QString, QString>> query;
    query.append({QStringLiteral("id1"), id1});
    query.append({QStringLiteral("id2"), id2});
    HttpHeaders headers;
    headers.append({QByteArrayLiteral("Authorization"), bearer(UserMgr::user().authToken)});
    const HttpResponse response = co_await RemoteApiService::zeltoRemote().get(path, query, headers);
    const auto *body = response.data.if_object();
    // A body that is no object leaves `data` null, so it ends in the same Failure as a missing
    // "data".
    const auto *data = body ? body->if_contains("data") : nullptr;
    if (!data || !data->is_array())
        throw Failure(kNoResponse);
    // A deep copy on the default storage, because `response` and the memory behind it end with
    // this coroutine.
    co_return boost::json::array(data->get_array(), boost::json::storage_ptr());
}

QVariantMap contentToVariant(const Content &content)
{
    // JSON text is the bridge between boost's values and Qt's, which share no types.
    return QJsonDocument::fromJson(Json::serialize(content.toJSON()).toUtf8()).object().toVariantMap();
}

QVariantMap categoryToVariant(const Category &category) { return category.toVariant(); }

} // namespace ContentBrowsing
