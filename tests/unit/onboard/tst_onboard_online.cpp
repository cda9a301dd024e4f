#include "OnboardWorld.h"
#include "OnlineSandbox.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "state/onboard/OnboardCubit.h"
#include "support/TestSupport.h"
#include "util/Json.h"

#include <QTest>

// The onboarding state holder in the online mode, against the stand-in profile and content
// service (its tiny fixture drive: cbse classes 6 and 11, English and Hindi, class 11 science and
// commerce).
class TestOnboardOnline : public QObject {
    Q_OBJECT

    static OnboardCubit &cubit() { return sl().get<OnboardCubit>(); }

    // A pupil signed in on the service, whose profile there names cbse and English.
    static User signedIn(OnlineSandbox &online, const User::Changes &choices)
    {
        // The service side comes first: the account yields the uid and the tokens that the local
        // pupil needs. The profile there names cbse and English whatever the local choices are, so
        // a row can give the pupil a class or language of its own.
        auto &users = online.standins().users();
        const QString uid = users.accountForPhone(QStringLiteral("+919812345670"));
        users.updateProfile(uid, boost::json::object{{"board", "cbse"}, {"language", "english"}});
        const auto tokens = users.issueTokens(uid);
        User pupil = signInPupil(choices, uid);
        // This copy with the tokens is a local value until it is put in the box under the same
        // uid; the user is fetched again after that write, so that the manager works with the
        // record holding the tokens.
        pupil = pupil.copyWith({.authToken = tokens.token, .refreshToken = tokens.refreshToken});
        Database::putDataToBox<User>(Boxes::user, pupil, uid);
        UserMgr::fetchLoggedInUser();
        return pupil;
    }

    // Gives an empty list when no options are loaded, so a load that failed shows up as a plain
    // mismatch in the comparison and not as a null access.
    static QStringList idsShown()
    {
        QStringList ids;
        if (const OptionList *options = cubit().loadedOptions())
            ids = options->ids();
        return ids;
    }

private Q_SLOTS:
    void loadsFromTheServiceSignedIn()
    {
        OnlineSandbox online;
        const User pupil = signedIn(online, {.boardID = QStringLiteral("cbse"), .classID = QStringLiteral("11"),
                                             .language = QStringLiteral("english")});
        auto &service = online.standins().profile();

        TestSupport::wait(cubit().fetch(QStringLiteral("board")));
        QCOMPARE(cubit().stateName(), QStringLiteral("BoardLoadedState"));
        QVERIFY(cubit().loadedOptions()->isOnline());
        QCOMPARE(idsShown().first(), QStringLiteral("cbse"));

        // The pupil's stored class is 11, which is what the stream request below must name as
        // "cls"; science and commerce are the streams the fixture has for it.
        TestSupport::wait(cubit().fetch(QStringLiteral("class")));
        QCOMPARE(idsShown(), (QStringList{"6", "11"}));
        TestSupport::wait(cubit().fetch(QStringLiteral("stream")));
        QCOMPARE(idsShown(), (QStringList{"science", "commerce"}));
        TestSupport::wait(cubit().fetch(QStringLiteral("language")));
        QCOMPARE(idsShown(), (QStringList{"english", "hindi"}));

        // One request for classes after four fetches shows that loading the board, stream or
        // language list does not ask for classes again.
        const auto classes = service.requestsTo(QStringLiteral("/classes/all"));
        QCOMPARE(classes.size(), 1);
        QCOMPARE(classes[0].queryValue("board"), QStringLiteral("cbse"));
        QCOMPARE(classes[0].queryValue("language"), QStringLiteral("english"));
        QCOMPARE(service.requestsTo(QStringLiteral("/streams"))[0].queryValue("cls"), QStringLiteral("11"));
        QCOMPARE(service.requestsTo(QStringLiteral("/languages/all"))[0].queryValue("board"), QStringLiteral("cbse"));
        // Covers the whole exchange with the profile service, so a request sent without the
        // pupil's own token fails here whichever list it was for.
        for (const auto &request : service.requests())
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer " + pupil.authToken.toUtf8()));
    }

    void failedLoadIsAnError()
    {
        OnlineSandbox online;
        signedIn(online, {.boardID = QStringLiteral("cbse")});
        // The fault answers the board path with status 500 and an empty JSON object, so it is the
        // status and not an unreadable body that has to lead to the error state.
        Standins::Fault fault;
        fault.path = QStringLiteral("/boards/all");
        fault.status = 500;
        fault.body = "{}";
        online.standins().profile().addFault(fault);
        StateLog log(cubit());
        TestSupport::wait(cubit().fetch(QStringLiteral("board")));
        QCOMPARE(log.names, (QStringList{"OnboardLoadingState", "OnboardErrorState"}));
    }

    // The flags say which choice has to be made again, and the state can be an error with neither
    // set: for "11_arts" class 11 is offered but arts is not among its streams. When the service
    // refuses the pupil both flags are set, although class 6 and English are on offer.
    void validateChange_data()
    {
        QTest::addColumn<QString>("classID");
        QTest::addColumn<QString>("streamID");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("signedInOnService");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("classInvalid");
        QTest::addColumn<bool>("languageInvalid");
        QTest::newRow("all offered") << "6" << "" << "english" << true << "OnboardValidatedState" << false << false;
        QTest::newRow("language not offered") << "6" << "" << "tamil" << true << "OnboardValidationError" << false << true;
        QTest::newRow("class not offered") << "9" << "" << "english" << true << "OnboardValidationError" << true << false;
        QTest::newRow("class with its stream") << "11_science" << "science" << "english" << true << "OnboardValidatedState" << false << false;
        QTest::newRow("stream not offered alone") << "11_arts" << "arts" << "english" << true << "OnboardValidationError" << false << false;
        QTest::newRow("service refuses the pupil") << "6" << "" << "english" << false << "OnboardValidationError" << true << true;
    }
    void validateChange()
    {
        QFETCH(QString, classID);
        QFETCH(QString, streamID);
        QFETCH(QString, language);
        QFETCH(bool, signedInOnService);
        QFETCH(QString, state);
        QFETCH(bool, classInvalid);
        QFETCH(bool, languageInvalid);
        OnlineSandbox online;
        const User::Changes choices{.boardID = QStringLiteral("cbse"), .classID = classID, .language = language,
                                    .streamID = streamID};
        if (signedInOnService)
            signedIn(online, choices);
        else
            signInPupil(choices, QStringLiteral("uid-unknown")); // no token the service knows
        // Opened after the sign-in, so the log holds what validateChange emits. The comparison
        // with a one-entry list also shows that no loading state comes before the verdict.
        StateLog log(cubit());
        TestSupport::wait(cubit().validateChange());
        QCOMPARE(log.names, QStringList{state});
        QCOMPARE(cubit().classInvalid(), classInvalid);
        QCOMPARE(cubit().languageInvalid(), languageInvalid);
    }
};

QTEST_GUILESS_MAIN(TestOnboardOnline)
#include "tst_onboard_online.moc"
