#pragma once

#include "models/CategoryMimeTypes.h"
#include "models/category/Category.h"
#include "models/category/TabIcon.h"

#include <QList>
#include <QString>

#include <optional>

// Everything that depends on a content category is decided from its id by the category table
// (CategoryTable.cpp). Ids are compared exactly; an id the table does not know falls through to
// the defaults named below, never to an error.

// The label shown for the category, in the pupil's language; "Category" for an unknown id.
QString getLabelFromCategory(const QString &categoryId);
// The content kind, which decides the player; unset for an unknown id.
CategoryMimeTypes getCategoryMime(const QString &categoryId);
// The content type text written into usage records; "unset" for an unknown id.
QString getContentTypeWithCategory(const QString &categoryId);
// The word shown after an item count on the dashboard; "" when the category has none.
QString getSuffixFromCategoryID(const QString &categoryId);
// The icon in front of the label on the category's tab; none for most categories.
std::optional<TabIcon> getIconFromCategory(const QString &categoryId);

// The categories in tab order: the ten ordered ids (video lessons, practice, notes, books, …)
// first, each taking the first category with that id; every other category follows in the order
// it had, including a second category with an ordered id.
QList<Category> categorySort(const QList<Category> &categories);

// The asset path of the category's icon in the reports ("assets/images/categoryicons/<name>.svg").
// An id that would not name a plain file there gets the default icon.
QString categoryIconAsset(const QString &categoryId);
