#include "../onboard/OnboardWorld.h"
#include "config/ConfigReader.h"
#include "services/database/Database.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/UserMgr.h"
#include "state/dashboard/ChoiceDialog.h"
#include "state/dashboard/DashboardChoices.h"
#include "state/dashboard/DashboardCubit.h"
#include "state/dashboard/DashboardRefresh.h"
#include "state/dashboard/LogoutCubit.h"
#include "state/dashboard/PupilChips.h"
#include "state/onboard/OnboardCubit.h"
#include "state/router/AppRouter.h"
#include "support/TestSupport.h"
#include "util/Clock.h"

#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(Onboarding::Kind)
Q_DECLARE_METATYPE(ChoiceDialog::Result)

// The dashboard's choice dialogs (what each stores and how it ends), what follows a dialog (the
// reload and the success dialog), the reaction to the choice check, and the sign-out. Offline,
// over the small catalogue of the onboarding tests.
class TestDashboardChoices : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSupport::Sandbox> m_sandbox;
    ManualClock *m_clock = nullptr;

    static AppRouter &router() { return sl().get<AppRouter>(); }
    static DashboardChoices &choices() { return sl().get<DashboardChoices>(); }

    // A dialog of `kind` opened for the pupil, its options loaded.
    static std::unique_ptr<ChoiceDialog> openDialog(Onboarding::Kind kind, const QString &classNum = {})
    {
        auto dialog = std::make_unique<ChoiceDialog>();
        dialog->setKind(kind);
        dialog->setClassNum(classNum);
        dialog->open();
        TestSupport::wait(dialog->load());
        return dialog;
    }

