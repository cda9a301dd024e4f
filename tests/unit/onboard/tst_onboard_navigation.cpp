/*
 * Checks where each onboarding move leads by running it against the shared router and comparing
 * the top route, its class argument and the step value as one line of text. The table test signs
 * in a pupil whose stored stream varies by row, makes one move, and tells a push from a replace by
 * the router's depth. A second test follows the final offline choice through its timed wait to the
 * dashboard. Both build their sandbox before they touch the router or the user, and reset the user
 * at the end.
 */
#include "OnboardWorld.h"
#include "config/ConfigReader.h"
#include "services/manager/UserMgr.h"
#include "state/onboard/OnboardNavigation.h"
#include "support/TestSupport.h"
#include "util/Clock.h"
#include "state/router/AppRouter.h"
#include "state/router/OnboardStep.h"
#include "state/router/StartupRouting.h"

#include <QTest>

// Where the onboarding screens lead once a choice is stored, and where their back controls go.
class TestOnboardNavigation : public QObject {
    Q_OBJECT

    static AppRouter &router() { return sl().get<AppRouter>(); }

    // "<op> <path> [classNum] step <n>" of the last move.
    static QString lastMove(const QString &op)
    {
        const auto &top = router().stack().last();
        // The class is added just when the route carries it, so a move to the stream page reads
        // "replace /stream 11 step 9" while one to the class page reads "replace /class step 9".
        QString move = op + u' ' + AppRouter::pathOf(top.route);
        if (top.arguments.contains(QStringLiteral("classNum")))
            move += u' ' + top.arguments.value(QStringLiteral("classNum")).toString();
        return move + QStringLiteral(" step ") + QString::number(sl().get<OnboardStep>().value());
    }

private Q_SLOTS:
    // Offline rows end in step 9 because the test sets 9 beforehand and those moves leave it
    // alone. Online rows show the step of the page reached: board 0, language 1, class 2, stream
    // 3, details 4. Going back online pushes a page, while the other moves replace the current
    // one.
    void moves_data()
    {
        QTest::addColumn<QString>("call");     // nextOffline, nextOnline, backOffline, backOnline
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("streamID"); // the pupil's
        QTest::addColumn<QString>("move");
        QTest::newRow("offline board → class") << "nextOffline" << "board" << "cbse" << "" << "replace /class step 9";
        QTest::newRow("offline class 9 → language") << "nextOffline" << "class" << "9" << "" << "replace /language step 9";
        QTest::newRow("offline class 11 → stream") << "nextOffline" << "class" << "11" << "" << "replace /stream 11 step 9";
        QTest::newRow("offline stream → language") << "nextOffline" << "stream" << "science" << "science" << "replace /language step 9";
        QTest::newRow("offline back from class") << "backOffline" << "class" << "" << "" << "replace /board step 9";
        QTest::newRow("offline back from stream") << "backOffline" << "stream" << "" << "science" << "replace /class step 9";
        QTest::newRow("offline back from language, no stream") << "backOffline" << "language" << "" << "" << "replace /class step 9";
        // A stored stream sends the pupil back to the stream page, with the whole stored class id
        // "11_science" as its class argument rather than the bare "11" of the forward move.
        QTest::newRow("offline back from language to the stream")
            << "backOffline" << "language" << "" << "science" << "replace /stream 11_science step 9";
        QTest::newRow("online board → language") << "nextOnline" << "board" << "cbse" << "" << "replace /language step 1";
        QTest::newRow("online language → class") << "nextOnline" << "language" << "english" << "" << "replace /class step 2";
        QTest::newRow("online class 9 → details") << "nextOnline" << "class" << "9" << "" << "replace /userdetailsonline step 4";
        QTest::newRow("online class 12 → stream") << "nextOnline" << "class" << "12" << "" << "replace /stream 12 step 3";
        QTest::newRow("online stream → details") << "nextOnline" << "stream" << "arts" << "arts" << "replace /userdetailsonline step 4";
        QTest::newRow("online back from language") << "backOnline" << "language" << "" << "" << "push /board step 0";
        QTest::newRow("online back from class") << "backOnline" << "class" << "" << "" << "push /language step 1";
        QTest::newRow("online back from stream") << "backOnline" << "stream" << "" << "" << "push /class step 2";
    }
    void moves()
    {
        QFETCH(QString, call);
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, streamID);
        QFETCH(QString, move);
        TestSupport::Sandbox sandbox;
        // The class id mirrors the stream: "science" gives "11_science", and no stream gives plain
        // "11".
        signInPupil({.boardID = QStringLiteral("cbse"),
                     .classID = streamID.isEmpty() ? QStringLiteral("11") : QStringLiteral("11_") + streamID,
                     .streamID = streamID});
        sl().get<OnboardStep>().set(9); // a move that names no step leaves it
        // Taken before the move, since a later increase is what marks a push; a replace leaves the
        // depth as it was.
        const int depth = router().depth();
        // The result is dereferenced unchecked, so the kind column must hold names that
        // kindFromName knows.
        const Onboarding::Kind choice = *Onboarding::kindFromName(kind);
        if (call == QLatin1String("nextOffline"))
            OnboardNavigation::nextOffline(choice, id);
        else if (call == QLatin1String("nextOnline"))
            OnboardNavigation::nextOnline(choice, id);
        else if (call == QLatin1String("backOffline"))
            OnboardNavigation::backOffline(choice);
        else
            OnboardNavigation::backOnline(choice);
        QCOMPARE(lastMove(router().depth() > depth ? QStringLiteral("push") : QStringLiteral("replace")), move);
        UserMgr::reset();
    }

    // The last offline step hands over to the onboarding decision: with every choice made, the
    // dashboard alone, after its short wait.
    void lastOfflineStepOpensTheDashboard()
    {
        TestSupport::Sandbox sandbox;
        // The manual clock has to be in place before the move starts its wait, so that advancing
        // it ends that wait without real time passing.
        auto &clock = sandbox.manualClock();
        signInPupil({.boardID = QStringLiteral("cbse"), .classID = QStringLiteral("9"), .language = QStringLiteral("hindi")});
        // Puts a page on the stack for the dashboard to displace; the depth of 1 checked below
        // shows that it did not stay underneath.
        router().push(Route::Language);
        OnboardNavigation::nextOffline(Onboarding::Language, QStringLiteral("hindi"));
        clock.advance(OnboardFunctions::kOfflineWaitMs);
        // Polled rather than compared at once, because the hand-over may finish in a later turn of
        // the event loop.
        QTRY_COMPARE(router().currentPath(), QStringLiteral("/dashboard"));
        QCOMPARE(router().depth(), 1);
        UserMgr::reset();
    }
};

QTEST_GUILESS_MAIN(TestOnboardNavigation)
#include "tst_onboard_navigation.moc"
