/*
 * Builds categories from the category table and turns them into maps for display.
 */
#include "models/category/Category.h"

#include "models/category/CategoryTable.h"

// An unknown id still gives a category, labelled "Category" and without an icon.
Category Category::fromId(const QString &id) { return Category{getIconFromCategory(id), id, getLabelFromCategory(id)}; }

QVariantMap Category::toVariant() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("label"), label},
            {QStringLiteral("icon"), icon ? icon->glyph() : QString()}};
}
