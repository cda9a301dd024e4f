/*
 * Takes a request that failed on an expired token through up to three stages: a repeat with the
 * current token, a renewal, and a repeat with the renewed token. One request runs the renewal;
 * others that arrive meanwhile find it in m_renewal and wait for its signal, which brings them a
 * token or an exception. The actions read and store the tokens and perform the sign-out, so the
 * flow itself does not depend on where the session is kept.
 */
#include "services/api/RefreshTokenInterceptor.h"

#include "services/manager/UserMgr.h"
#include "util/Json.h"
#include "util/Log.h"

#include <QCoro/QCoroSignal>
#include <QObject>
#include <boost/json.hpp>

#include <exception>

// The outcome of one renewal, for the requests that wait for it.
class SharedRenewal : public QObject {
    Q_OBJECT
public:
    bool settled = false;
    QString token;               // when it succeeded
    std::exception_ptr failure;  // when it failed

    // The outcome is stored before the signal goes out, because the waiters it resumes read
    // failure and token straight away. A null error goes with a usable token, and an error with an
    // empty one.
    void settle(const QString &newToken, std::exception_ptr error)
    {
        settled = true;
        token = newToken;
        failure = std::move(error);
        Q_EMIT settledSignal();
    }

Q_SIGNALS:
    void settledSignal();
};

namespace {
// One handler for the whole program, looked up at the moment of sign-out, so it may be set before
// or after the interceptor is made.
std::function<void()> &signedOutHandler()
{
    static std::function<void()> handler;
    return handler;
}

QByteArray authorizationOf(const HttpRequest &request)
{
    for (const auto &[name, value] : request.headers) {
        if (name.compare("Authorization", Qt::CaseInsensitive) == 0)
            return value;
    }
    // A request without the header gives an empty value, which differs from the current bearer
    // value, so onError treats it like one sent with an outdated token.
    return {};
}

// The request repeated with this access token, past the interceptor.
HttpRequest withToken(HttpRequest request, const QString &token)
{
    // The old header goes first, in whatever case it was written; otherwise the request would
    // carry two Authorization values.
    request.headers.removeIf([](const auto &header) { return header.first.compare("Authorization", Qt::CaseInsensitive) == 0; });
    request.headers.append({QByteArrayLiteral("Authorization"), bearer(token)});
    request.intercept = false;
    return request;
}
} // namespace

RefreshTokenInterceptor::RefreshTokenInterceptor(Actions actions) : m_actions(std::move(actions)) {}

bool RefreshTokenInterceptor::isExpiredToken(const RequestFailure &failure)
{
    if (!failure.hasResponse() || failure.status() != 401 || !failure.body().is_object())
        return false;
    // The code decides, not the status alone: a 401 with another errorCode, or with none, starts
    // no renewal.
    const auto *code = Json::stringAt(failure.body().get_object(), "errorCode");
    return code && *code == "auth/token-expired";
}

RefreshTokenInterceptor::Renewed RefreshTokenInterceptor::renewedTokens(const boost::json::value &answer,
                                                                       const QString &oldRefreshToken)
{
    // Each step passes null on, so an answer that is no object, lacks data, or has data of another
    // type ends in the one failure below. For example, {"data": {"token": "B"}} with the old
    // refresh token "R" gives B and R.
    const auto *object = answer.if_object();
    const auto *data = object ? object->if_contains("data") : nullptr;
    const auto *token = data && data->is_object() ? Json::stringAt(data->get_object(), "token") : nullptr;
    if (!token)
        throw Failure(QStringLiteral("The token renewal answer holds no token"));
    // A token was found, so object cannot be null here.
    const auto *topLevelRefresh = Json::stringAt(*object, "refreshToken");
    return {Json::toQString(*token), topLevelRefresh ? Json::toQString(*topLevelRefresh) : oldRefreshToken};
}

