/*
 * Builds the teacher's views from the usage table: buildView turns the request's parameters into a
 * Filter, picks the view by name, and returns nothing when it does not exist. whereOf turns the
 * filter into SQL conditions with bound values, shared by the row queries and the topic query, so
 * both cover the same records. Practice records are folded into a TopicProgress per topic, from
 * which counts and statuses come. A row's cells must stand in the order of its column array,
 * because nothing but position ties them together. toJson joins a finished view into one object.
 */
#include "ClassReports.h"

#include "RelayState.h"
#include "StoreReader.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace ClassPage {

namespace {

// The columns of every table, in the order the page shows them.
constexpr Column kPupilColumns[] = {
    {"name", Kind::Text, "Name", "नाम"},
    {"class", Kind::Text, "Class", "कक्षा"},
    {"pc", Kind::Text, "PC", "पीसी"},
    {"week", Kind::Minutes, "This week (min)", "इस सप्ताह (मिनट)"},
    {"total", Kind::Minutes, "Total (min)", "कुल (मिनट)"},
    {"last", Kind::DateTime, "Last activity", "अंतिम गतिविधि"},
    {"mastered", Kind::Count, "Topics mastered", "महारत प्राप्त टॉपिक"},
    {"struggled", Kind::Count, "Topics struggled with", "कठिनाई वाले टॉपिक"},
    {"struggled_names", Kind::Text, "Struggling with", "जिनमें कठिनाई है"},
};
constexpr Column kRecordColumns[] = {
    {"date", Kind::DateTime, "Date", "दिनांक"},
    {"subject", Kind::Text, "Subject", "विषय"},
    {"item", Kind::Text, "Item", "सामग्री"},
    {"category", Kind::Text, "Category", "श्रेणी"},
    {"time", Kind::Minutes, "Time (min)", "समय (मिनट)"},
    {"pages_read", Kind::Count, "Pages read", "पढ़े गए पृष्ठ"},
    {"total_pages", Kind::Count, "Pages", "कुल पृष्ठ"},
    {"mastery", Kind::Percent, "Mastery (%)", "महारत (%)"},
};
constexpr Column kPupilSubjectColumns[] = {
    {"subject", Kind::Text, "Subject", "विषय"},
    {"time", Kind::Minutes, "Time (min)", "समय (मिनट)"},
    {"records", Kind::Count, "Records", "रिकॉर्ड"},
};
// Filled from a map keyed by ISO date, so the rows run from the oldest day to the newest, and a
// day without records has no row.
constexpr Column kDayColumns[] = {
    {"day", Kind::Day, "Day", "दिन"},
    {"time", Kind::Minutes, "Time (min)", "समय (मिनट)"},
};
constexpr Column kPupilTopicColumns[] = {
    {"subject", Kind::Text, "Subject", "विषय"},
    {"topic", Kind::Text, "Topic", "टॉपिक"},
    {"attempts", Kind::Count, "Attempts", "प्रयास"},
    {"best", Kind::Percent, "Best (%)", "सर्वश्रेष्ठ (%)"},
    {"latest", Kind::Percent, "Latest (%)", "नवीनतम (%)"},
    {"last", Kind::DateTime, "Last practised", "अंतिम अभ्यास"},
    {"status", Kind::Status, "Status", "स्थिति"},
};
constexpr Column kSubjectColumns[] = {
    {"subject", Kind::Text, "Subject", "विषय"},
    {"pupils", Kind::Count, "Pupils", "विद्यार्थी"},
    {"time", Kind::Minutes, "Time (min)", "समय (मिनट)"},
    {"records", Kind::Count, "Records", "रिकॉर्ड"},
    {"last", Kind::DateTime, "Last activity", "अंतिम गतिविधि"},
};
// subjectView sorts its rows by the cell at index 1, read as a qint64. Moving "struggling" means
// changing that index as well.
constexpr Column kSubjectTopicColumns[] = {
    {"topic", Kind::Text, "Topic", "टॉपिक"},
    {"struggling", Kind::Count, "Pupils struggling", "कठिनाई वाले विद्यार्थी"},
    {"mastered", Kind::Count, "Pupils who mastered it", "महारत प्राप्त विद्यार्थी"},
    {"practised", Kind::Count, "Pupils who practised it", "अभ्यास करने वाले विद्यार्थी"},
    {"average", Kind::Percent, "Average latest mastery (%)", "औसत नवीनतम महारत (%)"},
};
constexpr Column kRelayColumns[] = {
    {"records", Kind::Count, "Records waiting for the reports server", "रिपोर्ट सर्वर को भेजे जाने बाकी रिकॉर्ड"},
    {"routes", Kind::Count, "Deliveries waiting", "बाकी डिलीवरी"},
    {"oldest", Kind::DateTime, "Oldest waiting since", "सबसे पुराना कब से"},
    {"last_forward", Kind::DateTime, "Last forward", "अंतिम बार भेजा गया"},
    {"last_result", Kind::Text, "Its result", "उसका परिणाम"},
};

// The newline keeps the two parts apart: without it PC "PC1" with user "2" and PC "PC" with user
// "12" would share the key "PC12". topicsOf stores under this key and pupilTable looks up with it,
// so both must build it here.
QString pupilKey(const QString &pc, const QString &user) { return pc + u'\n' + user; }

// Local midnight of an ISO date, moved by whole calendar days, so a day of 23 or 25 hours at a
// clock change still comes out right. Empty or malformed text gives no bound at all, not an error.
std::optional<qint64> dayStart(const QString &text, int addDays)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date.addDays(addDays).startOfDay().toMSecsSinceEpoch();
}

