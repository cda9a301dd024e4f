// Lessons resume where the pupil left them: real lessons of the demo drive played through
// velmora-media, left in the middle and opened again, played to their end, and opened after their
// file changed length; "Start over" goes back to the beginning.
#include "PlayerFixture.h"

#include "services/media/MediaService.h"
#include "services/manager/UserMgr.h"
#include "state/player/PlayerController.h"
#include "state/resume/ResumeKinds.h"
#include "state/resume/ResumePositions.h"
#include "state/resume/VideoResume.h"
#include "state/router/AppRouter.h"
#include "support/TestSupport.h"
#include "util/ServiceLocator.h"

#include <QMediaPlayer>
#include <QTest>

using PlayerFixture::lessons;
using PlayerFixture::maths;
using PlayerFixture::videoLessons;
using TestSupport::Sandbox;

namespace {

PlayerController &player() { return sl().get<PlayerController>(); }
VideoResume &resume() { return sl().get<VideoResume>(); }

std::optional<ResumePosition> placeOf(const Content &lesson) { return ResumePositions::find(UserMgr::user().id, lesson); }

// Plays the lesson at `index` of the first three and waits until it plays past `pastMs`.
bool playPast(int index, qint64 pastMs)
{
    TestSupport::wait(player().playWithPlayList(videoLessons(), lessons(3), index, maths()));
    return QTest::qWaitFor([pastMs] { return player().playing() && player().position() > pastMs; }, 20000);
}

} // namespace

class TestVideoResume : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        MediaService::abortDecryptionService();
        // The stopped service's process object goes once its end has been seen (a deferred
        // delete): the event loop turns until the last test's service has ended, or the program
        // would end with it still there.
        QTest::qWait(1500);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void leftInTheMiddleResumesThere()
    {
        Sandbox sandbox;
        QVERIFY(!PlayerFixture::demoDriveCopy(sandbox).isEmpty());
        sl().get<AppRouter>().push(Route::Subject);
        player().setAutoplay(false);

        QVERIFY(playPast(0, 2500));
        QCOMPARE(resume().resumedFromMs(), 0.0); // a lesson never opened starts at its beginning
        TestSupport::wait(player().closePlayer(videoLessons(), maths()));
        const auto left = placeOf(lessons(1).first());
        QVERIFY(left);
        QVERIFY2(left->position > 2000 && left->position < 5000, qPrintable(QString::number(left->position)));
        QVERIFY2(left->length > 5000 && left->length < 7000, qPrintable(QString::number(left->length)));
        QCOMPARE(left->kind, ResumeKinds::video);
        QCOMPARE(left->categoryID, videoLessons().id);

        TestSupport::wait(player().playWithPlayList(videoLessons(), lessons(3), 0, maths()));
        QTRY_COMPARE_WITH_TIMEOUT(resume().resumedFromMs(), double(left->position), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(player().playing() && player().position() >= left->position - 300, 20000);

        // "Start over": the beginning, and the lesson no longer counts as resumed.
        resume().startOver();
        QCOMPARE(resume().resumedFromMs(), 0.0);
        QTRY_VERIFY(player().position() < 1500);
        TestSupport::wait(player().closePlayer(videoLessons(), maths()));
        QVERIFY(placeOf(lessons(1).first())->position < 2500);
    }

    // A lesson played to its end starts from its beginning next time; so does a lesson whose
    // file is no longer as long as when it was left (another recording under the same name).
    void endedOrChangedLessonsStartAtTheBeginning()
    {
        Sandbox sandbox;
        QVERIFY(!PlayerFixture::demoDriveCopy(sandbox).isEmpty());
        sl().get<AppRouter>().push(Route::Subject);
        player().setAutoplay(false);

        TestSupport::wait(player().playWithPlayList(videoLessons(), lessons(3), 0, maths()));
        QTRY_VERIFY_WITH_TIMEOUT(player().player() && player().player()->mediaStatus() == QMediaPlayer::EndOfMedia, 30000);
        TestSupport::wait(player().closePlayer(videoLessons(), maths()));
        const auto ended = placeOf(lessons(1).first());
        QVERIFY(ended);
        QCOMPARE(ended->position, ended->length);

        ResumePosition changed = ResumePositions::placeOf(ResumeKinds::video, lessons(2)[1], maths(), videoLessons().id, 3'000, 60'000);
        ResumePositions::write(changed);

        for (int index : {0, 1}) {
            QVERIFY(playPast(index, 300));
            QCOMPARE(resume().resumedFromMs(), 0.0);
            QVERIFY(player().position() < 3000);
        }
        TestSupport::wait(player().closePlayer(videoLessons(), maths()));
    }
};

QTEST_MAIN(TestVideoResume)
#include "tst_video_resume.moc"
