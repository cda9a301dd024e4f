// A pupil comes back to what was left: half a lesson watched and left shows under "Continue
// learning" on the dashboard and plays on from where it stopped (with "Start over" offered); a
// practice topic lost shows first under "Practise next" and opens the practice screen. Then the
// same shelves of a Hindi pupil whose store holds such records. Screenshots of the dashboard with
// both shelves, in English and Hindi, at both window sizes.
#include "support/AppDriver.h"
#include "support/DemoPractice.h"
#include "support/StoreOf.h"
#include "support/VirtualDisplay.h"

#include "models/Content.h"
#include "models/ResumePosition.h"
#include "models/SubjectLocalReport.h"
#include "services/database/Boxes.h"
#include "services/database/Database.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <boost/json/parse.hpp>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace DemoPractice;

namespace {

const QString kPupilId = QStringLiteral("N1_Asha_7");

User pupilOf(const QString &language)
{
    return User{}.copyWith({.id = kPupilId,
                            .fullName = QStringLiteral("Asha Verma"),
                            .boardID = QStringLiteral("cbse"),
                            .classID = QStringLiteral("7"),
                            .language = language,
                            .studentName = QStringLiteral("Asha")});
}

void seedPupil(const AppDriver &app, const User &pupil, const std::function<void()> &more = {})
{
    withStoreOf(app, [&] {
        Database::putDataToBox<User>(Boxes::user, pupil, pupil.id);
        Database::updateAppData(Database::appData().copyWith({.loggedInUserID = pupil.id}));
        if (more)
            more();
    });
}

// Where the shown player is, in ms (its position bar's value).
double playerAt(AppDriver &app) { return app.property(QStringLiteral("seekBar"), QStringLiteral("value")).toDouble(); }

// The Hindi class content of the demo drive: the subject's first item of a category (video
// lessons and books list chapters holding topics; practice lists its topics).
boost::json::object hindiItem(const QString &category)
{
    const auto subjects = demoFile(QStringLiteral("Class7hindi.txt"))[QStringLiteral("cbse")][QStringLiteral("hindi")]
                                  [QStringLiteral("7")][QStringLiteral("subjects")];
    QJsonObject item = subjects[QStringLiteral("maths")][category].toArray().at(0).toObject();
    if (item.contains(QStringLiteral("topics")))
        item = item[QStringLiteral("topics")].toArray().at(0).toObject();
    else
        item.insert(QStringLiteral("name"), item.value(QStringLiteral("t_name")));
    return boost::json::parse(QJsonDocument(item).toJson().toStdString()).as_object();
}

} // namespace

