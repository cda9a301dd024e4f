#pragma once

#include "models/Content.h"
#include "models/Subject.h"

#include <QVariantMap>

// The arguments of the practice and tests routes: "subject" as subjectToVariant gives it
// (state/dashboard/ExtraContent.h) and "content" as the item's JSON map (Content::toJSON, as a
// map of texts), so the route carries the whole item and reads it back without loss.
namespace PracticeArguments {

QVariantMap of(const Subject &subject, const Content &content);
QVariantMap contentToVariant(const Content &content);
// The item of a route's "content" (a map, or the JSON text of one); the empty item when it cannot
// be read (the failure is logged).
Content contentOf(const QVariant &content);
Subject subjectOf(const QVariant &subject);

} // namespace PracticeArguments
