// What the dashboard offers next, from the pupil's own records: the order of "Continue learning"
// and "Practise next" as tables of records, and the spaced schedule that brings a mastered topic
// back (due, not due, a failed review shortening the gap).
#include "state/dashboard/LearningShelves.h"
#include "state/dashboard/PracticeSchedule.h"
#include "state/resume/ResumeKinds.h"

#include <QTest>

#include <algorithm>

using LearningShelves::PracticeRecords;
using LearningShelves::PracticeTile;
using PracticeSchedule::kDayMs;

namespace {

// Fixed "now" in milliseconds. The helpers count every age back from it and the practice tests
// pass it on as the current time, so the expected shelves and due days do not depend on the real
// clock.
constexpr qint64 kNow = 1'700'000'000'000;

// placesOf copies its id, board, class and language from this pupil, so a place differs from the
// pupil only where its row says so.
User pupil()
{
    User user;
    user.id = QStringLiteral("asha");
    user.boardID = QStringLiteral("cbse");
    user.classID = QStringLiteral("7");
    user.language = QStringLiteral("english");
    return user;
}

// "id kind position/length minutesAgo [class]" per place, e.g. "a video 30/100 5".
QList<ResumePosition> placesOf(const QStringList &rows)
{
    QList<ResumePosition> places;
    for (const QString &row : rows) {
        // A row needs its first four fields, as they are indexed without a check; only the class
        // may be missing.
        const QStringList f = row.split(u' ');
        const QStringList at = f[2].split(u'/');
        ResumePosition place;
        place.userID = pupil().id;
        place.itemKey = f[0];
        place.kind = f[1];
        // Rows give seconds for everything but books, whose numbers are kept as written: "a video
        // 100/600 30" becomes position 100'000 of 600'000, left 1'800'000 ms before kNow.
        const qint64 unit = place.kind == ResumeKinds::book ? 1 : 1'000;
        place.position = at[0].toLongLong() * unit;
        place.length = at[1].toLongLong() * unit;
        place.updatedAt = kNow - f[3].toLongLong() * 60'000;
        place.boardID = pupil().boardID;
        place.classID = f.size() > 4 ? f[4] : pupil().classID;
        place.language = pupil().language;
        places.append(place);
    }
    return places;
}

// "kind:id@daysAgo=mastery" per record: practice ("p:t1@3=0.5") or a video ("v:ch1@2", the
// chapter as its topic name).
PracticeRecords recordsOf(const QStringList &rows, const QStringList &catalogue)
{
    PracticeRecords records;
    Subject maths;
    maths.id = QStringLiteral("maths");
    for (const QString &row : rows) {
        // Cut apart by separators: "p:t1@3=0.5" gives kind "p", id "t1", 3 days and mastery 0.5. A
        // video row has no "=", in which case the section before it is the whole text, so
        // "v:ch1@2" still gives 2 days.
        const auto kind = row.section(u':', 0, 0);
        const auto rest = row.section(u':', 1);
        const auto id = rest.section(u'@', 0, 0);
        const auto when = rest.section(u'@', 1).section(u'=', 0, 0).toDouble();
        LocalReport report;
        // Days are read as a double so that a row can place a record within the day, such as 0.5
        // for half a day ago. The report holds the time as text.
        report.timestamp = QString::number(kNow - qint64(when * double(kDayMs)));
        report.subjectID = maths.id;
        if (kind == QLatin1String("p")) {
            report.categoryID = QStringLiteral("practice");
            report.contentID = id;
            report.mastery = rest.section(u'=', 1).toDouble();
        } else {
            report.categoryID = QStringLiteral("video_lessons");
            // The chapter name is the only link between a watched video and the catalogue: it has
            // to equal the topicName given to the topics below.
            report.topicName = id;
        }
        records.uses.append({report, maths});
    }
    // Catalogue topics "t1/ch1": topic t1 of chapter ch1.
    for (const QString &entry : catalogue) {
        Content topic;
        topic.id = entry.section(u'/', 0, 0);
        topic.topicName = entry.section(u'/', 1);
        topic.subjectID = maths.id;
        topic.categoryID = QStringLiteral("practice");
        records.topics.append(topic);
    }
    return records;
}

QStringList shelfOf(const QList<PracticeTile> &tiles)
{
    // Indexed by the numeric value of tile.reason, so the texts must stay in the order of its
    // enumerators; a value without a text here would read past the end of the array.
    static const char *reasons[] = {"not mastered", "due", "new"};
    QStringList shown;
    for (const auto &tile : tiles)
        shown << tile.item.id + u' ' + QLatin1String(reasons[tile.reason]);
    return shown;
}

} // namespace

