// Where pupils left their items: the rule that decides where an item starts again, the places
// kept per pupil and item, written while an item plays so that a killed program keeps them, and
// the tolerant reading that drops a damaged place instead of keeping an item from opening.
#include "config/Environment.h"
#include "models/ResumePosition.h"
#include "models/User.h"
#include "services/database/BoxFile.h"
#include "services/database/Boxes.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "state/resume/ResumeKinds.h"
#include "state/resume/ResumePositions.h"
#include "state/resume/ResumeRules.h"
#include "state/resume/ResumeWriter.h"
#include "support/TestSupport.h"
#include "util/Clock.h"

#include <QTest>

using TestSupport::Sandbox;

namespace {

Content lesson(const QString &id)
{
    Content item;
    item.id = id;
    item.name = QStringLiteral("Lesson ") + id;
    item.offlineLink = id + QStringLiteral(".mp4");
    return item;
}

Subject maths()
{
    Subject subject;
    subject.id = QStringLiteral("maths");
    subject.name = QStringLiteral("Maths");
    subject.color = 0xff3f51b5;
    return subject;
}

void signIn(const QString &id)
{
    User user;
    user.id = id;
    user.boardID = QStringLiteral("cbse");
    user.classID = QStringLiteral("7");
    user.language = QStringLiteral("english");
    UserMgr::replaceUser(user);
}

ResumePosition stored(const QString &kind, qint64 position, qint64 length)
{
    ResumePosition place;
    place.kind = kind;
    place.position = position;
    place.length = length;
    return place;
}

} // namespace

