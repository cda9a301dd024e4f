#include "services/api/RefreshTokenInterceptor.h"

#include "services/manager/UserMgr.h"
#include "util/Json.h"
#include "util/Log.h"

#include <boost/json.hpp>

namespace {
std::function<void()> &signedOutHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

RefreshTokenInterceptor::RefreshTokenInterceptor(Actions actions) : m_actions(std::move(actions)) {}

bool RefreshTokenInterceptor::isExpiredToken(const RequestFailure &failure)
{
    if (!failure.hasResponse() || failure.status() != 401 || !failure.body().is_object())
        return false;
    const auto *code = Json::stringAt(failure.body().get_object(), "errorCode");
    return code && *code == "auth/token-expired";
}

RefreshTokenInterceptor::Renewed RefreshTokenInterceptor::renewedTokens(const boost::json::value &answer,
                                                                       const QString &oldRefreshToken)
{
    const auto *object = answer.if_object();
    const auto *data = object ? object->if_contains("data") : nullptr;
    const auto *token = data && data->is_object() ? Json::stringAt(data->get_object(), "token") : nullptr;
    if (!token)
        throw Failure(QStringLiteral("The token renewal answer holds no token"));
    const auto *topLevelRefresh = Json::stringAt(*object, "refreshToken");
    return {Json::toQString(*token), topLevelRefresh ? Json::toQString(*topLevelRefresh) : oldRefreshToken};
}

QCoro::Task<HttpResponse> RefreshTokenInterceptor::onError(HttpClient &client, HttpRequest request, RequestFailure failure)
{
    if (!isExpiredToken(failure))
        throw failure;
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
    if (renewalFailure) {
        qCInfo(lcApi).noquote() << "Token renewal failed:" << renewalFailure->text();
        co_await m_actions.onSignOut();
        throw *renewalFailure;
    }
    if (renewed.status != 200) {
        qCInfo(lcApi) << "Token renewal answered" << renewed.status << ": signing out";
        co_await m_actions.onSignOut();
        throw failure;
    }

    const Renewed tokens = renewedTokens(renewed.data, oldRefreshToken);
    const QString &newToken = tokens.token, &newRefreshToken = tokens.refreshToken;
    DeveloperLog::addSecret(newToken);
    DeveloperLog::addSecret(newRefreshToken);
    m_actions.onTokenRefreshed(newToken, newRefreshToken);
    qCInfo(lcApi) << "Access token renewed";

    request.headers.removeIf([](const auto &header) { return header.first.compare("Authorization", Qt::CaseInsensitive) == 0; });
    request.headers.append({QByteArrayLiteral("Authorization"), bearer(newToken)});
    request.intercept = false;
    std::optional<RequestFailure> retryFailure;
    try {
        co_return co_await client.fetch(std::move(request));
    } catch (const RequestFailure &caught) {
        retryFailure = caught;
    }
    qCInfo(lcApi).noquote() << "The repeated request failed:" << retryFailure->text();
    co_await m_actions.onSignOut();
    throw *retryFailure;
}

void RefreshTokenInterceptor::setSignedOutHandler(std::function<void()> handler) { signedOutHandler() = std::move(handler); }

RefreshTokenInterceptor::Actions RefreshTokenInterceptor::sessionActions()
{
    return Actions{
        [] { return UserMgr::user().refreshToken; },
        [](const QString &token, const QString &refreshToken) { UserMgr::setTokens(token, refreshToken); },
        []() -> QCoro::Task<> {
            // An expired sign-in ends like a log-out, except that the pupil records stay.
            if (UserMgr::logout() && signedOutHandler())
                signedOutHandler()();
            co_return;
        },
    };
}
