/*
 * Exercises sending, resending and verifying a one-time password through RemoteApiService, with a
 * local service in the place of the real one. One test walks through a whole sign-in, one feeds
 * prepared replies and checks both the result and the log, and one removes the credentials. Each
 * test builds the sandbox, then runs OTPMgr::init(), then makes its calls; a changed configuration
 * has to be set before init().
 */
#include "OnlineSandbox.h"

#include "config/ConfigReader.h"
#include "services/api/OtpClient.h"
#include "services/api/RemoteApiService.h"
#include "services/manager/OTPMgr.h"

#include <QTest>
#include <boost/json.hpp>

namespace {

const QString kIdentifier = QStringLiteral("919812345670");

// The result of one call as text: the returned text, "<none>", "true" or "false".
QString callAs(const QString &call, const QString &reqId)
{
    // Sending takes the fixed identifier and ignores reqId; the other two calls work on the
    // request that reqId names.
    if (call == QLatin1String("send")) {
        const auto result = TestSupport::wait(RemoteApiService::sendOTP(kIdentifier));
        return result ? *result : QStringLiteral("<none>");
    }
    if (call == QLatin1String("resend")) {
        const auto result = TestSupport::wait(RemoteApiService::resendOtp(reqId));
        return result ? *result : QStringLiteral("<none>");
    }
    // Whatever is neither "send" nor "resend" is taken as a verification, so a mistyped name in a
    // row would end up here.
    return TestSupport::wait(RemoteApiService::verifyOTP(QStringLiteral("123456"), reqId)) ? QStringLiteral("true")
                                                                                            : QStringLiteral("false");
}

} // namespace

