/*
 * Copies a subject's usage record with chosen fields replaced.
 */
#include "models/SubjectLocalReport.h"

SubjectLocalReport SubjectLocalReport::copyWith(const Changes &c) const
{
    // The time sum is not recomputed from new reports, so a caller that changes reports passes
    // both.
    return SubjectLocalReport{
        .subject = c.subject.value_or(subject),
        .reports = c.reports.value_or(reports),
        .subjectTimeSpent = c.subjectTimeSpent.value_or(subjectTimeSpent),
        .userID = c.userID.value_or(userID),
        .classID = c.classID.value_or(classID),
        .languageID = c.languageID.value_or(languageID),
        .boardID = c.boardID.value_or(boardID),
    };
}
