/*
 * Packs a subject and an item into the map a practice route carries, and unpacks them at the other
 * end. The item crosses as its JSON form, so writing and reading must stay mirror images of each
 * other.
 */
#include "state/practice/PracticeArguments.h"

#include "state/dashboard/ExtraContent.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace PracticeArguments {

QVariantMap of(const Subject &subject, const Content &content)
{
    return {{QStringLiteral("subject"), subjectToVariant(subject)}, {QStringLiteral("content"), contentToVariant(content)}};
}

QVariantMap contentToVariant(const Content &content)
{
    // Serialized and parsed again because the route needs a QVariantMap, which Qt builds from its
    // own QJsonObject.
    const QByteArray text = Json::serialize(content.toJSON()).toUtf8();
    return QJsonDocument::fromJson(text).object().toVariantMap();
}

Content contentOf(const QVariant &content)
{
    try {
        // Text is used as it stands, while anything else is taken as a map, so a value that is
        // neither reaches the parser as an empty object.
        const QByteArray text = content.typeId() == QMetaType::QString
                                    ? content.toString().toUtf8()
                                    : QJsonDocument(QJsonObject::fromVariantMap(content.toMap())).toJson(QJsonDocument::Compact);
        return Content::fromJSON(Json::parseObject(text));
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "The route's item cannot be read -" << failureText(e);
        return {};
    }
}

Subject subjectOf(const QVariant &subject) { return subjectFromVariant(subject.toMap()); }

} // namespace PracticeArguments
