#include "OnlineSandbox.h"

#include "config/ConfigReader.h"
#include "config/Environment.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "state/profile/ProfileCubit.h"
#include "state/profile/ProfileRules.h"
#include "state/shell/MessageBar.h"
#include "support/StateLog.h"
#include "support/TestSupport.h"
#include "util/ServiceLocator.h"
#include "util/constants/CityTable.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

// The profile: how a date of birth reads, the editor's e-mail and mobile checks, the city list
// following the state, and Update Profile online (backend first) and offline (this PC only).
class TestProfile : public QObject {
    Q_OBJECT

    static ProfileCubit &cubit() { return sl().get<ProfileCubit>(); }

    // An offline pupil of this PC, signed in, from Maharashtra.
    static void signInOffline()
    {
        ConfigReader::setConfigForTesting(Config{}); // standalone
        Database::updateAppData(Database::appData().copyWith({.ngoID = QStringLiteral("N1")}));
        User registration;
        registration.fullName = registration.studentName = QStringLiteral("Asha");
        registration.studentRollNo = QStringLiteral("12");
        registration.mobile = QStringLiteral("9812345670");
        registration.state = QStringLiteral("Maharashtra");
        // Takes the first city the table has for the state; value(0) gives an empty string if
        // there is none, which cityListFollowsTheState rules out before it relies on the city.
        registration.city = CityTable::citiesOfState(QStringLiteral("Maharashtra")).value(0);
        // A failed QVERIFY returns from this helper only, so the calling test runs on and may
        // report further failures that follow from this one.
        QVERIFY(UserMgr::loginOffline(registration));
        UserMgr::fetchLoggedInUser();
    }