// The WHERE clause of a filter (after any conditions given first) with its values in order.
struct Where {
    // Starting from "1" lets each condition be appended with AND and leaves a valid clause when
    // there is none. With a class and a start date it reads "1 AND class = ? AND at_ms >= ?".
    QString sql = QStringLiteral("1");
    std::vector<QVariant> values;

    // The condition goes into the SQL as it stands, so it must be fixed text with exactly one '?';
    // whatever came from the request belongs in value, which is bound.
    void add(const char *condition, const QVariant &value)
    {
        sql += QStringLiteral(" AND ") + QLatin1String(condition);
        values.push_back(value);
    }
};

// An empty id or a missing bound adds no condition and so takes everything. The upper bound is
// exclusive because toMs is already the start of the day after the last one wanted.
Where whereOf(const Filter &filter)
{
    Where where;
    if (!filter.classId.isEmpty())
        where.add("class = ?", filter.classId);
    if (!filter.subjectId.isEmpty())
        where.add("subject_id = ?", filter.subjectId);
    if (filter.fromMs)
        where.add("at_ms >= ?", *filter.fromMs);
    if (filter.toMs)
        where.add("at_ms < ?", *filter.toMs);
    return where;
}

// Keeps a NULL apart from a stored 0, so that a record without a mastery is not taken for one with
// 0 percent.
std::optional<qint64> optionalNumber(const StoreReader::Query &query, int column)
{
    return query.isNull(column) ? std::nullopt : std::optional(query.integer(column));
}

Cell cellOf(const std::optional<qint64> &number) { return number ? Cell(*number) : Cell(); }

// The practice topics of every pupil the filter takes, folded: pupil → topic → progress, with
// each topic's name and subject.
struct Topics {
    struct Entry {
        QString name;
        QString subjectId;
        QString subjectName;
        TopicProgress progress;
    };
    // The outer key is a pupilKey and the inner one a content_id, so a topic that changed its name
    // still has a single entry.
    std::map<QString, std::map<QString, Entry>> byPupil;
};

// Adds the practice condition to the caller's filter and folds the rows in whatever order they
// arrive; the query needs no ORDER BY because both the names and TopicProgress::add compare times.
Topics topicsOf(const StoreReader &store, const Where &where)
{
    Topics topics;
    auto query = store.query(QStringLiteral("SELECT app_id, user_id, content_id, at_ms, mastery, topic_name, content_name, "
                                            "subject_id, subject_name FROM usage WHERE category_id = 'practice' AND ") +
                                 where.sql,
                             where.values);
    while (query.step()) {
        Topics::Entry &entry = topics.byPupil[pupilKey(query.text(0), query.text(1))][query.text(2)];
        const qint64 at = query.integer(3);
        // The latest names win: a topic renamed in a newer drive shows its new name.
        if (entry.progress.attempts == 0 || at >= entry.progress.lastMs) {
            // A record without a topic name shows the name of its content instead.
            const QString topicName = query.text(5);
            entry.name = topicName.isEmpty() ? query.text(6) : topicName;
            entry.subjectId = query.text(7);
            entry.subjectName = query.text(8);
        }
        entry.progress.add(at, optionalNumber(query, 4));
    }
    return topics;
}

