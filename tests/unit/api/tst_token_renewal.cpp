#include "OnlineSandbox.h"

#include "util/ServiceLocator.h"
#include "services/api/RefreshTokenInterceptor.h"
#include "services/api/RemoteApiService.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "state/router/AppRouter.h"

#include <QTest>
#include <boost/json.hpp>

namespace {

QString errorCodeOf(const RequestFailure &failure)
{
    const auto *object = failure.body().if_object();
    const auto *code = object ? object->if_contains("errorCode") : nullptr;
    return code && code->is_string() ? QString::fromStdString(std::string(code->get_string())) : QString();
}

Standins::Fault answer(const QString &path, int status, const char *body, int times = -1)
{
    Standins::Fault fault;
    fault.path = path;
    fault.status = status;
    fault.body = body;
    fault.times = times;
    return fault;
}

const QString kBoards = QStringLiteral("/boards/all");
const QString kRenewal = RefreshTokenInterceptor::kRenewalPath;

} // namespace

class TestTokenRenewal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renewal_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("status");          // of the answer, or of the failure passed on
        QTest::addColumn<QString>("errorCode");   // of the failure passed on
        QTest::addColumn<int>("renewals");
        QTest::addColumn<int>("signOuts");
        QTest::addColumn<QString>("refreshTokenAfter"); // "new", "old" or "" (no renewal)

        QTest::newRow("expired token renewed and the request repeated") << "expired" << 200 << "" << 1 << 0 << "new";
        QTest::newRow("renewal without a top-level refresh token keeps the old one")
            << "noTopLevelRefreshToken" << 200 << "" << 1 << 0 << "old";
        QTest::newRow("another 401 error code passed on") << "unknownToken" << 401 << "auth/invalid-token" << 0 << 0 << "";
        QTest::newRow("no refresh token signs out") << "noRefreshToken" << 401 << "auth/token-expired" << 0 << 1 << "";
        QTest::newRow("refused renewal signs out once")
            << "unknownRefreshToken" << 401 << "auth/invalid-refresh-token" << 1 << 1 << "";
        QTest::newRow("renewal meeting an expired token renews no further")
            << "renewalExpired" << 401 << "auth/token-expired" << 1 << 1 << "";
        QTest::newRow("renewal answering other than 200 passes the first failure on")
            << "renewalAnswers202" << 401 << "auth/token-expired" << 1 << 1 << "";
        QTest::newRow("repeated request failing signs out") << "repeatFails" << 500 << "server/broken" << 1 << 1 << "new";
    }
    void renewal()
    {
        QFETCH(QString, setup);
        QFETCH(int, status);
        QFETCH(QString, errorCode);
        QFETCH(int, renewals);
        QFETCH(int, signOuts);
        QFETCH(QString, refreshTokenAfter);

        OnlineSandbox online;
        auto &standins = online.standins();
        auto &profile = standins.profile();
        const QString uid = standins.users().accountForPhone(QStringLiteral("+919812345670"));
        const auto tokens = standins.users().issueTokens(uid);
        QString accessToken = tokens.token;
        QString refreshToken = tokens.refreshToken;
        standins.users().expireAllTokens();
        // Every setup but "unknownToken" starts from an expired access token.
        if (setup == QLatin1String("unknownToken"))
            accessToken = QStringLiteral("at-never-issued");
        else if (setup == QLatin1String("noTopLevelRefreshToken"))
            profile.setTopLevelRefreshToken(false);
        else if (setup == QLatin1String("noRefreshToken"))
            refreshToken.clear();
        else if (setup == QLatin1String("unknownRefreshToken"))
            refreshToken = QStringLiteral("rt-never-issued");
        else if (setup == QLatin1String("renewalExpired"))
            profile.addFault(answer(kRenewal, 401, "{\"errorCode\": \"auth/token-expired\"}"));
        else if (setup == QLatin1String("renewalAnswers202"))
            profile.addFault(answer(kRenewal, 202, "{\"data\": {\"token\": \"at-unused\"}}"));
        else if (setup == QLatin1String("repeatFails")) {
            profile.addFault(answer(kBoards, 401, "{\"errorCode\": \"auth/token-expired\"}", 1));
            profile.addFault(answer(kBoards, 500, "{\"errorCode\": \"server/broken\"}", 1));
        }

        int signedOut = 0;
        QString refreshedToken;
        QString refreshedRefreshToken;
        HttpClient client(HttpClientOptions{profile.baseUrl(), {}, 5'000, 5'000, 15'000});
        client.setInterceptor(std::make_shared<RefreshTokenInterceptor>(RefreshTokenInterceptor::Actions{
            [&] { return refreshToken; },
            [&](const QString &token, const QString &refresh) {
                refreshedToken = token;
                refreshedRefreshToken = refresh;
            },
            [&]() -> QCoro::Task<> {
                ++signedOut;
                co_return;
            },
        }));

        try {
            const auto response = TestSupport::wait(client.get(kBoards, {}, {{"Authorization", bearer(accessToken)}}));
            QCOMPARE(response.status, status);
            QVERIFY(response.data.at("data").as_object().contains("cbse"));
        } catch (const RequestFailure &failure) {
            QVERIFY2(status != 200, qPrintable(failure.text()));
            QCOMPARE(failure.status(), status);
            QCOMPARE(errorCodeOf(failure), errorCode);
        }
        QCOMPARE(profile.requestsTo(kRenewal).size(), renewals);
        QCOMPARE(signedOut, signOuts);
        if (refreshTokenAfter.isEmpty()) {
            QVERIFY(refreshedToken.isEmpty());
            return;
        }
        QVERIFY(!refreshedToken.isEmpty());
        QCOMPARE(refreshedRefreshToken == tokens.refreshToken, refreshTokenAfter == QLatin1String("old"));
        // The renewal went without "Authorization"; the repeat carried the new token.
        QVERIFY(profile.requestsTo(kRenewal).first().header("Authorization").isEmpty());
        QCOMPARE(profile.requestsTo(kBoards).size(), 2);
        QCOMPARE(profile.requestsTo(kBoards).last().header("Authorization"), bearer(refreshedToken));
    }

    // The program's own actions: renewed tokens land in the signed-in pupil (in memory); a
    // renewal that cannot be made signs out and returns to the splash screen.
    void programActions()
    {
        OnlineSandbox online;
        auto &users = online.standins().users();
        const QString uid = users.accountForPhone(QStringLiteral("+919812345671"));
        const auto tokens = users.issueTokens(uid);
        users.expireAllTokens();
        User pupil;
        pupil.id = uid;
        pupil.authToken = tokens.token;
        pupil.refreshToken = tokens.refreshToken;
        UserMgr::replaceUser(pupil);
        Application app = Database::appData();
        app.loggedInUserID = uid;
        Database::updateAppData(app);
        RemoteApiService::initializeDebugging();

        auto boards = [] {
            return RemoteApiService::zeltoRemote().get(kBoards, {}, {{"Authorization", bearer(UserMgr::user().authToken)}});
        };
        QCOMPARE(TestSupport::wait(boards()).status, 200);
        QVERIFY(UserMgr::user().authToken != tokens.token);
        QCOMPARE(users.check(UserMgr::user().authToken), Standins::UserDirectory::TokenState::valid);

        auto &router = sl().get<AppRouter>();
        router.push(AppRouter::kInitialRoute);
        QCOMPARE(router.depth(), 2);
        users.expireAllTokens();
        online.standins().profile().addFault(answer(kRenewal, 500, "{\"errorCode\": \"down\"}"));
        QVERIFY_THROWS_EXCEPTION(RequestFailure, TestSupport::wait(boards()));
        QCOMPARE(router.depth(), 1);
        QCOMPARE(router.current(), AppRouter::kInitialRoute);
        QVERIFY(Database::appData().loggedInUserID.isEmpty());
        QVERIFY(UserMgr::user().id.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTokenRenewal)
#include "tst_token_renewal.moc"