// Qt Test runs each slot that has a _data partner once per row of that table. The rows are short
// texts which the helpers above turn into records, and the functions under test get all their
// input as arguments, so no test needs setting up or cleaning up.
class TestLearningShelves : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void continueShelf_data()
    {
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<QStringList>("shelf");
        QTest::newRow("last left first") << QStringList{"a video 100/600 30", "b pdf 3/12 5", "c audio 60/300 60"}
                                         << QStringList{"b", "a", "c"};
        // The unfinished item is also the one left longest ago, so it can only appear because the
        // four more recent ones are dropped. A video need not reach its end to count as finished:
        // 560 of 600 seconds is enough.
        QTest::newRow("finished items left out")
            << QStringList{"a video 560/600 1", "b video 598/600 2", "c pdf 12/12 3", "d audio 298/300 4", "e video 200/600 5"}
            << QStringList{"e"};
        QTest::newRow("items only looked at left out") << QStringList{"a video 2/600 1", "b pdf 1/12 2"} << QStringList{};
        QTest::newRow("another class left out") << QStringList{"a video 100/600 1 8", "b video 100/600 2"} << QStringList{"b"};
        QTest::newRow("practice topics are no items to continue") << QStringList{"a practice 0/0 1"} << QStringList{};
        // Seven places qualify and six are kept; "g", left longest ago, is the one dropped.
        QTest::newRow("a few at most")
            << QStringList{"a video 100/600 1", "b video 100/600 2", "c video 100/600 3", "d video 100/600 4",
                           "e video 100/600 5", "f video 100/600 6", "g video 100/600 7"}
            << QStringList{"a", "b", "c", "d", "e", "f"};
    }
    void continueShelf()
    {
        QFETCH(QStringList, places);
        QFETCH(QStringList, shelf);
        QStringList shown;
        for (const auto &place : LearningShelves::continueShelf(placesOf(places), pupil()))
            shown << place.itemKey;
        QCOMPARE(shown, shelf);
    }

    void practiseShelf_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("catalogue");
        QTest::addColumn<QStringList>("shelf");
        const QStringList catalogue{"t1/ch1", "t2/ch1", "t3/ch2", "t4/ch3", "t5/ch3"};
        QTest::newRow("lowest mastery first") << QStringList{"p:t1@3=0.5", "p:t2@2=0.25", "p:t3@1=0.75"} << catalogue
                                              << QStringList{"t2 not mastered", "t1 not mastered", "t3 not mastered"};
        // The latest attempt counts: a topic mastered and then failed is not mastered now, and
        // a failure just now is the first thing to practise.
        QTest::newRow("latest attempt counts") << QStringList{"p:t1@30=1", "p:t1@0.01=0", "p:t2@3=0.5"} << catalogue
                                               << QStringList{"t1 not mastered", "t2 not mastered"};
        // The first gap is one day: t1, mastered 2 days ago, has been due for a day, while t3,
        // mastered half a day ago, is not due yet and stays off the shelf.
        QTest::newRow("mastered and due after the unmastered")
            << QStringList{"p:t1@2=1", "p:t2@1=0.25", "p:t3@0.5=1"} << catalogue
            << QStringList{"t2 not mastered", "t1 due"};
        QTest::newRow("the longest due first") << QStringList{"p:t1@2=1", "p:t2@5=1"} << catalogue
                                               << QStringList{"t2 due", "t1 due"};
        // New topics follow the catalogue, not the watching: t2 of ch1 precedes t4 and t5 although
        // ch3 was watched later. t3 is missing because ch2 was not watched, and t1 shows once, by
        // its practice record.
        QTest::newRow("new topics of watched chapters last")
            << QStringList{"v:ch3@1", "v:ch1@2", "p:t1@1=0.5"} << catalogue
            << QStringList{"t1 not mastered", "t2 new", "t4 new", "t5 new"};
        QTest::newRow("nothing watched, nothing practised") << QStringList{} << catalogue << QStringList{};
        QTest::newRow("a topic the class no longer lists") << QStringList{"p:gone@1=0.5"} << catalogue << QStringList{};
        // Two unmastered and five new topics compete for six places, so t5 falls off. The entries
        // "a/x" and "b/x" are there because a practised topic must be listed to be shown.
        QTest::newRow("a few at most")
            << QStringList{"p:a@1=0.1", "p:b@1=0.2", "v:ch1@1", "v:ch2@1", "v:ch3@1"}
            << QStringList{"a/x", "b/x", "t1/ch1", "t2/ch1", "t3/ch2", "t4/ch3", "t5/ch3"}
            << QStringList{"a not mastered", "b not mastered", "t1 new", "t2 new", "t3 new", "t4 new"};
    }
    void practiseShelf()
    {
        QFETCH(QStringList, records);
        QFETCH(QStringList, catalogue);
        QFETCH(QStringList, shelf);
        QCOMPARE(shelfOf(LearningShelves::practiseShelf(recordsOf(records, catalogue), kNow)), shelf);
    }

    // Topics the class's catalogue does not list (online) are found as they were last opened.
    void topicsOpenedStandInForTheCatalogue()
    {
        // The catalogue is empty, so without the opened record t9 would be left out like the
        // "gone" topic above. Comparing the name shows that the tile's content came from that
        // record.
        PracticeRecords records = recordsOf({"p:t9@1=0.5"}, {});
        Content opened;
        opened.id = QStringLiteral("t9");
        opened.name = QStringLiteral("Fractions practice");
        records.opened.append({opened, Subject{}});
        const auto shelf = LearningShelves::practiseShelf(records, kNow);
        QCOMPARE(shelf.size(), 1);
        QCOMPARE(shelf.first().item.name, opened.name);
    }

    // The spaced schedule: attempts as "daysAgo=mastery"; when the topic is due again, in days
    // from now (negative: overdue), or "-" while it is not mastered.
    void schedule_data()
    {
        QTest::addColumn<QStringList>("attempts");
        QTest::addColumn<QString>("dueInDays");
        QTest::addColumn<bool>("due");
        QTest::newRow("never practised") << QStringList{} << "-" << false;
        QTest::newRow("practised, not mastered") << QStringList{"2=0.5"} << "-" << false;
        QTest::newRow("first mastery, next day") << QStringList{"0.5=1"} << "0.5" << false;
        // The due moment itself already counts as due.
        QTest::newRow("first mastery, due") << QStringList{"1=1"} << "0" << true;
        // The first mastery fell due 4 days ago, so the pass 2 days ago moves the gap from 1 day
        // to 3: due 1 day from now.
        QTest::newRow("review passed when due: 3 days") << QStringList{"5=1", "2=1"} << "1" << false;
        QTest::newRow("then 7 days") << QStringList{"20=1", "18=1", "14=1"} << "-7" << true;
        // Each pass comes when due or later, so the gaps run 1, 3, 7, 21, 21, 21. The last is
        // counted from the pass 40 days ago, not from the date it was due, which gives 19 days
        // overdue.
        QTest::newRow("then 21 days, and 21 again")
            << QStringList{"100=1", "99=1", "96=1", "89=1", "68=1", "40=1"} << "-19" << true;
        // Mastered again before it was due: the same gap, counted from the new mastery.
        QTest::newRow("mastered again early") << QStringList{"5=1", "4.5=1"} << "-3.5" << true;
        // A failed review steps back one gap: mastered again, the topic that had reached 21 days
        // is due after 7.
        QTest::newRow("failed review shortens the gap")
            << QStringList{"40=1", "39=1", "36=1", "29=1", "2=0.5", "1=1"} << "6" << false;
        // The failure comes 10 days ago, before the 21-day gap from day 29 ran out 8 days ago, and
        // still shortens it to 7. Mastered again 9 days ago, the topic fell due 2 days ago.
        QTest::newRow("failed review, due after the shorter gap")
            << QStringList{"40=1", "39=1", "36=1", "29=1", "10=0.5", "9=1"} << "-2" << true;
        QTest::newRow("failed review at the first gap stays there") << QStringList{"5=1", "3=0", "2=1"} << "-1" << true;
    }
    void schedule()
    {
        QFETCH(QStringList, attempts);
        QFETCH(QString, dueInDays);
        QFETCH(bool, due);
        QList<PracticeSchedule::Attempt> list;
        for (const QString &attempt : attempts)
            list.append({kNow - qint64(attempt.section(u'=', 0, 0).toDouble() * double(kDayMs)), attempt.section(u'=', 1).toDouble()});
        // Rows are written oldest first, so this hands them over newest first.
        std::reverse(list.begin(), list.end()); // taken in any order
        const auto standing = PracticeSchedule::standingOf(list);
        // dueAtMs is read only for a mastered topic. The number is compared as text, so whole days
        // appear without decimals, as "6" or "-19".
        const QString shown = standing.mastered ? QString::number(double(standing.dueAtMs - kNow) / double(kDayMs)) : QStringLiteral("-");
        QCOMPARE(shown, dueInDays);
        QCOMPARE(standing.mastered && kNow >= standing.dueAtMs, due);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestLearningShelves)
#include "tst_learning_shelves.moc"