private Q_SLOTS:
    void init()
    {
        m_sandbox = std::make_unique<TestSupport::Sandbox>();
        m_clock = &m_sandbox->manualClock();
        Database::updateAppData(Database::appData().copyWith(
            {.ngoID = QStringLiteral("N1"), .language = QStringLiteral("english"), .appBoardID = QStringLiteral("cbse")}));
        loadCatalogue();
    }
    void cleanup()
    {
        // A reload schedules the choice check: it runs within the test that scheduled it, not
        // in the next one or never.
        m_clock->advance(DashboardRefresh::kChoiceCheckDelayMs);
        QTest::qWait(0);
        UserMgr::reset();
        ContentMgr::resetForTesting();
        m_sandbox.reset();
    }

    void howADialogEnds_data()
    {
        QTest::addColumn<Onboarding::Kind>("kind");
        QTest::addColumn<QString>("startClass");
        QTest::addColumn<QString>("startStream");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<ChoiceDialog::Result>("result");
        QTest::addColumn<QString>("storedClass"); // the pupil's class id afterwards
        QTest::newRow("another board") << Onboarding::Board << "9" << "" << "mh_board" << ChoiceDialog::Changed << "9";
        QTest::newRow("the same board") << Onboarding::Board << "9" << "" << "cbse" << ChoiceDialog::Unchanged << "9";
        QTest::newRow("another class up to 10") << Onboarding::Class << "9" << "" << "6" << ChoiceDialog::Changed << "6";
        QTest::newRow("the same class") << Onboarding::Class << "9" << "" << "9" << ChoiceDialog::Unchanged << "9";
        QTest::newRow("another language") << Onboarding::Language << "9" << "" << "hindi" << ChoiceDialog::Changed << "9";
        QTest::newRow("another stream") << Onboarding::Stream << "11_science" << "science" << "commerce" << ChoiceDialog::Changed << "11_commerce";
        QTest::newRow("the same stream") << Onboarding::Stream << "11_science" << "science" << "science" << ChoiceDialog::Unchanged << "11_science";
    }
    void howADialogEnds()
    {
        QFETCH(Onboarding::Kind, kind);
        QFETCH(QString, startClass);
        QFETCH(QString, startStream);
        QFETCH(QString, chosen);
        QFETCH(ChoiceDialog::Result, result);
        QFETCH(QString, storedClass);
        signInPupil({.boardID = QStringLiteral("cbse"), .classID = startClass, .language = QStringLiteral("english"),
                     .streamID = startStream});
        auto dialog = openDialog(kind);
        QVERIFY(dialog->layout() != ChoiceDialog::NoList);
        QSignalSpy finished(dialog.get(), &ChoiceDialog::finished);
        dialog->setSelectedId(chosen);
        dialog->confirm();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().value<ChoiceDialog::Result>(), result);
        QCOMPARE(UserMgr::user().classID, storedClass);
    }

    // A class above 10 asks for its stream dialog first; this dialog ends once that one stored a
    // stream and the shelves reloaded, and stays open when that one ended otherwise.
    void classAboveTenGoesThroughItsStream()
    {
        signInPupil({.boardID = QStringLiteral("cbse"), .classID = QStringLiteral("9"), .language = QStringLiteral("english")});
        auto dialog = openDialog(Onboarding::Class);
        QSignalSpy asked(dialog.get(), &ChoiceDialog::streamRequested);
        QSignalSpy finished(dialog.get(), &ChoiceDialog::finished);
        dialog->setSelectedId(QStringLiteral("11"));
        dialog->confirm();
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().first().toString(), QStringLiteral("11"));
        QCOMPARE(UserMgr::user().classID, QStringLiteral("9")); // nothing stored yet

        dialog->streamDialogEnded(ChoiceDialog::Closed);
        QCOMPARE(finished.count(), 0);

        auto stream = openDialog(Onboarding::Stream, QStringLiteral("11"));
        QSignalSpy streamFinished(stream.get(), &ChoiceDialog::finished);
        stream->setSelectedId(QStringLiteral("science"));
        stream->confirm();
        QTRY_COMPARE(streamFinished.count(), 1);
        // The class changed with the stream, so even the pupil's old stream would count as a change.
        QCOMPARE(streamFinished.first().first().value<ChoiceDialog::Result>(), ChoiceDialog::Changed);
        QCOMPARE(UserMgr::user().classID, QStringLiteral("11_science"));
        dialog->streamDialogEnded(ChoiceDialog::Changed);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().value<ChoiceDialog::Result>(), ChoiceDialog::Changed);
    }

    // Each dialog ends on its own request only: storing in one does not end another that is open.
    void aDialogEndsOnItsOwnStoreOnly()
    {
        signInPupil({.boardID = QStringLiteral("cbse"), .classID = QStringLiteral("9"), .language = QStringLiteral("english")});
        auto board = openDialog(Onboarding::Board);
        auto language = openDialog(Onboarding::Language);
        QSignalSpy languageFinished(language.get(), &ChoiceDialog::finished);
        QSignalSpy boardFinished(board.get(), &ChoiceDialog::finished);
        board->setSelectedId(QStringLiteral("mh_board"));
        board->confirm();
        QTRY_COMPARE(boardFinished.count(), 1);
        QCOMPARE(languageFinished.count(), 0);
    }

    // A stream dialog takes the pupil's class when it opens: a class stored meanwhile does not
    // change which streams it offers nor what counts as a change.
    void streamDialogKeepsItsStartingClass()
    {
        signInPupil({.boardID = QStringLiteral("cbse"), .classID = QStringLiteral("11_science"), .language = QStringLiteral("english"),
                     .streamID = QStringLiteral("science")});
        auto stream = openDialog(Onboarding::Stream);
        QCOMPARE(stream->classNum(), QStringLiteral("11"));
        TestSupport::wait(sl().get<OnboardCubit>().update(QStringLiteral("9"), QStringLiteral("class")));
        QCOMPARE(stream->classNum(), QStringLiteral("11"));
    }

    // A list that failed or holds nothing says so; it can be loaded again.
    void failedOrEmptyLists()
    {
        signInPupil({.boardID = QStringLiteral("cbse"), .classID = QStringLiteral("9"), .language = QStringLiteral("english")});
        ContentMgr::classesDB = boost::json::object{{"cbse", boost::json::object{{"english", boost::json::array{}}}}};
        auto classes = openDialog(Onboarding::Class);
        QVERIFY(classes->empty());
        QVERIFY(!classes->failed());

        ContentMgr::languageDB = boost::json::object{};
        auto languages = openDialog(Onboarding::Language);
        QVERIFY(languages->failed());
        QCOMPARE(languages->layout(), ChoiceDialog::NoList);
        loadCatalogue();
        TestSupport::wait(languages->load());
        QVERIFY(!languages->failed());
        QCOMPARE(languages->options()->rowCount(), 2);
    }

    // From a chip the success dialog shows at once (the reload runs on); from the choice check it
    // waits for the reload, and only shows while the dashboard is the screen shown.
    void whatFollowsAChangedChoice_data()
    {
        QTest::addColumn<int>("origin");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("chip") << int(DashboardChoices::FromChip) << true << QStringList{"success", "reloaded"};
        QTest::newRow("check") << int(DashboardChoices::FromCheck) << true << QStringList{"reloaded", "success"};
        QTest::newRow("check, dashboard left") << int(DashboardChoices::FromCheck) << false << QStringList{"reloaded"};
    }
    void whatFollowsAChangedChoice()
    {
        QFETCH(int, origin);
        QFETCH(bool, shown);
        QFETCH(QStringList, events);
        signInPupil({.boardID = QStringLiteral("cbse"), .classID = QStringLiteral("9"), .language = QStringLiteral("english")});
        router().replaceAll(Route::Dashboard);
        choices().attach(router().currentKey());
        if (!shown)
            router().push(Route::Reports);
        QStringList seen;
        connect(&choices(), &DashboardChoices::successRequested, this, [&seen] { seen << QStringLiteral("success"); });
        connect(&sl().get<DashboardCubit>(), &CubitBase::stateChanged, this, [&seen] { seen << QStringLiteral("reloaded"); });
        TestSupport::wait(choices().afterDialog(Onboarding::Class, DashboardChoices::Origin(origin), ChoiceDialog::Changed));
        QTRY_COMPARE(seen, events);

        seen.clear();
        TestSupport::wait(choices().afterDialog(Onboarding::Class, DashboardChoices::Origin(origin), ChoiceDialog::Unchanged));
        TestSupport::wait(choices().afterDialog(Onboarding::Class, DashboardChoices::Origin(origin), ChoiceDialog::Closed));
        QTest::qWait(50);
        QCOMPARE(seen, QStringList{});
    }

    // The choice check asks for the language dialog when the language is withdrawn and the
    // dashboard is shown, else for the class dialog when the class is; nothing without a dashboard.
    void reactionToTheChoiceCheck_data()
    {
        QTest::addColumn<bool>("languageInvalid");
        QTest::addColumn<bool>("classInvalid");
        QTest::addColumn<int>("screens"); // 0 no dashboard, 1 dashboard shown, 2 dashboard covered
        QTest::addColumn<int>("asked");   // the kind asked for, -1 for none
        QTest::newRow("language") << true << true << 1 << int(Onboarding::Language);
        QTest::newRow("language, covered") << true << false << 2 << -1;
        QTest::newRow("class") << false << true << 1 << int(Onboarding::Class);
        QTest::newRow("class, covered") << false << true << 2 << int(Onboarding::Class);
        QTest::newRow("stream only") << false << false << 1 << -1;
        QTest::newRow("no dashboard") << true << true << 0 << -1;
    }
    void reactionToTheChoiceCheck()
    {
        QFETCH(bool, languageInvalid);
        QFETCH(bool, classInvalid);
        QFETCH(int, screens);
        QFETCH(int, asked);
        auto &check = sl().get<OnboardCubit>();
        QSignalSpy requests(&choices(), &DashboardChoices::dialogRequested);
        if (screens > 0) {
            router().replaceAll(Route::Dashboard);
            choices().attach(router().currentKey());
        }
        if (screens == 2)
            router().push(Route::Profile);
        check.emitState(OnboardValidationError{classInvalid, languageInvalid});
        QCOMPARE(requests.count(), asked < 0 ? 0 : 1);
        if (asked >= 0) {
            QCOMPARE(requests.first().at(0).value<Onboarding::Kind>(), Onboarding::Kind(asked));
            QCOMPARE(requests.first().at(1).value<DashboardChoices::Origin>(), DashboardChoices::FromCheck);
        }
    }

    // The stream chip shows whenever the pupil has a stream, named from its id when no name is
    // known.
    void streamChip_data()
    {
        QTest::addColumn<AppType>("mode");
        QTest::addColumn<QString>("streamID");
        QTest::addColumn<QString>("streamName");
        QTest::addColumn<QString>("chip");
        QTest::newRow("online, named") << AppType::online << "science" << "Science (PCM)" << "Science (PCM)";
        QTest::newRow("online, no name") << AppType::online << "commerce" << "" << "Commerce";
        QTest::newRow("offline, a stream without a label") << AppType::standalone << "vocational" << "" << "Vocational";
        QTest::newRow("no stream") << AppType::standalone << "" << "Arts" << "";
    }
    void streamChip()
    {
        QFETCH(AppType, mode);
        QFETCH(QString, streamID);
        QFETCH(QString, streamName);
        QFETCH(QString, chip);
        Config config;
        config.appType = mode;
        ConfigReader::setConfigForTesting(config);
        UserMgr::replaceUser(User{}.copyWith({.id = QStringLiteral("p1"), .classID = QStringLiteral("11_") + streamID,
                                              .streamID = streamID, .streamName = streamName}));
        QCOMPARE(sl().get<PupilChips>().streamChip(), chip);
    }

    void logoutStartsOver()
    {
        signInPupil({.boardID = QStringLiteral("cbse"), .classID = QStringLiteral("9")});
        router().replaceAll(Route::Dashboard);
        auto &logout = sl().get<LogoutCubit>();
        logout.logout();
        QCOMPARE(logout.status(), LogoutCubit::LoggedOut);
        QCOMPARE(router().current(), Route::Splash);
        QCOMPARE(router().depth(), 1);
        QVERIFY(!UserMgr::isLoggedIn());
        QVERIFY(Database::getBox<User>(Boxes::user).entries().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDashboardChoices)
#include "tst_dashboard_choices.moc"
