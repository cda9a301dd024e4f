/*
 * Turns stored usage records into the numbers, texts and groups that the reports screens show.
 * Time stamps are stored as text, and recordDate() is the shared step that turns them into local
 * dates for counting days and for daily totals. The grouping functions keep the order of first
 * appearance by pairing a result list with a hash of positions. Nothing is kept between calls.
 */
#include "state/reports/ReportFormats.h"

#include "texts/Bilingual.h"
#include "util/Json.h"
#include "util/Log.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>

#include <cmath>

namespace ReportFormats {

namespace {
QString twoDigits(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
} // namespace

QString getDaysOrHoursMinutesSecond(qint64 ms, const QString &style)
{
    // Days and hours are both totals, while minutes and seconds are remainders. 90,061,000 ms
    // gives 1 day, 25 hours, 1 minute and 1 second, so "reduceTxt" writes "25h 01m 01s" and
    // "withoutTxt" writes just "1".
    const qint64 days = ms / 86'400'000;
    const qint64 hours = ms / 3'600'000;
    const qint64 minutes = (ms / 60'000) % 60;
    const qint64 seconds = (ms / 1'000) % 60;
    if (style == QLatin1String("withoutTxt")) {
        if (days >= 1)
            return QString::number(days);
        if (hours < 1)
            return twoDigits(minutes) + u':' + twoDigits(seconds);
        return QString::number(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(seconds);
    }
    if (style == QLatin1String("reduceTxt")) {
        if (hours == 0 && minutes == 0)
            return twoDigits(seconds) + u's';
        if (hours == 0)
            return twoDigits(minutes) + QStringLiteral("m ") + twoDigits(seconds) + u's';
        return QString::number(hours) + QStringLiteral("h ") + twoDigits(minutes) + QStringLiteral("m ") + twoDigits(seconds)
            + u's';
    }
    // Below a day this style keeps the hours even at zero: 65,000 ms reads "0h 01m 05s", where
    // "reduceTxt" gives "01m 05s".
    if (days >= 1)
        return QString::number(days) + u' ' + Bilingual::days();
    return QString::number(hours) + QStringLiteral("h ") + twoDigits(minutes) + QStringLiteral("m ") + twoDigits(seconds) + u's';
}

QDate recordDate(const LocalReport &record)
{
    bool ok = false;
    const qint64 ms = record.timestamp.toLongLong(&ok);
    // The invalid date is the signal callers test for before they count or add the record.
    if (!ok)
        return {};
    return QDateTime::fromMSecsSinceEpoch(ms).date();
}

int getUniqueDays(const QList<SubjectLocalReport> &reports)
{
    // One set spans all aggregates, so a day on which two subjects were used counts once.
    QSet<QDate> dates;
    for (const auto &aggregate : reports) {
        for (const auto &record : aggregate.reports) {
            const QDate date = recordDate(record);
            if (!date.isValid()) {
                qCWarning(lcReports).noquote() << "Usage record with an unreadable time stamp:" << record.timestamp;
                continue;
            }
            dates.insert(date);
        }
    }
    return int(dates.size());
}

QString recordDateText(const LocalReport &record, const QString &language)
{
    bool ok = false;
    const qint64 ms = record.timestamp.toLongLong(&ok);
    // An unreadable time stamp is shown as it was stored, so the record still has a text in its
    // row.
    if (!ok)
        return record.timestamp;
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms);
    if (language == QLatin1String("hindi"))
        return QLocale(QLocale::Hindi, QLocale::India).toString(when, QStringLiteral("ddd, d MMM h:mm:ss AP"));
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(when, QStringLiteral("ddd, MMM d h:mm:ss AP"));
}

QString masteryPart(const LocalReport &record)
{
    // Mastery is a fraction: 0.456 becomes 45.6 and rounds to "46%". A practice record gets a text
    // at any value, and one below zero is raised to 0%. The closing comma leads over to the pages
    // text that the caller may join on.
    if (record.mastery > 0 || record.categoryID == QLatin1String("practice"))
        return QStringLiteral("%1% %2,").arg(std::llround(std::max(0.0, record.mastery) * 100.0)).arg(Bilingual::mastery());
    return {};
}

QString pagesPart(const LocalReport &record)
{
    if (record.totalPages < 1)
        return {};
    return QStringLiteral("%1/%2 %3 %4").arg(record.pagesRead).arg(record.totalPages).arg(Bilingual::page(), Bilingual::read());
}

QString subjectText(const boost::json::object &subject, std::string_view key)
{
    // A key that yields no string gives an empty text, so callers need no check of their own.
    const auto *text = Json::stringAt(subject, key);
    return text ? Json::toQString(*text) : QString();
}

QList<SubjectLocalReportGroup> groupBySubject(const QList<SubjectLocalReport> &reports)
{
    QList<SubjectLocalReportGroup> groups;
    // Holds each id's position in the list rather than a pointer, since appending can move the
    // groups in memory. Ids a, b, a with times 5, 3, 2 give a with 7 and b with 3. Aggregates
    // without an id share the group of the empty id.
    QHash<QString, qsizetype> indexOf;
    for (const auto &aggregate : reports) {
        const QString id = subjectText(aggregate.subject, "id");
        auto found = indexOf.constFind(id);
        if (found == indexOf.cend()) {
            indexOf.insert(id, groups.size());
            groups.append(SubjectLocalReportGroup{aggregate.subjectTimeSpent, aggregate.subject, aggregate.reports});
        } else {
            auto &group = groups[*found];
            group.timeSpent += aggregate.subjectTimeSpent;
            group.reports += aggregate.reports;
        }
    }
    return groups;
}

QList<LocalReportGroup> groupByContentName(const QList<LocalReport> &reports)
{
    QList<LocalReportGroup> groups;
    // Same scheme as groupBySubject(): the hash gives the position of the name's group, and
    // records keep their incoming order inside it.
    QHash<QString, qsizetype> indexOf;
    for (const auto &record : reports) {
        auto found = indexOf.constFind(record.contentName);
        if (found == indexOf.cend()) {
            indexOf.insert(record.contentName, groups.size());
            groups.append(LocalReportGroup{record.contentName, {record}});
        } else {
            groups[*found].reports.append(record);
        }
    }
    return groups;
}

QList<DayTotal> dailyTotals(const QList<SubjectLocalReport> &reports, const QDate &lastDay, int days)
{
    QList<DayTotal> totals;
    // Both ends count: seven days ending on the 10th start on the 4th. Each day gets an entry, so
    // days without use stay in the list with 0.
    const QDate first = lastDay.addDays(-(days - 1));
    for (int i = 0; i < days; ++i)
        totals.append(DayTotal{first.addDays(i), 0});
    for (const auto &aggregate : reports) {
        for (const auto &record : aggregate.reports) {
            const QDate date = recordDate(record);
            // This range check also keeps the index below inside the list: the first day maps to 0
            // and the last to days - 1. With days at 0 or less, no date passes and the list stays
            // empty.
            if (!date.isValid() || date < first || date > lastDay)
                continue;
            totals[first.daysTo(date)].timeMs += record.time;
        }
    }
    return totals;
}

int recordCount(const CategoryLocalReport &category)
{
    // Adds up the records within the subject entries, not the entries themselves.
    int count = 0;
    for (const auto &entry : category.subjectReports)
        count += int(entry.reports.size());
    return count;
}

} // namespace ReportFormats
