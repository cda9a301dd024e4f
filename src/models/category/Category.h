#pragma once

#include "models/category/TabIcon.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// One content category as the subject page, the STEM pages and the players pass it around: the
// icon drawn in front of the label on its tab (none for most categories), its id and the label
// shown. Immutable. The empty category (id "", label "", no icon) stands for "no category".
struct Category {
    std::optional<TabIcon> icon;
    QString id;
    QString label;

    // The category of an id, with its label and tab icon from the category table.
    static Category fromId(const QString &id);

    bool isEmpty() const { return id.isEmpty() && label.isEmpty() && !icon; }
    // {"id", "label", "icon"}: the icon as the glyph text the icon font draws, "" for none.
    QVariantMap toVariant() const;

    bool operator==(const Category &) const = default;
};
