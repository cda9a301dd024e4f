// The teacher's class page on velmora-host: only the teacher gets in, and what the page shows and
// exports is what the pupils' PCs delivered, counted by the page's rules.
#include "support/ServerProcess.h"
#include "support/UsageStore.h"

#include "ClassReports.h"
#include "TeacherSessions.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Initial setup pipes this to the host's password command and signIn sends it as JSON, so both
// have to yield the same bytes. It contains spaces, which must survive the reading of the line,
// and it is long enough to be accepted, unlike the "short" tried in noPasswordSet.
const QByteArray kPassword = "chalk and slate 42";
// A Devanagari name of two words: it shows that UTF-8 survives the store, the JSON and the CSV,
// and its space exercises the file name rule in csvExport.
const QString kAsha = QStringLiteral("आशा वर्मा");
// A name a PC could send to make a spreadsheet run a formula.
const QString kFormula = QStringLiteral("=HYPERLINK(\"http://x\",\"Ravi\")");

// The store and the JSON tables hold milliseconds, the CSV minutes with one decimal: minutes(16)
// is 960,000 in classView and 16.0 in csvExport.
qint64 minutes(qint64 m) { return m * 60'000; }

// Monday 00:00 of this week, and a moment surely inside this week and one surely before it.
struct Times {
    // Read once, before the constructor body runs, so that the moments derived below all rest on
    // the same instant.
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 weekStart = 0;
    qint64 thisWeek = 0;
    qint64 earlier = 0;
    Times()
    {
        const QDate today = QDate::currentDate();
        // dayOfWeek() counts from Monday = 1 to Sunday = 7, so on a Wednesday this goes back 1 - 3
        // = -2 days. startOfDay() is local midnight.
        weekStart = today.addDays(1 - today.dayOfWeek()).startOfDay().toMSecsSinceEpoch();
        // Half way between Monday's midnight and now, so the moment is neither in last week nor in
        // the future whatever day the test runs. On Wednesday at noon, 60 hours into the week, it
        // is 30 hours in: Tuesday 06:00.
        thisWeek = weekStart + (now - weekStart) / 2;
        // Ten days before the week's start is a Friday, clear of the week's edge. The records add
        // at most 3 ms to it, so they share one calendar day, which the one-day filter relies on.
        earlier = weekStart - 10LL * 24 * 3600 * 1000;
    }
};

// Keeps the name=value pair in front of the first semicolon, which is what a browser sends back;
// the attributes behind it are for the browser alone.
QByteArray cookieOf(const RawAnswer &answer)
{
    const QByteArray setCookie = answer.header("Set-Cookie");
    return setCookie.left(setCookie.indexOf(';'));
}

// A body that is not a JSON object gives an empty object, so a wrong answer shows up as missing
// rows in the caller's comparisons and not as a crash.
QJsonObject jsonOf(const RawAnswer &answer) { return QJsonDocument::fromJson(answer.body).object(); }

// A table's rows keyed by their first cell.
QMap<QString, QJsonArray> rowsByFirst(const QJsonObject &table)
{
    QMap<QString, QJsonArray> rows;
    for (const QJsonValue row : table[QStringLiteral("rows")].toArray())
        rows.insert(row[0].toString(), row.toArray());
    return rows;
}

} // namespace