QCoro::Task<HttpResponse> RefreshTokenInterceptor::onError(HttpClient &client, HttpRequest request, RequestFailure failure)
{
    if (!isExpiredToken(failure))
        throw failure;

    // Sent before another request's renewal replaced the token: repeated with the current one.
    // Should that one have expired as well, a renewal follows.
    const bool renewing = m_renewal && !m_renewal->settled;
    const QString current = m_actions.accessToken ? m_actions.accessToken() : QString();
    // While a renewal runs, the stored token may be the expired one, so the request skips this
    // repeat and joins the renewal below. Example: a request left with token A and a finished
    // renewal stored B; its header holds A, which differs from B, so it is sent again with B.
    if (!renewing && !current.isEmpty() && authorizationOf(request) != bearer(current)) {
        request = withToken(std::move(request), current);
        // The failure is carried out of the catch block because C++ forbids co_await inside one,
        // and the steps that follow may have to await.
        std::optional<RequestFailure> repeatFailure;
        try {
            co_return co_await client.fetch(request);
        } catch (const RequestFailure &caught) {
            repeatFailure = caught;
        }
        if (!isExpiredToken(*repeatFailure))
            throw *repeatFailure;
        failure = *repeatFailure;
    }

    QString newToken;
    // Checked afresh instead of using renewing, since another request may have started a renewal
    // during the repeat above.
    if (m_renewal && !m_renewal->settled) {
        // This copy keeps the outcome alive while waiting, even if a later renewal replaces
        // m_renewal.
        const std::shared_ptr<SharedRenewal> joined = m_renewal;
        co_await qCoro(joined.get(), &SharedRenewal::settledSignal);
        if (joined->failure)
            std::rethrow_exception(joined->failure); // the renewing request has signed out
        newToken = joined->token;
    } else {
        const auto renewal = std::make_shared<SharedRenewal>();
        // Published before renew can suspend, and with no await since the check above, so two
        // requests cannot both start a renewal.
        m_renewal = renewal;
        try {
            newToken = co_await renew(client, failure);
            renewal->settle(newToken, nullptr);
        } catch (...) {
            // Failure must settle too: otherwise the waiters would stay suspended, and later
            // requests would join a renewal that never ends.
            renewal->settle(QString(), std::current_exception());
            throw;
        }
    }

    std::optional<RequestFailure> retryFailure;
    try {
        co_return co_await client.fetch(withToken(std::move(request), newToken));
    } catch (const RequestFailure &caught) {
        retryFailure = caught;
    }
    // A closed client says nothing about the sign-in, so this case leaves before the sign-out.
    if (retryFailure->kind() == RequestFailure::Kind::closed)
        throw *retryFailure;
    qCInfo(lcApi).noquote() << "The repeated request failed:" << retryFailure->text();
    co_await m_actions.onSignOut();
    throw *retryFailure;
}

// Where the sign-in is given up, onSignOut is awaited before the throw. Waiting requests are
// resumed only after this returns or throws, so they find the sign-out already done.
QCoro::Task<QString> RefreshTokenInterceptor::renew(HttpClient &client, const RequestFailure &failure)
{
    const QString oldRefreshToken = m_actions.refreshToken();
    if (oldRefreshToken.isEmpty()) {
        qCInfo(lcApi) << "The access token expired and there is no refresh token: signing out";
        co_await m_actions.onSignOut();
        throw failure;
    }

    HttpRequest renewal;
    renewal.method = "POST";
    renewal.path = kRenewalPath;
    renewal.body = boost::json::object{{"refreshToken", Json::toJson(oldRefreshToken)}};
    renewal.intercept = false;
    HttpResponse renewed;
    std::optional<RequestFailure> renewalFailure;
    try {
        renewed = co_await client.fetch(std::move(renewal));
    } catch (const RequestFailure &caught) {
        renewalFailure = caught;
    }
    if (renewalFailure && renewalFailure->kind() == RequestFailure::Kind::closed)
        throw *renewalFailure; // the client went away, not the sign-in
    if (renewalFailure) {
        qCInfo(lcApi).noquote() << "Token renewal failed:" << renewalFailure->text();
        co_await m_actions.onSignOut();
        throw *renewalFailure;
    }
    // An answer with another status brings no exception of its own, so the caller gets the
    // expired-token failure that led here.
    if (renewed.status != 200) {
        qCInfo(lcApi) << "Token renewal answered" << renewed.status << ": signing out";
        co_await m_actions.onSignOut();
        throw failure;
    }

    const Renewed tokens = renewedTokens(renewed.data, oldRefreshToken);
    const QString &newToken = tokens.token, &newRefreshToken = tokens.refreshToken;
    DeveloperLog::addSecret(newToken);
    DeveloperLog::addSecret(newRefreshToken);
    // Stored before returning, so a request failing after this compares its header with the new
    // token.
    m_actions.onTokenRefreshed(newToken, newRefreshToken);
    qCInfo(lcApi) << "Access token renewed";
    co_return newToken;
}

void RefreshTokenInterceptor::setSignedOutHandler(std::function<void()> handler) { signedOutHandler() = std::move(handler); }

RefreshTokenInterceptor::Actions RefreshTokenInterceptor::sessionActions()
{
    // The members are filled by position, so their order must stay that of Actions. The token
    // readers ask UserMgr at each call and therefore see renewed tokens.
    return Actions{
        [] { return UserMgr::user().refreshToken; },
        [](const QString &token, const QString &refreshToken) { UserMgr::setTokens(token, refreshToken); },
        []() -> QCoro::Task<> {
            // An expired sign-in ends like a log-out, except that the pupil records stay.
            if (UserMgr::logout() && signedOutHandler())
                signedOutHandler()();
            co_return;
        },
        [] { return UserMgr::user().authToken; },
    };
}

#include "RefreshTokenInterceptor.moc"
