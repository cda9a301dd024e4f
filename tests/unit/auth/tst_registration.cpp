/*
 * Exercises registration without a backend on a sandboxed store, from the form's checks to the
 * route that opens afterwards. Each case starts in a fresh sandbox with an installation id, a
 * school and a board, and the managers' static state is reset after it. Most cases seed the user
 * box directly, drive the cubit from the service locator, and then compare the recorded state
 * names, the box and the app data. State recording has to begin right before the call under test,
 * because earlier states would otherwise land in the expected list.
 */
#include "config/ConfigReader.h"
#include "config/Environment.h"
#include "services/database/BoxFile.h"
#include "services/database/Database.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/UserMgr.h"
#include "state/auth/AuthCubit.h"
#include "state/auth/AuthFunctions.h"
#include "state/auth/ExistingUsers.h"
#include "state/auth/RegistrationForm.h"
#include "support/StateLog.h"
#include "support/TestSupport.h"
#include "util/Clock.h"
#include "util/Json.h"
#include "state/router/AppRouter.h"
#include "state/router/StartupRouting.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

// Offline registration: the form's checks, the district choice, the pupils already registered
// and signing one in, and what follows a new registration.
class TestRegistration : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSupport::Sandbox> m_sandbox;
    // Optional because only some cases record states, and because it attaches to a cubit that is
    // looked up after init() has built the sandbox.
    std::optional<StateLog> m_log;

    static AuthCubit &cubit() { return sl().get<AuthCubit>(); }

    // emplace() drops an earlier log, so the names hold only states emitted after this call.
    void logStates() { m_log.emplace(cubit()); }

    // Builds a pupil whose id has the form a registration produces: installation id, name and roll
    // number joined by underscores, as in N1_Asha_12. The prefix N1 has to match the ngoID set in
    // init().
    static User pupil(const QString &name, const QString &roll, const QString &classID)
    {
        User user = RegistrationForm::newUser(name, roll, QString(), QString(), QString());
        return user.copyWith({.id = "N1_" + name + "_" + roll, .classID = classID});
    }

    // Writes straight into the box under each pupil's id, past the cubit, so no state is emitted
    // and nobody is signed in.
    static void store(const QList<User> &pupils)
    {
        for (const auto &p : pupils)
            Database::putDataToBox<User>(Boxes::user, p, p.id);
    }

