#include "PlayerFixtures.h"

#include "services/media/MediaService.h"
#include "state/audio/AudioCubit.h"
#include "texts/Bilingual.h"
#include "util/Clock.h"
#include "util/ServiceLocator.h"

#include <QMediaPlayer>
#include <QScopeGuard>
#include <QTest>

using TestSupport::Sandbox;
using namespace PlayerFixtures;

namespace {
AudioCubit &cubit() { return sl().get<AudioCubit>(); }

// Opens a 90-second audio book from the drive and waits until it plays.
void openPlaying(Sandbox &sandbox, const QVariantMap &extra = {})
{
    useDrive(sandbox);
    sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/audiobooks/story.wav"), wav(90));
    QVariantMap arguments{{QStringLiteral("content"), contentArg(item(QStringLiteral("story.wav")))},
                          {QStringLiteral("imageSource"), QString()},
                          {QStringLiteral("subjectColor"), QStringLiteral("#ff336699")}};
    arguments.insert(extra);
    cubit().open(arguments);
    QTRY_COMPARE_WITH_TIMEOUT(cubit().status(), AudioCubit::Play, 10'000);
    QTRY_VERIFY_WITH_TIMEOUT(cubit().duration() > 89'000, 10'000);
}
} // namespace

class TestAudioPlayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jumps_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("back");
        QTest::addColumn<qint64>("forward");
        QTest::newRow("20 s in") << qint64(20'000) << qint64(90'000) << qint64(0) << qint64(50'000);
        QTest::newRow("exactly 30 s") << qint64(30'000) << qint64(90'000) << qint64(0) << qint64(60'000);
        QTest::newRow("middle") << qint64(45'000) << qint64(90'000) << qint64(15'000) << qint64(75'000);
        QTest::newRow("10 s before the end") << qint64(80'000) << qint64(90'000) << qint64(50'000) << qint64(90'000);
        QTest::newRow("nothing loaded") << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    }
    void jumps()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(qint64, back);
        QFETCH(qint64, forward);
        QCOMPARE(AudioCubit::backTarget(position), back);
        QCOMPARE(AudioCubit::forwardTarget(position, duration), forward);
    }