class TestOtp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signInPasswordRoundTrip()
    {
        OnlineSandbox online;
        TestSupport::wait(OTPMgr::init());
        auto &service = online.standins().otp();

        const auto reqId = TestSupport::wait(RemoteApiService::sendOTP(kIdentifier));
        QVERIFY(reqId);
        QCOMPARE(*reqId, service.lastRequestId(kIdentifier));
        const auto sent = service.requests().last();
        QCOMPARE(sent.path, QStringLiteral("/otp/send"));
        QCOMPARE(sent.header("X-Widget-Id"), OnlineSandbox::kWidgetId.toUtf8());
        QCOMPARE(sent.header("X-Auth-Token"), OnlineSandbox::kOtpToken.toUtf8());
        // The token travels in a header only. In the address it could end up in the logs of
        // servers and proxies.
        QVERIFY(!sent.rawPath.contains(OnlineSandbox::kOtpToken.toUtf8()) && sent.query.isEmpty());
        QCOMPARE(sent.body, QByteArray("{\"identifier\":\"919812345670\"}"));

        QString wrong = service.lastOtp(kIdentifier);
        // Changes one digit so that it surely differs: a leading 9 becomes 8, any other digit
        // becomes 9. The length stays the same, so the code is refused for its value and not for
        // its form.
        wrong[0] = wrong[0] == u'9' ? u'8' : u'9';
        QVERIFY(!TestSupport::wait(RemoteApiService::verifyOTP(wrong, *reqId)));

        const auto resent = TestSupport::wait(RemoteApiService::resendOtp(*reqId));
        // A resend keeps the request id, so the caller can go on using the one from the first
        // send.
        QCOMPARE(resent, reqId);
        QCOMPARE(service.requests().last().body, QByteArray("{\"reqId\":\"" + reqId->toUtf8() + "\",\"retryChannel\":\"11\"}"));
        // The code is read from the service again after the resend and not reused from above. It
        // is accepted although a wrong one was tried before on the same request.
        QVERIFY(TestSupport::wait(RemoteApiService::verifyOTP(service.lastOtp(kIdentifier), *reqId)));
    }

    void replies_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");   // of the service's answer; 0 drops the connection
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("result");
        // A part of the expected log text. An empty one means that the log is not checked, not
        // that it has to be empty.
        QTest::addColumn<QString>("logged");

        QTest::newRow("send: success gives the request id")
            << "send" << 200 << "{\"type\": \"success\", \"message\": \"req-7\"}" << "req-7" << "";
        QTest::newRow("send: refusal gives nothing")
            << "send" << 200 << "{\"type\": \"error\", \"message\": \"Invalid identifier\"}" << "<none>" << "Invalid identifier";
        // Only the prefix is expected, as the rest of the line depends on how the connection
        // failed.
        QTest::newRow("send: no answer gives nothing") << "send" << 0 << "" << "<none>" << "sendOTP:";
        QTest::newRow("verify: success") << "verify" << 200 << "{\"type\": \"success\", \"message\": \"ok\"}" << "true" << "";
        QTest::newRow("verify: refusal with an error text")
            << "verify" << 200 << "{\"type\": \"error\", \"error\": \"OTP expired\"}" << "false" << "verifyOTP: OTP expired";
        // The fallback text stands in when "error" is missing; the "message" of the reply is not
        // used for it.
        QTest::newRow("verify: refusal without an error text")
            << "verify" << 200 << "{\"type\": \"error\", \"message\": \"x\"}" << "false"
            << "verifyOTP: Some Unexpected Error Occured";
        // An error status still has its body read, so the log shows the service's own reason and
        // not just the number.
        QTest::newRow("verify: refusal with an error status")
            << "verify" << 400 << "{\"type\": \"error\", \"error\": \"Invalid OTP\"}" << "false" << "verifyOTP: Invalid OTP";
        QTest::newRow("verify: no answer") << "verify" << 0 << "" << "false" << "verifyOTP:";
        // Whatever stands in "message" is returned as it is; here it is not a request id.
        QTest::newRow("resend: success gives the message")
            << "resend" << 200 << "{\"type\": \"success\", \"message\": \"sent again\"}" << "sent again" << "";
        QTest::newRow("resend: refusal gives nothing") << "resend" << 200 << "{\"type\": \"error\"}" << "<none>" << "resendOtp: the service refused";
    }
    void replies()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, result);
        QFETCH(QString, logged);
        OnlineSandbox online;
        TestSupport::wait(OTPMgr::init());
        Standins::Fault fault;
        fault.status = status;
        // A status of 0 in the table means no answer at all, so the connection is dropped and the
        // body plays no part.
        fault.drop = status == 0;
        fault.body = body.toUtf8();
        online.standins().otp().addFault(fault);
        LogCapture log;
        QCOMPARE(callAs(call, QStringLiteral("req-1")), result);
        // On a mismatch the whole captured log is printed, since the check alone would not show
        // what was written instead.
        if (!logged.isEmpty())
            QVERIFY2(log.contains(logged), qPrintable(log.lines().join(u'\n')));
    }

    void refusesWithoutCredentials_data()
    {
        QTest::addColumn<QString>("widgetId");
        QTest::addColumn<QString>("authToken");
        QTest::newRow("no widget id") << "" << "token";
        QTest::newRow("no auth token") << "widget" << "";
    }
    void refusesWithoutCredentials()
    {
        QFETCH(QString, widgetId);
        QFETCH(QString, authToken);
        OnlineSandbox online;
        // Starts from the sandbox's configuration and changes just the two credentials, so other
        // settings cannot be the reason for a refusal.
        Config config = online.config();
        config.otpWidgetId = widgetId;
        config.otpAuthToken = authToken;
        ConfigReader::setConfigForTesting(config);
        TestSupport::wait(OTPMgr::init());
        LogCapture log;
        // A missing credential looks like any other refusal to the caller: false from a
        // verification, no value from the other two.
        for (const char *call : {"send", "verify", "resend"})
            QCOMPARE(callAs(QString::fromLatin1(call), QStringLiteral("req-1")),
                     QString::fromLatin1(qstrcmp(call, "verify") == 0 ? "false" : "<none>"));
        // The refusal comes before any network use, so the service must not have seen even one
        // request.
        QVERIFY(online.standins().otp().requests().isEmpty());
        // One line for each of the three calls, so none of them is refused silently.
        QCOMPARE(log.count(QStringLiteral("no widget id or auth token")), 3);
    }
};

QTEST_GUILESS_MAIN(TestOtp)
#include "tst_otp.moc"
