/*
 * Turns the loosely typed values of a route back into the records the players work with. Each
 * reader first takes its value as a map, so a value of another kind counts as empty and yields an
 * empty record instead of an error. The readers are independent and share no state.
 */
#include "state/players/PlayerArguments.h"

#include "state/dashboard/ExtraContent.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace PlayerArguments {

Content contentOf(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    if (map.isEmpty())
        return {};
    try {
        // The map goes through JSON text so that an item from a route is read by the same parser
        // as one from stored JSON.
        const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
        return Content::fromJSON(Json::parseObject(text));
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Route argument is no content item:" << failureText(e);
        return {};
    }
}

Subject subjectOf(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    return map.isEmpty() ? Subject{} : subjectFromVariant(map);
}

Category categoryOf(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    const QString id = map.value(QStringLiteral("id")).toString();
    if (id.isEmpty())
        return {};
    Category category = Category::fromId(id);
    // A label in the route wins over the one fromId gave, even when it is empty.
    if (map.contains(QStringLiteral("label")))
        category.label = map.value(QStringLiteral("label")).toString();
    return category;
}

QVariant firstOf(const QVariantMap &arguments, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        // Presence decides, not the value: a listed key that holds null still ends the search. The
        // order of `keys` ranks them, not the map's own order.
        const auto it = arguments.find(QString::fromLatin1(key));
        if (it != arguments.end())
            return *it;
    }
    return {};
}

} // namespace PlayerArguments