    // The pupils' store on disk takes no more writes from now on, as a full disk would.
    static void refusePupilWrites()
    {
        const QString path = QDir(Environment::localDataDirectory()).filePath(Boxes::user + QStringLiteral(".box"));
        // sqlite3_open would create a missing file, and the triggers would then fail for want of a
        // table. A pupil must therefore have been stored before this helper is called.
        QVERIFY(QFile::exists(path));
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        // Triggers are kept in the database file itself, so they also bind the connection the app
        // already has open and stay after this one closes. ABORT makes the insert or update fail
        // and undoes it, while reading still works, so the tests can look at the record
        // afterwards.
        const int result = sqlite3_exec(db,
                                        "CREATE TRIGGER refuse_insert BEFORE INSERT ON records "
                                        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;"
                                        "CREATE TRIGGER refuse_update BEFORE UPDATE ON records "
                                        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;",
                                        nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // Checked only after the close, as a failing QCOMPARE returns at once and would leave the
        // connection open.
        QCOMPARE(result, SQLITE_OK);
    }

private Q_SLOTS:
    // The expected dates are written with English month names in the American order, so the
    // default locale is fixed and not taken from the machine.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { UserMgr::reset(); }

    void dateTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Nine in the morning local time: startOfDay uses the machine's zone and 9 * 3600 adds
        // 32400 seconds. The number differs from zone to zone, but read back as local time it is
        // still May 17.
        const qint64 may17 = QDate(1990, 5, 17).startOfDay().addSecs(9 * 3600).toMSecsSinceEpoch();
        QTest::newRow("milliseconds, local time") << QString::number(may17) << "May 17, 1990";
        // Runs the editor's own stored form back through the reader, so the two have to change
        // together; the day is shown without a leading zero.
        QTest::newRow("stored by the editor") << ProfileRules::storedDate(QDate(2011, 1, 2)) << "January 2, 2011";
        QTest::newRow("date text") << "1990-05-17" << "May 17, 1990";
        QTest::newRow("date and time text") << "2008-12-31T00:00:00.000" << "December 31, 2008";
        QTest::newRow("neither") << "the seventeenth" << "----";
    }
    void dateTexts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(ProfileRules::getFormattedDate(stored), shown);
        // The two functions must agree: the optional is empty exactly where the other one shows
        // the dashes.
        QCOMPARE(ProfileRules::getFormattedDateTime(stored).has_value(), shown != QLatin1String("----"));
    }

    void emailPattern_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "asha@example.com" << true;
        // The part before the at-sign may hold these marks, backquote and bar included, and the
        // domain may hold a digit as long as letters follow the dot.
        QTest::newRow("marks in the local part") << "a.b+c_d-e/f`g|h@mail1.in" << true;
        QTest::newRow("blanks around") << "  asha@example.org " << true;
        // The e-mail is optional: blanks alone count as none given and raise no error.
        QTest::newRow("blank") << "   " << true;
        QTest::newRow("no dot after the at-sign") << "asha@example" << false;
        QTest::newRow("no at-sign") << "asha.example.com" << false;
        QTest::newRow("nothing before the at-sign") << "@example.com" << false;
        QTest::newRow("digits after the dot") << "asha@example.123" << false;
    }
    void emailPattern()
    {
        QFETCH(QString, email);
        QFETCH(bool, accepted);
        const auto error = ProfileRules::emailError(email);
        QCOMPARE(!error.has_value(), accepted);
        if (error)
            QCOMPARE(*error, QStringLiteral("Please Enter Valid Email"));
    }

    void onlineMobile()
    {
        QVERIFY(!ProfileRules::onlineMobileError(QStringLiteral("+919812345670")));
        // An empty number passes, so a pupil without one can still save the profile.
        QVERIFY(!ProfileRules::onlineMobileError(QString()));
        // value_or turns a missing error into an empty text, so the comparison fails with a
        // readable message and no empty optional is read.
        QCOMPARE(ProfileRules::onlineMobileError(QStringLiteral("+9198123")).value_or(QString()),
                 QStringLiteral("Please Enter Valid Mobile Number"));
    }

    // Maharashtra to Gujarat: the Maharashtra city goes, the list is Gujarat's in table order.
    void cityListFollowsTheState()
    {
        TestSupport::Sandbox sandbox;
        signInOffline();
        cubit().startEditing();
        // Guards the comparison below: with an empty city, a cubit that had not taken over the
        // pupil's city would pass unnoticed.
        const QString pune = UserMgr::user().city;
        QVERIFY(!pune.isEmpty());
        QCOMPARE(cubit().chosenCity(), pune);
        QVERIFY(cubit().cities().contains(pune));

        cubit().chooseState(QStringLiteral("Gujarat"));
        QCOMPARE(cubit().chosenCity(), QString());
        QStringList gujarat;
        // Builds the expected list from the table itself and not through citiesOfState, so a fault
        // there cannot hide on both sides. The state is compared without regard to case, and
        // entries with an empty name are left out.
        for (const auto &city : CityTable::cities())
            if (QString::fromUtf8(city.state).toLower() == QLatin1String("gujarat") && *city.name)
                gujarat << QString::fromUtf8(city.name);
        QVERIFY(!gujarat.isEmpty());
        QCOMPARE(cubit().cities(), gujarat);
        cubit().chooseCity(gujarat.last());
        // The same state in other letters is no change of state, so the chosen city has to stay.
        // The last city is used so that falling back to the first of the list would show, given
        // more than one.
        cubit().chooseState(QStringLiteral("GUJARAT"));
        QCOMPARE(cubit().chosenCity(), gujarat.last());
    }

    // Offline the pupil's record on this PC takes the details; nothing goes to a service.
    void offlineUpdateStoresOnThisPC()
    {
        TestSupport::Sandbox sandbox;
        signInOffline();
        cubit().startEditing();
        cubit().chooseState(QStringLiteral("Gujarat"));
        const QString city = cubit().cities().value(0);
        cubit().chooseCity(city);
        cubit().chooseDate(QDate(2012, 3, 4));
        // Records the states the cubit passes through while the update runs; the comparison then
        // rules out a missing, extra or repeated state.
        const QStringList states = statesDuring(cubit(), [] {
            TestSupport::wait(cubit().updateProfile(QStringLiteral("asha@example.com"), QStringLiteral("12 Lake Road")));
        });
        QCOMPARE(states, (QStringList{"ProfileUpdating", "ProfileUpdated"}));
        // Reads the record from the box by the pupil's id, so the checks see what was stored and
        // not what the cubit holds.
        const auto stored = Database::getDataFromBox<User>(Boxes::user, UserMgr::user().id);
        QVERIFY(stored);
        QCOMPARE(stored->email, QStringLiteral("asha@example.com"));
        QCOMPARE(stored->state, QStringLiteral("Gujarat"));
        QCOMPARE(stored->city, city);
        QCOMPARE(stored->address, QStringLiteral("12 Lake Road"));
        QCOMPARE(stored->dateOfBirth, ProfileRules::storedDate(QDate(2012, 3, 4)));
        // The name and the mobile number were not part of the update and must survive it, so the
        // record is changed and not replaced by the edited fields alone.
        QCOMPARE(stored->studentName, QStringLiteral("Asha"));
        QCOMPARE(stored->mobile, QStringLiteral("9812345670"));
        QCOMPARE(cubit().dateOfBirth(), QStringLiteral("March 4, 2012"));
        // The ten-digit number of an offline pupil is not held to the online prefix rule.
        QCOMPARE(cubit().mobileError(stored->mobile), QString());
    }

    // Online the backend hears first; a refused send stores nothing here.
    void onlineUpdate()
    {
        OnlineSandbox online;
        TestSupport::wait(UserMgr::loginOnline(QStringLiteral("9812345670")));
        const QString id = UserMgr::user().id;
        cubit().startEditing();
        cubit().chooseState(QStringLiteral("Gujarat"));
        cubit().chooseDate(QDate(2010, 7, 8));

        Standins::Fault refused;
        refused.path = QStringLiteral("/ip/saveUserInfo");
        refused.status = 500;
        refused.body = R"({"error":"down"})";
        // One refusal only: the first send gets the 500 and the second, further down, goes through
        // without the fault being removed.
        refused.times = 1;
        online.standins().profile().addFault(refused);
        TestSupport::wait(cubit().updateProfile(QStringLiteral("asha@example.com"), QString()));
        QCOMPARE(cubit().stateName(), QStringLiteral("ProfileUpdateError"));
        QVERIFY(!cubit().message().isEmpty());
        // The refused send must leave the record on disk as the login made it, with no e-mail.
        QCOMPARE(Database::getDataFromBox<User>(Boxes::user, id)->email, QString());

        // The editor is not opened again, so the state and date chosen before the refusal have to
        // be still there for this second try.
        TestSupport::wait(cubit().updateProfile(QStringLiteral("asha@example.com"), QStringLiteral("Ring Road")));
        QCOMPARE(cubit().stateName(), QStringLiteral("ProfileUpdated"));
        // The last request is the one that succeeded; an earlier refused one to the same path must
        // not be taken for it.
        const auto sent = online.standins().profile().requestsTo(QStringLiteral("/ip/saveUserInfo")).last().json().as_object();
        // The login was made with ten digits, while the backend is sent the number with the +91
        // prefix.
        QCOMPARE(sent.at("pmobile").as_string(), "+919812345670");
        QCOMPARE(sent.at("email").as_string(), "asha@example.com");
        QCOMPARE(sent.at("state").as_string(), "Gujarat");
        // The date goes out as midnight of the chosen day, with milliseconds and no time zone, so
        // the day cannot shift on the way.
        QCOMPARE(sent.at("dob").as_string(), "2010-07-08T00:00:00.000");
        const auto stored = Database::getDataFromBox<User>(Boxes::user, id);
        QCOMPARE(stored->email, QStringLiteral("asha@example.com"));
        QCOMPARE(stored->address, QStringLiteral("Ring Road"));
        QCOMPARE(UserMgr::user().id, id);
    }

    // How an online update ends, and where the pupil reads it: a failure of any step is the
    // error state with its text in the message bar; a success is said by the page while the
    // editor is open, and in the message bar when the editor was closed while it ran.
    void updateOutcomes_data()
    {
        QTest::addColumn<bool>("sendRefused");
        QTest::addColumn<bool>("storeRefused");
        QTest::addColumn<bool>("editorClosed");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("bar"); // "failure": the error's text; else the text itself
        QTest::newRow("stored, editor open") << false << false << false << "ProfileUpdated" << "";
        QTest::newRow("stored, editor closed meanwhile") << false << false << true << "ProfileUpdated" << "Profile Updated";
        QTest::newRow("send refused") << true << false << false << "ProfileUpdateError" << "failure";
        QTest::newRow("send refused, editor closed meanwhile") << true << false << true << "ProfileUpdateError" << "failure";
        QTest::newRow("store here refused") << false << true << false << "ProfileUpdateError" << "failure";
        QTest::newRow("store here refused, editor closed meanwhile")
            << false << true << true << "ProfileUpdateError" << "failure";
    }
    void updateOutcomes()
    {
        QFETCH(bool, sendRefused);
        QFETCH(bool, storeRefused);
        QFETCH(bool, editorClosed);
        QFETCH(QString, state);
        QFETCH(QString, bar);
        OnlineSandbox online;
        TestSupport::wait(UserMgr::loginOnline(QStringLiteral("9812345670")));
        const QString id = UserMgr::user().id;
        if (sendRefused) {
            Standins::Fault refused;
            refused.path = QStringLiteral("/ip/saveUserInfo");
            refused.status = 500;
            refused.body = R"({"error":"down"})";
            online.standins().profile().addFault(refused);
        }
        // Comes after the login, which has to create and write the pupils' store before that store
        // can be made to refuse.
        if (storeRefused)
            refusePupilWrites();
        // Made after the login and before the update, so it catches the texts of the update and
        // none that the login might show.
        QSignalSpy shown(&sl().get<MessageBar>(), &MessageBar::shown);

        cubit().startEditing();
        // Only started here and awaited further down, so that stopEditing can fall between the
        // start and the end of the update.
        auto update = cubit().updateProfile(QStringLiteral("asha@example.com"), QStringLiteral("Ring Road"));
        if (editorClosed)
            cubit().stopEditing();
        TestSupport::wait(std::move(update));

        QCOMPARE(cubit().stateName(), state);
        QStringList expected;
        if (bar == QLatin1String("failure")) {
            // Without this check an error state with an empty message could match an equally empty
            // text in the bar.
            QVERIFY(!cubit().message().isEmpty());
            expected << cubit().message();
        } else if (!bar.isEmpty()) {
            expected << bar;
        }
        QStringList texts;
        // The spy keeps one argument list for each time the signal was sent. Collecting the texts
        // and comparing whole lists also catches a text shown twice, or one shown where the row
        // expects none.
        for (const auto &arguments : shown)
            texts << arguments.at(0).toString();
        QCOMPARE(texts, expected);
        // The pupil shown is the pupil stored.
        QCOMPARE(Database::getDataFromBox<User>(Boxes::user, id)->email, UserMgr::user().email);
        // The e-mail changes in memory only when the whole update succeeds. In the rows where the
        // store refuses, the backend has already taken the new address, yet the pupil here keeps
        // the empty one, in step with the record on disk.
        QCOMPARE(UserMgr::user().email, state == QLatin1String("ProfileUpdated") ? QStringLiteral("asha@example.com") : QString());
    }
};

QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
