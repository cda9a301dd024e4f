#pragma once

#include "util/HexColor.h"

#include <QString>
#include <boost/json/object.hpp>

// One subject of a class: its picture, names, id and colour. Immutable.
struct Subject {
    QString icon;
    QString name;
    QString shortName;
    QString id;
    HexColor::Argb color = 0;

    // Texts as in Content::fromJSON; "short_name" falls back to "title" and "id" to
    // "subjectId". "color" is required and must be a colour text (HexColor::fromHex).
    static Subject fromJson(const boost::json::object &map);
    // "icon", "name", "short_name", "id", "color" (HexColor::toHex), in this order.
    boost::json::object toJson() const;

    Subject copyWith(const QString &newIcon) const;

    bool operator==(const Subject &) const = default;
};
