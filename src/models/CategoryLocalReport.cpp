/*
 * Builds a changed copy of a category's usage record.
 */
#include "models/CategoryLocalReport.h"

CategoryLocalReport CategoryLocalReport::copyWith(const Changes &c) const
{
    // A given subjectReports replaces the whole list; to add one entry, pass the old list with it
    // appended.
    return CategoryLocalReport{
        .categoryID = c.categoryID.value_or(categoryID),
        .subjectReports = c.subjectReports.value_or(subjectReports),
        .userID = c.userID.value_or(userID),
        .classID = c.classID.value_or(classID),
        .languageID = c.languageID.value_or(languageID),
        .boardID = c.boardID.value_or(boardID),
    };
}