// One row per pupil: name, class, PC, time this week and in all, last activity, topics.
Table pupilTable(const StoreReader &store, const Filter &filter, qint64 weekStartMs)
{
    Table table{kPupilColumns, {}, {}};
    const Where where = whereOf(filter);
    const Topics topics = topicsOf(store, where);
    // The week's start comes first because its '?' stands in the SELECT list, ahead of those in
    // the WHERE clause. With a class filter the values are the week's start, then the class; any
    // other order would bind them to the wrong places.
    std::vector<QVariant> values{weekStartMs};
    values.insert(values.end(), where.values.begin(), where.values.end());
    // The name and class are those of the pupil's latest record: SQLite takes bare columns from
    // the row that holds the MAX().
    auto query = store.query(QStringLiteral("SELECT app_id, user_id, MAX(at_ms), username, class, SUM(time_ms), "
                                            "SUM(CASE WHEN at_ms >= ? THEN time_ms ELSE 0 END) FROM usage WHERE ") +
                                 where.sql + QStringLiteral(" GROUP BY app_id, user_id"),
                             values);
    // The week's sum is taken from the filtered rows, so a filter that ends before this week gives
    // 0 minutes there. Naming the latest record through bare columns works only while MAX(at_ms)
    // is the query's single MIN or MAX.
    while (query.step()) {
        const QString pc = query.text(0);
        const QString user = query.text(1);
        qint64 mastered = 0;
        QStringList struggled;
        // A pupil with no practice records has no entry here and keeps 0 topics and an empty list
        // of names.
        if (const auto found = topics.byPupil.find(pupilKey(pc, user)); found != topics.byPupil.end()) {
            for (const auto &[id, topic] : found->second) {
                mastered += topic.progress.mastered ? 1 : 0;
                if (topic.progress.struggling())
                    struggled.append(topic.name);
            }
        }
        // The map yields topics by id, so the names are put in alphabetical order for the reader.
        struggled.sort(Qt::CaseInsensitive);
        table.rows.push_back({query.text(3), query.text(4), pc, query.integer(6), query.integer(5), query.integer(2), mastered,
                              qint64(struggled.size()), struggled.join(QStringLiteral(", "))});
        // Pushed together with its row, so link and row share an index. These are the two
        // parameters the pupil view asks for.
        table.links.push_back({{QStringLiteral("pc"), pc}, {QStringLiteral("user"), user}});
    }
    return table;
}

// Local midnight of this week's Monday; Qt counts Monday as 1 and Sunday as 7. On Friday 18
// December 2026 it adds 1 - 5 = -4 days and gives the 14th, while a Monday adds 0 and a Sunday -6.
qint64 weekStart(qint64 nowMs)
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    return today.addDays(1 - today.dayOfWeek()).startOfDay().toMSecsSinceEpoch();
}

// Takes no filter, so the lists offer whatever the store holds, whichever class or dates are
// chosen at the moment.
QJsonObject filterChoices(const StoreReader &store)
{
    QJsonArray classes;
    for (auto query = store.query("SELECT DISTINCT class FROM usage ORDER BY class"); query.step();)
        classes.append(query.text(0));
    QJsonArray subjects;
    std::vector<QString> ids;
    for (auto query = store.query("SELECT DISTINCT subject_id FROM usage"); query.step();)
        ids.push_back(query.text(0));
    // The name is looked up per id, newest record first, because selecting distinct pairs of id
    // and name would list a renamed subject twice.
    for (const QString &id : ids) {
        auto name = store.query("SELECT subject_name FROM usage WHERE subject_id = ? ORDER BY at_ms DESC LIMIT 1", {id});
        // step() has to run before text(0) can be read; the id stands in when there is no row.
        subjects.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), name.step() ? name.text(0) : id}});
    }
    return {{QStringLiteral("classes"), classes}, {QStringLiteral("subjects"), subjects}};
}

// Returns a view even when no pupil passes the filter, so an empty class is an empty table and not
// a 404.
std::optional<View> classView(const StoreReader &store, const Filter &filter, qint64 nowMs)
{
    View view;
    const qint64 week = weekStart(nowMs);
    view.tables[QStringLiteral("pupils")] = pupilTable(store, filter, week);
    // JSON numbers are doubles, which hold a time in milliseconds exactly.
    view.extra = {{QStringLiteral("weekStart"), double(week)}};
    view.fileClass = filter.classId;
    return view;
}

