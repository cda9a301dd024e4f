#pragma once

#include "Curriculum.h"

#include <QList>
#include <QString>

// The content categories the demo drive fills, with the kind of item each holds and the titles of
// its items. Category ids are the program's own; the kind decides the player and therefore the
// media folder an item's file lies in.
namespace Categories {

enum class Kind { Video, Pdf, Audio, Html, Practice };

struct Plan {
    QString id;
    Kind kind;
    // One item per suffix in every chapter; an item's title is the chapter name and the suffix.
    QList<Curriculum::Words> titleSuffixes;
};

// The plan of a category id; throws for an id the generator does not fill.
const Plan &plan(const QString &categoryId);

} // namespace Categories