class TestE2EResume : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_display.start(), "Xvfb starts a virtual display"); }

    void continueLearningAndPractiseNext()
    {
        AppDriver app;
        seedPupil(app, pupilOf(QStringLiteral("english")));
        QVERIFY2(app.start(m_display.appOptions()), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("subjectTile_maths")));
        QTest::qWait(1000);
        // Nothing left and nothing practised yet: neither shelf shows.
        QVERIFY(!app.isShown(QStringLiteral("continueShelf")));
        QVERIFY(!app.isShown(QStringLiteral("practiseShelf")));

        // Half of the first lesson of maths, paused and left with the page.
        QVERIFY(app.click(QStringLiteral("subjectTile_maths")));
        QVERIFY(app.waitRoute(QStringLiteral("/subject")));
        QVERIFY(app.waitShown(QStringLiteral("contentTile_0")));
        QTest::qWait(500);
        const QString lesson = app.property(QStringLiteral("contentTile_0"), QStringLiteral("name")).toString();
        QVERIFY(app.click(QStringLiteral("contentTile_0")));
        QVERIFY(app.waitShown(QStringLiteral("inlineVideo")));
        QTRY_VERIFY_WITH_TIMEOUT(playerAt(app) >= 3000, 20000);
        QVERIFY(app.click(QStringLiteral("playPause")));
        QTest::qWait(300);
        const double leftAt = playerAt(app);
        const double length = app.property(QStringLiteral("seekBar"), QStringLiteral("to")).toDouble();
        QVERIFY2(leftAt > 2500 && leftAt < length - 1500, qPrintable(QStringLiteral("%1 of %2").arg(leftAt).arg(length)));
        QVERIFY(app.click(QStringLiteral("pageBack")));
        QVERIFY(app.waitRoute(QStringLiteral("/dashboard")));

        // It waits under "Continue learning", about half watched; a tap plays it on from there.
        QVERIFY2(app.waitShown(QStringLiteral("continueTile_0")), qPrintable(app.log()));
        QCOMPARE(app.property(QStringLiteral("continueShelfTitle"), QStringLiteral("text")).toString(), QStringLiteral("Continue learning"));
        QCOMPARE(app.property(QStringLiteral("continueTile_0"), QStringLiteral("name")).toString(), lesson);
        const double progress = app.property(QStringLiteral("continueTile_0"), QStringLiteral("progress")).toDouble();
        QVERIFY2(progress > 0.3 && progress < 0.8, qPrintable(QString::number(progress)));
        QVERIFY(app.click(QStringLiteral("continueTile_0")));
        QVERIFY(app.waitShown(QStringLiteral("dashboardVideoDialog")));
        QVERIFY2(app.waitShown(QStringLiteral("startOver")), qPrintable(app.log()));
        // The first position past a second: a lesson played from its beginning would show about
        // one second here, a resumed one where it was left.
        QTRY_VERIFY_WITH_TIMEOUT(playerAt(app) > 1000, 15000);
        const double resumedAt = playerAt(app);
        QVERIFY2(resumedAt >= leftAt - 500, qPrintable(QStringLiteral("left at %1, resumed at %2").arg(leftAt).arg(resumedAt)));
        // The dialog shows the lesson's picture, not the black behind it.
        const QImage shot(app.screenshot(QStringLiteral("resume-video-dialog-1366x768")));
        QVERIFY(!shot.isNull());
        QVERIFY2(shot.pixelColor(shot.width() / 2, shot.height() / 2).lightness() > 40, "the video dialog's picture is black");
        // "Start over": the beginning. Watched to 2 s and left again, it stays to continue.
        QVERIFY(app.click(QStringLiteral("startOver")));
        QTRY_VERIFY(playerAt(app) < leftAt - 1000);
        QVERIFY(!app.isShown(QStringLiteral("startOver")));
        QTRY_VERIFY_WITH_TIMEOUT(playerAt(app) >= 2000, 15000);
        QVERIFY(app.click(QStringLiteral("playPause")));
        QVERIFY(app.click(QStringLiteral("dashboardVideoClose")));
        QTRY_VERIFY(!app.isShown(QStringLiteral("dashboardVideoDialog")));

        // A topic of that chapter practised to a failure: first under "Practise next".
        const QJsonObject topic = mathsTopic();
        Practice failing(app, topic);
        QVERIFY2(pushPractice(app, topic), qPrintable(app.log()));
        QVERIFY(failing.answer(false));
        QVERIFY(failing.next());
        QVERIFY(failing.answer(false));
        QVERIFY(failing.press());
        QVERIFY(app.waitShown(QStringLiteral("practiceFailModal")));
        QVERIFY(app.click(QStringLiteral("okayGotIt")));
        QVERIFY(app.waitRoute(QStringLiteral("/dashboard")));
        QVERIFY2(app.waitShown(QStringLiteral("practiseTile_0")), qPrintable(app.log()));
        QCOMPARE(app.property(QStringLiteral("practiseTile_0"), QStringLiteral("name")).toString(), topic[QStringLiteral("t_name")].toString());
        QCOMPARE(app.property(QStringLiteral("practiseTile_0"), QStringLiteral("reasonLine")).toString(), QStringLiteral("Mastery: 00%"));
        QVERIFY(app.isShown(QStringLiteral("continueTile_0")));
        QTest::qWait(500);
        QVERIFY(app.shootBothSizes(QStringLiteral("dashboard-shelves-english")));

        // The tile opens the practice screen of that topic.
        QVERIFY(app.click(QStringLiteral("practiseTile_0")));
        QVERIFY(app.waitRoute(QStringLiteral("/practice")));
        QVERIFY(app.waitShown(QStringLiteral("option_0")));
        QCOMPARE(failing.text(QStringLiteral("practiceTitle")), topic[QStringLiteral("t_name")].toString());
        app.stop();

        // The lesson's place, as the store keeps it for the next run.
        std::optional<ResumePosition> kept;
        withStoreOf(app, [&] {
            for (const auto &place : Database::getBox<ResumePosition>(Boxes::resumePosition).values())
                if (place.kind == QLatin1String("video"))
                    kept = place;
        });
        QVERIFY(kept);
        QCOMPARE(kept->userID, kPupilId);
        QVERIFY(kept->length > 0);
    }

    // A Hindi pupil whose store holds a lesson half watched, a book read to page 3 and a topic
    // practised to a third: both shelves in Hindi.
    void shelvesInHindi()
    {
        AppDriver app;
        const User pupil = pupilOf(QStringLiteral("hindi"));
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const auto lesson = hindiItem(QStringLiteral("video_lessons"));
        const auto book = hindiItem(QStringLiteral("books_ncert"));
        const auto topic = hindiItem(QStringLiteral("practice"));
        const boost::json::object subject{{"icon", ""}, {"name", lesson.at("subjectName")}, {"short_name", lesson.at("subjectName")},
                                          {"id", "maths"}, {"color", "#FF3F51B5"}};
        seedPupil(app, pupil, [&] {
            const auto place = [&](const boost::json::object &item, const char *kind, const char *category, qint64 position,
                                   qint64 length, qint64 ago) {
                const Content content = Content::fromJSON(item);
                ResumePosition p;
                p.userID = pupil.id;
                p.itemKey = content.identity();
                p.kind = QString::fromLatin1(kind);
                p.position = position;
                p.length = length;
                p.updatedAt = now - ago;
                p.content = content.toJSON();
                p.subject = subject;
                p.categoryID = QString::fromLatin1(category);
                p.boardID = pupil.boardID;
                p.classID = pupil.classID;
                p.language = pupil.language;
                Database::putDataToBox<ResumePosition>(Boxes::resumePosition, p, p.userID + u'\n' + p.itemKey);
            };
            place(lesson, "video", "video_lessons", 3'000, 6'000, 60'000);
            place(book, "pdf", "books_ncert", 3, 12, 120'000);
            LocalReport practised;
            practised.timestamp = QString::number(now - 30'000);
            practised.userID = pupil.id;
            practised.categoryID = QStringLiteral("practice");
            practised.contentID = Content::fromJSON(topic).id;
            practised.mastery = 0.33;
            practised.subjectID = QStringLiteral("maths");
            SubjectLocalReport aggregate;
            aggregate.subject = subject;
            aggregate.reports = {practised};
            aggregate.userID = pupil.id;
            aggregate.classID = pupil.classID;
            aggregate.languageID = pupil.language;
            aggregate.boardID = pupil.boardID;
            Database::putDataToBox<SubjectLocalReport>(Boxes::subjectReport, aggregate,
                                                       QStringLiteral("N1_Asha_7_maths_hindi_7_cbse_practice"));
            place(topic, "practice", "practice", 0, 0, 30'000);
        });
        QVERIFY2(app.start(m_display.appOptions()), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        QVERIFY2(app.waitShown(QStringLiteral("continueTile_1")), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("practiseTile_0")));
        QCOMPARE(app.property(QStringLiteral("continueShelfTitle"), QStringLiteral("text")).toString(), QStringLiteral("पढ़ाई जारी रखें"));
        QCOMPARE(app.property(QStringLiteral("practiseShelfTitle"), QStringLiteral("text")).toString(), QStringLiteral("आगे अभ्यास करें"));
        // The lesson was left last: it comes first.
        QCOMPARE(app.property(QStringLiteral("continueTile_0"), QStringLiteral("kind")).toString(), QStringLiteral("video"));
        QCOMPARE(app.property(QStringLiteral("continueTile_1"), QStringLiteral("kind")).toString(), QStringLiteral("pdf"));
        QVERIFY(app.property(QStringLiteral("practiseTile_0"), QStringLiteral("reasonLine")).toString().endsWith(QLatin1String("33%")));
        QTest::qWait(800);
        QVERIFY(app.shootBothSizes(QStringLiteral("dashboard-shelves-hindi")));
        app.stop();
    }

private:
    VirtualDisplay m_display;
};

QTEST_MAIN(TestE2EResume)
#include "tst_e2e_resume.moc"