// A single query, newest record first, feeds the records, subjects, days and topics tables, so
// they agree on which records they cover.
std::optional<View> pupilView(const StoreReader &store, const Filter &filter, const QString &pc, const QString &user)
{
    Where where;
    where.add("user_id = ?", user);
    where.add("app_id = ?", pc);
    // The filter's clause is joined behind the pupil's own, and its values follow in the same
    // order: "1 AND user_id = ? AND app_id = ? AND 1 AND class = ?" takes the user, the PC, then
    // the class.
    const Where filtered = whereOf(filter);
    where.sql += QStringLiteral(" AND ") + filtered.sql;
    where.values.insert(where.values.end(), filtered.values.begin(), filtered.values.end());

    View view;
    Table records{kRecordColumns, {}, {}};
    struct SubjectTime {
        QString name;
        qint64 timeMs = 0;
        qint64 records = 0;
    };
    std::map<QString, SubjectTime> subjects;
    std::map<QString, qint64> days;
    std::map<QString, Topics::Entry> topics;
    std::map<QString, QJsonArray> points;
    QString name;
    QString className;
    auto query = store.query(QStringLiteral("SELECT at_ms, subject_name, content_name, category_id, time_ms, pages_read, "
                                            "total_pages, mastery, subject_id, content_id, topic_name, username, class "
                                            "FROM usage WHERE ") +
                                 where.sql + QStringLiteral(" ORDER BY at_ms DESC"),
                             where.values);
    while (query.step()) {
        const qint64 at = query.integer(0);
        const std::optional<qint64> mastery = optionalNumber(query, 7);
        records.rows.push_back({at, query.text(1), query.text(2), query.text(3), query.integer(4), cellOf(optionalNumber(query, 5)),
                                cellOf(optionalNumber(query, 6)), cellOf(mastery)});
        // As rows arrive newest first, the first name that is not empty is the latest one, and the
        // class comes from that same record. The subject and topic names below are chosen in the
        // same way.
        if (name.isEmpty()) {
            name = query.text(11);
            className = query.text(12);
        }
        // Grouped by id, not name, so a renamed subject stays one row with its times added up.
        SubjectTime &subject = subjects[query.text(8)];
        if (subject.name.isEmpty())
            subject.name = query.text(1);
        subject.timeMs += query.integer(4);
        ++subject.records;
        // A record's whole time goes to the local day of its at_ms. The ISO form makes the map's
        // text order the same as date order.
        days[QDateTime::fromMSecsSinceEpoch(at).date().toString(Qt::ISODate)] += query.integer(4);
        // topics and points are filled under the same content_id within this branch, so each topic
        // has its series when the two are joined below.
        if (query.text(3) == QLatin1String("practice")) {
            Topics::Entry &topic = topics[query.text(9)];
            if (topic.name.isEmpty()) {
                topic.name = query.text(10).isEmpty() ? query.text(2) : query.text(10);
                topic.subjectName = query.text(1);
            }
            // Prepending turns the query's order round: records read at 300, 200 and 100 end up as
            // 100, 200, 300.
            points[query.text(9)].prepend(QJsonArray{double(at), mastery ? double(*mastery) : 0.0});
        }
    }
    // Also reached when the pupil exists but the filter leaves none of the records; both cases end
    // as a 404.
    if (records.rows.empty())
        return std::nullopt;
    // The chart's points oldest first; the topics fold from them.
    for (auto &[id, series] : points) {
        for (const QJsonValue point : std::as_const(series))
            topics[id].progress.add(qint64(point[0].toDouble()), qint64(point[1].toDouble()));
    }

    Table subjectTable{kPupilSubjectColumns, {}, {}};
    for (const auto &[id, subject] : subjects) {
        subjectTable.rows.push_back({subject.name, subject.timeMs, subject.records});
        subjectTable.links.push_back({{QStringLiteral("subject"), id}});
    }
    std::sort(subjectTable.rows.begin(), subjectTable.rows.end(),
              [](const auto &a, const auto &b) { return std::get<qint64>(a[1]) > std::get<qint64>(b[1]); });
    Table dayTable{kDayColumns, {}, {}};
    for (const auto &[day, timeMs] : days)
        dayTable.rows.push_back({day, timeMs});
    Table topicTable{kPupilTopicColumns, {}, {}};
    QJsonArray series;
    for (const auto &[id, topic] : topics) {
        const TopicProgress &progress = topic.progress;
        topicTable.rows.push_back({topic.subjectName, topic.name, progress.attempts, cellOf(progress.best), cellOf(progress.latest),
                                   progress.lastMs, progress.status()});
        series.append(QJsonObject{{QStringLiteral("topic"), topic.name}, {QStringLiteral("points"), points[id]}});
    }
    // These keys are what the CSV route's "table" parameter is matched against and the names used
    // in the JSON, so renaming one changes both.
    view.tables[QStringLiteral("records")] = std::move(records);
    view.tables[QStringLiteral("subjects")] = std::move(subjectTable);
    view.tables[QStringLiteral("days")] = std::move(dayTable);
    view.tables[QStringLiteral("topics")] = std::move(topicTable);
    view.extra = {{QStringLiteral("pupil"), QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("class"), className},
                                                         {QStringLiteral("pc"), pc}, {QStringLiteral("user"), user}}},
                  {QStringLiteral("series"), series}};
    view.fileSubject = name;
    view.fileClass = className;
    return view;
}

