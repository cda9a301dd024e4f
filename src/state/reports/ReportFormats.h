#pragma once

#include "models/CategoryLocalReport.h"
#include "models/SubjectLocalReport.h"
#include "models/User.h"

#include <QDate>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

// What the reports screens compute from the stored aggregates: which aggregates are the pupil's,
// learning days, duration texts, the texts of one record, and the groupings the screens list.
// Pure functions over records; the state holder (ReportsCubit) reads the store and calls them.
namespace ReportFormats {

// Whether an aggregate is the signed-in pupil's for the current board, class and language: all
// four of its userID, boardID, classID and languageID equal the pupil's id, boardID, classID and
// language as text.
template <class Aggregate>
bool matchesPupil(const Aggregate &aggregate, const User &user)
{
    return aggregate.userID == user.id && aggregate.boardID == user.boardID && aggregate.classID == user.classID
        && aggregate.languageID == user.language;
}

// A duration in ms as the reports write it. Style "withoutTxt": whole days when at least one,
// else "m:ss" below an hour, else "h:mm:ss". Style "reduceTxt": "05s", "01m 05s", "25h 01m 01s".
// Any other style: "<days> <days text>" when at least one day, else "0h 00m 59s". Hours are the
// total hours (not reduced to a day); minutes and seconds have two digits.
QString getDaysOrHoursMinutesSecond(qint64 ms, const QString &style = {});

// The number of distinct local calendar dates of every record of the aggregates. A record whose
// time stamp is no integer is logged and skipped.
int getUniqueDays(const QList<SubjectLocalReport> &reports);

// The local date of a record's time stamp; invalid when it is no integer.
QDate recordDate(const LocalReport &record);

// A record's date and time in the pupil's language ("Tue, Jan 2 1:02:03 PM" in English).
QString recordDateText(const LocalReport &record, const QString &language);
// "46% Mastery," when mastery is above 0, or 0 on a practice record ("0% Mastery,"); else "".
QString masteryPart(const LocalReport &record);
// "3/12 Page Read" when total_pages is at least 1; else "".
QString pagesPart(const LocalReport &record);

// A subject's text field ("id", "name", "icon", …) of an aggregate's subject object.
QString subjectText(const boost::json::object &subject, std::string_view key);

// One subject on the overview: every aggregate of that subject id (across categories) summed.
struct SubjectLocalReportGroup {
    qint64 timeSpent = 0;
    boost::json::object subject;
    QList<LocalReport> reports;
};
// The aggregates grouped by their subject "id" in order of first appearance: time summed, the
// first aggregate's subject, all their records.
QList<SubjectLocalReportGroup> groupBySubject(const QList<SubjectLocalReport> &reports);

// One item on a category tab: its records, oldest first.
struct LocalReportGroup {
    QString contentName;
    QList<LocalReport> reports;
};
// The records grouped by "content_name" in order of first appearance.
QList<LocalReportGroup> groupByContentName(const QList<LocalReport> &reports);

// Time spent per local date over the `days` days that end with `lastDay` (oldest first).
struct DayTotal {
    QDate date;
    qint64 timeMs = 0;
};
QList<DayTotal> dailyTotals(const QList<SubjectLocalReport> &reports, const QDate &lastDay, int days);

// The number of records of every subject entry of a category aggregate.
int recordCount(const CategoryLocalReport &category);

} // namespace ReportFormats