class TestResumePositions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Where an item opened again starts, from where it was left and its length now.
    void startAt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("storedLength");
        QTest::addColumn<qint64>("currentLength");
        QTest::addColumn<qint64>("start");
        const QString video = ResumeKinds::video;
        QTest::newRow("left in the middle") << video << 300'000LL << 600'000LL << 600'000LL << 300'000LL;
        QTest::newRow("length not known yet") << video << 300'000LL << 600'000LL << 0LL << 300'000LL;
        QTest::newRow("within seconds of the end") << video << 596'000LL << 600'000LL << 600'000LL << 0LL;
        QTest::newRow("at the end") << video << 600'000LL << 600'000LL << 600'000LL << 0LL;
        QTest::newRow("just looked at") << video << 3'000LL << 600'000LL << 600'000LL << 0LL;
        QTest::newRow("file changed length") << video << 300'000LL << 600'000LL << 540'000LL << 0LL;
        QTest::newRow("same length, decoded a little apart") << video << 300'000LL << 600'000LL << 600'400LL << 300'000LL;
        // A clip of a few seconds: the margins shrink with it, so its middle still resumes.
        QTest::newRow("short clip, half watched") << video << 3'000LL << 6'000LL << 6'000LL << 3'000LL;
        QTest::newRow("short clip, last moment") << video << 5'500LL << 6'000LL << 6'000LL << 0LL;
        QTest::newRow("audio book in the middle") << ResumeKinds::audio << 60'000LL << 120'000LL << 120'000LL << 60'000LL;
        QTest::newRow("book page") << ResumeKinds::book << 5LL << 12LL << 12LL << 5LL;
        QTest::newRow("book read to its last page") << ResumeKinds::book << 12LL << 12LL << 12LL << 12LL;
        QTest::newRow("book of another edition") << ResumeKinds::book << 5LL << 12LL << 20LL << 0LL;
    }
    void startAt()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, position);
        QFETCH(qint64, storedLength);
        QFETCH(qint64, currentLength);
        QFETCH(qint64, start);
        QCOMPARE(ResumeRules::startAt(stored(kind, position, storedLength), currentLength), start);
    }

    // Places are kept per pupil and item: two pupils of one PC each find their own, and an item
    // of the same name elsewhere (another file) has none.
    void placesPerPupilAndItem()
    {
        Sandbox sandbox;
        signIn(QStringLiteral("asha"));
        ResumePositions::write(ResumePositions::placeOf(ResumeKinds::video, lesson("a"), maths(), "video_lessons", 200'000, 600'000));
        signIn(QStringLiteral("ravi"));
        QCOMPARE(ResumePositions::startFor(lesson("a"), 600'000), qint64(0));
        ResumePositions::write(ResumePositions::placeOf(ResumeKinds::video, lesson("a"), maths(), "video_lessons", 400'000, 600'000));
        QCOMPARE(ResumePositions::startFor(lesson("a"), 600'000), qint64(400'000));

        signIn(QStringLiteral("asha"));
        QCOMPARE(ResumePositions::startFor(lesson("a"), 600'000), qint64(200'000));
        Content elsewhere = lesson("a");
        elsewhere.offlineLink = QStringLiteral("chapter2/a.mp4");
        QCOMPARE(ResumePositions::startFor(elsewhere, 600'000), qint64(0));
        QCOMPARE(ResumePositions::allOf(QStringLiteral("asha")).size(), 1);
        QCOMPARE(ResumePositions::allOf(QStringLiteral("ravi")).first().position, qint64(400'000));
    }

    // While an item plays its place is written every few seconds, not only when it is left: a
    // program killed in the middle (here: the store forgotten and opened anew, as a new process
    // finds it) loses at most those seconds.
    void placesWrittenWhilePlayingSurviveAKill()
    {
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        signIn(QStringLiteral("asha"));
        ResumeWriter writer;
        writer.begin(ResumeKinds::video, lesson("a"), maths(), QStringLiteral("video_lessons"));
        for (qint64 position = 1'000; position <= 23'000; position += 1'000) {
            clock.advance(1'000);
            writer.progress(position, 600'000);
        }
        // Written at 5, 10, 15 and 20 seconds; the last three seconds were not written yet.
        Database::resetForTesting();
        Database::loadAdapters();
        const auto place = ResumePositions::find(QStringLiteral("asha"), lesson("a"));
        QVERIFY(place);
        QCOMPARE(place->position, qint64(20'000));
        QCOMPARE(place->length, qint64(600'000));
        QCOMPARE(place->updatedAt, clock.nowMs() - 3'000);

        writer.leave(23'500, 600'000);
        QCOMPARE(ResumePositions::find(QStringLiteral("asha"), lesson("a"))->position, qint64(23'500));
    }

    // A stored place that cannot be read is dropped with a log line: the item starts from the
    // beginning, the pupil's other places stay, and the damaged entry is gone. A place written by
    // a later release in a form this one does not know is passed over and kept.
    void unreadablePlaceIsDropped()
    {
        Sandbox sandbox;
        signIn(QStringLiteral("asha"));
        ResumePositions::write(ResumePositions::placeOf(ResumeKinds::video, lesson("a"), maths(), "video_lessons", 200'000, 600'000));
        ResumePositions::write(ResumePositions::placeOf(ResumeKinds::video, lesson("b"), maths(), "video_lessons", 100'000, 600'000));
        ResumePosition later = ResumePositions::placeOf(ResumeKinds::video, lesson("c"), maths(), "video_lessons", 100'000, 600'000);
        later.version = ResumePosition::kVersion + 1;
        ResumePositions::write(later);
        Database::resetForTesting();
        {
            BoxFile file(Environment::localDataDirectory(), Boxes::resumePosition);
            file.put(ResumePositions::keyOf(QStringLiteral("asha"), lesson("a")), QByteArray("\x06garbage", 8));
        }
        Database::loadAdapters();

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unreadable place dropped")));
        QCOMPARE(ResumePositions::startFor(lesson("a"), 600'000), qint64(0));
        QCOMPARE(ResumePositions::startFor(lesson("b"), 600'000), qint64(100'000));
        QCOMPARE(ResumePositions::startFor(lesson("c"), 600'000), qint64(0));
        const auto keys = Database::getBox<ResumePosition>(Boxes::resumePosition).keys();
        QVERIFY(!keys.contains(ResumePositions::keyOf(QStringLiteral("asha"), lesson("a"))));
        QVERIFY(keys.contains(ResumePositions::keyOf(QStringLiteral("asha"), lesson("c"))));
        QCOMPARE(ResumePositions::allOf(QStringLiteral("asha")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestResumePositions)
#include "tst_resume_positions.moc"