// Like the class list, this gives an empty table rather than nothing when no record passes the
// filter.
std::optional<View> subjectsView(const StoreReader &store, const Filter &filter)
{
    const Where where = whereOf(filter);
    Table table{kSubjectColumns, {}, {}};
    // COUNT(DISTINCT ...) takes a single expression in SQLite, so PC and user are joined with a
    // newline, as in pupilKey. The same user name on two PCs therefore counts as two pupils.
    // subject_name is again taken from the row that holds the MAX().
    auto query = store.query(QStringLiteral("SELECT subject_id, MAX(at_ms), subject_name, COUNT(DISTINCT app_id || '\n' || user_id), "
                                            "SUM(time_ms), COUNT(*) FROM usage WHERE ") +
                                 where.sql + QStringLiteral(" GROUP BY subject_id"),
                             where.values);
    while (query.step()) {
        table.rows.push_back({query.text(2), query.integer(3), query.integer(4), query.integer(5), query.integer(1)});
        table.links.push_back({{QStringLiteral("subject"), query.text(0)}});
    }
    View view;
    view.tables[QStringLiteral("subjects")] = std::move(table);
    view.fileClass = filter.classId;
    return view;
}

std::optional<View> subjectView(const StoreReader &store, Filter filter, const QString &subjectId, qint64 nowMs)
{
    // whereOf leaves out an empty id, so without this test the view would mix all subjects under
    // one heading.
    if (subjectId.isEmpty())
        return std::nullopt;
    // The filter is a copy, so setting the subject here narrows both queries below without
    // touching the caller's.
    filter.subjectId = subjectId;
    View view;
    Table pupils = pupilTable(store, filter, weekStart(nowMs));
    if (pupils.rows.empty())
        return std::nullopt;
    struct TopicCount {
        QString name;
        qint64 practised = 0;
        qint64 struggling = 0;
        qint64 mastered = 0;
        qint64 latestSum = 0;
    };
    // Ordered by topic id, and the stable sort keeps that order among equals: topics a, b and c
    // with 2, 5 and 2 struggling pupils come out as b, a, c.
    std::map<QString, TopicCount> counts;
    const Topics topics = topicsOf(store, whereOf(filter));
    // byPupil holds one entry per topic and pupil, so these counts are of pupils, however many
    // attempts each one made.
    for (const auto &[pupil, practised] : topics.byPupil) {
        for (const auto &[id, topic] : practised) {
            TopicCount &count = counts[id];
            count.name = topic.name;
            ++count.practised;
            count.struggling += topic.progress.struggling() ? 1 : 0;
            count.mastered += topic.progress.mastered ? 1 : 0;
            count.latestSum += topic.progress.latest.value_or(0);
        }
    }
    Table topicTable{kSubjectTopicColumns, {}, {}};
    // An entry exists only after practised was raised at least once, so the division is never by
    // zero. Latest masteries of 100, 50 and 35 add up to 185, and 185 / 3 = 61.67 is rounded to
    // 62.
    for (const auto &[id, count] : counts)
        topicTable.rows.push_back({count.name, count.struggling, count.mastered, count.practised,
                                   qint64(std::llround(double(count.latestSum) / double(count.practised)))});
    // The topics most pupils struggle with first.
    std::stable_sort(topicTable.rows.begin(), topicTable.rows.end(),
                     [](const auto &a, const auto &b) { return std::get<qint64>(a[1]) > std::get<qint64>(b[1]); });
    auto name = store.query("SELECT subject_name FROM usage WHERE subject_id = ? ORDER BY at_ms DESC LIMIT 1", {subjectId});
    const QString subjectName = name.step() ? name.text(0) : subjectId;
    view.tables[QStringLiteral("pupils")] = std::move(pupils);
    view.tables[QStringLiteral("topics")] = std::move(topicTable);
    view.extra = {{QStringLiteral("subject"), QJsonObject{{QStringLiteral("id"), subjectId}, {QStringLiteral("name"), subjectName}}}};
    view.fileSubject = subjectName;
    view.fileClass = filter.classId;
    return view;
}

