/*
 * Converts a subject to and from its JSON form and copies it with another icon. toJson writes the
 * keys that fromJson looks for first, so its output needs no fallback key.
 */
#include "models/Subject.h"

#include "models/JsonFields.h"
#include "util/Failure.h"
#include "util/HexColor.h"
#include "util/Json.h"

using namespace JsonFields;

Subject Subject::fromJson(const boost::json::object &map)
{
    Subject s;
    s.icon = text(map, "icon");
    s.name = text(map, "name");
    s.shortName = text(map, "short_name", "title");
    s.id = text(map, "id", "subjectId");
    const auto *color = present(map, "color");
    // An absent, null or non-text colour fails the whole subject. The id is read before this step
    // because the message names it.
    if (!color || !color->is_string())
        throw Failure(QStringLiteral("The subject \"%1\" has no colour text").arg(s.id));
    s.color = HexColor::fromHex(Json::toQString(color->get_string()));
    return s;
}

boost::json::object Subject::toJson() const
{
    boost::json::object map;
    map["icon"] = Json::toJson(icon);
    map["name"] = Json::toJson(name);
    map["short_name"] = Json::toJson(shortName);
    map["id"] = Json::toJson(id);
    map["color"] = Json::toJson(HexColor::toHex(color));
    return map;
}

Subject Subject::copyWith(const QString &newIcon) const
{
    Subject next = *this;
    next.icon = newIcon;
    return next;
}
