#include "OnboardWorld.h"
#include "services/api/ConnectivityMonitor.h"
#include "services/database/Database.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/UserMgr.h"
#include "state/onboard/OnboardChoice.h"
#include "state/router/AppRouter.h"
#include "support/TestSupport.h"

#include <QTest>

// One offline onboarding screen's choice: its options load when the screen opens, whatever the
// connection; a later report of a connection loads them again without undoing the pupil's
// highlight; Next stores the highlighted option and moves on.
class TestOnboardChoice : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSupport::Sandbox> m_sandbox;

private Q_SLOTS:
    void init()
    {
        m_sandbox = std::make_unique<TestSupport::Sandbox>();
        sl().registerLazySingleton<ConnectivityMonitor>(
            [] { return std::make_unique<ManualConnectivityMonitor>(QStringList{QStringLiteral("none")}); });
        Database::updateAppData(Database::appData().copyWith(
            {.ngoID = QStringLiteral("N1"), .language = QStringLiteral("english"), .appBoardID = QStringLiteral("cbse")}));
        loadCatalogue();
    }
    void cleanup()
    {
        UserMgr::reset();
        ContentMgr::resetForTesting();
        m_sandbox.reset();
    }

    void loadsWithoutANetworkAndKeepsTheHighlight()
    {
        signInPupil({.boardID = QStringLiteral("cbse")});
        OnboardChoice choice;
        choice.setKind(Onboarding::Class);
        choice.open();
        QTRY_COMPARE(choice.options()->rowCount(), 3);
        QVERIFY(!choice.failed());

        choice.highlight(QStringLiteral("9"));
        choice.connectivityChanged(true);
        QTRY_VERIFY(!choice.loading());
        QCOMPARE(choice.options()->rowCount(), 3);
        QCOMPARE(choice.highlighted(), QStringLiteral("9"));

        choice.next();
        QTRY_COMPARE(UserMgr::user().classID, QStringLiteral("9"));
        QCOMPARE(sl().get<AppRouter>().current(), Route::Language);
    }
};

QTEST_GUILESS_MAIN(TestOnboardChoice)
#include "tst_onboard_choice.moc"