// Reads the relay's state and not the usage records, so no filter applies and the table always has
// exactly one row. A time that is not known becomes an empty cell.
View relayView(const StoreReader &store)
{
    const RelayState state = RelayState::read(store.connection());
    std::vector<Cell> row{qint64(state.records), qint64(state.routes), cellOf(state.oldestMs), cellOf(state.lastForwardMs),
                          QString::fromStdString(state.lastForwardResult)};
    View view;
    view.tables[QStringLiteral("relay")] = {kRelayColumns, {std::move(row)}, {}};
    return view;
}

} // namespace

// Both dates are inclusive for the user: with from and to on 18 December, the span runs from
// midnight on the 18th up to, but not including, midnight on the 19th.
Filter filterOf(const Params &params)
{
    return {params("class"), params("subject"), dayStart(params("from"), 0), dayStart(params("to"), 1)};
}

// Records may come in any order; only between equal times does the later call win. For (100, 60),
// (300, 100) and (200, 40) the third is older than lastMs, so latest stays 100, best is 100,
// attempts is 3 and the topic is mastered.
void TopicProgress::add(qint64 atMs, std::optional<qint64> mastery)
{
    ++attempts;
    // The first record is taken whatever its time. latest becomes empty when the newest record has
    // no mastery, while best and mastered keep what earlier ones gave.
    if (attempts == 1 || atMs >= lastMs) {
        lastMs = atMs;
        latest = mastery;
    }
    if (mastery) {
        best = std::max(best.value_or(*mastery), *mastery);
        mastered = mastered || *mastery >= 100;
    }
}

// Mastered is tested first, so a topic that once reached 100 keeps that status after a weaker
// attempt.
QString TopicProgress::status() const
{
    return mastered ? QStringLiteral("mastered") : struggling() ? QStringLiteral("struggling") : QStringLiteral("practising");
}

std::optional<View> buildView(const StoreReader &store, const QString &name, const Params &params, qint64 nowMs)
{
    // Answered before the usage table is looked for, because the relay's state can be shown while
    // no records have been delivered.
    if (name == QLatin1String("relay"))
        return relayView(store);
    const Filter filter = filterOf(params);
    if (!store.hasTable("usage")) {
        // Nothing delivered yet: the class and subject lists are empty, a pupil or subject unknown.
        if (name != QLatin1String("class") && name != QLatin1String("subjects") && name != QLatin1String("choices"))
            return std::nullopt;
        // One answer serves all three names: it carries both empty tables and the empty choices,
        // so the keys each of them needs are there.
        View empty;
        empty.tables[QStringLiteral("pupils")] = {kPupilColumns, {}, {}};
        empty.tables[QStringLiteral("subjects")] = {kSubjectColumns, {}, {}};
        empty.extra = {{QStringLiteral("choices"), QJsonObject{{QStringLiteral("classes"), QJsonArray()},
                                                               {QStringLiteral("subjects"), QJsonArray()}}}};
        return empty;
    }
    if (name == QLatin1String("choices")) {
        View choices;
        choices.extra = {{QStringLiteral("choices"), filterChoices(store)}};
        return choices;
    }
    if (name == QLatin1String("class"))
        return classView(store, filter, nowMs);
    if (name == QLatin1String("pupil"))
        return pupilView(store, filter, params("pc"), params("user"));
    if (name == QLatin1String("subjects"))
        return subjectsView(store, filter);
    if (name == QLatin1String("subject"))
        return subjectView(store, filter, params("subject"), nowMs);
    // The view route lets through only names handled above, so this is reached through the CSV
    // route, whose "view" parameter is free text.
    return std::nullopt;
}

QJsonObject toJson(const View &view)
{
    QJsonObject tables;
    for (const auto &[name, table] : view.tables)
        tables.insert(name, toJson(table));
    // The view's extras lie at the top level beside the two keys added here, so no view may use
    // "tables" or "statuses" as an extra: insert would replace it.
    QJsonObject json = view.extra;
    json.insert(QStringLiteral("tables"), tables);
    json.insert(QStringLiteral("statuses"), statusLabels());
    return json;
}

} // namespace ClassPage