private Q_SLOTS:
    void init()
    {
        m_sandbox = std::make_unique<TestSupport::Sandbox>();
        // The ngoID becomes the prefix of new pupil ids, and the board is what afterRegistration()
        // compares with the boards on the drive.
        Database::updateAppData(Database::appData().copyWith(
            {.ngoID = QStringLiteral("N1"), .schoolName = QStringLiteral("Demo School"), .appBoardID = QStringLiteral("cbse")}));
    }
    void cleanup()
    {
        // The managers are reset while the sandbox still exists, and the log goes before the
        // sandbox because it is attached to a cubit.
        UserMgr::reset();
        ContentMgr::resetForTesting();
        m_log.reset();
        m_sandbox.reset();
    }

    void checks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("roll");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QStringList>("messages"); // name, roll number, mobile number
        const QString none;
        QTest::newRow("all fine") << "Asha" << "12" << "9812345670" << QStringList{none, none, none};
        QTest::newRow("empty mobile accepted") << "Asha" << "12" << "" << QStringList{none, none, none};
        QTest::newRow("three letters after trimming") << "  Ria  " << "1" << "" << QStringList{none, none, none};
        QTest::newRow("two letters refused") << "Al" << "1" << "" << QStringList{"Please Enter Valid Name", none, none};
        // Five characters as typed but two once trimmed, so the name is refused. The online
        // details screen counts the blanks instead.
        QTest::newRow("two letters padded with blanks") << " Al  " << "1" << "" << QStringList{"Please Enter Valid Name", none, none};
        // Name and roll number are required, the mobile number is not: its message stays empty
        // here.
        QTest::newRow("nothing typed")
            << "" << "" << "" << QStringList{"Please Enter Your Name First", "Please Enter Your Roll Number", none};
        QTest::newRow("blanks only") << "   " << "7" << "" << QStringList{"Please Enter Your Name First", none, none};
        // The mobile number may be left out, but one that is typed has to be complete.
        QTest::newRow("nine-digit mobile refused")
            << "Asha" << "12" << "981234567" << QStringList{none, none, "Please Enter Valid Mobile Number"};
    }
    void checks()
    {
        QFETCH(QString, name);
        QFETCH(QString, roll);
        QFETCH(QString, mobile);
        QFETCH(QStringList, messages);
        // All three checks run for each row and are compared as one list, so a row also proves
        // that the other fields raise no message. The order has to match the "messages" column.
        QCOMPARE((QStringList{RegistrationForm::nameError(name), RegistrationForm::rollNumberError(roll),
                              RegistrationForm::mobileError(mobile)}),
                 messages);
    }

    void inputRulesForTheScreens()
    {
        const auto rules = RegistrationForm::inputRules();
        QCOMPARE(rules.value("name").toMap().value("maxLength").toInt(), 40);
        QCOMPARE(rules.value("rollNumber").toMap().value("maxLength").toInt(), 15);
        QCOMPARE(rules.value("mobile").toMap().value("maxLength").toInt(), 10);
        // Each pattern accepts exactly the characters the form keeps.
        const QRegularExpression name(QRegularExpression::anchoredPattern(rules.value("name").toMap().value("characters").toString()));
        QString kept;
        // Each character is matched alone against the anchored pattern. The hyphen and the é drop
        // out while letters, blanks and the digit stay, so "Jo-sé Ana 2" becomes "Jos Ana 2".
        for (const QChar c : QString::fromUtf8("Jo-sé Ana 2"))
            if (name.match(c).hasMatch())
                kept += c;
        QCOMPARE(kept, QStringLiteral("Jos Ana 2"));
    }

    void districtsOfAState()
    {
        logStates();
        cubit().loadCities(QStringLiteral("maharashtra"));
        QCOMPARE(m_log->names, (QStringList{"AuthCityLoadingState", "AuthCityLoadedState"}));
        const QStringList cities = cubit().as<AuthCityLoadedState>()->cities;
        // Makes sure that last() below is an entry beyond the two compared next.
        QVERIFY(cities.size() > 2);
        QCOMPARE(cities.mid(0, 2), (QStringList{"Mumbai", "Pune"}));
        QCOMPARE(cubit().as<AuthCityLoadedState>()->state, QStringLiteral("maharashtra"));
        cubit().loadCity(cities.last());
        QCOMPARE(cubit().stateName(), QStringLiteral("AuthSelectedCityState"));
        QCOMPARE(cubit().as<AuthSelectedCityState>()->city, cities.last());
    }

    // A registration that names a pupil of this PC (same roll number, same name in any case) does
    // not overwrite it: nothing is stored and that pupil is offered; taking the offer signs it in.
    void repeatedRegistrationOffersTheRegisteredPupil()
    {
        const User asha = pupil("Asha Verma", "12", "9");
        store({asha});
        logStates();
        // Case, outer blanks and mobile number differ from the stored pupil, yet it counts as the
        // same one: name and roll number decide.
        cubit().registerPupil(QStringLiteral(" asha verma "), QStringLiteral("12"), QStringLiteral("9876543210"), QString(), QString());
        QCOMPARE(m_log->names, QStringList{"AuthDuplicatePupilState"});
        QCOMPARE(cubit().duplicateName(), QStringLiteral("Asha Verma"));
        QVERIFY(!UserMgr::isLoggedIn());
        QCOMPARE(Database::getBox<User>(Boxes::user).entries().size(), 1);
        // The count alone would not reveal an overwrite, since writing under the same key also
        // leaves one entry; so the record itself is compared.
        QCOMPARE(Database::getDataFromBox<User>(Boxes::user, asha.id), std::optional<User>(asha));

        // Takes no argument: the cubit remembers the pupil it offered, so this has to follow a
        // registration that ended in AuthDuplicatePupilState.
        cubit().signInDuplicate();
        QVERIFY(UserMgr::isLoggedIn());
        QCOMPARE(UserMgr::user().id, asha.id);
        QCOMPARE(Database::appData().loggedInUserID, asha.id);

        // Another roll number is another pupil.
        cubit().registerPupil(QStringLiteral("Asha Verma"), QStringLiteral("13"), QString(), QString(), QString());
        QVERIFY(!cubit().is<AuthDuplicatePupilState>());
        QCOMPARE(Database::getBox<User>(Boxes::user).entries().size(), 2);
    }

    void existingPupilSearch_data()
    {
        QTest::addColumn<QList<User>>("stored");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("found"); // names, or the message
        const QList<User> three{pupil("Rahul", "4", "7"), pupil("Asha", "12", "9"), pupil("Surat Kumar", "2", "11_science")};
        // Stored out of alphabetical order, so a sorted result would fail this row.
        QTest::newRow("everybody, store order") << three << "" << QStringList{"Rahul", "Asha", "Surat Kumar"};
        // "RA" is found at the start of Rahul and inside Surat; Asha does not contain it.
        QTest::newRow("anywhere, any case") << three << "RA" << QStringList{"Rahul", "Surat Kumar"};
        QTest::newRow("no match") << three << "zz" << QStringList{"No matching users found"};
        QTest::newRow("nobody stored") << QList<User>{} << "" << QStringList{"No user found"};
        // An empty store is reported as such even when a keyword is given, not as a search without
        // a match.
        QTest::newRow("nobody stored, with a keyword") << QList<User>{} << "ra" << QStringList{"No user found"};
    }
    void existingPupilSearch()
    {
        QFETCH(QList<User>, stored);
        QFETCH(QString, keyword);
        QFETCH(QStringList, found);
        store(stored);
        logStates();
        cubit().loadExistingUserDetails(keyword);
        // Only the first state is fixed; whether a list or an error follows depends on the row.
        QCOMPARE(m_log->names.first(), QStringLiteral("AuthExistingUserDetailsLoadingState"));
        QStringList shown;
        // as<>() yields null unless that state is the current one, so just one of the two branches
        // fills the list. Names and message share it, and one comparison covers both outcomes.
        if (const auto *error = cubit().as<AuthExistingUserDetailsErrorState>())
            shown << error->message;
        if (const auto *loaded = cubit().as<AuthExistingUserDetailsLoadedState>())
            for (const auto &pupil : loaded->users)
                shown << pupil.second.studentName;
        QCOMPARE(shown, found);
    }

    // One damaged record in box "user" hides nobody else: it is left out with a log line.
    void existingPupilsSkipAnUnreadableRecord()
    {
        store({pupil("Rahul", "4", "7"), pupil("Asha", "12", "9")});
        const QString damagedKey = QStringLiteral("N1_Damaged_1");
        Database::resetForTesting(); // closes the box so its file can be written beside the store
        Database::loadAdapters();
        {
            // The inner block ends the life of this BoxFile before the cubit opens the same box
            // again.
            BoxFile file(Environment::localDataDirectory(), Boxes::user);
            file.put(damagedKey, QByteArray("not a stored pupil"));
        }
        // Has to be registered before the call that logs. Qt Test also fails the case if the
        // message never comes, so this checks the log line as well as silencing it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Left out a stored pupil whose record cannot be read: Box \"user\", key \"N1_Damaged_1\""));
        cubit().loadExistingUserDetails(QString());
        QCOMPARE(cubit().stateName(), QStringLiteral("AuthExistingUserDetailsLoadedState"));
        QStringList shown;
        for (const auto &pupil : cubit().as<AuthExistingUserDetailsLoadedState>()->users)
            shown << pupil.second.studentName;
        QCOMPARE(shown, (QStringList{"Rahul", "Asha"}));
    }

    void existingPupilRow()
    {
        // Of the class id "11_science" only the part before the underscore is shown, giving "Class
        // 11".
        const auto row = ExistingUsers::row({"N1_Surat Kumar_2", pupil("Surat Kumar", "2", "11_science")});
        QCOMPARE(row.value("key").toString(), QStringLiteral("N1_Surat Kumar_2"));
        QCOMPARE(row.value("initial").toString(), QStringLiteral("S"));
        QCOMPARE(row.value("classText").toString(), QStringLiteral("Class 11"));
        QCOMPARE(row.value("rollText").toString(), QStringLiteral("Roll No : 2"));
        // Without a class the text is just "Class", with no trailing blank.
        QCOMPARE(ExistingUsers::row({"k", pupil("Asha", "12", "")}).value("classText").toString(), QStringLiteral("Class"));
    }

    void signsInAnExistingPupil()
    {
        // Board and language are added to the class so that the pupil counts as onboarded once
        // signed in.
        const User asha = pupil("Asha", "12", "9").copyWith({.boardID = QStringLiteral("cbse"), .language = QStringLiteral("english")});
        store({pupil("Rahul", "4", "7"), asha});
        // Runs before the log starts, so the states of listing stay out of the names compared
        // below.
        cubit().listExistingUsers();
        logStates();
        cubit().chooseExistingUser(asha.id);
        QCOMPARE(m_log->names, (QStringList{"AuthExistingUserDetailsSettingLoadingState", "AuthExistingUserDetailsSetState"}));
        QCOMPARE(Database::appData().loggedInUserID, asha.id);
        QCOMPARE(UserMgr::user(), asha);
        QVERIFY(UserMgr::isLoggedIn());
        QVERIFY(UserMgr::isOnboarded());
    }

    void newRegistration()
    {
        logStates();
        cubit().saveUserData(RegistrationForm::newUser(QStringLiteral(" Asha "), QStringLiteral("12"), QString(),
                                                       QStringLiteral("Gujarat"), QStringLiteral("Surat")));
        QCOMPARE(m_log->names, QStringList{"AuthInitialState"});
        // The id is made of the ngoID from init(), the trimmed name and the roll number, so " Asha
        // " is stored under N1_Asha_12.
        QCOMPARE(Database::appData().loggedInUserID, QStringLiteral("N1_Asha_12"));
        const auto stored = Database::getDataFromBox<User>(Boxes::user, QStringLiteral("N1_Asha_12"));
        QVERIFY(stored);
        QCOMPARE(stored->fullName, QStringLiteral("Asha"));
        QCOMPARE(stored->studentName, QStringLiteral("Asha"));
        QCOMPARE(stored->state, QStringLiteral("Gujarat"));
        QCOMPARE(stored->district, QStringLiteral("Surat"));
        QCOMPARE(stored->mobile, QString());
    }

    // After a registration the drive must carry the installation's board: then the first missing
    // choice opens (the class: the pupil has the installation's board), else the not-found page.
    void afterRegistration_data()
    {
        QTest::addColumn<QString>("boards");
        QTest::addColumn<QString>("route");
        QTest::newRow("drive of the installation") << "{\"english\": [{\"id\": \"cbse\"}]}" << "/class";
        QTest::newRow("drive of another board") << "{\"english\": [{\"id\": \"mh_board\"}]}" << "/error404";
    }
    void afterRegistration()
    {
        QFETCH(QString, boards);
        QFETCH(QString, route);
        auto &clock = m_sandbox->manualClock();
        // Set directly in place of reading a drive; cleanup() clears it again through
        // ContentMgr::resetForTesting().
        ContentMgr::boardsDB = boost::json::object{{"Boards", Json::parse(boards)}};
        // English is the only language on offer, and the registration takes it over as the app
        // language without a choice by the pupil, as checked below.
        ContentMgr::appLanguageMap = Json::parseObject(QByteArray("{\"Language\": {\"name\": \"english\"}}"));
        auto &router = sl().get<AppRouter>();
        // Starts on a page that neither row expects, so the final path can only come from the
        // registration.
        router.replace(Route::UserDetail);
        cubit().registerPupil(QStringLiteral("Asha"), QStringLiteral("12"), QString(), QString(), QString());
        QCOMPARE(Database::appData().language, QStringLiteral("english"));
        // The routing waits on the test clock, so without this step the page would not change. The
        // path is then polled because the woken work runs in the event loop.
        clock.advance(OnboardFunctions::kOfflineWaitMs);
        QTRY_COMPARE(router.currentPath(), route);
        if (route == QLatin1String("/error404"))
            QCOMPARE(router.stack().last().arguments.value("message").toString(), QStringLiteral("Offline Content is not valid"));
    }
};

QTEST_GUILESS_MAIN(TestRegistration)
#include "tst_registration.moc"