    void clockText_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("75 s") << qint64(75'000) << "01:15";
        QTest::newRow("just under an hour") << qint64(3'599'999) << "59:59";
        QTest::newRow("an hour and a bit") << qint64(3'725'000) << "1:02:05";
        QTest::newRow("a day") << qint64(90'000'000) << "1";
    }
    void clockText()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(AudioCubit::clockText(ms), text);
    }

    // The real player on a real file: jumps clamp at both ends, the slider seeks on release only,
    // the wheel moves the slider without seeking, pause and play follow the player.
    void playerControls()
    {
        Sandbox sandbox;
        openPlaying(sandbox);
        QVERIFY(cubit().source().isLocalFile());

        cubit().jumpForward();
        QTRY_VERIFY_WITH_TIMEOUT(cubit().position() >= 30'000, 5'000);
        cubit().jumpBack();
        QTRY_VERIFY_WITH_TIMEOUT(cubit().position() < 30'000, 5'000);

        cubit().pressSlider();
        cubit().dragSlider(50);
        QCOMPARE(cubit().progress(), 50.0);
        QVERIFY(cubit().position() < 30'000); // dragging does not seek
        cubit().releaseSlider();
        QTRY_VERIFY_WITH_TIMEOUT(cubit().position() >= 45'000 && cubit().position() < 50'000, 5'000);

        cubit().togglePlay();
        QTRY_COMPARE_WITH_TIMEOUT(cubit().player()->playbackState(), QMediaPlayer::PausedState, 5'000);
        QVERIFY(cubit().paused());
        const qint64 before = cubit().position();
        cubit().wheelSlider(-3);
        QVERIFY(qAbs(cubit().progress() - (double(before) / 90'000 * 100 - 15)) < 1.5);
        QCOMPARE(cubit().position(), before);
        cubit().wheelSlider(100);
        QCOMPARE(cubit().progress(), 100.0);
        cubit().togglePlay();
        QTRY_COMPARE_WITH_TIMEOUT(cubit().player()->playbackState(), QMediaPlayer::PlayingState, 5'000);
        QVERIFY(!cubit().paused());

        cubit().setRate(1.5);
        QCOMPARE(cubit().playbackRate(), 1.5);
        TestSupport::wait(cubit().leave());
        QVERIFY(cubit().player() == nullptr);
    }

    // An audio book left in the middle goes on from there when it is opened again; one left in
    // its last seconds starts again from its beginning.
    void resumesWhereLeft_data()
    {
        QTest::addColumn<qint64>("leftAt");
        QTest::addColumn<bool>("resumes");
        QTest::newRow("left in the middle") << qint64(40'000) << true;
        QTest::newRow("left at its end") << qint64(88'000) << false;
    }
    void resumesWhereLeft()
    {
        QFETCH(qint64, leftAt);
        QFETCH(bool, resumes);
        Sandbox sandbox;
        openPlaying(sandbox);
        cubit().player()->setPosition(leftAt);
        QTRY_VERIFY_WITH_TIMEOUT(cubit().position() >= leftAt, 5'000);
        cubit().togglePlay();
        QTRY_COMPARE_WITH_TIMEOUT(cubit().player()->playbackState(), QMediaPlayer::PausedState, 5'000);
        const qint64 left = cubit().position();
        TestSupport::wait(cubit().leave());

        openPlaying(sandbox);
        QTRY_VERIFY_WITH_TIMEOUT(cubit().position() > 1'000, 5'000);
        if (resumes)
            QVERIFY2(cubit().position() >= left - 500, qPrintable(QString::number(cubit().position())));
        else
            QVERIFY2(cubit().position() < 5'000, qPrintable(QString::number(cubit().position())));
        TestSupport::wait(cubit().leave());
    }

    // Both forms of a book on a drive play and move on: one in the media format (every audio
    // book our publishing tool writes, here the demo drive's own) through the media service, a
    // plain file (a drive of another publisher) directly.
    void booksOfBothFormsPlay_data()
    {
        QTest::addColumn<bool>("mediaFormat");
        QTest::newRow("media format, through the media service") << true;
        QTest::newRow("plain file") << false;
    }
    void booksOfBothFormsPlay()
    {
        QFETCH(bool, mediaFormat);
        Sandbox sandbox;
        const QString file = mediaFormat ? QStringLiteral("story_1.m4a") : QStringLiteral("story.wav");
        if (mediaFormat)
            QVERIFY2(demoAudioBook(sandbox, file), "the build makes the demo drive beside the programs");
        else
            sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/audiobooks/story.wav"), wav(30));
        useDrive(sandbox);
        auto stopService = qScopeGuard([] { MediaService::abortDecryptionService(); });

        cubit().open({{QStringLiteral("content"), contentArg(item(file))}});
        QTRY_VERIFY2_WITH_TIMEOUT(cubit().position() > 1'000, qPrintable(cubit().stateName() + u' ' + cubit().source().toString()), 20'000);
        QCOMPARE(cubit().status(), AudioCubit::Play);
        QVERIFY(cubit().duration() > 5'000);
        QCOMPARE(cubit().source().isLocalFile(), !mediaFormat);
        if (mediaFormat)
            QVERIFY2(cubit().source().path().endsWith(QLatin1String("/audiobooks/story_1.m4a")), qPrintable(cubit().source().toString()));
        TestSupport::wait(cubit().leave());
    }

    // A book that cannot be played says so instead of showing the pause symbol at 00:00: nothing
    // to open (no file, no link), or a file the player cannot read.
    void unplayableBooksSayWhy_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // the book's file; none when null
        QTest::newRow("no file and no link") << QByteArray();
        QTest::newRow("a file that is no audio") << QByteArray(4096, 'x');
    }
    void unplayableBooksSayWhy()
    {
        QFETCH(QByteArray, bytes);
        Sandbox sandbox;
        useDrive(sandbox);
        if (!bytes.isNull())
            sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/audiobooks/story.wav"), bytes);
        cubit().open({{QStringLiteral("content"), contentArg(item(QStringLiteral("story.wav")))}});
        QTRY_COMPARE_WITH_TIMEOUT(cubit().status(), AudioCubit::Failed, 10'000);
        QCOMPARE(cubit().failureText(), Bilingual::audioNotPlayable());
        QCOMPARE(cubit().position(), 0);
        // The player stopping on its failure does not turn it into a pause.
        cubit().updatePlayerState(AudioCubit::Pause);
        QCOMPARE(cubit().status(), AudioCubit::Failed);
        TestSupport::wait(cubit().leave());
        QCOMPARE(cubit().failureText(), QString());
    }

    // The time is recorded under the shelf's category; without one (as from the search results)
    // nothing is stored.
    void recordOnLeaving_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("records");
        QTest::newRow("from an audio book shelf") << "audio_books" << 1;
        QTest::newRow("without a shelf") << "" << 0;
    }
    void recordOnLeaving()
    {
        QFETCH(QString, category);
        QFETCH(int, records);
        Sandbox sandbox;
        auto &clock = sandbox.manualClock();
        useDrive(sandbox);
        QVariantMap arguments{{QStringLiteral("content"), contentArg(item(QStringLiteral("missing.wav")))}};
        if (!category.isEmpty()) {
            arguments.insert(QStringLiteral("category"), categoryArg(category));
            arguments.insert(QStringLiteral("subject"), subjectArg());
        }
        cubit().open(arguments);
        clock.advance(65'000);
        TestSupport::wait(cubit().leave());
        const auto saved = PlayerFixtures::records();
        QCOMPARE(saved.size(), records);
        if (records == 1) {
            QCOMPARE(saved[0].time, 65'000);
            QCOMPARE(saved[0].contentType, QStringLiteral("audio"));
            QCOMPARE(saved[0].pagesRead, 0);
        }
    }
};

QTEST_MAIN(TestAudioPlayer)
#include "tst_audio_player.moc"
