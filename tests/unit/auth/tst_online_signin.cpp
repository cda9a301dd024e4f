#include "OnlineSandbox.h"

#include "services/api/ConnectivityMonitor.h"
#include "services/database/Database.h"
#include "services/manager/OTPMgr.h"
#include "services/manager/UserMgr.h"
#include "state/auth/AuthCubit.h"
#include "state/auth/AuthFunctions.h"
#include "state/auth/ResendCountdown.h"
#include "state/auth/UserDetailsOnlineCubit.h"
#include "state/router/AppRouter.h"
#include "support/StateLog.h"
#include "support/TestSupport.h"
#include "util/Clock.h"
#include "util/ServiceLocator.h"

#include <QSignalSpy>
#include <QTest>

// The online sign-in: the number rules, the resend countdown on the test clock, sending,
// verifying and re-sending the password against the stand-in service, the sign-in that follows,
// and the details screen's name rules and save.
class TestOnlineSignIn : public QObject {
    Q_OBJECT

    static inline const QString kNumber = QStringLiteral("9812345670");
    // Looked up on each call instead of kept in a member, so a case works with the cubit the
    // locator holds at that moment.
    static AuthCubit &cubit() { return sl().get<AuthCubit>(); }

private Q_SLOTS:
    void numberRules_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("fieldMessage");
        QTest::newRow("starts with 9") << "9812345670" << true << false << "";
        // This row and the next are neighbouring numbers, 6000000000 and 5999999999, so together
        // they pin the lower border of the accepted range from both sides.
        QTest::newRow("smallest accepted") << "6000000000" << true << false << "";
        QTest::newRow("largest refused") << "5999999999" << false << true << "Please enter a valid mobile number.";
        QTest::newRow("starts with 5") << "5812345670" << false << true << "Please enter a valid mobile number.";
        QTest::newRow("short") << "98123" << false << true << "Please enter a valid mobile number.";
        // An error with an empty text is not the same as no error: the field is marked because the
        // optional holds a value, even though that value is an empty string.
        QTest::newRow("empty: marked, no text") << "" << false << true << "";
        // A letter among the digits gets its own message, although the entry is also too short.
        QTest::newRow("not a number") << "98a1" << false << true << "Invalid number format.";
    }
    void numberRules()
    {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QFETCH(bool, marked);
        QFETCH(QString, fieldMessage);
        // The result is the refusal text, or no value for an accepted number, hence the negation
        // when it is compared with "valid".
        const auto refused = AuthFunctions::validatePhoneNumber(number);
        QCOMPARE(!refused.has_value(), valid);
        if (refused)
            QCOMPARE(*refused, QStringLiteral("Please Enter Valid Mobile Number"));
        const auto field = AuthFunctions::numberFieldError(number);
        // Checked apart from the text, because value_or() below turns "no error" and "error
        // without text" into the same empty string.
        QCOMPARE(field.has_value(), marked);
        QCOMPARE(field.value_or(QString()), fieldMessage);
    }

    // 1:00 when the dialog opens, one second less each second, "Resend" 61 seconds later; a
    // restart begins at 1:00 again and a stopped countdown stays as it is.
    void countdownTexts()
    {
        TestSupport::Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        ResendCountdown countdown;
        countdown.start();
        QCOMPARE(countdown.text(), QStringLiteral("Resend OTP in 1:00"));
        // The seconds add up from step to step: 1, 10, 51, 60 and 61 after the start, which leaves
        // 59, 50, 9 and 0 seconds and then the link.
        const QList<std::pair<int, QString>> steps{
            {1, "Resend OTP in 0:59"}, {9, "Resend OTP in 0:50"}, {41, "Resend OTP in 0:09"},
            {9, "Resend OTP in 0:00"}, {1, "Resend"},
        };
        for (const auto &[seconds, text] : steps) {
            // One tick at a time with the event loop run in between, so each tick can be handled
            // and the next wait set before the clock moves on.
            for (int i = 0; i < seconds; ++i) {
                clock.advance(ResendCountdown::kTickMs);
                QCoreApplication::processEvents();
            }
            QCOMPARE(countdown.text(), text);
        }
        QVERIFY(countdown.linkShown());
        QVERIFY(!countdown.running());
        // A finished countdown leaves no wait behind on the test clock.
        QCOMPARE(clock.pendingWaits(), 0);

        countdown.start();
        QCOMPARE(countdown.text(), QStringLiteral("Resend OTP in 1:00"));
        clock.advance(ResendCountdown::kTickMs);
        QCoreApplication::processEvents();
        // Stopped after one tick, at 0:59; the five further ticks must leave the text alone.
        countdown.stop();
        clock.advance(5 * ResendCountdown::kTickMs);
        QCoreApplication::processEvents();
        QCOMPARE(countdown.text(), QStringLiteral("Resend OTP in 0:59"));
        // 125 seconds are 2 * 60 + 5, and the seconds are padded to two digits.
        QCOMPARE(ResendCountdown::countdownText(125), QStringLiteral("Resend OTP in 2:05"));
    }

    // Send, a wrong and an empty password, the right one, a resend; then the sign-in of the
    // number the password was sent to opens the first onboarding step. No password reaches the log.
    void signInWithTheIssuedPassword()
    {
        OnlineSandbox online;
        // Starts before the first request, so the check at the end covers the log lines of the
        // whole flow.
        LogCapture log;
        TestSupport::wait(OTPMgr::init());
        auto &otp = online.standins().otp();
        const QString identifier = AuthFunctions::kCountryCode + kNumber;

        // The state is called AuthLoginValidNumber even though "58" is refused, so the verdict has
        // to be read from numberValid().
        QCOMPARE(statesDuring(cubit(), [&] { cubit().validatePhone(QStringLiteral("58")); }),
                 QStringList{"AuthLoginValidNumber"});
        QVERIFY(!cubit().numberValid());
        // Continue with a refused number does nothing.
        QCOMPARE(statesDuring(cubit(), [&] { cubit().continueWithNumber(QStringLiteral("5812345670")); }), QStringList{});

        cubit().validatePhone(kNumber);
        QVERIFY(cubit().numberValid());
        cubit().continueWithNumber(kNumber);
        // The flag is set within the call itself, before any answer can arrive; this is what
        // blocks the second number below.
        QVERIFY(cubit().sending());
        // Another number while the password is requested changes nothing.
        cubit().continueWithNumber(QStringLiteral("9876543210"));
        QTRY_COMPARE(cubit().stateName(), QStringLiteral("AuthSentOTP"));
        // Still the first number, which shows that the second call was ignored and not queued.
        QCOMPARE(cubit().otpNumber(), kNumber);
        QVERIFY(!cubit().sending());
        const QString reqId = cubit().requestId();
        QCOMPARE(reqId, otp.lastRequestId(identifier));
        const QString password = otp.lastOtp(identifier);
        QCOMPARE(password.size(), 6);

        // Must differ from the issued password whatever that is: if 111111 was issued, 222222 is
        // tried instead.
        const QString wrong = password == QStringLiteral("111111") ? QStringLiteral("222222") : QStringLiteral("111111");
        TestSupport::wait(cubit().verifyOtp(wrong, reqId));
        QCOMPARE(cubit().message(), QStringLiteral("The Entered OTP Code is Invalid"));
        // Taken after the wrong password as the base for two later checks: the blank password adds
        // no request, and the two taps on verify together add one.
        const auto verifyCalls = otp.requestsTo(QStringLiteral("/otp/verify")).size();
        TestSupport::wait(cubit().verifyOtp(QStringLiteral("  "), reqId));
        QCOMPARE(cubit().message(), QStringLiteral("Otp Field cannot be left empty"));
        QCOMPARE(otp.requestsTo(QStringLiteral("/otp/verify")).size(), verifyCalls);

        // The request id of the first send stays in use; the password sent again is verified with
        // it below.
        QVERIFY(cubit().resend(reqId));
        QTRY_COMPARE(cubit().stateName(), QStringLiteral("AuthReSentOTP"));
        const QString resent = otp.lastOtp(identifier);

        // Unlike verifyOtp() above, this only starts the check and returns, so verifying() can be
        // seen as true and a second tap can be tried.
        cubit().verify(resent, reqId);
        QVERIFY(cubit().verifying());
        cubit().verify(resent, reqId); // a second tap while one runs does nothing
        QTRY_COMPARE(cubit().stateName(), QStringLiteral("AuthOTPVerified"));
        QVERIFY(!cubit().verifying());
        QCOMPARE(otp.requestsTo(QStringLiteral("/otp/verify")).size(), verifyCalls + 1);

        cubit().continueSignIn();
        QTRY_COMPARE(sl().get<AppRouter>().currentPath(), QStringLiteral("/board"));
        QVERIFY(UserMgr::isLoggedIn());
        QCOMPARE(UserMgr::user().mobile, QStringLiteral("+91") + kNumber);
        for (const auto &line : log.lines()) {
            QVERIFY2(!line.contains(password), qPrintable(line));
            QVERIFY2(!line.contains(resent), qPrintable(line));
        }
    }

    // Each failure ends in its error state with its message; the card's busy flags clear.
    void failures_data()
    {
        // Last part of the service path and also the choice of cubit call below; a resend goes to
        // "retry".
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        QTest::newRow("send: service fails") << "send" << true << "AuthSendOTPError"
                                             << "Otp Could not be sent to this number. Please try again later";
        QTest::newRow("send: no connection") << "send" << false << "AuthSendOTPError" << "Internet Not Connected!";
        // A failing service gives the same text here as a wrong password does.
        QTest::newRow("verify: service fails") << "verify" << true << "AuthVerifyOTPError" << "The Entered OTP Code is Invalid";
        QTest::newRow("verify: no connection") << "verify" << false << "AuthVerifyOTPError" << "Internet Not Connected!";
        QTest::newRow("resend: service fails") << "retry" << true << "AuthSendOTPError"
                                               << "Otp Could not be sent to this number. Please try again later";
        QTest::newRow("resend: no connection") << "retry" << false << "AuthSendOTPError" << "Internet Not Connected!";
    }
    void failures()
    {
        QFETCH(QString, call);
        QFETCH(bool, connected);
        QFETCH(QString, state);
        QFETCH(QString, message);
        OnlineSandbox online;
        TestSupport::wait(OTPMgr::init());
        // One successful send comes first, because verify and resend need a real request id. The
        // fault is added only after it.
        TestSupport::wait(cubit().sendOTP(AuthFunctions::kCountryCode + kNumber));
        const QString reqId = cubit().requestId();
        QVERIFY(!reqId.isEmpty());

        Standins::Fault fault;
        fault.path = QStringLiteral("/otp/") + call;
        fault.status = 503;
        fault.body = R"({"type":"error","message":"Service unavailable"})";
        online.standins().otp().addFault(fault);
        // The fault stays in place in the offline rows too, so "Internet Not Connected!" shows
        // that the missing connection decides the message and not the 503.
        online.connectivity().setOnline(connected);

        if (call == QLatin1String("send")) {
            cubit().continueWithNumber(kNumber);
            QTRY_COMPARE(cubit().stateName(), state);
        } else if (call == QLatin1String("verify")) {
            cubit().verify(QStringLiteral("123456"), reqId);
            QTRY_COMPARE(cubit().stateName(), state);
        } else {
            // Returns whether the resend was started: false without a connection, true when the
            // service fails, since that failure only shows up later as a state.
            QCOMPARE(cubit().resend(reqId), connected);
            QTRY_COMPARE(cubit().stateName(), state);
        }
        QCOMPARE(cubit().message(), message);
        QVERIFY(!cubit().sending());
        QVERIFY(!cubit().verifying());
    }

    // A failed backend sign-in after the password frees Continue again and signs nobody in.
    void failedSignInFreesContinue()
    {
        OnlineSandbox online;
        Standins::Fault down;
        down.path = QStringLiteral("/auth/create-user");
        down.status = 500;
        down.body = R"({"error":"down"})";
        online.standins().account().addFault(down);
        // Starts directly at the step after the password, so no password has to be requested
        // first.
        const QStringList states = statesDuring(cubit(), [&] { TestSupport::wait(cubit().saveDataReplaceRoute(kNumber)); });
        // Both states carry the same name and the failure has none of its own, so the outcome is
        // read from sending() and the login flag.
        QCOMPARE(states, (QStringList{"AuthLoginOTPLoading", "AuthLoginOTPLoading"}));
        QVERIFY(!cubit().sending());
        QVERIFY(!UserMgr::isLoggedIn());
    }

    void nameRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString mandatory = UserDetailsOnlineCubit::kNameMandatory;
        const QString tooShort = UserDetailsOnlineCubit::kNameTooShort;
        QTest::newRow("empty") << "" << mandatory;
        QTest::newRow("blank") << "   " << mandatory;
        QTest::newRow("two letters") << "Al" << tooShort;
        QTest::newRow("three letters") << "Ali" << "";
        // The length counts characters as typed: " Al" has three and passes, "Al" has two. Three
        // blanks are long enough as well but count as a missing name.
        QTest::newRow("three as typed, with a blank") << " Al" << "";
    }
    void nameRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QCOMPARE(UserDetailsOnlineCubit::nameError(name).value_or(QString()), message);
    }

    // The details screen starts from the signed-in pupil; its save stores both names on the
    // backend and here, leaves e-mail and mobile as they were, and opens the dashboard.
    void detailsSaveOpensTheDashboard()
    {
        OnlineSandbox online;
        TestSupport::wait(UserMgr::loginOnline(kNumber));
        // Board, class and language are filled in beforehand, because the case ends with an
        // onboarded pupil on the dashboard.
        TestSupport::wait(UserMgr::updateUserDetails(UserMgr::user().copyWith(
            {.boardID = QStringLiteral("cbse"), .classID = QStringLiteral("6"), .language = QStringLiteral("english")})));
        auto &details = sl().get<UserDetailsOnlineCubit>();
        details.load();
        QCOMPARE(details.startName(), QString());
        QCOMPARE(details.mobile(), QStringLiteral("+91") + kNumber);
        QCOMPARE(details.email(), QString());

        TestSupport::wait(details.save(QStringLiteral("Al")));
        QCOMPARE(details.message(), UserDetailsOnlineCubit::kNameTooShort);
        QVERIFY(online.standins().profile().requestsTo(QStringLiteral("/ip/saveUserInfo")).size() >= 1);

        // The trailing blank is on purpose: fullName and the backend get the trimmed name,
        // studentName keeps it as typed.
        const QStringList states = statesDuring(details, [&] { TestSupport::wait(details.save(QStringLiteral("Asha Devi "))); });
        QCOMPARE(states, (QStringList{"UserDetailsOnlineSaving", "UserDetailsOnlineSaved"}));
        QCOMPARE(UserMgr::user().fullName, QStringLiteral("Asha Devi"));
        QCOMPARE(UserMgr::user().studentName, QStringLiteral("Asha Devi "));
        QCOMPARE(UserMgr::user().mobile, QStringLiteral("+91") + kNumber);
        QVERIFY(UserMgr::isOnboarded());
        // Read back from the box, since UserMgr::user() alone would not show that the save reached
        // the store.
        const auto stored = Database::getDataFromBox<User>(Boxes::user, UserMgr::user().id);
        QVERIFY(stored);
        QCOMPARE(stored->fullName, QStringLiteral("Asha Devi"));
        QCOMPARE(online.standins().users().profile(UserMgr::user().id).at("name").as_string(), "Asha Devi");
        QTRY_COMPARE(sl().get<AppRouter>().currentPath(), QStringLiteral("/dashboard"));
    }
};

// Runs on a QCoreApplication without a GUI. The moc include below is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestOnlineSignIn)
#include "tst_online_signin.moc"
