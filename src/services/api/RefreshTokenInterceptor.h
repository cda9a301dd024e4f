#pragma once

#include "services/api/HttpClient.h"

#include <functional>
#include <memory>

class SharedRenewal;

// Renews an expired access token of the profile and content service and repeats the failed
// request once with the new token. A failure that is not an expired token goes to the caller
// unchanged; a renewal that cannot be made signs the pupil out. The renewal request and the
// repeated request bypass the interceptor, so no request renews twice and a renewal that
// itself meets an expired token ends as a failed renewal.
// Requests that meet the expired token while a renewal runs wait for that renewal and repeat
// with its token, and a request that went out with a token renewed meanwhile is repeated with
// the current one: a refresh token may be good for one renewal only, and a second renewal with
// it would sign the pupil out.
class RefreshTokenInterceptor final : public FailureInterceptor {
public:
    struct Actions {
        std::function<QString()> refreshToken;                               // the pupil's refresh token
        std::function<void(const QString &token, const QString &refreshToken)> onTokenRefreshed;
        std::function<QCoro::Task<>()> onSignOut;
        // The pupil's current access token; without it every expired request renews (or joins
        // the renewal running).
        std::function<QString()> accessToken = {};
    };

    explicit RefreshTokenInterceptor(Actions actions);

    QCoro::Task<HttpResponse> onError(HttpClient &client, HttpRequest request, RequestFailure failure) override;

    // 401 with {"errorCode": "auth/token-expired"}.
    static bool isExpiredToken(const RequestFailure &failure);
    // The tokens of a renewal's answer: data.token, and the top level's "refreshToken" or, when
    // it names none, the refresh token the renewal was made with. Fails when the answer holds no
    // token.
    struct Renewed {
        QString token;
        QString refreshToken;
    };
    static Renewed renewedTokens(const boost::json::value &answer, const QString &oldRefreshToken);
    // The program's actions: the pupil's tokens in UserMgr, and a sign-out that ends like a
    // log-out and then tells the handler below.
    static Actions sessionActions();
    // What follows a sign-out for an expired sign-in (the program leads back to the splash
    // screen); nothing until one is set, and an empty function clears it.
    static void setSignedOutHandler(std::function<void()> handler);

    static inline const QString kRenewalPath = QStringLiteral("/refreshIdToken");

private:
    // Makes the renewal request; returns the new access token or throws (after signing out when
    // the renewal was refused).
    QCoro::Task<QString> renew(HttpClient &client, const RequestFailure &failure);

    Actions m_actions;
    std::shared_ptr<SharedRenewal> m_renewal; // the latest renewal, running or settled
};
