#pragma once

#include "models/Content.h"
#include "models/Subject.h"
#include "models/category/Category.h"

#include <QVariantMap>

// The content players' route arguments read back into records. A route carries an item as its
// JSON form (Content::toJSON as a map), a subject as subjectToVariant gives it and a category as
// Category::toVariant; whatever is absent or malformed gives the empty record, which the players
// treat as "nothing to show" (and the usage record as "no category": nothing is stored).
namespace PlayerArguments {

Content contentOf(const QVariant &value);
Subject subjectOf(const QVariant &value);
Category categoryOf(const QVariant &value);

// The first of the keys that the map holds, else an invalid value (routes pushed under an older
// argument name still open).
QVariant firstOf(const QVariantMap &arguments, std::initializer_list<const char *> keys);

} // namespace PlayerArguments
