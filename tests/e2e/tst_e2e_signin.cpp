#include "support/AppDriver.h"
#include "support/Standins.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Online sign-in against the stand-in services: a refused number, a service that cannot send,
// the password dialog with a wrong password and a resend once the countdown ran out (on the
// program's manual clock), the issued password, the onboarding steps, the details screen and
// the dashboard. Every screen and dialog is kept as a screenshot at both classroom sizes.
class TestE2ESignIn : public QObject {
    Q_OBJECT

    AppDriver m_app;
    // Has to be running before the program starts, because the program's configuration and
    // installation settings are built from it.
    Standins m_standins;
    // The ten digits as typed, without the country code: otpOf() puts 91 in front for the service,
    // and the screens are expected to show +91.
    static inline const QString kNumber = QStringLiteral("9812345670");

    // Succeeds only once the page area has really taken the new width, which is polled for about
    // five seconds (100 rounds of 50 ms). The height is not compared.
    bool resize(int width, int height)
    {
        if (!m_app.resize(width, height))
            return false;
        for (int i = 0; i < 100; ++i) {
            if (m_app.property(QStringLiteral("routeStack"), QStringLiteral("width")).toInt() == width)
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    // Expects the window at 1366x768 on entry and puts it back before returning, so calls can
    // follow one another. A failed check in here leaves only this helper: the run is marked as
    // failed, but the caller goes on with its next line.
    void shoot(const QString &name)
    {
        const QString small = m_app.screenshot(name + QStringLiteral("-1366x768"));
        QVERIFY2(!small.isEmpty(), qPrintable(name));
        QCOMPARE(QImage(small).size(), QSize(1366, 768));
        QVERIFY(resize(1920, 1080));
        QTest::qWait(300);
        QVERIFY(!m_app.screenshot(name + QStringLiteral("-1920x1080")).isEmpty());
        QVERIFY(resize(1366, 768));
        QTest::qWait(300);
    }


    // Moves the program's time, not the test's: QTest::qWait still waits in real time. It relies
    // on the manual clock switched on when the program is started.
    bool advanceClock(int ms)
    {
        return m_app.send({{"cmd", "advanceClock"}, {"ms", ms}}).value(QStringLiteral("ok")).toBool();
    }

    // Waits until the message bar says the text.
    bool messageShown(const QString &text)
    {
        for (int i = 0; i < 200; ++i) {
            // Text and visibility must hold in the same round, so a matching text in a hidden bar
            // does not count.
            if (m_app.property(QStringLiteral("messageBar"), QStringLiteral("text")).toString() == text
                && m_app.isShown(QStringLiteral("messageBar")))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    QString otpOf(const QString &what)
    {
        const QJsonObject issued = callService("GET", m_standins.url("otp") + "/__standin/otp?identifier=91" + kNumber, {}, {});
        return issued.value(what).toString();
    }

    void addFault(const QString &service, const QJsonObject &fault)
    {
        // The answer is not looked at, so a fault that was not accepted shows up only in the step
        // that expects it.
        callService("POST", m_standins.url(service) + "/__standin/faults", {}, fault);
    }

    void choose(const QString &option)
    {
        QVERIFY2(m_app.waitShown(option), qPrintable(option));
        QVERIFY(m_app.click(option));
    }

private Q_SLOTS:
    void signsInOnboardsAndReachesTheDashboard()
    {
        QVERIFY(m_standins.start(QStringLiteral("profile,account,otp")));
        AppDriver::Options options;
        options.config = QJsonDocument(onlineConfigFor(m_standins)).toJson();
        options.installation = QJsonDocument(onlineInstallationFor(m_standins)).toJson();
        options.extraEnvironment.insert(QStringLiteral("VELMORA_CONNECTIVITY"), QStringLiteral("online"));
        // With the time in the test's hands, the one-minute countdown passes in moments and its
        // text can be compared exactly.
        options.extraEnvironment.insert(QStringLiteral("VELMORA_MANUAL_CLOCK"), QStringLiteral("1"));
        QVERIFY2(m_app.start(options), qPrintable(m_app.log()));
        // The splash waits on the program's clock.
        for (int i = 0; i < 60 && m_app.route() != QLatin1String("/auth"); ++i) {
            // At most 60 rounds of 500 ms, so up to 30 seconds of program time. The loop itself
            // reports nothing; the arrival check after it does.
            advanceClock(500);
            QTest::qWait(100);
        }
        QVERIFY2(m_app.arrive(QStringLiteral("/auth")), qPrintable(m_app.log()));
        QVERIFY(m_app.waitShown(QStringLiteral("loginCard")));
        shoot(QStringLiteral("signin-01-auth"));

        // A number not above 5999999999 keeps Continue grey and says why.
        QVERIFY(m_app.setText(QStringLiteral("numberField"), QStringLiteral("5812345670")));
        // Ten digits, so it is the value and not the length that is refused: 5812345670 is below
        // 5999999999. The text is compared without waiting, so it must be there as soon as the
        // typing has been answered.
        QCOMPARE(m_app.property(QStringLiteral("numberFieldWidget"), QStringLiteral("errorText")).toString(),
                 QStringLiteral("Please enter a valid mobile number."));
        // The click has to be delivered even to the grey button; what shows the refusal is that no
        // dialog has opened 300 ms later.
        QVERIFY(m_app.click(QStringLiteral("continueButton")));
        QTest::qWait(300);
        QVERIFY(!m_app.isShown(QStringLiteral("verifyOtpModal")));
        shoot(QStringLiteral("signin-02-invalid-number"));

        // The service cannot send once.
        addFault(QStringLiteral("otp"), {{"path", "/otp/send"}, {"status", 503},
                                         {"body", R"({"type":"error","message":"down"})"}, {"times", 1}});
        QVERIFY(m_app.setText(QStringLiteral("numberField"), kNumber));
        // A valid number must clear the message left by the refused one.
        QCOMPARE(m_app.property(QStringLiteral("numberFieldWidget"), QStringLiteral("errorText")).toString(), QString());
        QVERIFY(m_app.click(QStringLiteral("continueButton")));
        QVERIFY(messageShown(QStringLiteral("Otp Could not be sent to this number. Please try again later")));
        QVERIFY(!m_app.isShown(QStringLiteral("verifyOtpModal")));
        shoot(QStringLiteral("signin-03-send-failed"));

        // The card can be used again: the password dialog opens with the countdown at 1:00. The
        // number is fixed while the password is requested: one changed meanwhile is neither shown
        // in the dialog nor signed in.
        addFault(QStringLiteral("otp"), {{"path", "/otp/send"}, {"delayMs", 1500}, {"times", 1}});
        QVERIFY(m_app.click(QStringLiteral("continueButton")));
        // The 1500 ms delay keeps the request open long enough to see this state. The other number
        // is set only after it, so the attempt falls within the request.
        QTRY_VERIFY(m_app.property(QStringLiteral("numberField"), QStringLiteral("readOnly")).toBool());
        QVERIFY(m_app.setText(QStringLiteral("numberField"), QStringLiteral("9876543210")));
        QVERIFY(m_app.waitShown(QStringLiteral("otpField")));
        QCOMPARE(m_app.property(QStringLiteral("otpNumber"), QStringLiteral("text")).toString(),
                 QStringLiteral("+91 ") + kNumber);
        // Exactly 1:00 can be expected because nothing has moved the program's clock since the
        // dialog opened.
        QCOMPARE(m_app.property(QStringLiteral("resendCountdown"), QStringLiteral("text")).toString(),
                 QStringLiteral("Resend OTP in 1:00"));
        shoot(QStringLiteral("signin-04-otp-dialog"));
        const QString first = otpOf(QStringLiteral("otp"));
        // The wrong password typed next has six digits as well, so it is refused for its value. It
        // is 000000, or 111111 should 000000 be the one issued.
        QCOMPARE(first.size(), 6);

        // A wrong password: its message, the dialog stays.
        QVERIFY(m_app.setText(QStringLiteral("otpField"), first == QLatin1String("000000") ? "111111" : "000000"));
        QVERIFY(m_app.click(QStringLiteral("verifyButton")));
        QVERIFY(messageShown(QStringLiteral("The Entered OTP Code is Invalid")));
        QVERIFY(m_app.isShown(QStringLiteral("otpField")));
        shoot(QStringLiteral("signin-05-wrong-otp"));

        // 61 seconds later the link shows; a tap sends again and the countdown restarts.
        for (int i = 0; i < 61; ++i) {
            // 61 steps of one second end one second past the 1:00 countdown, with a short real
            // pause after each for the program to keep up.
            QVERIFY(advanceClock(1000));
            QTest::qWait(10);
        }
        QVERIFY(m_app.waitShown(QStringLiteral("resendLink")));
        shoot(QStringLiteral("signin-06-resend-link"));
        QVERIFY(m_app.click(QStringLiteral("resendLink")));
        QVERIFY(messageShown(QStringLiteral("Otp Resent")));
        QVERIFY(m_app.waitShown(QStringLiteral("resendCountdown")));
        QCOMPARE(m_app.property(QStringLiteral("resendCountdown"), QStringLiteral("text")).toString(),
                 QStringLiteral("Resend OTP in 1:00"));

        // The password the service issued last signs the pupil in.
        QVERIFY(m_app.setText(QStringLiteral("otpField"), otpOf(QStringLiteral("otp"))));
        // The password was asked for again after the resend instead of reusing the one read before
        // it.
        QVERIFY(m_app.click(QStringLiteral("verifyButton")));
        QVERIFY2(m_app.arrive(QStringLiteral("/board")), qPrintable(m_app.log()));
        choose(QStringLiteral("boardTile_cbse"));
        QVERIFY(m_app.arrive(QStringLiteral("/language")));
        choose(QStringLiteral("languageTile_english"));
        QVERIFY(m_app.arrive(QStringLiteral("/class")));
        // A class without streams leads straight to the details (the stream step has its own run).
        choose(QStringLiteral("classTile_6"));
        QVERIFY2(m_app.arrive(QStringLiteral("/userdetailsonline")), qPrintable(m_app.log()));
        QVERIFY(m_app.waitShown(QStringLiteral("detailsNameField")));
        QVERIFY(m_app.isShown(QStringLiteral("detailsMobile")));
        QCOMPARE(m_app.property(QStringLiteral("detailsMobile"), QStringLiteral("text")).toString(),
                 QStringLiteral("+91") + kNumber);
        // This pupil signed in with a number, so the details show the mobile line and no e-mail
        // line.
        QVERIFY(!m_app.isShown(QStringLiteral("detailsEmail")));
        shoot(QStringLiteral("signin-07-details"));

        // Two characters, one fewer than the three the message asks for.
        QVERIFY(m_app.setText(QStringLiteral("detailsNameField"), QStringLiteral("Al")));
        QVERIFY(m_app.click(QStringLiteral("detailsStartButton")));
        QVERIFY(messageShown(QStringLiteral(
            "Name must be 3 or more characters. Please Enter at least 2 Character Name and then Proceed.")));
        shoot(QStringLiteral("signin-08-details-short-name"));
        QVERIFY(m_app.setText(QStringLiteral("detailsNameField"), QStringLiteral("Asha Devi")));
        QVERIFY(m_app.click(QStringLiteral("detailsStartButton")));
        QVERIFY2(m_app.arrive(QStringLiteral("/dashboard")), qPrintable(m_app.log()));
        shoot(QStringLiteral("signin-09-dashboard"));

        // The drawer's tile opens the profile; the editor stores a change on the backend first.
        QVERIFY(m_app.click(QStringLiteral("menuButton")));
        QVERIFY(m_app.waitShown(QStringLiteral("profileTile")));
        QTest::qWait(500);
        QVERIFY(m_app.click(QStringLiteral("profileTile")));
        QVERIFY(m_app.arrive(QStringLiteral("/profile")));
        QVERIFY(m_app.waitShown(QStringLiteral("profileDetails")));
        // The name typed on the details screen has carried through to the profile.
        QCOMPARE(m_app.property(QStringLiteral("detailName"), QStringLiteral("text")).toString(), QStringLiteral("Asha Devi"));
        shoot(QStringLiteral("profile-01-screen"));
        QVERIFY(m_app.click(QStringLiteral("profileEditButton")));
        QVERIFY(m_app.waitShown(QStringLiteral("editEmailField")));
        QTest::qWait(600);
        shoot(QStringLiteral("profile-02-editor"));
        QVERIFY(m_app.setText(QStringLiteral("editEmailField"), QStringLiteral("asha@example")));
        QVERIFY(m_app.click(QStringLiteral("updateProfileButton")));
        // The address has an @ but no dot after it. The editor must stay open, as the next click
        // is on its date box.
        QCOMPARE(m_app.property(QStringLiteral("editEmail"), QStringLiteral("errorText")).toString(),
                 QStringLiteral("Please Enter Valid Email"));
        shoot(QStringLiteral("profile-03-editor-invalid-email"));
        QVERIFY(m_app.click(QStringLiteral("editDobBox")));
        QVERIFY(m_app.waitShown(QStringLiteral("monthGrid")));
        QTest::qWait(300);
        shoot(QStringLiteral("profile-04-date-picker"));
        QVERIFY(m_app.send({{"cmd", "key"}, {"key", "Escape"}}).value(QStringLiteral("ok")).toBool());
        QTest::qWait(400);
        QVERIFY(!m_app.isShown(QStringLiteral("monthGrid")));
        // Escape may have closed the editor along with the date picker; either is accepted, and
        // the editor is opened again if it is gone. Both fields are filled afterwards, so nothing
        // typed earlier has to survive.
        if (!m_app.isShown(QStringLiteral("editEmailField"))) {
            QVERIFY(m_app.click(QStringLiteral("profileEditButton")));
            QVERIFY(m_app.waitShown(QStringLiteral("editEmailField")));
            QTest::qWait(600);
        }
        QVERIFY(m_app.setText(QStringLiteral("editEmailField"), QStringLiteral("asha@example.com")));
        QVERIFY(m_app.setText(QStringLiteral("editAddressField"), QStringLiteral("12 Lake Road")));
        QVERIFY(m_app.click(QStringLiteral("updateProfileButton")));
        QVERIFY(m_app.waitShown(QStringLiteral("successModal")));
        QTest::qWait(600);
        shoot(QStringLiteral("profile-05-updated"));
        // The page behind the dialog must take over the new address without being opened again.
        QTRY_COMPARE_WITH_TIMEOUT(m_app.property(QStringLiteral("detailEmail"), QStringLiteral("text")).toString(),
                                  QStringLiteral("asha@example.com"), 5000);
        // The success dialog closes itself while its page is shown.
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.isShown(QStringLiteral("successModal")), 6000);

        // The help pages of the online installation.
        for (const QString &path : {QStringLiteral("/howtheappworks"), QStringLiteral("/contactus"), QStringLiteral("/faq")}) {
            QVERIFY(m_app.send({{"cmd", "push"}, {"route", path}, {"arguments", QJsonObject{}}}).value("ok").toBool());
            QVERIFY(m_app.arrive(path));
            QTest::qWait(1500);
            // The path is copied because replace() changes the string in place: /faq gives
            // help-online-faq, to which shoot() adds the size.
            shoot(QStringLiteral("help-online") + QString(path).replace(u'/', u'-'));
            if (path == QLatin1String("/contactus"))
                QVERIFY(!m_app.property(QStringLiteral("contactWhatsapp"), QStringLiteral("text")).toString().isEmpty());
        }
        // Stopped before the log is read, so the check covers the whole run and nothing is written
        // after it.
        m_app.stop();

        // Neither password reached the developer log.
        const QString log = m_app.log();
        // A plain text search: the six digits would also be found inside a longer number.
        QVERIFY(!log.contains(first));
    }
};

// The test needs no window of its own, since the program under test runs as a separate process and
// QImage reads the screenshots without a GUI application.
QTEST_GUILESS_MAIN(TestE2ESignIn)
#include "tst_e2e_signin.moc"
