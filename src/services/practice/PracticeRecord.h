#pragma once

#include "models/Content.h"
#include "models/Subject.h"

#include <QCoro/QCoroTask>

// What is kept when the pupil leaves a practice topic: one usage record of category "practice"
// with the time spent and the mastery reached.
namespace PracticeRecord {

// The subject a practice record is filed under. Online: the screen's subject. Offline: the first
// subject of the pupil's class in the catalogue ("subjects" of ContentMgr::allSubjects) whose "id"
// or "subjectId" equals the item's "subject_id"; without one, a subject made from that id
// ("social_science" gives the names "Social science"), the screen subject's icon and colour
// #707070.
Subject subjectOf(const Content &item, const Subject &screenSubject);

// Mastery as it is recorded: written with exactly two decimals and read back (1/9 gives 0.11).
double cutToTwoDecimals(double mastery);

// Records the practice (LocalApiService::saveLocalReport with the category "practice"/"Practice")
// unless the screen's subject has no id. The mastery is cut to two decimals. Never fails.
QCoro::Task<> save(Content item, Subject screenSubject, qint64 timeSpentMs, double mastery);

} // namespace PracticeRecord
