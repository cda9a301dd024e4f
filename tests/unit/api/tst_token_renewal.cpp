#include "OnlineSandbox.h"

#include "util/ServiceLocator.h"
#include "services/api/RefreshTokenInterceptor.h"
#include "services/api/RemoteApiService.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "state/router/AppRouter.h"

#include <QTest>
#include <boost/json.hpp>

#include <algorithm>
#include <vector>

namespace {

// Gives an empty string when the body is not a JSON object, has no "errorCode", or holds something
// other than a string there, so a failure of an unexpected shape ends in a failed comparison and
// not in a crash.
QString errorCodeOf(const RequestFailure &failure)
{
    const auto *object = failure.body().if_object();
    const auto *code = object ? object->if_contains("errorCode") : nullptr;
    return code && code->is_string() ? QString::fromStdString(std::string(code->get_string())) : QString();
}

// Builds a fault that replaces the service's answer on one path. Faults on the same path are used
// in the order they were added: with two of them at times 1, the first request gets the first and
// the next request the second.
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
// Taken from the interceptor itself, so the path being watched cannot drift from the path being
// called.
const QString kRenewal = RefreshTokenInterceptor::kRenewalPath;

} // namespace

// Each test makes its own OnlineSandbox, so the request counts it compares cover its own traffic
// only.
class TestTokenRenewal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renewal_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("status");          // of the answer, or of the failure passed on
        QTest::addColumn<QString>("errorCode");   // of the failure passed on
        // Counts the renewal requests that reached the service, refused ones included, not the
        // renewals that succeeded.
        QTest::addColumn<int>("renewals");
        QTest::addColumn<int>("signOuts");
        QTest::addColumn<QString>("refreshTokenAfter"); // "new", "old" or "" (no renewal)

        QTest::newRow("expired token renewed and the request repeated") << "expired" << 200 << "" << 1 << 0 << "new";
        QTest::newRow("renewal without a top-level refresh token keeps the old one")
            << "noTopLevelRefreshToken" << 200 << "" << 1 << 0 << "old";
        // Only "auth/token-expired" starts a renewal. This token was never issued, the code
        // differs, and so neither a renewal nor a sign-out follows.
        QTest::newRow("another 401 error code passed on") << "unknownToken" << 401 << "auth/invalid-token" << 0 << 0 << "";
        // With no refresh token nothing can be sent, so the renewal count stays 0 and the caller
        // gets the first failure.
        QTest::newRow("no refresh token signs out") << "noRefreshToken" << 401 << "auth/token-expired" << 0 << 1 << "";
        // Here the caller sees the failure of the renewal itself, not the "auth/token-expired"
        // that led to it.
        QTest::newRow("refused renewal signs out once")
            << "unknownRefreshToken" << 401 << "auth/invalid-refresh-token" << 1 << 1 << "";
        // The renewal is answered with the very code that normally starts one. If that counted as
        // a trigger, renewals would go on without end; a count of 1 shows that it does not.
        QTest::newRow("renewal meeting an expired token renews no further")
            << "renewalExpired" << 401 << "auth/token-expired" << 1 << 1 << "";
        // 202 is a success status, yet only 200 counts as renewed: the token in that body is
        // dropped and the first 401 is passed on.
        QTest::newRow("renewal answering other than 200 passes the first failure on")
            << "renewalAnswers202" << 401 << "auth/token-expired" << 1 << 1 << "";
        // The renewal itself succeeds, so the new tokens have already been stored when the repeat
        // fails and signs out.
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
        // Stays unchanged as the record of what was issued; the two copies below are what a setup
        // may alter.
        const auto tokens = standins.users().issueTokens(uid);
        QString accessToken = tokens.token;
        QString refreshToken = tokens.refreshToken;
        // Must come after issueTokens(), since it is the token just issued that has to be expired.
        // The refresh token still works afterwards, as the renewing rows need.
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
            // The first fault takes the original request and starts the renewal; the second takes
            // the repeat. Without the first, the 500 would meet the original request and no
            // renewal would happen.
            profile.addFault(answer(kBoards, 401, "{\"errorCode\": \"auth/token-expired\"}", 1));
            profile.addFault(answer(kBoards, 500, "{\"errorCode\": \"server/broken\"}", 1));
        }

        // The actions capture these variables by reference, so they are declared before the client
        // and outlive it.
        int signedOut = 0;
        QString refreshedToken;
        QString refreshedRefreshToken;
        HttpClient client(HttpClientOptions{profile.baseUrl(), {}, 5'000, 5'000, 15'000});
        // The actions go by position: read the refresh token, store the renewed pair, sign out.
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
            // When a row expects 200, the failure's own text is reported here instead of a bare
            // status mismatch.
            QVERIFY2(status != 200, qPrintable(failure.text()));
            QCOMPARE(failure.status(), status);
            QCOMPARE(errorCodeOf(failure), errorCode);
        }
        QCOMPARE(profile.requestsTo(kRenewal).size(), renewals);
        QCOMPARE(signedOut, signOuts);
        // For these rows the store action must not have run at all.
        if (refreshTokenAfter.isEmpty()) {
            QVERIFY(refreshedToken.isEmpty());
            return;
        }
        QVERIFY(!refreshedToken.isEmpty());
        // Compares two yes-or-no answers: "old" needs the stored refresh token to equal the issued
        // one, and "new" needs it to differ.
        QCOMPARE(refreshedRefreshToken == tokens.refreshToken, refreshTokenAfter == QLatin1String("old"));
        // The renewal went without "Authorization"; the repeat carried the new token.
        QVERIFY(profile.requestsTo(kRenewal).first().header("Authorization").isEmpty());
        // The first attempt and its repeat. Requests answered by a fault are recorded too, so this
        // also holds for "repeatFails".
        QCOMPARE(profile.requestsTo(kBoards).size(), 2);
        QCOMPARE(profile.requestsTo(kBoards).last().header("Authorization"), bearer(refreshedToken));
    }

    // Several requests meet the expired token at once, and the service takes each refresh token
    // for one renewal only: one renewal is made, and every request is repeated with its token;
    // a request that went out with the old token and is answered after the renewal is repeated
    // with the new one without renewing again. Nobody is signed out.
    void parallelExpiredRequestsShareOneRenewal_data()
    {
        // Leaves out the late request: the last row starts 3 + 1 = 4 tasks.
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("renewalDelayMs"); // how long the service takes to renew
        QTest::addColumn<int>("lateAnswerDelayMs"); // one more request answered after the renewal
        QTest::newRow("answered together") << 5 << 0 << 0;
        QTest::newRow("answered while the renewal runs") << 4 << 300 << 0;
        QTest::newRow("one answered after the renewal") << 3 << 0 << 600;
    }
    void parallelExpiredRequestsShareOneRenewal()
    {
        QFETCH(int, requests);
        QFETCH(int, renewalDelayMs);
        QFETCH(int, lateAnswerDelayMs);
        OnlineSandbox online;
        auto &users = online.standins().users();
        auto &profile = online.standins().profile();
        // This makes a second renewal visible: sent with the refresh token already used, it would
        // be refused and would end in a sign-out.
        users.setSingleUseRefreshTokens(true);
        const QString uid = users.accountForPhone(QStringLiteral("+919812345672"));
        const auto tokens = users.issueTokens(uid);
        users.expireAllTokens();
        if (renewalDelayMs > 0) {
            // Only the path and the delay are set, so the renewal still succeeds, just later, and
            // the other 401 answers come in while it is out.
            Standins::Fault slow;
            slow.path = kRenewal;
            slow.delayMs = renewalDelayMs;
            profile.addFault(slow);
        }
        // A path of its own keeps the delay away from the board requests. With times at 1 only the
        // first attempt is slow and the repeat is answered at once.
        const QString kLate = QStringLiteral("/languages/all");
        if (lateAnswerDelayMs > 0) {
            Standins::Fault late;
            late.path = kLate;
            late.delayMs = lateAnswerDelayMs;
            late.times = 1;
            profile.addFault(late);
        }

        QString accessToken = tokens.token;
        QString refreshToken = tokens.refreshToken;
        int signedOut = 0;
        int refreshed = 0;
        HttpClient client(HttpClientOptions{profile.baseUrl(), {}, 5'000, 5'000, 15'000});
        client.setInterceptor(std::make_shared<RefreshTokenInterceptor>(RefreshTokenInterceptor::Actions{
            [&] { return refreshToken; },
            [&](const QString &token, const QString &refresh) {
                // The fourth action returns this variable, so from here on it hands out the
                // renewed token. By the time the late 401 arrives, the token it was sent with is
                // no longer the current one.
                accessToken = token;
                refreshToken = refresh;
                ++refreshed;
            },
            [&]() -> QCoro::Task<> {
                ++signedOut;
                co_return;
            },
            [&] { return accessToken; },
        }));

        int succeeded = 0;
        QStringList failures;
        // The headers are made before the coroutine starts (g++ 12 cannot build them inside).
        const auto one = [&](QString path, HttpHeaders headers) -> QCoro::Task<> {
            // Failures are caught inside the coroutine, so one failed request does not end the
            // test while others are still running. The path and headers are taken by value and
            // stay alive in the coroutine across the co_await.
            try {
                const auto response = co_await client.get(path, {}, std::move(headers));
                if (response.status == 200)
                    ++succeeded;
            } catch (const std::exception &e) {
                failures << failureText(e);
            }
        };
        std::vector<QCoro::Task<>> running;
        // Built once from the old token; it does not change when the store action replaces
        // accessToken.
        const HttpHeaders expired{{QByteArrayLiteral("Authorization"), bearer(accessToken)}};
        // A QCoro task runs as soon as it is called, up to its first suspension, so all the
        // requests are under way before the first wait below.
        for (int i = 0; i < requests; ++i)
            running.push_back(one(kBoards, expired));
        if (lateAnswerDelayMs > 0)
            running.push_back(one(kLate, expired));
        // Waiting for one task runs the event loop, which moves the others along too. The vector
        // keeps its size after the moves, so it can still be counted below.
        for (auto &task : running)
            TestSupport::wait(std::move(task));

        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
        QCOMPARE(succeeded, int(running.size()));
        QCOMPARE(profile.requestsTo(kRenewal).size(), 1);
        QCOMPARE(refreshed, 1);
        QCOMPARE(signedOut, 0);
        // Every request went out twice: with the expired token, then with the renewed one.
        const auto boards = profile.requestsTo(kBoards);
        QCOMPARE(boards.size(), 2 * requests);
        // accessToken holds the renewed token by now. With 5 requests, 10 are recorded and exactly
        // 5 of them carry it.
        QCOMPARE(int(std::count_if(boards.begin(), boards.end(),
                                   [&](const auto &r) { return r.header("Authorization") == bearer(accessToken); })),
                 requests);
        if (lateAnswerDelayMs > 0)
            QCOMPARE(profile.requestsTo(kLate).last().header("Authorization"), bearer(accessToken));
        QCOMPARE(users.check(accessToken), Standins::UserDirectory::TokenState::valid);
    }

    // The client is deleted while the renewal is out: the waiting requests end as abandoned, and
    // the pupil stays signed in (it was the client that went, not the sign-in).
    void clientDeletedDuringTheRenewal()
    {
        OnlineSandbox online;
        auto &users = online.standins().users();
        auto &profile = online.standins().profile();
        const QString uid = users.accountForPhone(QStringLiteral("+919812345673"));
        const auto tokens = users.issueTokens(uid);
        users.expireAllTokens();
        Standins::Fault slow;
        slow.path = kRenewal;
        // The delay leaves a window in which the renewal has reached the service but has no answer
        // yet; the client is deleted inside it.
        slow.delayMs = 400;
        profile.addFault(slow);

        int signedOut = 0;
        // Held by a plain pointer because the test deletes it itself, halfway through.
        auto *client = new HttpClient(HttpClientOptions{profile.baseUrl(), {}, 5'000, 5'000, 15'000});
        client->setInterceptor(std::make_shared<RefreshTokenInterceptor>(RefreshTokenInterceptor::Actions{
            [&] { return tokens.refreshToken; },
            [](const QString &, const QString &) {},
            [&]() -> QCoro::Task<> {
                ++signedOut;
                co_return;
            },
            [&] { return tokens.token; },
        }));
        QList<RequestFailure::Kind> ended;
        const HttpHeaders expired{{QByteArrayLiteral("Authorization"), bearer(tokens.token)}};
        const auto one = [&]() -> QCoro::Task<> {
            // The client is gone when this coroutine resumes, so the handler may touch only the
            // failure and the list.
            try {
                co_await client->get(kBoards, {}, expired);
            } catch (const RequestFailure &failure) {
                ended.append(failure.kind());
            }
        };
        auto first = one();
        auto second = one();
        // The recorded renewal is the signal that the window is open; deleting the client earlier
        // would test a plain request instead.
        QTRY_COMPARE(profile.requestsTo(kRenewal).size(), 1);
        delete client;
        // The event loop keeps running here, so the requests need not end inside the delete
        // itself.
        QTRY_COMPARE(ended.size(), 2);
        QCOMPARE(ended.count(RequestFailure::Kind::closed), 2);
        QCOMPARE(signedOut, 0);
        QTest::qWait(600); // the renewal's answer arrives and reaches nothing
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
        // The stored record is read, changed in one field and written back, so its other fields
        // keep their values.
        Application app = Database::appData();
        app.loggedInUserID = uid;
        Database::updateAppData(app);
        RemoteApiService::initializeDebugging();

        // The token is read from UserMgr at each call, so a later call sends whatever the last
        // renewal stored.
        auto boards = [] {
            return RemoteApiService::zeltoRemote().get(kBoards, {}, {{"Authorization", bearer(UserMgr::user().authToken)}});
        };
        QCOMPARE(TestSupport::wait(boards()).status, 200);
        QVERIFY(UserMgr::user().authToken != tokens.token);
        QCOMPARE(users.check(UserMgr::user().authToken), Standins::UserDirectory::TokenState::valid);

        auto &router = sl().get<AppRouter>();
        // Pushes the same route that is expected at the end, so current() alone could not show the
        // return; the depth going from 2 back to 1 does.
        router.push(AppRouter::kInitialRoute);
        QCOMPARE(router.depth(), 2);
        // Expires the renewed token as well, so the next request needs another renewal, which the
        // fault below then refuses.
        users.expireAllTokens();
        online.standins().profile().addFault(answer(kRenewal, 500, "{\"errorCode\": \"down\"}"));
        QVERIFY_THROWS_EXCEPTION(RequestFailure, TestSupport::wait(boards()));
        QCOMPARE(router.depth(), 1);
        QCOMPARE(router.current(), AppRouter::kInitialRoute);
        // The sign-out has to clear both places: the user id in the database and the pupil in
        // memory.
        QVERIFY(Database::appData().loggedInUserID.isEmpty());
        QVERIFY(UserMgr::user().id.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTokenRenewal)
#include "tst_token_renewal.moc"
