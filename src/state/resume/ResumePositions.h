#pragma once

#include "models/Content.h"
#include "models/ResumePosition.h"
#include "models/Subject.h"

#include <QList>
#include <QString>

#include <optional>

// The places pupils left their items, in box "resumePosition", one record per pupil and item.
// Reading is tolerant: a record that cannot be read is removed with a log line and counts as no
// place, so a damaged entry never keeps an item from opening. Writing never fails the caller
// either: a place that cannot be stored is logged and the item plays on.
namespace ResumePositions {

// The key of a pupil's place in an item.
QString keyOf(const QString &userID, const Content &item);

// The place this pupil left this item, if one is stored and readable.
std::optional<ResumePosition> find(const QString &userID, const Content &item);
// Every readable place of this pupil (any board, class and language), in store order.
QList<ResumePosition> allOf(const QString &userID);
void write(const ResumePosition &place);

// A place of the signed-in pupil in the item, stamped with the pupil's current choices and the
// time now.
ResumePosition placeOf(const QString &kind, const Content &item, const Subject &subject, const QString &categoryID,
                       qint64 position, qint64 length);
// The item and the subject a place was stored with; the empty records when they cannot be read.
Content itemOf(const ResumePosition &place);
Subject subjectOf(const ResumePosition &place);

// Where the signed-in pupil starts the item of this length (0: the beginning).
qint64 startFor(const Content &item, qint64 currentLength);

} // namespace ResumePositions
