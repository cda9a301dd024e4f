/*
 * Drives the onboarding cubit through fetching options, storing a choice, validating stored
 * choices and preselecting them. Each test signs a pupil in, starts a state log, runs one cubit
 * task to its end and compares the names of the emitted states. Updates are then checked in two
 * places, the session's pupil in memory and the record in the user box, which have to agree. The
 * pupil must be signed in before the task starts, since the cubit works on the session's pupil.
 * Most tests are table-driven over the catalogue filled in before each run.
 */
#include "OnboardWorld.h"
#include "services/database/Database.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/UserMgr.h"
#include "state/onboard/OnboardCubit.h"
#include "state/onboard/OnboardLoaders.h"
#include "support/TestSupport.h"

#include <QTest>

// The onboarding state holder in the offline modes, over a small catalogue and the real store.
class TestOnboardCubit : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSupport::Sandbox> m_sandbox;

    static OnboardCubit &cubit() { return sl().get<OnboardCubit>(); }

private Q_SLOTS:
    // QtTest runs this before every test function and also before every data row, so no row sees
    // the choices of the one before.
    void init()
    {
        m_sandbox = std::make_unique<TestSupport::Sandbox>();
        // These installation values are what the cubit falls back on when a pupil has no board or
        // language.
        Database::updateAppData(Database::appData().copyWith(
            {.ngoID = QStringLiteral("N1"), .language = QStringLiteral("english"), .appBoardID = QStringLiteral("cbse")}));
        loadCatalogue();
    }
    void cleanup()
    {
        // The session and the catalogue are static and outlive the sandbox, so they are reset by
        // hand, and the sandbox goes last.
        UserMgr::reset();
        ContentMgr::resetForTesting();
        m_sandbox.reset();
    }

    void fetch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("classID");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QStringList>("ids");
        // The pupil of this test has no language, so the installation's English list is used; the
        // Hindi one holds only cbse.
        QTest::newRow("boards") << "board" << "9" << "BoardLoadedState" << QStringList{"cbse", "mh_board"};
        QTest::newRow("classes") << "class" << "9" << "ClassLoadedState" << QStringList{"6", "9", "11"};
        // The catalogue writes a language as "english-English"; the part before the dash becomes
        // the id.
        QTest::newRow("languages of the class") << "language" << "9" << "LanguageLoadedState" << QStringList{"english", "hindi"};
        // The class prefix is cut from a stream's id: "11_science" is offered as "science".
        QTest::newRow("streams of the pupil's class") << "stream" << "11" << "StreamLoadedState" << QStringList{"science", "commerce"};
        // A class missing from the language table is an error, not an empty list.
        QTest::newRow("languages of a class the drive lacks") << "language" << "7" << "OnboardErrorState" << QStringList{};
        QTest::newRow("unknown kind") << "city" << "9" << "OnboardErrorState" << QStringList{};
    }
    void fetch()
    {
        QFETCH(QString, kind);
        QFETCH(QString, classID);
        QFETCH(QString, loaded);
        QFETCH(QStringList, ids);
        signInPupil({.boardID = QStringLiteral("cbse"), .classID = classID});
        StateLog log(cubit());
        TestSupport::wait(cubit().fetch(kind));
        // Even an unknown kind passes through the loading state before the error.
        QCOMPARE(log.names, (QStringList{"OnboardLoadingState", loaded}));
        // The error rows leave ids empty, so their options are not read.
        if (!ids.isEmpty()) {
            QCOMPARE(cubit().loadedOptions()->ids(), ids);
        }
    }

    void update_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("classNum");
        QTest::addColumn<QString>("streamName");
        QTest::addColumn<QString>("startClass");
        QTest::addColumn<QString>("startStream");
        // Expected: boardID, classID, streamID, streamName, language.
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("board, other choices kept")
            << "board" << "mh_board" << "" << "" << "9" << "" << QStringList{"mh_board", "9", "", "", "english"};
        // The old class "11_science" carries a stream. Choosing class 9 replaces the whole class
        // id and empties streamID.
        QTest::newRow("class clears the stream")
            << "class" << "9" << "" << "" << "11_science" << "science" << QStringList{"cbse", "9", "", "", "english"};
        // A stream is stored twice, as streamID and inside the class id: "11" with "science"
        // becomes "11_science".
        QTest::newRow("stream after the class number")
            << "stream" << "science" << "" << "" << "11" << "" << QStringList{"cbse", "11_science", "science", "", "english"};
        // The old stream is cut off before the new one is added: "11_science" gives "11", then
        // "11_arts", not "11_science_arts".
        QTest::newRow("stream replacing a stream")
            << "stream" << "arts" << "" << "" << "11_science" << "science" << QStringList{"cbse", "11_arts", "arts", "", "english"};
        // A class number given with the stream wins over the pupil's own class 9, so the result is
        // "12_commerce".
        QTest::newRow("stream for a given class, with its name")
            << "stream" << "commerce" << "12" << "Commerce" << "9" << "" << QStringList{"cbse", "12_commerce", "commerce", "Commerce", "english"};
        QTest::newRow("language") << "language" << "hindi" << "" << "" << "9" << "" << QStringList{"cbse", "9", "", "", "hindi"};
    }
    void update()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, classNum);
        QFETCH(QString, streamName);
        QFETCH(QString, startClass);
        QFETCH(QString, startStream);
        QFETCH(QStringList, expected);
        signInPupil({.boardID = QStringLiteral("cbse"), .classID = startClass, .language = QStringLiteral("english"),
                     .streamID = startStream});
        StateLog log(cubit());
        // The task is kept rather than waited for at once, so that the pupil can be copied while
        // the save may still be running.
        auto task = cubit().update(id, kind, classNum, streamName);
        // The choice is the pupil's before the save has finished.
        const User now = UserMgr::user();
        TestSupport::wait(std::move(task));
        // Unlike fetch(), an update emits no loading state.
        QCOMPARE(log.names, QStringList{"OnboardUpdatedState"});

        const User &user = UserMgr::user();
        QCOMPARE((QStringList{user.boardID, user.classID, user.streamID, user.streamName, user.language}), expected);
        // The early copy equals the final pupil, so finishing the save changes nothing more in
        // memory.
        QCOMPARE(now, user);
        // A missing record would come back as an empty optional, which never equals a filled one.
        QCOMPARE(Database::getDataFromBox<User>(Boxes::user, user.id), std::optional<User>(user));
    }

    void updateFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("classID");
        QTest::addColumn<QString>("loggedInUserID");
        QTest::newRow("unknown kind") << "city" << "9" << "N1_Asha_12";
        // Neither the call nor the pupil supplies a class number here, so no class id can be built
        // for the stream.
        QTest::newRow("stream without a class") << "stream" << "" << "N1_Asha_12";
        QTest::newRow("another pupil signed in") << "language" << "9" << "N1_Other_1";
    }
    void updateFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, classID);
        QFETCH(QString, loggedInUserID);
        const User before = signInPupil({.boardID = QStringLiteral("cbse"), .classID = classID});
        // Changed after the sign-in, so the session still holds Asha while the installation may
        // name someone else. In the first two rows the id is the same and nothing changes.
        Database::updateAppData(Database::appData().copyWith({.loggedInUserID = loggedInUserID}));
        StateLog log(cubit());
        TestSupport::wait(cubit().update(QStringLiteral("science"), kind));
        QCOMPARE(log.names, QStringList{"OnboardErrorState"});
        // The message is compared only for the first two rows; the language row checks just the
        // error state and the stored record.
        if (kind != QLatin1String("language"))
            QCOMPARE(cubit().message(), QStringLiteral("Error Occured while updating user"));
        QCOMPARE(Database::getDataFromBox<User>(Boxes::user, before.id), std::optional<User>(before));
    }

    // A pupil who typed a mobile number has a complete profile at the last choice; offline, with
    // no web service anywhere, the choice is still stored and onboarding goes on.
    void choiceOfAPupilWithAMobileIsStoredOffline()
    {
        // No language is set here, so the one checked below comes from the update.
        signInPupil({.boardID = QStringLiteral("cbse"), .classID = QStringLiteral("9"), .mobile = QStringLiteral("9812345670")});
        StateLog log(cubit());
        TestSupport::wait(cubit().update(QStringLiteral("english"), QStringLiteral("language")));
        QCOMPARE(log.names, QStringList{"OnboardUpdatedState"});
        QCOMPARE(UserMgr::user().language, QStringLiteral("english"));
        // The pupil counts as onboarded without a stream, since class 9 was chosen and streamID
        // was never set.
        QVERIFY(UserMgr::isOnboarded());
        QCOMPARE(Database::getDataFromBox<User>(Boxes::user, UserMgr::user().id), std::optional<User>(UserMgr::user()));
    }

    // A save the store refuses changes nothing: the pupil in memory stays as the disk has it.
    void refusedSaveLeavesThePupilAsStored()
    {
        const User before = signInPupil({.boardID = QStringLiteral("cbse"), .classID = QStringLiteral("9"),
                                         .language = QStringLiteral("english")});
        // The pupil is stored before this point, while the box still takes users. UserMgr is not
        // reset, so the session keeps its pupil while the database is brought up again and the box
        // is opened for another record type.
        Database::resetForTesting();
        Database::loadAdapters();
        Database::getApplicationData();
        Database::getBox<Application>(Boxes::user); // box "user" now refuses pupils' records
        StateLog log(cubit());
        TestSupport::wait(cubit().update(QStringLiteral("hindi"), QStringLiteral("language")));
        QCOMPARE(log.names, QStringList{"OnboardErrorState"});
        // An update puts the choice in memory before its save has finished, so this makes sure
        // that a failed save does not leave "hindi" behind.
        QCOMPARE(UserMgr::user(), before);
    }

    void streamLanguage_data()
    {
        QTest::addColumn<QString>("userLanguage");
        QTest::addColumn<QString>("installationLanguage");
        QTest::addColumn<QString>("firstName");
        // The first name tells which list was read: "Vigyan" is in the Hindi one, "Science" in the
        // English one.
        QTest::newRow("the pupil's") << "hindi" << "english" << "Vigyan";
        QTest::newRow("else the installation's") << "" << "hindi" << "Vigyan";
        QTest::newRow("else english") << "" << "" << "Science";
    }
    void streamLanguage()
    {
        QFETCH(QString, userLanguage);
        QFETCH(QString, installationLanguage);
        QFETCH(QString, firstName);
        // Replaces the English set in init(); in the last row an empty text clears it, which
        // leaves neither source with a language.
        Database::updateAppData(Database::appData().copyWith({.language = installationLanguage}));
        signInPupil({.boardID = QStringLiteral("cbse"), .classID = QStringLiteral("11_science"), .language = userLanguage});
        // Calls the loader directly, without the cubit. The streams are filed under "11", so the
        // pupil's "11_science" has to be reduced to its number first.
        const OptionList streams = TestSupport::wait(OnboardLoaders::fetchStreams());
        QCOMPARE(streams.nameOf(QStringLiteral("science")), firstName);
    }

    // Offline, a stored choice is still offered when the drive's catalogue lists it.
    void validateChange_data()
    {
        QTest::addColumn<QString>("classID");
        QTest::addColumn<QString>("streamID");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("classInvalid");
        QTest::addColumn<bool>("languageInvalid");
        QTest::newRow("all offered") << "9" << "" << "english" << "OnboardValidatedState" << false << false;
        // Class 9 offers English and Hindi only, so the language alone is marked.
        QTest::newRow("language not offered") << "9" << "" << "tamil" << "OnboardValidationError" << false << true;
        // Class 7 is in neither the class list nor the language table, so both flags are set
        // although English itself is a known language.
        QTest::newRow("class the drive lacks") << "7" << "" << "english" << "OnboardValidationError" << true << true;
        QTest::newRow("class with its stream") << "11_science" << "science" << "english" << "OnboardValidatedState" << false << false;
        // Class 11 is offered and the language table knows "11_arts", but the stream list has only
        // science and commerce. The state is an error while both flags stay false, so the flags
        // alone do not tell that validation passed.
        QTest::newRow("stream not offered alone") << "11_arts" << "arts" << "english" << "OnboardValidationError" << false << false;
        // The science stream exists for class 11 only. With 12 absent from the class list and
        // "12_science" from the language table, both flags are set.
        QTest::newRow("class 12 not offered") << "12_science" << "science" << "english" << "OnboardValidationError" << true << true;
    }
    void validateChange()
    {
        QFETCH(QString, classID);
        QFETCH(QString, streamID);
        QFETCH(QString, language);
        QFETCH(QString, state);
        QFETCH(bool, classInvalid);
        QFETCH(bool, languageInvalid);
        signInPupil({.boardID = QStringLiteral("cbse"), .classID = classID, .language = language, .streamID = streamID});
        StateLog log(cubit());
        TestSupport::wait(cubit().validateChange());
        QCOMPARE(log.names, QStringList{state});
        // The flags are compared only after an error; in the valid rows the two false columns are
        // not checked.
        if (state == QLatin1String("OnboardValidationError")) {
            QCOMPARE(cubit().classInvalid(), classInvalid);
            QCOMPARE(cubit().languageInvalid(), languageInvalid);
        }
    }

    void preselection()
    {
        signInPupil({.classID = QStringLiteral("11_science"), .streamID = QStringLiteral("science")});
        QCOMPARE(cubit().preselection(Onboarding::Board), QStringLiteral("cbse")); // the installation's
        // The class screen lists plain numbers, so the stream is cut off: "11_science" preselects
        // "11".
        QCOMPARE(cubit().preselection(Onboarding::Class), QStringLiteral("11"));
        QCOMPARE(cubit().preselection(Onboarding::Stream), QStringLiteral("science"));
        QCOMPARE(cubit().preselection(Onboarding::Language), QStringLiteral("english")); // the installation's
        // Signing in again under the same id replaces the first pupil, whose class and stream must
        // not show through.
        signInPupil({.boardID = QStringLiteral("mh_board"), .language = QStringLiteral("hindi")});
        QCOMPARE(cubit().preselection(Onboarding::Board), QStringLiteral("mh_board"));
        // A class has no fallback in the installation, unlike board and language, so nothing is
        // preselected.
        QCOMPARE(cubit().preselection(Onboarding::Class), QString());
        QCOMPARE(cubit().preselection(Onboarding::Language), QStringLiteral("hindi"));
    }
};

QTEST_GUILESS_MAIN(TestOnboardCubit)
#include "tst_onboard_cubit.moc"