// The tests share one host process and one seeded store, and they only read the seeded records, so
// the expected sums hold for each of them. A test that provokes failures or ends a session keeps
// to its own address or cookie so as not to disturb the rest. The expected figures all follow from
// the table in initTestCase; a record changed there changes sums in several tests.
class TestClassPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Prepares the state folder in full (password, usage records, relay queue) before the shared
    // host starts on it, so the tests never depend on when the host notices a change.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir().mkpath(m_dir.filePath(QStringLiteral("drive/.Tarsel_content/offlinetab")));
        QProcess set;
        set.start(QDir(programDir()).filePath(QStringLiteral("velmora-host")),
                  {QStringLiteral("--set-teacher-password"), QStringLiteral("--state"), stateFolder()});
        // The password goes in over standard input, ended by a newline, and not as an argument,
        // where a process list would show it. Closing the channel then gives the command an end of
        // input, so it cannot wait for more.
        set.write(kPassword + "\n");
        set.closeWriteChannel();
        QVERIFY(set.waitForFinished(30'000));
        QVERIFY2(set.exitCode() == 0, set.readAllStandardError().constData());

        // Asha (PC-01) mastered Fractions after a weak try and lost ground on Magnets; the pupil
        // on PC-02 has the same user id (PCs number their pupils each on their own) and lost
        // Fractions.
        const Times &t = m_times;
        // Asha's minutes: 10 + 6 = 16 this week, 4 + 3 + 2 + 5 = 14 on the earlier day, 30 in all;
        // by subject 20 of Maths and 10 of Science. The pupil on PC-02 has 1 + 2 = 3. The 1 to 3
        // ms added to the times give each PC's records distinct times, so which attempt is the
        // latest is never a tie.
        writeUsage(storePath(), {
            {"PC-01", "u1", kAsha, "6", "maths", "Maths", "video", "video", "v1", "Counting", "", minutes(10), {}, {}, {}, t.thisWeek},
            {"PC-01", "u1", kAsha, "6", "maths", "Maths", "practice", "assessment", "p-frac", "Fractions practice", "Fractions", minutes(4), 30, {}, {}, t.earlier},
            {"PC-01", "u1", kAsha, "6", "maths", "Maths", "practice", "assessment", "p-frac", "Fractions practice", "Fractions", minutes(6), 100, {}, {}, t.thisWeek + 1},
            {"PC-01", "u1", kAsha, "6", "science", "Science", "practice", "assessment", "p-mag", "Magnets practice", "Magnets", minutes(3), 80, {}, {}, t.earlier + 1},
            {"PC-01", "u1", kAsha, "6", "science", "Science", "practice", "assessment", "p-mag", "Magnets practice", "Magnets", minutes(2), 20, {}, {}, t.earlier + 2},
            {"PC-01", "u1", kAsha, "6", "science", "Science", "book", "pdf", "b1", "Light", "", minutes(5), {}, 3, 10, t.earlier + 3},
            {"PC-02", "u1", kFormula, "7", "maths", "Maths", "practice", "assessment", "p-frac", "Fractions practice", "Fractions", minutes(1), 0, {}, {}, t.thisWeek + 2},
            {"PC-02", "u1", kFormula, "7", "maths", "Maths", "video", "video", "v1", "Counting", "", minutes(2), {}, {}, {}, t.thisWeek + 3},
        });
        sqlite3 *db = nullptr;
        sqlite3_open(storePath().toUtf8().constData(), &db);
        // Three waiting deliveries but two records: PC-01_75S1 waits on two routes, PC-02_75S7 on
        // one. The inserts name no columns, so the values must keep to the tables' column order.
        // relayView checks the counts and the times 1000 and 5000.
        sqlite3_exec(db, "INSERT INTO outbox VALUES ('/reports/quorvel/raw_usage/NGO1/PC-01_75S1', '{}', 1000), "
                         "('/reports/quorvel/raw_usage_unprocessed/NGO1/PC-01_75S1', '{}', 2000), "
                         "('/reports/quorvel/raw_usage/NGO1/PC-02_75S7', '{}', 3000); "
                         "INSERT INTO relay_state VALUES ('last_forward_ms', '5000'), ('last_forward_result', 'reports server unreachable')",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);

        // Port 0 lets the system pick a free port, so runs side by side do not collide; the tests
        // must therefore ask m_host.port() for the real one.
        QVERIFY2(m_host.start(QStringLiteral("velmora-host"), {"--drive", m_dir.filePath(QStringLiteral("drive")), "--listen", "127.0.0.1",
                                                               "--port", "0", "--per-address", "0", "--state", stateFolder()}),
                 qPrintable(m_host.output()));
    }

    // The password is kept only as a salted hash, in a file no other user can read.
    void passwordIsStoredHashed()
    {
        const QString path = QDir(stateFolder()).filePath(QStringLiteral("teacher-password"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY(stored.startsWith("scrypt:"));
        QVERIFY(!stored.contains(kPassword));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // The mask drops the file type bits that st_mode also carries; 0600 leaves reading and
        // writing to the owner alone.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
    }

    // Without a session nothing of the pupils is reachable: the page is the sign-in form, every
    // other route answers 401, whatever else the request carries.
    void everyRouteNeedsASession_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("headerName");
        QTest::addColumn<QByteArray>("headerValue");
        // The list covers the script, the JSON views, the exports and also a path that names no
        // view: that one must answer 401 too and not 404, so a stranger cannot learn which routes
        // exist. A route added to the page belongs here as well.
        const QByteArray targets[] = {
            "/class/app.js", "/class/api/choices", "/class/api/class", "/class/api/class?class=6",
            "/class/api/pupil?pc=PC-01&user=u1", "/class/api/subjects", "/class/api/subject?subject=maths", "/class/api/relay",
            "/class/api/csv?view=class&table=pupils", "/class/api/csv?view=pupil&table=records&pc=PC-01&user=u1",
            "/class/api/csv?view=subject&table=topics&subject=maths", "/class/api/csv?view=relay&table=relay",
            "/class/api/nothing", "/class/index.html",
        };
        for (const QByteArray &target : targets)
            QTest::newRow(target.constData()) << target << QByteArray() << QByteArray();
        // A credential meant for another job must not open the class page: an Authorization header
        // counts for nothing here, only the session cookie does.
        QTest::newRow("the relay's write token") << QByteArray("/class/api/class") << QByteArray("Authorization") << QByteArray("write-token");
        QTest::newRow("a made-up session") << QByteArray("/class/api/class") << QByteArray("Cookie") << QByteArray("velmora_teacher=AAAA");
        QTest::newRow("an empty session") << QByteArray("/class/api/csv?view=class&table=pupils") << QByteArray("Cookie") << QByteArray("velmora_teacher=");
    }
    void everyRouteNeedsASession()
    {
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, headerName);
        QFETCH(QByteArray, headerValue);
        QList<QPair<QByteArray, QByteArray>> headers;
        // An empty header name marks the rows that send the bare request.
        if (!headerName.isEmpty())
            headers.append({headerName, headerValue});
        const RawAnswer answer = rawRequest(m_host.address(), m_host.port(), "GET", target, headers);
        QCOMPARE(answer.status, 401);
        // The status alone would not show a body that still carries data, so the seeded name is
        // looked for too.
        QVERIFY(!answer.body.contains(kAsha.toUtf8()));
        QCOMPARE(answer.header("Cache-Control"), QByteArray("no-store"));

        // The page itself answers 200 in the same situation, because the teacher needs the form to
        // sign in; what tells the two apart is that the form comes without the script.
        const RawAnswer page = rawRequest(m_host.address(), m_host.port(), "GET", "/class/", headers);
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("id=\"signin\""));
        QVERIFY(!page.body.contains("app.js"));
    }

    // Wrong passwords are answered alike until an address has tried too often; then it must
    // wait, even with the right password, while other addresses still get in.
    void signInIsPacedPerAddress()
    {
        // Failures are counted by the address a request comes from. Using a loopback address of
        // its own keeps the wait away from the default address, which session() signs in from in
        // later tests.
        const QString guesser = QStringLiteral("127.0.0.2");
        for (int i = 0; i < TeacherSessions::kFreeFailures; ++i) {
            const RawAnswer wrong = signIn("not the password", guesser);
            QCOMPARE(wrong.status, 401);
            QVERIFY(wrong.header("Set-Cookie").isEmpty());
        }
        // The right password has to follow the loop at once: the first wait is only 1000 ms, as
        // pacingAndExpiry shows, and after it this sign-in would succeed.
        const RawAnswer waiting = signIn(kPassword, guesser);
        QCOMPARE(waiting.status, 429);
        // A missing header reads as 0, so this checks both that the header is there and that it
        // asks for at least a whole second.
        QVERIFY(waiting.header("Retry-After").toInt() >= 1);
        QVERIFY(waiting.header("Set-Cookie").isEmpty());

        const RawAnswer teacher = signIn(kPassword, QStringLiteral("127.0.0.3"));
        QCOMPARE(teacher.status, 204);
    }

    // The session cookie: script cannot read it, other sites cannot send it, it ends after a
    // school day; signing out ends it at once.
    void sessionCookieAndSignOut()
    {
        // Signs in for itself and does not use session(): the sign-out below would otherwise leave
        // the cached cookie dead for every test after this one.
        const RawAnswer answer = signIn(kPassword);
        QCOMPARE(answer.status, 204);
        const QByteArray setCookie = answer.header("Set-Cookie");
        QVERIFY2(setCookie.startsWith("velmora_teacher="), setCookie.constData());
        // Max-Age counts seconds: 36000 is 10 hours. The path keeps the cookie from being sent to
        // the host's other routes.
        for (const QByteArray attribute : {QByteArray("HttpOnly"), QByteArray("SameSite=Strict"), QByteArray("Path=/class/"),
                                           QByteArray("Max-Age=36000")})
            QVERIFY2(setCookie.contains(attribute), setCookie.constData());
        const QByteArray cookie = cookieOf(answer);
        QCOMPARE(get("/class/api/class", cookie).status, 200);
        const RawAnswer page = get("/class/", cookie);
        QVERIFY(page.body.contains("app.js"));

        const RawAnswer out = rawRequest(m_host.address(), m_host.port(), "POST", "/class/api/signout", {{"Cookie", cookie}});
        QCOMPARE(out.status, 204);
        // The old cookie is sent again on purpose: sign-out has to end the session on the host,
        // not just have the browser forget the cookie.
        QCOMPARE(get("/class/api/class", cookie).status, 401);
        QVERIFY(!get("/class/", cookie).body.contains("app.js"));
    }

    // The class: one row per pupil (a user of a PC), time this week and in all, the latest
    // activity, topics mastered and struggled with.
    void classView()
    {
        const RawAnswer answer = get("/class/api/class", session());
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.header("Cache-Control"), QByteArray("no-store"));
        const QJsonObject pupils = jsonOf(answer)[QStringLiteral("tables")][QStringLiteral("pupils")].toObject();
        const auto rows = rowsByFirst(pupils);
        // Both pupils have the user id u1, so two rows prove that they are told apart by PC and
        // user together.
        QCOMPARE(rows.size(), 2);
        const Times &t = m_times;
        const QJsonArray asha = rows.value(kAsha);
        QCOMPARE(asha[1].toString(), QStringLiteral("6"));
        QCOMPARE(asha[2].toString(), QStringLiteral("PC-01"));
        // Times travel as JSON numbers, read as doubles; milliseconds since the epoch are far
        // below 2^53, so the exact comparison is sound.
        QCOMPARE(asha[3].toDouble(), double(minutes(16)));
        QCOMPARE(asha[4].toDouble(), double(minutes(30)));
        // The latest activity is the Fractions practice, 1 ms after the video, and not the last
        // record in the table above.
        QCOMPARE(asha[5].toDouble(), double(t.thisWeek + 1));
        // Fractions went from 30 to 100 and counts as mastered; Magnets fell from 80 to 20 and
        // counts as a struggle, which the last cell names.
        QCOMPARE(asha[6].toInt(), 1);
        QCOMPARE(asha[7].toInt(), 1);
        QCOMPARE(asha[8].toString(), QStringLiteral("Magnets"));
        const QJsonArray other = rows.value(kFormula);
        QCOMPARE(other[2].toString(), QStringLiteral("PC-02"));
        QCOMPARE(other[4].toDouble(), double(minutes(3)));
        QCOMPARE(other[6].toInt(), 0);
        // The same topic that Asha mastered is a struggle here: a topic's state belongs to one
        // pupil.
        QCOMPARE(other[8].toString(), QStringLiteral("Fractions"));
    }

    // The filter: by class, by subject, by days (both days included).
    void filters_data()
    {
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<qint64>("ashaTotalMs");
        const Times &t = m_times;
        const QByteArray earlierDay = QDateTime::fromMSecsSinceEpoch(t.earlier).date().toString(Qt::ISODate).toUtf8();
        QTest::newRow("class 6") << QByteArray("class=6") << QStringList{kAsha} << minutes(30);
        QTest::newRow("science") << QByteArray("subject=science") << QStringList{kAsha} << minutes(10);
        // Only Asha was active that day, so the other pupil drops out of the table altogether and
        // does not stay with a total of 0.
        QTest::newRow("one day") << QByteArray("from=" + earlierDay + "&to=" + earlierDay) << QStringList{kAsha} << minutes(14);
        QTest::newRow("from that day on") << QByteArray("from=" + earlierDay) << QStringList{kAsha, kFormula} << minutes(30);
        // A value that does not parse as a date is ignored, so the answer is the unfiltered class
        // and not an error or an empty table.
        QTest::newRow("a day that is no date") << QByteArray("from=someday") << QStringList{kAsha, kFormula} << minutes(30);
        QTest::newRow("no such class") << QByteArray("class=9") << QStringList{} << qint64(0);
    }
    void filters()
    {
        QFETCH(QByteArray, query);
        QFETCH(QStringList, names);
        QFETCH(qint64, ashaTotalMs);
        const auto rows = rowsByFirst(jsonOf(get("/class/api/class?" + query, session()))[QStringLiteral("tables")][QStringLiteral("pupils")].toObject());
        // The map hands out its keys sorted, so the expected names must be sorted too, whatever
        // order the row lists them in.
        names.sort();
        QCOMPARE(QStringList(rows.keys()), names);
        if (rows.contains(kAsha))
            QCOMPARE(rows.value(kAsha)[4].toDouble(), double(ashaTotalMs));
    }

    // A pupil: every record, time per subject and per day, practice topics with their state.
    void pupilView()
    {
        const QJsonObject view = jsonOf(get("/class/api/pupil?pc=PC-01&user=u1", session()));
        QCOMPARE(view[QStringLiteral("pupil")][QStringLiteral("name")].toString(), kAsha);
        const QJsonObject tables = view[QStringLiteral("tables")].toObject();
        QCOMPARE(tables[QStringLiteral("records")][QStringLiteral("rows")].toArray().size(), 6);
        const auto subjects = rowsByFirst(tables[QStringLiteral("subjects")].toObject());
        QCOMPARE(subjects.value(QStringLiteral("Maths"))[1].toDouble(), double(minutes(20)));
        QCOMPARE(subjects.value(QStringLiteral("Science"))[1].toDouble(), double(minutes(10)));
        QJsonArray topics = tables[QStringLiteral("topics")][QStringLiteral("rows")].toArray();
        QCOMPARE(topics.size(), 2);
        // The topic's name stands in the second cell here, so rowsByFirst does not fit.
        QMap<QString, QJsonArray> byTopic;
        for (const QJsonValue topic : topics)
            byTopic.insert(topic[1].toString(), topic.toArray());
        QCOMPARE(byTopic.value(QStringLiteral("Fractions"))[6].toString(), QStringLiteral("mastered"));
        // The 80 of the earlier try stays visible next to the 20 of the later one; it is the drop
        // that makes the topic a struggle.
        QCOMPARE(byTopic.value(QStringLiteral("Magnets"))[3].toInt(), 80);
        QCOMPARE(byTopic.value(QStringLiteral("Magnets"))[4].toInt(), 20);
        QCOMPARE(byTopic.value(QStringLiteral("Magnets"))[6].toString(), QStringLiteral("struggling"));
        // Two entries, although the pupil has six records.
        QCOMPARE(view[QStringLiteral("series")].toArray().size(), 2);
        // The other PC's pupil with the same user id is someone else.
        QCOMPARE(jsonOf(get("/class/api/pupil?pc=PC-02&user=u1", session()))[QStringLiteral("tables")][QStringLiteral("records")]
                     [QStringLiteral("rows")].toArray().size(),
                 2);
        // A pupil the store does not know is answered 404, not with empty tables that would look
        // like a pupil who did nothing.
        QCOMPARE(get("/class/api/pupil?pc=PC-09&user=u1", session()).status, 404);
    }

    // A subject: who used it, and the topics most pupils struggle with first.
    void subjectView()
    {
        const QJsonObject tables = jsonOf(get("/class/api/subject?subject=maths", session()))[QStringLiteral("tables")].toObject();
        QCOMPARE(tables[QStringLiteral("pupils")][QStringLiteral("rows")].toArray().size(), 2);
        // The Counting videos carry no topic, so Fractions is the only topic in Maths and must
        // come first.
        const QJsonArray fractions = tables[QStringLiteral("topics")][QStringLiteral("rows")].toArray().first().toArray();
        QCOMPARE(fractions[0].toString(), QStringLiteral("Fractions"));
        QCOMPARE(fractions[1].toInt(), 1); // struggling
        QCOMPARE(fractions[2].toInt(), 1); // mastered
        QCOMPARE(fractions[3].toInt(), 2); // practised
        // One figure per pupil goes into the average. Counting Asha's first try too would give (30
        // + 100 + 0) / 3, about 43.
        QCOMPARE(fractions[4].toInt(), 50); // (100 + 0) / 2
    }

    // The relay: records waiting (a record's two routes count once), the oldest, the last forward.
    void relayView()
    {
        const QJsonArray row = jsonOf(get("/class/api/relay", session()))[QStringLiteral("tables")][QStringLiteral("relay")]
                                   [QStringLiteral("rows")].toArray().first().toArray();
        // Two records in three deliveries; the oldest of the three was queued at 1000.
        QCOMPARE(row[0].toInt(), 2);
        QCOMPARE(row[1].toInt(), 3);
        QCOMPARE(row[2].toDouble(), 1000.0);
        QCOMPARE(row[3].toDouble(), 5000.0);
        QCOMPARE(row[4].toString(), QStringLiteral("reports server unreachable"));
    }

    // The export opens in a spreadsheet as the page shows it: Devanagari intact, numbers as
    // numbers, headings in the teacher's language, no pupil's name run as a formula, a file name
    // with the class and the date.
    void csvExport()
    {
        // The class filter leaves only Asha, so the file is a heading and one row. The language
        // changes the headings, while the data stays as stored.
        const RawAnswer answer = get("/class/api/csv?view=class&table=pupils&class=6&lang=hi", session());
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.header("Cache-Control"), QByteArray("no-store"));
        QVERIFY(answer.header("Content-Type").startsWith("text/csv"));
        const QByteArray disposition = answer.header("Content-Disposition");
        QVERIFY2(disposition.startsWith("attachment;"), disposition.constData());
        QVERIFY2(disposition.contains("class-6_" + QDate::currentDate().toString(Qt::ISODate).toUtf8() + ".csv"), disposition.constData());
        // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise
        // the encoding; without it Devanagari may open garbled. mid(3) removes it before the lines
        // are compared.
        QVERIFY(answer.body.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(answer.body.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("नाम,कक्षा,पीसी,")), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(kAsha + QStringLiteral(",6,PC-01,16.0,30.0,")), qPrintable(lines[1]));
        QVERIFY2(lines[1].endsWith(QStringLiteral(",1,1,Magnets")), qPrintable(lines[1]));

        const QString all = QString::fromUtf8(get("/class/api/csv?view=class&table=pupils&lang=en", session()).body);
        // Two steps show in this cell. An apostrophe in front of the equals sign makes it text,
        // and since the name holds commas and quotes, the cell is wrapped in quotes with each
        // inner quote doubled.
        QVERIFY2(all.contains(QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\",\"\"Ravi\"\")\"")), qPrintable(all));
        QVERIFY(all.contains(QStringLiteral("Name,Class,PC,")));

        const RawAnswer records = get("/class/api/csv?view=pupil&table=records&pc=PC-01&user=u1", session());
        // The filename* form carries the name percent-encoded as UTF-8, as headers hold only ASCII
        // safely. Spaces turn into dashes, hence the swap of %20 for "-".
        QVERIFY2(records.header("Content-Disposition").contains("filename*=UTF-8''pupil-records_" +
                                                                QUrl::toPercentEncoding(kAsha).replace("%20", "-")),
                 records.header("Content-Disposition").constData());
        const QStringList recordLines = QString::fromUtf8(records.body.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One heading and Asha's six records.
        QCOMPARE(recordLines.size(), 7);
        // contains() on a list compares whole lines, so this pins every cell: 5.0 minutes, the 3
        // and 10 of the book's record, and after the last comma an empty cell for the mastery a
        // book does not have. The time is local, as the page's days are.
        QVERIFY2(recordLines.contains(QDateTime::fromMSecsSinceEpoch(m_times.earlier + 3).toString(QStringLiteral("yyyy-MM-dd HH:mm")) +
                                      QStringLiteral(",Science,Light,book,5.0,3,10,")),
                 qPrintable(recordLines.join(u'\n')));
        QCOMPARE(get("/class/api/csv?view=class&table=nothing", session()).status, 404);
    }

    // A host whose teacher has set no password lets no one in, and says why.
    void noPasswordSet()
    {
        QTemporaryDir state;
        ServerProcess host;
        // A fresh state folder means no password file; the drive can be shared with the other
        // host.
        QVERIFY(host.start(QStringLiteral("velmora-host"), {"--drive", m_dir.filePath(QStringLiteral("drive")), "--listen", "127.0.0.1",
                                                            "--port", "0", "--state", state.path()}));
        const RawAnswer answer = rawRequest(host.address(), host.port(), "POST", "/class/api/signin", {{"Content-Type", "application/json"}},
                                            "{\"password\": \"\"}");
        // 503 and not 401: no password could work here, and an empty one must not match the
        // missing one.
        QCOMPARE(answer.status, 503);
        QVERIFY(answer.header("Set-Cookie").isEmpty());
        // Nor does an empty password replace one.
        QProcess set;
        set.start(QDir(programDir()).filePath(QStringLiteral("velmora-host")),
                  {QStringLiteral("--set-teacher-password"), QStringLiteral("--state"), state.path()});
        set.write("short\n");
        set.closeWriteChannel();
        QVERIFY(set.waitForFinished(30'000));
        // The refused password gives its own exit code and leaves no file behind, so the host
        // stays closed.
        QCOMPARE(set.exitCode(), 2);
        QVERIFY(!QFile::exists(QDir(state.path()).filePath(QStringLiteral("teacher-password"))));
    }

    // The pace of attempts and the length of a session, on the host's clock.
    void pacingAndExpiry()
    {
        qint64 now = 1000;
        // The clock is passed in and reads now by reference, so the test moves time by changing
        // the variable and needs no real waiting.
        TeacherSessions sessions([&now] { return now; });
        const std::string address = "10.0.0.5";
        QList<qint64> waits;
        for (int i = 0; i < 6; ++i) {
            sessions.attemptFailed(address);
            waits.append(sessions.waitBeforeAttempt(address));
        }
        // Two failures cost nothing, the third brings 1000 ms, and each further one doubles the
        // wait. The clock stands still in the loop, so each figure is the full wait.
        QCOMPARE(waits, (QList<qint64>{0, 0, 1000, 2000, 4000, 8000}));
        QCOMPARE(sessions.waitBeforeAttempt("10.0.0.6"), 0);
        // Exactly the last wait passes, which shows that an attempt is allowed at its end and not
        // only after it.
        now += 8000;
        QCOMPARE(sessions.waitBeforeAttempt(address), 0);
        // Success wipes the count: the failure after it is a first one again and costs nothing,
        // where a seventh in a row would bring a wait.
        sessions.attemptSucceeded(address);
        sessions.attemptFailed(address);
        QCOMPARE(sessions.waitBeforeAttempt(address), 0);

        const std::string token = sessions.open();
        QVERIFY(sessions.isOpen(token));
        // A token short of one character must not pass for the whole one.
        QVERIFY(!sessions.isOpen(token.substr(1)));
        // The session is open in the last millisecond of its life and closed in the next. The
        // check in between does not prolong it: the lifetime runs from open(), not from the last
        // use.
        now += TeacherSessions::kLifetimeMs - 1;
        QVERIFY(sessions.isOpen(token));
        now += 1;
        QVERIFY(!sessions.isOpen(token));
    }

    // A topic's state from its attempts (listed oldest first).
    void topicStates_data()
    {
        QTest::addColumn<QList<int>>("attempts"); // -1: no mastery given
        QTest::addColumn<QString>("status");
        QTest::newRow("one weak try") << QList<int>{30} << QStringLiteral("struggling");
        // The bound of struggling is below 50, so exactly 50 is already practising.
        QTest::newRow("exactly one half") << QList<int>{50} << QStringLiteral("practising");
        QTest::newRow("lost (ends at 0)") << QList<int>{60, 0} << QStringLiteral("struggling");
        // Mastery once reached outlasts a weak later try, whereas 60 followed by 0 in the row
        // above, never mastered, goes by its end.
        QTest::newRow("mastered, then a short try") << QList<int>{100, 10} << QStringLiteral("mastered");
        QTest::newRow("climbing") << QList<int>{10, 40, 75} << QStringLiteral("practising");
        QTest::newRow("no mastery given") << QList<int>{-1} << QStringLiteral("struggling");
    }
    void topicStates()
    {
        QFETCH(QList<int>, attempts);
        QFETCH(QString, status);
        // The store gives a topic's records in no particular order: folded backwards, the same.
        ClassPage::TopicProgress forwards;
        ClassPage::TopicProgress backwards;
        for (qsizetype i = 0; i < attempts.size(); ++i) {
            // The index stands for the time of the attempt. For 60, 0 one side gets (0, 60) then
            // (1, 0), the other the same pairs in reverse, so the latest attempt has to be found
            // by its time and not by the order of the calls.
            const qsizetype j = attempts.size() - 1 - i;
            forwards.add(i, attempts[i] < 0 ? std::nullopt : std::optional<qint64>(attempts[i]));
            backwards.add(j, attempts[j] < 0 ? std::nullopt : std::optional<qint64>(attempts[j]));
        }
        QCOMPARE(forwards.status(), status);
        QCOMPARE(backwards.status(), status);
        QCOMPARE(backwards.latest, forwards.latest);
        // Attempts without a mastery count as well: the row with the single -1 expects 1.
        QCOMPARE(forwards.attempts, qint64(attempts.size()));
    }

private:
    QString stateFolder() const { return m_dir.filePath(QStringLiteral("state")); }
    // Must lie in the folder given to the host as --state, since the records are written straight
    // into the host's own store.
    QString storePath() const { return QDir(stateFolder()).filePath(QStringLiteral("reports.sqlite")); }

    // QJsonDocument does the escaping of the password. An empty from leaves the source address to
    // the default; signInIsPacedPerAddress passes one to appear as another PC.
    RawAnswer signIn(const QByteArray &password, const QString &from = {})
    {
        return rawRequest(m_host.address(), m_host.port(), "POST", "/class/api/signin", {{"Content-Type", "application/json"}},
                          QJsonDocument(QJsonObject{{QStringLiteral("password"), QString::fromUtf8(password)}}).toJson(), from);
    }
    // Signs in on first use and then reuses the session for the whole run, which spares each
    // request a sign-in. A failed sign-in leaves the cookie empty, so the next call tries again.
    QByteArray session()
    {
        if (m_cookie.isEmpty())
            m_cookie = cookieOf(signIn(kPassword));
        return m_cookie;
    }
    RawAnswer get(const QByteArray &target, const QByteArray &cookie)
    {
        // Another cookie goes first, so the host has to find its own among several and cannot just
        // read the start of the header.
        return rawRequest(m_host.address(), m_host.port(), "GET", target, {{"Cookie", "theme=dark; " + cookie}});
    }

    // Made once for the run: the seeded records and the expected values must come from the same
    // moments.
    const Times m_times;
    // Declared before m_host, so it is destroyed after it: members go in reverse order, and the
    // host's folders outlive the object that runs it.
    QTemporaryDir m_dir;
    ServerProcess m_host;
    QByteArray m_cookie;
};

// Runs with a core application and no display, which is enough for QProcess.
QTEST_GUILESS_MAIN(TestClassPage)
#include "tst_class_page.moc"
